#!/usr/bin/env python3
"""The committed src/screen/unicode_table.h is what tools/gen_unicode_table.py writes from
the Unicode data it names (Debian's unicode-data, in /usr/share/unicode); skipped (77) where
that data is missing or of another version. `make unicode-table` writes the file again.
Usage: unicode_table_test.py SOURCE_DIR [UCD_DIR]"""

import os
import subprocess
import sys

SKIP = 77


def main():
    source = sys.argv[1]
    ucd = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/unicode"
    generator = os.path.join(source, "tools", "gen_unicode_table.py")
    run = subprocess.run([sys.executable, generator, ucd], capture_output=True, text=True,
                         check=False)
    if run.returncode == 3:
        print("skipped: " + run.stderr.strip())
        return SKIP
    if run.returncode != 0:
        print(run.stderr, end="")
        return 1
    committed = os.path.join(source, "src", "screen", "unicode_table.h")
    with open(committed, encoding="utf-8") as f:
        if f.read() != run.stdout:
            print(committed + " differs from the generator's output: run make unicode-table")
            return 1
    print("unicode_table.h is the generator's output")
    return 0


if __name__ == "__main__":
    sys.exit(main())
