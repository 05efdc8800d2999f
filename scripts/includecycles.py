#!/usr/bin/env python3
"""Finds include circles among the source files of the given folders.

Each header and the source file of the same name are one unit; a source file without
a header of its own that defines members of a class of the header it includes first
belongs to that header's unit (the class is written over several files), and any other
is a unit of its own. A unit depends on the unit of every header of the folders that it
includes. Prints each circle and exits 1 when there is one.

    scripts/includecycles.py editor tilemap
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
CLASS = re.compile(r'^(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{]', re.MULTILINE)


def sources(folders):
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(root, name)


def units(files):
    headers = {os.path.basename(f): f for f in files if f.endswith(".h")}
    texts = {f: open(f, encoding="utf-8").read() for f in files}
    includes = {f: INCLUDE.findall(texts[f]) for f in files}
    unit_of = {}
    for f in files:
        stem = os.path.splitext(f)[0]
        unit_of[f] = stem
        if f.endswith(".h") or os.path.exists(stem + ".h"):
            continue
        first = next((headers[os.path.basename(i)] for i in includes[f] if os.path.basename(i) in headers), None)
        if first and any(re.search(r"\b" + name + r"::\w+\(", texts[f]) for name in CLASS.findall(texts[first])):
            unit_of[f] = os.path.splitext(first)[0]
    graph = {}
    for f in files:
        edges = graph.setdefault(unit_of[f], set())
        for included in includes[f]:
            header = headers.get(os.path.basename(included))
            if header and unit_of[header] != unit_of[f]:
                edges.add(unit_of[header])
    return graph


def circles(graph):
    """The strongly connected components of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for next_node in graph.get(node, ()):
            if next_node not in index:
                visit(next_node)
                low[node] = min(low[node], low[next_node])
            elif next_node in on_stack:
                low[node] = min(low[node], index[next_node])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main(folders):
    found = circles(units(sorted(sources(folders))))
    for component in found:
        print("include circle: " + " <-> ".join(component))
    if not found:
        print("no include circle in " + ", ".join(folders))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["editor", "tilemap"]))
