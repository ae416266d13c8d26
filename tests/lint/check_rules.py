#!/usr/bin/env python3
"""The house's lint rules tested on their samples, as a developer runs them.

Every rule of scripts/lint_rules.py has a folder tests/lint/samples/<rule>/ with at least one bad sample: each bad_*
holds one form of the fault and must be found by its rule, named in the finding; each good_* holds what looks alike
but is allowed and must pass. A sample is what the rule reads: a C++ source, which must compile (it is parsed with
the flags of the program's widest unit of the build), or for a rule on the build a JSON file that stands for one
object of a test program as the build made it. A sample folder without its rule, or a rule without a bad sample,
fails. An exception that no longer excuses anything is named.

    python3 tests/lint/check_rules.py [LINT_RULES_PY] [--build FOLDER]
"""

import argparse
import importlib
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
root = here.parent.parent
parser = argparse.ArgumentParser()
parser.add_argument("lint", nargs="?", default=str(root / "scripts" / "lint_rules.py"))
parser.add_argument("--build", help="the build folder whose compile database gives the samples' flags")
options = parser.parse_args()
lint = Path(options.lint)

# The module as `scripts/lint.sh` runs it, imported once from its folder: each sample is checked by the rule's own
# functions and the module's reading of a file, as the command line `lint_rules.py --rule RULE FILE` does.
sys.path.insert(0, str(lint.parent))
module = importlib.import_module(lint.stem)
rules = set(module.RULES)
samples = here / "samples"
failures = []
for folder in sorted(p for p in samples.iterdir() if p.is_dir()):
    if folder.name not in rules:
        failures.append(f"{folder}: no rule of that name in {lint.name}")
files = {}
for rule in sorted(rules):
    folder = samples / rule
    bad = sorted(folder.glob("bad_*")) if folder.is_dir() else []
    if not bad:
        failures.append(f"{rule}: no bad sample in {folder.relative_to(root)}")
    files[rule] = bad + sorted(folder.glob("good_*") if folder.is_dir() else [])
# Each rule reads its own samples, all in one unit (each sample in a namespace of its own).
build = module.syntax.build_folder(options.build)
count = 0
for rule in sorted(files):
    names = [str(s.relative_to(root)) for s in files[rule]]
    count += len(names)
    try:
        found = module.find([module.RULES[rule]], build, names, together=True)
    except module.syntax.SyntaxUnavailable as reason:
        print(f"check_rules: {reason}")
        sys.exit(1)
    failures += found.errors
    for sample in files[rule]:
        name = str(sample.relative_to(root))
        findings = [f"{path}:{line}: {what} [{rule}]" for path, line, what in found.by_rule[rule] if path == name]
        if sample.name.startswith("bad_") and not findings:
            failures.append(f"{name}: the rule {rule} lets it pass")
        if sample.name.startswith("good_") and findings:
            failures.append(f"{name}: the rule {rule} refuses an allowed form\n" + "\n".join(findings))
# A unit whose files are as they were is not parsed again, and one whose file changed is: a rule finds the fault put
# into a file it had read clean, and lets it pass again once it is gone.
probe_file = build / "lint-syntax" / "probe" / "Probe.cpp"
probe_file.parent.mkdir(parents=True, exist_ok=True)
forms = ["#include <QGuiApplication>\n\nvoid keep()\n{\n    QGuiApplication::processEvents();\n}\n",
         "#include <QGuiApplication>\n\nvoid keep()\n{\n    QGuiApplication::restoreOverrideCursor();\n}\n"]
for step, form in enumerate(forms + forms[:1] * 2):
    probe_file.write_text(form, encoding="utf-8")
    found = module.find([module.RULES["pointer-by-hand"]], build, [str(probe_file)])
    if bool(found.by_rule["pointer-by-hand"]) != (form == forms[1]) or found.errors:
        failures.append(f"the probe's step {step + 1}: a unit read again or kept wrongly: {found.by_rule}, "
                        f"{found.errors}")
# An exception that excuses nothing any more is named on a run over the whole tree: a file no longer checked, a file
# in which the rule finds nothing, a finding no longer found.
probe = module.Rule(name="probe", group="code", keeps="", advice="", sources=["scripts/lint_rules.py"],
                    allowed={"gone/Gone.cpp": "a file removed since", "scripts/lint_rules.py": "a file mended since"},
                    allowed_findings={"scripts/lint_rules.py: a finding mended since": "mended"})
stale = module.stale_exceptions(probe, set(), {"scripts/lint_rules.py"})
for excuse in ("gone/Gone.cpp: ", "scripts/lint_rules.py: excepted from the rule, ",
               "scripts/lint_rules.py: a finding mended since: "):
    if not any(line.startswith(excuse) for line in stale):
        failures.append(f"an exception that excuses nothing is not named ({excuse}…): {stale!r}")
for failure in failures:
    print(failure)
print(f"{len(rules)} rules, {count} samples, {len(failures)} failures")
sys.exit(1 if failures else 0)
