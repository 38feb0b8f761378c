#!/usr/bin/env python3
"""Writes src/screen/unicode_table.h, the screen's one table of how characters are shown,
from the Unicode Character Database of version 15.0.0 (Debian's unicode-data package):
- hidden, shown as "<U+XXXX>" and counted as no column: the general categories Cf, Zl,
  Zp, Mn and Me, and the controls Cc from U+007F on (the C0 controls below it are shown in
  caret notation, not through the table);
- wide, two columns: East_Asian_Width W or F (the blocks whose unassigned code points the
  file gives W by default included), unless hidden;
- every other code point is one column and is not in the table.
Usage: gen_unicode_table.py [UCD_DIR [OUTPUT]]; UCD_DIR defaults to /usr/share/unicode and
OUTPUT to standard output. Exits 3 when the data is missing or of another version."""

import os
import sys

VERSION = "15.0.0"
HIDDEN_CATEGORIES = {"Cf", "Zl", "Zp", "Mn", "Me"}
# Stated in EastAsianWidth.txt's header rather than listed code point by code point.
DEFAULT_WIDE = [(0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x2FFFD),
                (0x30000, 0x3FFFD)]


def fail(message):
    print("gen_unicode_table: " + message, file=sys.stderr)
    sys.exit(3)


def read_lines(path, first_line):
    if not os.path.isfile(path):
        fail(path + " not found (tools/ensure-deps --unicode installs it)")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    if first_line is not None and (not lines or lines[0] != first_line):
        fail(path + " is not of Unicode " + VERSION)
    return lines


def hidden_codes(ucd):
    """Code points of the hidden categories, from UnicodeData.txt (its First/Last pairs as
    ranges)."""
    codes = set()
    start = None
    for line in read_lines(os.path.join(ucd, "UnicodeData.txt"), None):
        fields = line.split(";")
        code, name, category = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            start = code
            continue
        first = start if name.endswith(", Last>") else code
        start = None
        if category in HIDDEN_CATEGORIES or (category == "Cc" and code >= 0x7F):
            codes.update(range(first, code + 1))
    return codes


def wide_codes(ucd):
    codes = set()
    for first, last in DEFAULT_WIDE:
        codes.update(range(first, last + 1))
    name = "EastAsianWidth.txt"
    for line in read_lines(os.path.join(ucd, name), "# EastAsianWidth-" + VERSION + ".txt"):
        data = line.split("#", 1)[0].strip()
        if not data:
            continue
        span, width = (part.strip() for part in data.split(";"))
        first, _, last = span.partition("..")
        first = int(first, 16)
        last = int(last, 16) if last else first
        if width in ("W", "F"):
            codes.update(range(first, last + 1))
        else:
            codes.difference_update(range(first, last + 1))
    return codes


def ranges(codes):
    """Sorted (first, last) runs of consecutive code points."""
    out = []
    for code in sorted(codes):
        if out and out[-1][1] == code - 1:
            out[-1][1] = code
        else:
            out.append([code, code])
    return out


def table(ucd):
    # UnicodeData.txt has no version line of its own; the package's ReadMe names it.
    readme = "\n".join(read_lines(os.path.join(ucd, "ReadMe.txt"), None))
    if "for Version " + VERSION + " of the Unicode Standard" not in readme:
        fail(os.path.join(ucd, "ReadMe.txt") + " is not of Unicode " + VERSION)
    hidden = hidden_codes(ucd)
    wide = wide_codes(ucd) - hidden
    rows = sorted([(f, l, "kHidden") for f, l in ranges(hidden)] +
                  [(f, l, "kWide") for f, l in ranges(wide)])
    out = [
        "// How the screen shows each character that is not one column of itself, from the",
        "// Unicode Character Database " + VERSION + " (UnicodeData.txt, EastAsianWidth.txt).",
        "// Written by tools/gen_unicode_table.py (make unicode-table); do not edit by hand.",
        "#pragma once",
        "",
        '#include "screen/text.h"',
        "",
        "namespace screen {",
        "",
        "// Sorted, not overlapping; a code point in none of them is one column.",
        "inline constexpr CharRange kCharRanges[] = {",
    ]
    for first, last, kind in rows:
        out.append("    {0x%04X, 0x%04X, CharKind::%s}," % (first, last, kind))
    out += ["};", "", "}  // namespace screen", ""]
    return "\n".join(out)


def main():
    ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    text = table(ucd)
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
