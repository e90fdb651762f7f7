#!/usr/bin/env python3
"""Checks that the source folders include each other only downwards.

A folder is app/, a folder under game/, kits/ or runtime/, or game/ itself for the files directly
in it. layers.txt lists them bottom first, one layer a line; a folder may include its own headers
and those of any folder on an earlier line, never one on its own line or a later one. A folder in
no layer, a layer naming a folder with no sources, an include that points up or sideways, and a
cycle between folders each fail the check with the file and line that caused it.

usage: check_layers.py [--root DIR] [--layers FILE] [--graph]
"""
import argparse
import os
import re
import sys

ROOTS = ("app", "game", "kits", "runtime")
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(rel):
    """The folder a repository path belongs to, or None outside the checked trees."""
    parts = rel.split("/")
    if parts[0] not in ROOTS:
        return None
    if parts[0] == "app":
        return "app"
    if len(parts) == 2:  # a file directly in game/, kits/ or runtime/
        return parts[0]
    return parts[0] + "/" + parts[1]


def read_layers(path):
    ranks, problems = {}, []
    with open(path, encoding="utf-8") as f:
        rank = 0
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            for name in line:
                if name in ranks:
                    problems.append(f"{path}:{number}: {name} is in two layers")
                ranks[name] = rank
            rank += 1
    return ranks, problems


def includes(root):
    """Yields (folder, file, line number, included folder) for every include between folders."""
    for top in ROOTS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                here = folder_of(rel)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(2)
                        # A bare name is looked up beside the including file first.
                        beside = os.path.normpath(os.path.join(os.path.dirname(rel), target)).replace(os.sep, "/")
                        if m.group(1) == '"' and os.path.isfile(os.path.join(root, beside)):
                            target = beside
                        there = folder_of(target)
                        if there is not None:
                            yield here, rel, number, there


def find_cycle(edges):
    """One cycle of the folder graph as a list of folders, or None."""
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="the source tree (default: this repository)")
    parser.add_argument("--layers", help="the layer list (default: ROOT/scripts/layers.txt)")
    parser.add_argument("--graph", action="store_true", help="print the folder graph and exit")
    args = parser.parse_args()
    layers = args.layers or os.path.join(args.root, "scripts", "layers.txt")

    edges, first_seen, folders = {}, {}, set()
    for src, rel, number, dst in includes(args.root):
        folders.add(src)
        if src == dst:
            continue
        edges.setdefault(src, set()).add(dst)
        first_seen.setdefault((src, dst), f"{rel}:{number}")
    if args.graph:
        for src in sorted(edges):
            print(src, "->", " ".join(sorted(edges[src])))
        return 0

    ranks, problems = read_layers(layers)
    for name in sorted(folders - set(ranks)):
        problems.append(f"{name} is in no layer: add it to {layers} above the folders it includes")
    for name in sorted(set(ranks) - folders):
        problems.append(f"{layers} names {name}, which has no sources")
    for (src, dst), where in sorted(first_seen.items()):
        if src in ranks and dst in ranks and ranks[dst] >= ranks[src]:
            side = "beside" if ranks[dst] == ranks[src] else "above"
            problems.append(f"{where}: {src} includes {dst}, which is {side} it")
    cycle = find_cycle(edges)
    if cycle:
        steps = " -> ".join(f"{a} ({first_seen[(a, b)]})" for a, b in zip(cycle, cycle[1:]))
        problems.append(f"the folders form a cycle: {steps} -> {cycle[-1]}")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print(f"{len(folders)} folders in {len(set(ranks.values()))} layers, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
