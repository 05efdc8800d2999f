#!/usr/bin/env python3
"""Tells the include circles among the source files of the folders given.

A module is a header and its source file of the same name. Module A needs module B when
A's files include B's header, or when A's header declares a class whose members B's
source file defines (a file of members that calls back into its class's window). Exits
non-zero, naming each circle, when one module needs itself through others."""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)\.h"', re.M)
CLASS = re.compile(r'^\s*(?:class|struct)\s+(\w+)\b[^;]*$', re.M)
# A member defined at the file's top level: its line starts the definition.
MEMBER = re.compile(r'^[A-Za-z_][\w:<>,*& ]*?\b(\w+)::~?\w+\s*\((?![^\n]*;\s*$)', re.M)


def graph(folder):
    files = [p for p in folder.rglob("*") if p.suffix in (".h", ".cpp")]
    modules = {p.stem for p in files}
    owner = {}
    for header in (p for p in files if p.suffix == ".h"):
        for name in CLASS.findall(header.read_text(errors="replace")):
            owner.setdefault(name, header.stem)
    needs = {m: set() for m in modules}
    for path in files:
        text = path.read_text(errors="replace")
        for included in INCLUDE.findall(text):
            name = pathlib.PurePath(included).name
            if name in modules and name != path.stem:
                needs[path.stem].add(name)
        if path.suffix == ".cpp":
            for cls in set(MEMBER.findall(text)):
                if owner.get(cls, path.stem) != path.stem:
                    needs[owner[cls]].add(path.stem)
    return needs


def circles(needs):
    found, state = [], {}

    def visit(module, path):
        state[module] = "open"
        path.append(module)
        for other in sorted(needs[module]):
            if state.get(other) == "open":
                found.append(path[path.index(other):] + [other])
            elif other not in state:
                visit(other, path)
        path.pop()
        state[module] = "done"

    for module in sorted(needs):
        if module not in state:
            visit(module, [])
    return found


def main(folders):
    failed = False
    for folder in folders:
        for circle in circles(graph(pathlib.Path(folder))):
            print(f"{folder}: " + " -> ".join(circle))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["tilemap"]))
