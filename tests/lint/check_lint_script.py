#!/usr/bin/env python3
"""scripts/lint.sh tested as CI and a developer run it: every finding of every checker makes it exit non-zero, and a
change with nothing to find lets it pass.

The script runs as it stands, with the real clang-format, clang-tidy and CMake, in a small project of its own: one
library compiled in batches, with precompiled headers, and the house's checkers written in Python (the house rules,
the glossary, the deviations' table) stood in for by scripts that find something when told to (each has its own
test: tests/lint/check_rules.py, and the checks' own runs in CI). Each case plants one fault in a copy of the project
and names what the script must say.

    python3 tests/lint/check_lint_script.py [LINT_SH]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

root = Path(__file__).resolve().parent.parent.parent

PROJECT = {
    "CMakeLists.txt": """cmake_minimum_required(VERSION 3.20)
project(Probe CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile the sources in batches")
file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
add_library(probe STATIC ${sources})
target_include_directories(probe PRIVATE ${CMAKE_SOURCE_DIR}/include)
target_precompile_headers(probe PRIVATE <vector>)
""",
    # Takes std::vector from the precompiled headers, as the tree's sources take Qt's.
    "src/Count.cpp": """int count(const std::vector<int> &values)
{
    return int(values.size());
}
""",
    "include/probe/Name.h": """struct Name
{
    int length = 0;
};
""",
    "src/Name.cpp": """#include "probe/Name.h"

int lengthOf(const Name &name)
{
    return name.length;
}
""",
    "docs/notes.md": "Notes.\n",
}

# A checker of the house in Python: finds something when its variable says so, exits as it says (3: no build).
STAND_IN = """import os, sys
status = int(os.environ.get("{variable}", "0"))
if status == 1:
    print("src/Name.cpp:1: planted finding [{name}]")
sys.exit(status)
"""
CHECKERS = {"lint_rules.py": "PROBE_RULES", "glossary.py": "PROBE_GLOSSARY", "deviations.py": "PROBE_DEVIATIONS"}

# Each case: what it plants, the files it writes (None removes one), the arguments and variables of the run, the
# exit status the script must give and a text its output must hold.
CASES = [
    ("nothing changed", {}, [], {}, 0, "no changed C++ files"),
    ("a house rule finds something", {}, [], {"PROBE_RULES": "1"}, 1, "planted finding [lint_rules.py]"),
    ("the house rules have no build to read", {}, [], {"PROBE_RULES": "3"}, 0, "no build to read yet"),
    ("CI: nothing to find", {}, ["--ci"], {}, 0, "no changed C++ files"),
    ("CI: the glossary does not match", {}, ["--ci"], {"PROBE_GLOSSARY": "1"}, 1, "glossary:"),
    ("CI: the deviations' table names what is not there", {}, ["--ci"], {"PROBE_DEVIATIONS": "1"}, 1,
     "deviations:"),
    ("CI: a file out of format", {"include/probe/Name.h": "struct Name { int length = 0; };\n"}, ["--ci"], {}, 1,
     "format: include/probe/Name.h"),
    ("a change out of format", {"src/Count.cpp": "int count(const std::vector<int> &values) { return 1; }\n"},
     [], {}, 1, "format: src/Count.cpp"),
    ("a clean change, the precompiled headers never built",
     {"src/Count.cpp": PROJECT["src/Count.cpp"].replace("int(values.size())", "int(values.size()) + 1")},
     [], {}, 0, "clang-tidy: 1 sources"),
    ("clang-tidy warns", {"src/Count.cpp": "bool same(int value)\n{\n    return value == value;\n}\n"}, [], {}, 1,
     "[misc-redundant-expression]"),
    # A change to a header alone is checked through a source that includes it: the finding is the header's.
    ("a header-only change",
     {"include/probe/Name.h": PROJECT["include/probe/Name.h"] +
      "\ninline bool same(int value)\n{\n    return value == value;\n}\n"},
     [], {}, 1, "include/probe/Name.h:8:"),
    # In a batch after Name.cpp it compiles; alone it does not, and clang-tidy exits non-zero on it.
    ("a source that compiles only in its batch",
     {"src/Tally.cpp": "int tally(const Name &name)\n{\n    return name.length;\n}\n"}, [], {}, 1,
     "error: unknown type name 'Name'"),
    # A fresh clone has no tidy folder at all: CI makes one and checks what the last commit changed.
    ("CI on a fresh clone, no tidy folder yet",
     {"build-tidy": None,
      "src/Count.cpp": PROJECT["src/Count.cpp"].replace("int(values.size())", "int(values.size()) + 2")},
     ["--ci"], {}, 0, "clang-tidy: 1 sources"),
]


def run(*command, cwd, env=None, check=True):
    return subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True, check=check)


def make_project(place: Path, script: Path) -> None:
    for name, text in PROJECT.items():
        (place / name).parent.mkdir(parents=True, exist_ok=True)
        (place / name).write_text(text, encoding="utf-8")
    (place / "scripts").mkdir()
    shutil.copy(script, place / "scripts" / "lint.sh")
    for name, variable in CHECKERS.items():
        (place / "scripts" / name).write_text(STAND_IN.format(variable=variable, name=name), encoding="utf-8")
    for name in (".clang-format", ".clang-tidy"):
        shutil.copy(root / name, place / name)
    (place / ".gitignore").write_text("build*/\n", encoding="utf-8")
    git = ["git", "-c", "user.name=Probe", "-c", "user.email=probe@example.org"]
    run("git", "init", "-q", cwd=place)
    run(*git, "add", ".", cwd=place)
    run(*git, "commit", "-q", "-m", "Probe", cwd=place)
    # The last commit changes no source, so that CI's clang-tidy has nothing to look at.
    (place / "docs" / "notes.md").write_text("Notes, read again.\n", encoding="utf-8")
    run(*git, "commit", "-q", "-am", "Notes", cwd=place)
    # A tidy folder left from before, configured with GCC (its cache names the compiler): the script makes it afresh
    # with clang.
    (place / "build-tidy").mkdir()
    (place / "build-tidy" / "CMakeCache.txt").write_text("CMAKE_CXX_COMPILER:FILEPATH=/usr/bin/g++\n",
                                                          encoding="utf-8")


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("script", nargs="?", default=str(root / "scripts" / "lint.sh"))
    script = Path(parser.parse_args().script).resolve()
    failures = []
    with tempfile.TemporaryDirectory(prefix="lint-script-") as folder:
        place = Path(folder)
        make_project(place, script)
        for name, plant, arguments, variables, expected, said in CASES:
            for path, text in plant.items():
                if text is None:
                    shutil.rmtree(place / path)
                else:
                    (place / path).write_text(text, encoding="utf-8")
            env = {k: v for k, v in os.environ.items() if not k.startswith("PROBE_")} | variables
            result = run("bash", "scripts/lint.sh", *arguments, cwd=place, env=env, check=False)
            output = result.stdout + result.stderr
            if result.returncode != expected or said not in output:
                failures.append(f"{name}: exit status {result.returncode} (wanted {expected}), wanted {said!r} "
                                f"in:\n{output}")
            run("git", "checkout", "-q", "--", ".", cwd=place)
            run("git", "clean", "-qfd", "--", "src", cwd=place)
        cache = place / "build-tidy" / "CMakeCache.txt"
        if not cache.exists() or "clang++" not in cache.read_text(encoding="utf-8"):
            failures.append("the tidy folder configured with GCC was kept")
    for failure in failures:
        print(failure)
    print(f"{len(CASES)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
