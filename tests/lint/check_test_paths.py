#!/usr/bin/env python3
"""Every test program's include paths and sources as CMake resolved them, listed at generation by tests/CMakeLists.txt
(a line per program: its name, its include paths and its sources, each list joined by ";"): none may lie in another
test folder than the program's own (tests/NAME for tests_NAME) or tests/support. The lint rule shared-fixtures
(scripts/lint_rules.py) reads the paths as tests/CMakeLists.txt writes them; this sees also those given through
variables or made by CMake's functions, and takes the rule's exceptions.

    python3 tests/lint/check_test_paths.py BUILD/tests/test_program_paths.txt
"""

import importlib
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent.parent
tests = root / "tests"
sys.path.insert(0, str(root / "scripts"))
rule = importlib.import_module("lint_rules").RULES["shared-fixtures"]

failures = []
found = set()
programs = 0
for line in Path(sys.argv[1]).read_text(encoding="utf-8").splitlines():
    if not line.strip():
        continue
    program, includes, sources = (line.split("\t") + ["", ""])[:3]
    programs += 1
    own = program.removeprefix("tests_").removesuffix("_sanitized")
    for what, paths in (("the headers", includes), ("a source", sources)):
        for path in filter(None, paths.split(";")):
            place = Path(path) if Path(path).is_absolute() else tests / path
            try:
                folder = place.resolve().relative_to(tests.resolve()).parts[0]
            except (ValueError, IndexError):
                continue
            if folder in ("support", own) or not (tests / folder).is_dir():
                continue
            finding = f"{program} is given {what} of the test folder tests/{folder}"
            if f"tests/CMakeLists.txt: {finding}" not in rule.allowed_findings and finding not in found:
                found.add(finding)
                failures.append(f"{finding} ({path})")
for failure in failures:
    print(failure)
print(f"{programs} test programs, {len(failures)} failures")
sys.exit(1 if failures or programs == 0 else 0)
