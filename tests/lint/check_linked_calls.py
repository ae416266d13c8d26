#!/usr/bin/env python3
"""The check of the calls the program's objects link (scripts/linked_calls.py) tested on samples compiled as the
build compiles the program: with its compiler and flags, all in one batch as the unity build makes them, linked into a
shared library, and read through a list of targets as the build writes it.

Each bad_* sample of tests/lint/linked-calls/ names in its first line ("// finds: a; b") the calls the check must find
in it, each named with the sample's source and a line; good_* and road_* samples must pass, a road because the
samples' own table allows it its kind. Every kind of call the check watches must be found in some sample. Besides:
a row of the table that excuses nothing is named; a library that imports a watched call from an archive none of its
listed objects explains is named.

    python3 tests/lint/check_linked_calls.py --build FOLDER
"""

import argparse
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
root = here.parent.parent
samples = here / "linked-calls"
sys.path.insert(0, str(root / "scripts"))
import linked_calls  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--build", required=True)
options = parser.parse_args()
build = Path(options.build).resolve()
work = build / "linked-calls" / "samples"
work.mkdir(parents=True, exist_ok=True)

# A header outside the tree, as Qt's and the standard library's are: its template, compiled out of line, calls.
outside = work / "outside"
outside.mkdir(exist_ok=True)
(outside / "Outside.h").write_text("""#pragma once
#include <string>
#include <unistd.h>
namespace outside {
template <class Text> __attribute__((noinline)) int forget(const Text &path) { return ::unlink(path.c_str()); }
}
""", encoding="utf-8")


def compile_flags() -> tuple[str, list[str]]:
    """The compiler and flags of the program's widest unit of the build (the most include folders), without its
    precompiled headers, its input and its output."""
    entries = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    program = [e for e in entries if "/tests/" not in e["file"] and "_sanitized" not in e["command"]
               and "/fuzz/" not in e["command"]]
    widest = max(program, key=lambda e: e["command"].count("-isystem") + e["command"].count(" -I"))
    words, kept = shlex.split(widest["command"]), []
    while words:
        if words[:2] == ["-Xclang", "-include-pch"] or words[:2] == ["-Xclang", "-include"]:
            words = words[4:]
            continue
        word = words.pop(0)
        if word in ("-o", "-c"):
            words.pop(0)
            continue
        kept.append(word)
    compiler, flags = kept[0], kept[1:]
    qt_core = next((f for f in flags if f.endswith("/QtCore")), None)
    if qt_core is None:
        for i, f in enumerate(flags):
            if f == "-isystem" and i + 1 < len(flags) and flags[i + 1].endswith("/QtCore"):
                qt_core = flags[i + 1]
    extra = []
    if qt_core:
        qt = Path(qt_core).parent
        extra = [f"-isystem{qt / 'QtSql'}", f"-isystem{qt / 'QtGui'}", f"-isystem{qt / 'QtWidgets'}"]
    return compiler, flags + extra + [f"-I{outside}"]


def run(command: list[str]) -> None:
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        print(" ".join(command))
        print(done.stdout + done.stderr)
        sys.exit(1)


sources = sorted(samples.glob("*.cpp"))
compiler, flags = compile_flags()
# One batch of every sample, each in a namespace of its own, the includes first: as the unity build compiles the
# program's sources, so that the check must tell the samples apart by the line tables.
includes, body = [], []
for n, source in enumerate(sources):
    for text in source.read_text(encoding="utf-8").splitlines():
        if re.match(r"\s*#\s*include\s*[<\"]", text) and text.strip() not in includes:
            includes.append(text.strip())
    body += [f"namespace sample_{n} {{", f'#include "{source}"', "}"]
batch_text = "\n".join(includes + ["extern char **environ;"] + body) + "\n"
batch = work / "batch.cxx"
key = hashlib.sha1((batch_text + "\0".join(s.read_text(encoding="utf-8") for s in sources) +
                    " ".join([compiler] + flags)).encode()).hexdigest()
stamp = work / "batch.key"
objects = {name: work / f"{name}.o" for name in ("batch", "stub", "hidden")}
library, hidden_library = work / "libsamples.so", work / "libhidden.so"
if not stamp.is_file() or stamp.read_text() != key or not all(o.is_file() for o in objects.values()):
    batch.write_text(batch_text, encoding="utf-8")
    run([compiler] + flags + ["-c", str(batch), "-o", str(objects["batch"])])
    # A library whose archive, which the build's list does not name, calls: its import is explained by none of its
    # listed objects.
    (work / "stub.cpp").write_text("int stubbed() { return 1; }\n", encoding="utf-8")
    (work / "hidden.cpp").write_text("#include <unistd.h>\nint forgotten(const char *p) { return ::unlink(p); }\n",
                                     encoding="utf-8")
    run([compiler, "-fPIC", "-O2", "-g1", "-c", str(work / "stub.cpp"), "-o", str(objects["stub"])])
    run([compiler, "-fPIC", "-O2", "-g1", "-c", str(work / "hidden.cpp"), "-o", str(objects["hidden"])])
    run(["ar", "rcs", str(work / "libhidden.a"), str(objects["hidden"])])
    run([compiler, "-shared", "-o", str(library), str(objects["batch"])])
    run([compiler, "-shared", "-o", str(hidden_library), str(objects["stub"]), "-Wl,--whole-archive",
         str(work / "libhidden.a"), "-Wl,--no-whole-archive"])
    stamp.write_text(key)

# The build's list of targets, for the samples: the library of all samples, and the one with the hidden archive.
(work / "linked-calls").mkdir(exist_ok=True)
(work / "linked-calls" / "targets.json").write_text(json.dumps([
    {"name": "samples", "type": "SHARED_LIBRARY", "folder": "tests/lint/linked-calls", "file": str(library),
     "links": [], "objects": str(objects["batch"])},
    {"name": "hidden", "type": "SHARED_LIBRARY", "folder": "tests/lint/linked-calls", "file": str(hidden_library),
     "links": [], "objects": str(objects["stub"])},
]), encoding="utf-8")
folder = "tests/lint/linked-calls/"
table = {
    folder + "road_removes.cpp": linked_calls.Allowed({"remove"}, "a road of the samples"),
    folder + "bad_road_beyond_its_kind.cpp": linked_calls.Allowed({"remove"}, "a road of the samples"),
    folder + "road_gone.cpp": linked_calls.Allowed({"open"}, "a road removed since"),
}
findings, _ = linked_calls.check_build(work, root, table)
print("\n".join(findings))

failures: list[str] = []
pattern = re.compile(r"^samples: (.+?) \((\w+)\) referenced in (\S+?):(\d+), in ")
found: dict[str, list[tuple[str, str, int]]] = {}
for f in findings:
    m = pattern.match(f)
    if m:
        found.setdefault(m.group(3), []).append((m.group(1), m.group(2), int(m.group(4))))
    elif f.startswith("samples: "):
        failures.append(f"a finding that names no sample's line: {f}")
kinds = set()
for source in sources:
    name = folder + source.name
    first = source.read_text(encoding="utf-8").splitlines()[0]
    here_found = found.pop(name, [])
    if source.name.startswith("bad_"):
        wanted = [w.strip() for w in first.removeprefix("// finds:").split(";")] if first.startswith("// finds:") \
            else []
        if not wanted:
            failures.append(f"{name}: names no call it makes in its first line (// finds: …)")
        for call in wanted:
            hits = [(symbol, kind, line) for symbol, kind, line in here_found
                    if re.sub(r"\(.*$", "", symbol).startswith(call)]
            if not hits:
                failures.append(f"{name}: the check lets {call} pass")
            elif any(line <= 0 for _, _, line in hits):
                failures.append(f"{name}: {call} found without its line")
            kinds |= {kind for _, kind, _ in hits}
    elif here_found:
        failures.append(f"{name}: the check refuses an allowed form: {here_found}")
for name, rest in found.items():
    failures.append(f"a finding in {name}, which is no sample: {rest}")
missed = set(linked_calls.KINDS) - kinds
if missed:
    failures.append(f"kinds of call no bad sample shows found: {', '.join(sorted(missed))}")
if not any(f.startswith(folder + "road_gone.cpp: allowed") for f in findings):
    failures.append("a row of the table that excuses nothing is not named")
if not any(f.startswith("hidden: imports unlink (remove), which none of its objects references") for f in findings):
    failures.append("a library importing a watched call that none of its listed objects references is not named")

if failures:
    print("\n".join(["", "check_linked_calls:"] + failures))
    sys.exit(1)
print(f"check_linked_calls: {len(sources)} samples as the check should read them")
