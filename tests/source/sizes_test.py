#!/usr/bin/env python3
"""Holds the C++ of src/ to its sizes: no function over 60 lines (clang-tidy's
readability-function-size on the build's compile_commands.json, the headers of src/ with
the files that include them, every file in parallel), and no file over 500 lines but the
tables of data listed below. A file of src/ that no compile command reaches is compiled
with another one's flags (the web host, with Emscripten's headers after the system's).
Usage: sizes_test.py SRC_DIR BUILD_DIR"""

import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys

MAX_FUNCTION_LINES = 60
MAX_FILE_LINES = 500
# Files of src/ that are tables of data, which may be longer (paths from src/).
DATA_TABLES = {"screen/unicode_table.h"}
SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
WARNING = re.compile(r"^(.+?):(\d+):\d+: warning: function '([^']+)' exceeds recommended size")
LINES = re.compile(r"^(.+?):(\d+):\d+: note: (\d+) lines including")
ERROR = re.compile(r"^(.+?):\d+:\d+: error: ")


def sources(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def line_count(path):
    with open(path, encoding="utf-8") as f:
        return sum(1 for _ in f)


def emscripten_include():
    """Emscripten's headers (emscripten.h with its generated version.h), or None where it is
    not installed."""
    if shutil.which("em-config") is None:
        return None
    cache = subprocess.run(["em-config", "CACHE"], capture_output=True, text=True, check=False)
    include = os.path.join(cache.stdout.strip(), "sysroot", "include")
    return include if os.path.isfile(os.path.join(include, "emscripten", "version.h")) else None


def units(src, build):
    """(file, extra compiler arguments) of every .cpp of src/, and the errors in finding them."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    compiled = {os.path.realpath(c["file"]) for c in commands}
    result, errors = [], []
    for path in sources(src):
        if not path.endswith(".cpp"):
            continue
        if os.path.realpath(path) in compiled:
            result.append((path, []))
            continue
        with open(path, encoding="utf-8") as f:
            needs_emscripten = "<emscripten.h>" in f.read()
        extra = []
        if needs_emscripten:
            include = emscripten_include()
            if include is None:
                errors.append(f"{path}: needs emscripten.h, and Emscripten (em-config) is not installed")
                continue
            extra = ["--extra-arg=-idirafter", f"--extra-arg={include}"]
        # No command of its own: one of another file of src/ (they share their flags).
        result.append((path, ["--extra-arg=-I" + os.path.realpath(src)] + extra))
    return result, errors


def tidy(tidy_binary, build, src, path, extra):
    """clang-tidy's function-size warnings on one file and the headers of src/ it includes."""
    src_real = os.path.realpath(src)
    config = ("{Checks: '-*,readability-function-size', CheckOptions: "
              f"[{{key: readability-function-size.LineThreshold, value: {MAX_FUNCTION_LINES}}}]}}")
    command = [tidy_binary, "-p", build, "--quiet", f"--config={config}",
               f"--header-filter=^{re.escape(src_real)}/", "--extra-arg=-Wno-everything"]
    if extra:
        # A file without a command of its own borrows the first of src/.
        command += extra
    command.append(path)
    run = subprocess.run(command, capture_output=True, text=True, check=False)
    found, errors = [], []
    lines = run.stdout.splitlines()
    for i, line in enumerate(lines):
        match = WARNING.match(line)
        if match:
            count = next((m.group(3) for m in map(LINES.match, lines[i + 1:i + 4]) if m), "?")
            found.append((os.path.realpath(match.group(1)), int(match.group(2)), match.group(3),
                          count))
        elif ERROR.match(line):
            errors.append(line)
    if run.returncode != 0 and not found and not errors:
        errors.append(f"{path}: clang-tidy failed: {run.stderr.strip()[-500:]}")
    return found, errors


def reached_headers(src, cpp_files):
    """The headers of src/ that the .cpp files include, directly or through others."""
    seen, todo = set(), list(cpp_files)
    while todo:
        path = todo.pop()
        with open(path, encoding="utf-8") as f:
            for target in INCLUDE.findall(f.read()):
                header = os.path.realpath(os.path.join(src, target))
                if header not in seen and os.path.isfile(header):
                    seen.add(header)
                    todo.append(header)
    return seen


def main():
    if len(sys.argv) != 3:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    src, build = sys.argv[1], sys.argv[2]
    tidy_binary = shutil.which("clang-tidy")
    if tidy_binary is None:
        print("clang-tidy is not installed (tools/ensure-deps installs it)")
        return 1
    failures = []
    for path in sources(src):
        rel = os.path.relpath(path, src)
        count = line_count(path)
        if count > MAX_FILE_LINES and rel not in DATA_TABLES:
            failures.append(f"src/{rel}: {count} lines (at most {MAX_FILE_LINES})")

    todo, errors = units(src, build)
    failures += errors
    headers = {os.path.realpath(p) for p in sources(src) if p.endswith(".h")}
    for header in sorted(headers - reached_headers(src, [p for p, _ in todo])):
        failures.append(f"src/{os.path.relpath(header, src)}: no .cpp includes it; not checked")
    functions = {}
    workers = min(len(todo), os.cpu_count() or 1) or 1
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        runs = pool.map(lambda unit: tidy(tidy_binary, build, src, *unit), todo)
        for found, unit_errors in runs:
            failures += unit_errors
            for path, line, name, count in found:
                functions[(path, line)] = (name, count)
    src_real = os.path.realpath(src)
    for (path, line), (name, count) in sorted(functions.items()):
        failures.append(f"src/{os.path.relpath(path, src_real)}:{line}: {name}: {count} lines "
                        f"(at most {MAX_FUNCTION_LINES})")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
