#!/usr/bin/env python3
"""The house's lint rules tested on their samples, as a developer runs them.

Every rule of scripts/lint_rules.py has a folder tests/lint/samples/<rule>/ with at least one bad sample: each bad_*
(a C++ source, or a CMake file for what a rule reads in CMake) holds one form of the fault and must be found by its
rule, named in the finding; each good_* holds what looks alike but is allowed and must pass. A sample folder without
its rule, or a rule without a bad sample, fails. An exception that no longer excuses anything is named.

    python3 tests/lint/check_rules.py [LINT_RULES_PY]
"""

import importlib
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
root = here.parent.parent
lint = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "scripts" / "lint_rules.py"

# The module as `scripts/lint.sh` runs it, imported once from its folder: each sample is checked by the rule's own
# function and the module's reading of a file, as the command line `lint_rules.py --rule RULE FILE` does.
sys.path.insert(0, str(lint.parent))
module = importlib.import_module(lint.stem)
rules = set(module.RULES)
samples = here / "samples"
failures = []
for folder in sorted(p for p in samples.iterdir() if p.is_dir()):
    if folder.name not in rules:
        failures.append(f"{folder}: no rule of that name in {lint.name}")
for rule in sorted(rules):
    folder = samples / rule
    bad = sorted(folder.glob("bad_*")) if folder.is_dir() else []
    if not bad:
        failures.append(f"{rule}: no bad sample in {folder.relative_to(root)}")
    for sample in bad + sorted(folder.glob("good_*") if folder.is_dir() else []):
        findings = module.check_files(module.RULES[rule], [str(sample)])
        name = sample.relative_to(root)
        if sample.name.startswith("bad_") and not any(f"[{rule}]" in finding for finding in findings):
            failures.append(f"{name}: the rule {rule} lets it pass")
        if sample.name.startswith("good_") and findings:
            failures.append(f"{name}: the rule {rule} refuses an allowed form\n" + "\n".join(findings))
# An exception that excuses nothing any more is named on a run over the whole tree: a file no longer checked, a file
# in which the rule finds nothing, a finding no longer found.
probe = module.Rule(name="probe", group="code", keeps="", advice="", sources=["scripts/lint_rules.py"],
                    check=lambda text: [],
                    allowed={"gone/Gone.cpp": "a file removed since", "scripts/lint_rules.py": "a file mended since"},
                    allowed_findings={"scripts/lint_rules.py: a finding mended since": "mended"})
stale = module.stale_exceptions(probe, set())
for excuse in ("gone/Gone.cpp: ", "scripts/lint_rules.py: excepted from the rule, ",
               "scripts/lint_rules.py: a finding mended since: "):
    if not any(line.startswith(excuse) for line in stale):
        failures.append(f"an exception that excuses nothing is not named ({excuse}…): {stale!r}")
for failure in failures:
    print(failure)
print(f"{len(rules)} rules, {len(failures)} failures")
sys.exit(1 if failures else 0)
