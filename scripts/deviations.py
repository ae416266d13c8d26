#!/usr/bin/env python3
"""Checks docs/deviations.md against the tree: every row of a table has its four cells, a kind the head of the file
names, and the files and tests it names under Where and Kept by exist. Under Kept by a test is named as `Suite.Name`
(or `Suite.*` for every test of a suite) after the file of tests/ it is defined in (`tests/x/test_Y.cpp`
(`Suite.Name`, …)), and must be defined there; a path in backticks must lie in the tree.
Exits 1, listing each row at fault by its line, when one does not hold.
  python3 scripts/deviations.py --check"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
KINDS = {"unsafe", "fault", "stand-in", "left out", "open", "speed", "memory", "choice"}
TEST_DEFINITION = re.compile(r"\b(?:TEST|TEST_F|TEST_P|TYPED_TEST)\(\s*(\w+)\s*,\s*(\w+)\s*\)")
TEST_NAME = re.compile(r"`(\w+)\.(\w+|\*)`")
PATH = re.compile(r"`([\w./-]+/[\w./-]*|[\w-]+\.(?:cpp|h|py|sh|md|txt|rows))`")


def defined_tests():
    """The tests each source of tests/ defines, by its path in the tree: {path: {suite: {name}}}."""
    tests = {}
    for source in (ROOT / "tests").rglob("*.cpp"):
        defined = tests.setdefault(str(source.relative_to(ROOT)), {})
        for suite, name in TEST_DEFINITION.findall(source.read_text(encoding="utf-8", errors="replace")):
            defined.setdefault(suite, set()).add(name)
    return tests


def tests_named(kept):
    """The tests a Kept by cell names, each with the path named last before it ("" for none)."""
    named, current = [], ""
    for quoted in re.findall(r"`([^`]+)`", kept):
        test = re.fullmatch(r"(\w+)\.(\w+|\*)", quoted)
        if test and not PATH.fullmatch(f"`{quoted}`"):
            named.append((current, test.group(1), test.group(2)))
        elif PATH.fullmatch(f"`{quoted}`"):
            current = quoted
    return named


def names_in_tree():
    names = set()
    for top in ROOT.iterdir():
        if top.is_dir() and not top.name.startswith(("build", ".")):
            names.update(file.name for file in top.rglob("*") if file.is_file())
    return names


def in_tree(path, names):
    """A path whose first folder is one of the tree's must lie there (a folder named with its trailing slash too, or
    as the start of names); a bare file name must be some file's name. Other paths are the program's at run time."""
    folder = path.endswith("/")
    path = path.rstrip("/")
    if folder:
        return (ROOT / path).is_dir()
    if "/" not in path:
        return path in names
    if not (ROOT / path.split("/")[0]).is_dir():
        return True
    return (ROOT / path).exists() or bool(list(ROOT.glob(path + "*")))


def cells_of(line):
    # A cell may hold `a | b` inside backticks, or an escaped "\\|": split only outside them.
    cells, cell, quoted, escaped = [], "", False, False
    for char in line.strip()[1:-1]:
        if char == "`":
            quoted = not quoted
        if char == "|" and not quoted and not escaped:
            cells.append(cell.strip())
            cell = ""
        else:
            cell += char
        escaped = char == "\\"
    cells.append(cell.strip())
    return cells


def kind_known(kind):
    words = re.split(r"[,/;]\s*|\s+\(", kind.lower())
    return any(word.strip().rstrip(")") in KINDS or word.strip().startswith(tuple(KINDS)) for word in words)


def faults():
    text = (ROOT / "docs" / "deviations.md").read_text(encoding="utf-8")
    tests = defined_tests()
    names = names_in_tree()
    found = []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.startswith("| **"):
            continue
        cells = cells_of(line)
        if len(cells) != 4:
            found.append(f"{number}: {len(cells)} cells, not 4")
            continue
        _, kind, where, kept = cells
        if not kind_known(kind):
            found.append(f"{number}: kind '{kind}' is none of {', '.join(sorted(KINDS))}")
        if kept and not TEST_NAME.search(kept) and not PATH.search(kept):
            found.append(f"{number}: Kept by names no test: '{kept}'")
        for path, suite, name in tests_named(kept):
            here = tests.get(path.rstrip("/"))
            if here is None:
                found.append(f"{number}: {suite}.{name} follows no source of tests/ ({path or 'none named'})")
            elif suite not in here or (name != "*" and name not in here[suite]):
                found.append(f"{number}: no test {suite}.{name} in {path}")
        for path in PATH.findall(where + " " + kept):
            if not in_tree(path, names):
                found.append(f"{number}: no file {path}")
    return found


def main():
    if sys.argv[1:] != ["--check"]:
        print(__doc__)
        return 2
    found = faults()
    for fault in found:
        print(f"docs/deviations.md:{fault}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
