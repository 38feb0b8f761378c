#!/usr/bin/env python3
"""Holds every #include "folder/..." of src/ to the layer order that the `# layers:` lines of
src/CMakeLists.txt write: a folder includes its own headers and those of the folders it
stands on, directly or through others, and nothing above; the order itself and the
includes between files have no cycle; a folder of src/ that the order does not list, or an
include of one, fails. The files in src/ itself belong to the layer named `ichiji`.
Listed folders that do not exist (yet) are simply not read.
Usage: layers_test.py SRC_DIR | layers_test.py --self-test"""

import os
import re
import sys
import tempfile

HOST = "ichiji"  # the layer of the files in src/ itself
SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_layers(cmake_text):
    """The order as {folder: set of folders it lists}, and the errors in writing it."""
    layers, errors = {}, []
    entries = []
    for line in cmake_text.splitlines():
        match = re.match(r"\s*#\s*layers:(.*)", line)
        if match:
            entries += [e.strip() for e in match.group(1).split("|") if e.strip()]
    if not entries:
        return None, ["src/CMakeLists.txt has no '# layers:' line"]
    for entry in entries:
        name, _, below = entry.partition(":")
        name = name.strip()
        if not re.fullmatch(r"[a-z_]+", name):
            errors.append(f"layers: '{entry}' is not 'folder: folders below'")
            continue
        if name in layers:
            errors.append(f"layers: {name} is listed twice")
        layers[name] = set(below.split())
    for name, below in layers.items():
        for other in sorted(below - layers.keys()):
            errors.append(f"layers: {name} stands on {other}, which is not listed")
    return layers, errors


def find_cycle(graph):
    """A cycle of `graph` ({node: nodes it points to}) as a list of nodes, or None."""
    state = {}  # 1 while on the path, 2 once done

    def visit(node, path):
        state[node] = 1
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, path)
                if found:
                    return found
        path.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def below_closure(layers):
    """{folder: every folder it stands on, directly or through others}."""
    closure = {}

    def reach(name, seen):
        if name in closure:
            return closure[name]
        if name in seen:  # a cycle, reported on its own
            return set()
        seen.add(name)
        result = set()
        for other in layers.get(name, ()):
            result |= {other} | reach(other, seen)
        closure[name] = result
        return result

    for name in layers:
        reach(name, set())
    return closure


def source_files(src):
    """(layer, path relative to src) of every C++ file of src/."""
    for root, dirs, files in os.walk(src):
        dirs.sort()
        rel_root = os.path.relpath(root, src)
        layer = HOST if rel_root == "." else rel_root.split(os.sep)[0]
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield layer, os.path.normpath(os.path.join(rel_root, name))


def check(src):
    """Every fault of src/ against its layer order, one line each."""
    with open(os.path.join(src, "CMakeLists.txt"), encoding="utf-8") as f:
        layers, errors = read_layers(f.read())
    if layers is None:
        return errors
    cycle = find_cycle(layers)
    if cycle:
        errors.append("layers: the order has a cycle: " + " -> ".join(cycle))
    closure = below_closure(layers)
    folders = {e for e in os.listdir(src) if os.path.isdir(os.path.join(src, e))}
    includes = {}  # file -> files of src/ it includes
    unlisted = set()  # folders reported as not in the layers
    for layer, path in source_files(src):
        if layer not in layers and layer not in unlisted:
            unlisted.add(layer)
            errors.append(f"src/{path}: its folder {layer} is not in the layers")
        includes[path] = set()
        with open(os.path.join(src, path), encoding="utf-8") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, target = match.group(1) == '"', match.group(2)
            folder = target.split("/")[0] if "/" in target else None
            where = f"src/{path}:{number}: #include {target}"
            if folder is None or (folder not in layers and folder not in folders):
                if quoted:
                    errors.append(f"{where}: not a folder of src/ in the layers")
                continue  # a system header
            includes[path].add(os.path.normpath(target))
            if folder not in layers:
                errors.append(f"{where}: {folder} is not in the layers")
            elif folder != layer and layer in layers and folder not in closure[layer]:
                errors.append(f"{where}: {layer} does not stand on {folder}")
    file_cycle = find_cycle({p: {t for t in ts if t in includes} for p, ts in includes.items()})
    if file_cycle:
        errors.append("include cycle: " + " -> ".join(file_cycle))
    return errors


def self_test():
    """The checker on small trees, each with one fault it must find (or none)."""
    order = "# layers: base | number: base | screen: number | app: screen | ichiji: app\n"
    cases = [
        ("the order kept", order, {"screen/a.h": '#include "number/n.h"\n',
                                   "number/n.h": '#include "base/b.h"\n#include <vector>\n',
                                   "base/b.h": "", "main.cpp": '#include "app/x.h"\n'},
         []),
        ("through a layer between", order, {"screen/a.h": '#include "base/b.h"\n',
                                            "base/b.h": ""}, []),
        ("an arrow back up", order, {"number/n.h": '#include "screen/a.h"\n', "screen/a.h": ""},
         ["number does not stand on screen"]),
        ("the host beside the order", order, {"main.cpp": "", "app/x.h": '#include "main.h"\n'},
         ["not a folder of src/"]),
        ("a folder not listed", order, {"sheet/s.h": '#include "number/n.h"\n',
                                        "number/n.h": ""},
         ["its folder sheet is not in the layers"]),
        ("an include of a folder not listed", order, {"number/n.h": '#include "tools/t.h"\n'},
         ["not a folder of src/ in the layers"]),
        ("a cycle of files", order, {"number/a.h": '#include "number/b.h"\n',
                                     "number/b.h": '#include "number/a.h"\n'},
         ["include cycle: number/a.h -> number/b.h -> number/a.h"]),
        ("a cycle in the order", "# layers: a: b\n# layers: b: a\n", {},
         ["the order has a cycle"]),
        ("a layer on one not listed", "# layers: a: b\n", {}, ["a stands on b, which is not"]),
        ("no order", "", {}, ["no '# layers:' line"]),
    ]
    failed = 0
    for name, cmake, files, expected in cases:
        with tempfile.TemporaryDirectory() as src:
            with open(os.path.join(src, "CMakeLists.txt"), "w", encoding="utf-8") as f:
                f.write(cmake)
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
                with open(os.path.join(src, path), "w", encoding="utf-8") as f:
                    f.write(text)
            errors = check(src)
        found = all(any(e in error for error in errors) for e in expected)
        if not found or (not expected and errors) or len(errors) != len(expected):
            failed += 1
            print(f"self-test '{name}': expected {expected}, got {errors}")
    return failed


def main():
    if sys.argv[1:] == ["--self-test"]:
        return 1 if self_test() else 0
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    errors = check(sys.argv[1])
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
