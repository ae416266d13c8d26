"""What the build told the compiler and what the compiler read, for the house's rules on the build (scripts/
lint_rules.py): the compile database's commands (every include folder, whether CMake had it from an include path, a
compile option or a variable) and the headers each object was made from, as ninja recorded them from the compiler
(`ninja -t deps`).

A rule's sample of this kind is a JSON file that stands for one object of a test program as the build made it:
{"object": "tests/CMakeFiles/tests_runs.dir/x.cpp.o", "command": "clang++ -I… -c …", "sources": […],
 "headers": […]}, its paths relative to the source tree.
"""

import json
import os
import re
import shlex
import subprocess
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TESTS = ROOT / "tests"


@dataclass
class TestObject:
    program: str          # the test program (the CMake target) the object belongs to
    own: str              # the program's own test folder (tests/NAME)
    declared_in: str      # the CMakeLists.txt that declares it (relative to ROOT)
    includes: list[str]   # the include folders the compiler was given, absolute
    sources: list[str]    # the sources compiled into the object, absolute
    headers: list[str]    # the files the compiler read for it, absolute


_OBJECT = re.compile(r"(?:^|/)tests/(?:(?P<sub>[\w-]+)/)?CMakeFiles/(?P<target>[\w-]+)\.dir/")


def _own_folder(sub: str | None, target: str) -> str:
    """A test program's own folder: the folder its CMakeLists.txt lies in below tests/, or for the programs that
    tests/CMakeLists.txt declares, tests/NAME of tests_NAME."""
    if sub:
        return sub
    return re.sub(r"_sanitized$", "", re.sub(r"^tests_", "", target))


_INCLUDE_FLAGS = ("-I", "-iquote", "-isystem", "-idirafter", "-iwithprefix", "-include", "--include-directory")


def include_folders(words: list[str], folder: str) -> list[str]:
    """Every folder a command gives the compiler to find headers in, and every file it makes it include."""
    found, i = [], 0
    while i < len(words):
        word = words[i]
        for flag in _INCLUDE_FLAGS:
            if word == flag and i + 1 < len(words):
                found.append(words[i + 1])
                i += 1
                break
            if word.startswith(flag) and len(word) > len(flag) and not word.startswith("-include-pch"):
                value = word[len(flag):]
                found.append(value[1:] if value.startswith("=") else value)
                break
        i += 1
    return [os.path.normpath(os.path.join(folder, f)) for f in found]


def _unity_sources(file: str) -> list[str]:
    if re.search(r"/Unity/unity_\d+_cxx\.cxx$", file) and os.path.isfile(file):
        return re.findall(r'^#include "([^"]+)"', Path(file).read_text(encoding="utf-8"), re.M)
    return [file]


class BuildUnreadable(Exception):
    """The build keeps no record of what its compiler read (not a ninja build, or ninja missing)."""


def _headers_read(build: Path) -> dict[str, list[str]]:
    """The files the compiler read for each object, as ninja recorded them (relative object paths)."""
    try:
        out = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True, text=True,
                             check=True).stdout
    except (OSError, subprocess.CalledProcessError) as failure:
        raise BuildUnreadable(f"the headers the compiler read are not recorded in {build} (ninja -t deps: "
                              f"{failure})") from failure
    deps, current = {}, None
    for text in out.splitlines():
        if text and not text.startswith(" "):
            current = text.split(":")[0]
            deps[current] = []
        elif text.strip() and current is not None:
            deps[current].append(os.path.normpath(os.path.join(build, text.strip())))
    return deps


def _declaration(sub: str | None, target: str) -> str:
    return f"tests/{sub}/CMakeLists.txt" if sub else "tests/CMakeLists.txt"


def test_objects(build: Path) -> list[TestObject]:
    """Every object of a test program the build compiles, with what its compiler was told and read."""
    database = build / "compile_commands.json"
    entries = json.loads(database.read_text(encoding="utf-8"))
    deps = _headers_read(build)
    objects = []
    for entry in entries:
        words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
        output = entry.get("output") or (words[words.index("-o") + 1] if "-o" in words else "")
        m = _OBJECT.search(output)
        if not m:
            continue
        folder = entry.get("directory", str(build))
        file = os.path.normpath(os.path.join(folder, entry["file"]))
        objects.append(TestObject(m.group("target"), _own_folder(m.group("sub"), m.group("target")),
                                  _declaration(m.group("sub"), m.group("target")), include_folders(words, folder),
                                  _unity_sources(file), deps.get(output, [])))
    return objects


def sample_object(path: Path) -> TestObject:
    """A rule's sample: one object of a test program as the build would have made it."""
    data = json.loads(path.read_text(encoding="utf-8"))
    m = _OBJECT.search(data["object"])
    words = shlex.split(data.get("command", ""))
    return TestObject(m.group("target"), _own_folder(m.group("sub"), m.group("target")),
                      os.path.relpath(path, ROOT), include_folders(words, str(ROOT)),
                      [str(ROOT / s) for s in data.get("sources", [])],
                      [str(ROOT / h) for h in data.get("headers", [])])


def test_folder(path: str, folder: bool) -> str:
    """The test folder (tests/NAME) that a file or a folder lies in, "" for none."""
    try:
        parts = Path(os.path.realpath(path)).relative_to(TESTS.resolve()).parts
    except ValueError:
        return ""
    return parts[0] if len(parts) > (0 if folder else 1) else ""
