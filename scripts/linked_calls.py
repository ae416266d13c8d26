#!/usr/bin/env python3
"""What the program's objects link: the calls of the C library, Qt and the standard library that change or reach files,
start processes or open databases, named by the symbols the compiler left for the linker to find.

However a call is written (an alias, a `using`, `::unlinkat(AT_FDCWD, …)`, a program found by
QStandardPaths::findExecutable and run through QProcess, `/bin/sh -c "cp …"`), the object that makes it references the
function's symbol. The check reads the undefined symbols of every object of the program's libraries and programs
(with `readelf`, as `nm -uC` lists them) and, for each one it watches, where in the sources the reference lies: the
relocation's place looked up in the objects' line tables (a batch of the unity build names each of its sources, a
function inlined from a header the source that called it, a template of Qt's compiled out of line the sources that
call it). Only the places the table ALLOWED names may reference a kind of call; any other reference fails, naming the
library or program, the symbol, the source, line and function, and the object. A row or a kind of a row that excuses
nothing any more fails too, as does a library or program that imports a watched symbol none of its objects explains.

What it reads: the program's libraries and programs as the build lists them (linked-calls/targets.json, written by
cmake/LinkedCalls.cmake): every target outside tests/ and bench/, without the sanitized twins, which compile the program
libraries' sources once more for the tests. The tests' own code is not the program and is not read.

    python3 scripts/linked_calls.py [--build FOLDER]     the program of the build (default build/, or $KALVERA_BUILD_DIR)
    python3 scripts/linked_calls.py --list               the calls watched and the places allowed

Exit status 1 when something is found, 2 for a wrong call, 3 when the build has no list of its targets yet.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# ---------------------------------------------------------------------------------------------------------------
# The calls watched, by kind: each a pattern on the symbol as `nm -C` shows it (a C function by its bare name, a C++
# one by its qualified name and its parameters).

_C = r"(?:std::)?"          # a C function may be declared in std:: as well
_FS = r"std::filesystem::(?:__cxx11::)?"
_STREAM = r"std::basic_(?:i|o)?fstream<.*>::"

WATCHED: dict[str, list[str]] = {
    "remove": [_C + r"(?:unlink|unlinkat|remove|rmdir)$",
               r"QFile::(?:remove|moveToTrash)\(", r"QFileDevice::remove\(",
               r"QDir::(?:remove|rmdir|rmpath|removeRecursively)\(",
               r"QFileSystemModel::(?:remove|rmdir)\(",
               _FS + r"(?:remove|remove_all)\("],
    "rename": [_C + r"(?:rename|renameat|renameat2)$", r"Q(?:File|Dir)::rename\(",
               _FS + r"rename\("],
    "folder": [_C + r"(?:mkdir|mkdirat|mkdtemp|mkfifo|mkfifoat|mknod|mknodat)$",
               r"QDir::(?:mkdir|mkpath)\(", r"QFileSystemModel::mkdir\(", r"QTemporaryDir::QTemporaryDir\(QString const&",
               _FS + r"create_director(?:y|ies)\("],
    "mode": [_C + r"(?:chmod|fchmod|fchmodat|lchmod|chown|fchown|fchownat|lchown|utime|utimes|lutimes|futimes|"
                  r"futimens|utimensat)$",
             r"QFile(?:Device)?::(?:setPermissions|setFileTime)\(", _FS + r"permissions\(",
             _FS + r"last_write_time\([^,]*,"],
    "link": [_C + r"(?:link|linkat|symlink|symlinkat)$", r"QFile::link\(",
             _FS + r"(?:create_symlink|create_hard_link|create_directory_symlink|copy_symlink)\("],
    "truncate": [_C + r"(?:truncate|truncate64)$", r"QFile(?:Device)?::resize\(", _FS + r"resize_file\("],
    "copy": [r"QFile::copy\(", _FS + r"copy(?:_file)?\("],
    # Every opening of a file by its name: the flags, which the check cannot see, decide whether it writes.
    "open": [_C + r"(?:open|open64|openat|openat64|__open_2|__open64_2|__openat_2|__openat64_2|creat|creat64|fopen|"
                  r"fopen64|freopen|freopen64|mkstemp|mkstemp64|mkostemp|mkostemp64|mkstemps|mkostemps|tmpfile|"
                  r"tmpfile64)$",
             # A call by the system's number, or a function looked up by its name, may be any of these.
             _C + r"(?:syscall|dlsym|dlvsym)$",
             r"QFile::QFile\(QString const&", r"QFile::setFileName\(", r"QFile::open\(QFlags",
             r"QSaveFile::", r"QLockFile::",
             # A temporary file or folder made by name (not the ones Qt makes in the temporary folder).
             r"QTemporaryFile::(?:QTemporaryFile\(QString const&|setFileTemplate\(|createNativeFile\()",
             _STREAM + r"(?:basic_(?:i|o)?fstream|open)\((?!\)|std::basic_(?:i|o)?fstream)",
             r"std::basic_filebuf<[^:]*::open\(",
             r"QSettings::QSettings\(QString const&, QSettings::Format",
             r"QPdfWriter::QPdfWriter\(QString const&", r"QPrinter::setOutputFileName\(",
             r"Q(?:Image|Pixmap|Picture)::save\(QString const&",
             r"Q(?:ImageWriter|TextDocumentWriter)::(?:Q(?:ImageWriter|TextDocumentWriter)\(QString const&|"
             r"setFileName\()",
             # Pictures read by their name: a pipe waits, a device never ends (the program's own resources are read
             # with QResource, which opens no file).
             r"Q(?:Image|Pixmap|Icon|Movie|Picture|ImageReader)::(?:Q(?:Image|Pixmap|Icon|Movie|ImageReader)|load|"
             r"addFile|setFileName|imageFormat)\(QString const&",
             r"QFontDatabase::addApplicationFont\("],
    "process": [_C + r"(?:system|popen|execl|execle|execlp|execv|execve|execvp|execvpe|execveat|fexecve|posix_spawn|"
                     r"posix_spawnp|fork|vfork|_Fork|clone|clone3)$",
                r"QProcess::", r"QDesktopServices::openUrl\("],
    "database": [r"sqlite3_open(?:16|_v2)?$", r"QSqlDatabase::"],
}
KINDS = tuple(WATCHED)
_PATTERNS = [(kind, re.compile(pattern)) for kind, patterns in WATCHED.items() for pattern in patterns]


def kind_of(symbol: str) -> str | None:
    """The kind of call a symbol (as `nm -C` shows it, without a version) is, or None for one not watched."""
    for kind, pattern in _PATTERNS:
        if pattern.match(symbol):
            return kind
    return None


# ---------------------------------------------------------------------------------------------------------------
# The places that may reference a kind of call: a source, or a folder (ending in "/"), with the kinds and the reason.
# The platform's own roads first, then the exceptions. A row or a kind of a row that excuses nothing fails: take it out.

@dataclass
class Allowed:
    kinds: set[str]
    why: str


ALLOWED: dict[str, Allowed] = {
    # The platform's own roads.
    "platform/core/PrivateFiles.cpp": Allowed(
        {"open", "rename", "remove", "mode"},
        "the one writer (include/platform/PrivateFiles.h): a new file beside the name, never through a link, "
        "private, synced, renamed into place"),
    "platform/core/ReadFiles.cpp": Allowed(
        {"open"},
        "the one reader (include/platform/ReadFiles.h): a regular file only, never a pipe or a device, bounded"),
    "platform/core/CopyFiles.cpp": Allowed(
        {"open"},
        "the one copier (include/platform/CopyFiles.h): reads as the reader does, writes through the writer"),
    "platform/core/MakeFolders.cpp": Allowed(
        {"open", "folder"},
        "the one maker of folders (include/platform/MakeFolders.h): level by level, never through a link"),
    "platform/core/HeldFolder.cpp": Allowed(
        {"open", "remove", "mode"},
        "the folder held (include/platform/HeldFolder.h): each level opened from the one above without following a "
        "link; a new file made, a file or folder removed, modes changed inside it"),
    "platform/core/LockFiles.cpp": Allowed(
        {"open", "remove"},
        "the one taker of lock files (include/platform/LockFiles.h): opens without waiting, never through a link, "
        "removes only its own lock file while it holds it"),
    "platform/core/ClubFolder.cpp": Allowed(
        {"open"},
        "the club's folder held for the session (include/platform/ClubFolder.h): the data folder opened as it stands, "
        "the club's folder opened in it without following a link"),
    "dblayer/SqliteDatabase.cpp": Allowed(
        {"database"},
        "the database layer's opening and making of database files (SqliteDatabase::open, create, attach): never "
        "through a link at the name, a new one exclusively"),
    # Exceptions, each with its reason.
    "schema/TemplateDatabases.cpp": Allowed(
        {"folder", "remove"},
        "the template databases, made by the build's tool (schema/tools/ddcbuild.cpp) in the program's folder of the "
        "build tree, which lies in no data folder; the program never calls it"),
    "schema/DictionaryWriter.cpp": Allowed(
        {"remove"},
        "the dictionary DDC.mdb, written by the build's tool in the program's folder of the build tree; the program "
        "never calls it"),
    "schema/tools/": Allowed(
        {"folder"},
        "the build's tools (ddcbuild, lettertemplates), making their output folders in the build tree"),
    "app/texts/ConverterProcess.cpp": Allowed(
        {"process"},
        "the letter library's converter process (pandoc, pdfunite): a program of the system found on the path, given "
        "its input on its standard input, its files in a private temporary folder, bounded in time"),
    "app/members/record/DesktopLinks.cpp": Allowed(
        {"process"},
        "the member record's web and mail addresses handed to the desktop, which opens them in the user's browser or "
        "mail program: an http, https or mailto address only, never a file"),
    "app/gallery/": Allowed(
        {"folder", "open", "copy", "link", "mode"},
        "the screen gallery, a developer's tool (screenshots of a sample club): it writes its pictures into the "
        "folder it is given and makes its sample club's program folder in a temporary folder"),
}


# ---------------------------------------------------------------------------------------------------------------
# Reading the objects

@dataclass
class Reference:
    target: str          # the library or program
    object: str          # the object, relative to the build
    symbol: str
    kind: str
    source: str = ""     # the source (relative to the tree) of the reference, or "" where no line table tells
    line: int = 0
    function: str = ""   # the function that makes it


@dataclass
class Section:
    name: str
    executable: bool


@dataclass
class ObjectTables:
    sections: dict[int, Section] = field(default_factory=dict)
    # (section name, start, size, name) of each function and object defined
    symbols: list[tuple[str, int, int, str]] = field(default_factory=list)
    # section name: [(offset, symbol, addend)]
    relocations: dict[str, list[tuple[int, str, int]]] = field(default_factory=dict)


def _run(command: list[str]) -> str:
    return subprocess.run(command, capture_output=True, text=True, errors="replace", check=False).stdout


_UNDEFINED_ROW = re.compile(r"^\s*\d+:\s+[0-9a-f]+\s+\d+\s+\S+\s+(?:GLOBAL|WEAK)\s+\S+\s+UND\s+(.+)$")


def undefined_symbols(path: str) -> set[str]:
    """The symbols an object (or a linked library's or program's dynamic table) leaves to others, as `nm -C` shows
    them, without a version. (readelf starts in a fifth of nm's time.)"""
    table = ["-s"] if path.endswith(".o") else ["--dyn-syms"]
    found = set()
    for row in _run(["readelf", "-W", "-C"] + table + [path]).splitlines():
        m = _UNDEFINED_ROW.match(row)
        if m:
            found.add(re.sub(r"@.*$", "", m.group(1).strip()))
    return found


_SECTION_ROW = re.compile(r"^\s*\[\s*(\d+)\]\s+(\S+)\s+\S+\s+[0-9a-f]+\s+[0-9a-f]+\s+[0-9a-f]+\s+[0-9a-f]+\s*(\S*)")
_SYMBOL_ROW = re.compile(r"^\s*\d+:\s+([0-9a-f]+)\s+(\d+|0x[0-9a-f]+)\s+(FUNC|OBJECT)\s+\S+\s+\S+\s+(\d+)\s+(.*)$")
_RELOCATION_HEAD = re.compile(r"^Relocation section '\.rela?(\S*)'")
_RELOCATION_ROW = re.compile(r"^([0-9a-f]+)\s+[0-9a-f]+\s+\S+\s+[0-9a-f]+\s+(.*?)\s*([+-])\s*([0-9a-f]+)$")


def tables(path: str) -> ObjectTables:
    """An object's sections, its functions and objects, and its relocations outside the debug information."""
    t = ObjectTables()
    mode, section = "", ""
    for row in _run(["readelf", "-W", "-C", "-S", "-s", "-r", path]).splitlines():
        if row.startswith("Section Headers:"):
            mode = "sections"
            continue
        if row.startswith("Symbol table"):
            mode = "symbols"
            continue
        head = _RELOCATION_HEAD.match(row)
        if head:
            mode, section = "relocations", head.group(1)
            if not section.startswith(".debug"):
                t.relocations.setdefault(section, [])
            continue
        if mode == "sections":
            m = _SECTION_ROW.match(row)
            if m:
                t.sections[int(m.group(1))] = Section(m.group(2), "X" in m.group(3))
        elif mode == "symbols":
            m = _SYMBOL_ROW.match(row)
            if m and int(m.group(4)) in t.sections:
                size = int(m.group(2), 0)
                t.symbols.append((t.sections[int(m.group(4))].name, int(m.group(1), 16), size, m.group(5)))
        elif mode == "relocations" and section in t.relocations:
            m = _RELOCATION_ROW.match(row)
            if m:
                addend = int(m.group(4), 16) * (-1 if m.group(3) == "-" else 1)
                t.relocations[section].append((int(m.group(1), 16), m.group(2).strip(), addend))
    return t


def _in_tree(path: str, root: Path) -> str | None:
    """A source's path in the line tables as a path of the tree, or None for one outside it (Qt's and the standard
    library's headers, what the build generated). The objects may come from the compiler cache, made in another copy
    of the tree: the path is taken from the first of its folders that is one of the tree's own."""
    parts = Path(os.path.normpath(path)).parts
    for i in range(1 if parts and parts[0] == os.sep else 0, len(parts) - 1):
        top = parts[i]
        if top.startswith(("build", ".")) or not (root / top).is_dir():
            continue
        relative = Path(*parts[i:])
        if (root / relative).is_file():
            return str(relative)
    return None


def places(path: str, section: str, offsets: list[int]) -> dict[int, list[str]]:
    """For each offset of a section, the places its code comes from, innermost first (file:line), from the line
    tables (a function inlined into another names its own place, then its caller's)."""
    if not offsets:
        return {}
    # -a names each address before its places, so that one address's places are told from the next's.
    out = _run(["addr2line", "-i", "-a", "-e", path, "-j", section] + [hex(o) for o in offsets])
    groups: dict[int, list[str]] = {}
    current = None
    for row in out.splitlines():
        if row.startswith("0x"):
            current = int(row, 16)
            groups[current] = []
        elif current is not None:
            groups[current].append(row.strip())
    return groups


_TABLE_ENTRY = re.compile(r"^\s+(\d+)\s+(?:\(udata\)\s+(\d+)\s+)?\((?:line_strp|string|strp)\)\s+(?:\(offset: [^)]*\):\s+)?(.*)$")


def _first_files(path: str) -> tuple[str, str]:
    """The first two entries of the file table of the object's first unit: the file the compiler was given (entry 0)
    and entry 1, each as a path."""
    folders: dict[int, str] = {}
    files: dict[int, str] = {}
    table = ""
    with subprocess.Popen(["readelf", "-W", "--debug-dump=line", path], stdout=subprocess.PIPE, text=True,
                          errors="replace") as reader:
        for row in reader.stdout:
            if "The Directory Table" in row:
                table = "folders"
            elif "The File Name Table" in row:
                table = "files"
            elif "Line Number Statements" in row or (table == "files" and len(files) >= 2):
                reader.kill()
                break
            m = _TABLE_ENTRY.match(row.rstrip("\n"))
            if m and table == "folders":
                folders[int(m.group(1))] = m.group(3).strip()
            elif m and table == "files" and m.group(2) is not None:
                folder = folders.get(int(m.group(2)), "")
                if not folder.startswith("/"):
                    folder = os.path.join(folders.get(0, ""), folder)
                files[int(m.group(1))] = os.path.join(folder, m.group(3).strip())
    return files.get(0, ""), files.get(1, "")


def _function_at(t: ObjectTables, section: str, offset: int) -> tuple[str, int] | None:
    """The function or object defined in the section around the offset, and where it starts."""
    best = None
    for name_, start, size, name in t.symbols:
        if name_ == section and start <= offset < start + max(size, 1):
            best = (name, start)
    return best


def attribute(path: str, t: ObjectTables, root: Path, wanted: list[tuple[str, int, str]]) \
        -> dict[tuple[str, int], list[tuple[str, int, str]]]:
    """For each (section, offset) of a watched reference, the places in the tree that make it: (source, line,
    function). A reference in a function compiled from a header outside the tree (a template of Qt or the standard
    library) is the reference of each place that calls that function, followed up to eight calls out."""
    answer: dict[tuple[str, int], list[tuple[str, int, str]]] = {}
    executable = {s.name for s in t.sections.values() if s.executable}
    asked: dict[tuple[str, int], list[str]] = {}

    def lookup(pairs: list[tuple[str, int]]):
        by_section: dict[str, list[int]] = {}
        for section, offset in pairs:
            if (section, offset) not in asked:
                by_section.setdefault(section, []).append(offset)
        for section, offsets in by_section.items():
            if section not in executable:
                for o in offsets:
                    asked[(section, o)] = []
                continue
            found = places(path, section, sorted(set(offsets)))
            for o in offsets:
                asked[(section, o)] = found.get(o, [])

    def callers(function: str, start: int, section: str) -> list[tuple[str, int]]:
        out = []
        for s, rows in t.relocations.items():
            # The unwinding tables name every function; they call none.
            if s.startswith((".eh_frame", ".gcc_except_table")):
                continue
            for offset, symbol, addend in rows:
                if symbol == function or (symbol == section and addend + 4 in (start, start + 4) or
                                          symbol == section and addend == start):
                    out.append((s, offset))
        return out

    # binutils' addr2line names the file the compiler was given (a batch of the unity build, outside the tree) for the
    # code of the line tables' first file where a sequence of them does not name its file: that code is the first
    # file's, as the unit's own table says.
    first_files: list[tuple[str, str]] = []

    def corrected(file: str, innermost: bool) -> str:
        if not innermost or _in_tree(file, root):
            return file
        if not first_files:
            first_files.append(_first_files(path))
        given, first = first_files[0]
        return first if given and os.path.normpath(file) == os.path.normpath(given) else file

    def resolve(section: str, offset: int, depth: int, seen: set) -> list[tuple[str, int, str]]:
        lookup([(section, offset)])
        around = _function_at(t, section, offset)
        function = around[0] if around else section
        for n, place in enumerate(asked[(section, offset)]):
            file, _, number = place.rpartition(":")
            file = corrected(file, n == 0)
            source = _in_tree(file, root) if file and file != "??" else None
            if source:
                digits = re.match(r"\d+", number)
                return [(source, int(digits.group(0)) if digits else 0, function)]
        if around is None or depth >= 8 or (section, around[1]) in seen:
            return [("", 0, function)]
        seen = seen | {(section, around[1])}
        found = []
        called_from = callers(around[0], around[1], section)
        lookup(called_from)
        for s, o in called_from:
            found += resolve(s, o, depth + 1, seen)
        return found or [("", 0, function)]

    lookup([(s, o) for s, o, _ in wanted])
    for section, offset, _ in wanted:
        answer[(section, offset)] = sorted(set(resolve(section, offset, 0, set())))
    return answer


def references_of(target: str, obj: str, build: Path, root: Path) -> list[Reference]:
    watched = {s: kind_of(s) for s in undefined_symbols(obj)}
    watched = {s: k for s, k in watched.items() if k}
    if not watched:
        return []
    shown = os.path.relpath(obj, build)
    t = tables(obj)
    if not any(s.name == ".debug_line" for s in t.sections.values()):
        return [Reference(target, shown, s, k, function="an object without line tables (built without -g1), whose "
                          "sources the check cannot tell apart") for s, k in sorted(watched.items())]
    wanted = [(section, offset, symbol) for section, rows in t.relocations.items()
              for offset, symbol, _ in rows if symbol in watched]
    found = attribute(obj, t, root, wanted)
    refs = []
    for section, offset, symbol in wanted:
        for source, line, function in found[(section, offset)]:
            refs.append(Reference(target, shown, symbol, watched[symbol], source, line, function))
    # A watched symbol no relocation names (a reference the table of relocations does not show as such) is still the
    # object's: it is named without a place.
    named = {s for _, _, s in wanted}
    refs += [Reference(target, shown, s, k) for s, k in watched.items() if s not in named]
    return refs


# ---------------------------------------------------------------------------------------------------------------
# Judging

def allowed_for(source: str, table: dict[str, Allowed]) -> tuple[str, Allowed] | None:
    for place, row in table.items():
        if source == place or (place.endswith("/") and source.startswith(place)):
            return place, row
    return None


def judge(refs: list[Reference], table: dict[str, Allowed], check_stale: bool = True) -> list[str]:
    findings, used = set(), set()
    for r in refs:
        row = allowed_for(r.source, table) if r.source else None
        if row and r.kind in row[1].kinds:
            used.add((row[0], r.kind))
            continue
        where = f"{r.source}:{r.line}" if r.source else "no source the line tables name"
        findings.add(f"{r.target}: {r.symbol} ({r.kind}) referenced in {where}, in {r.function or '?'} "
                     f"[object {r.object}]")
    out = sorted(findings)
    if check_stale:
        for place, row in table.items():
            for kind in sorted(row.kinds):
                if (place, kind) not in used:
                    out.append(f"{place}: allowed to reference calls of the kind '{kind}', but references none: take "
                               "it out of the table")
    return out


def imports_unexplained(target: dict, objects_refs: dict[str, set[str]], all_targets: dict[str, dict]) -> list[str]:
    """The watched symbols a linked library or program imports that no object of it, nor of a static library it
    links, references."""
    if target["type"] == "STATIC_LIBRARY":
        return []
    explained, stack, seen = set(), [target["name"]], set()
    while stack:
        name = stack.pop()
        if name in seen or name not in all_targets:
            continue
        seen.add(name)
        # A shared library imports what its own objects reference; a static one's objects are the target's own.
        if name == target["name"] or all_targets[name]["type"] == "STATIC_LIBRARY":
            explained |= objects_refs.get(name, set())
            stack += all_targets[name]["links"]
    imported = {s for s in undefined_symbols(target["file"]) if kind_of(s)}
    return [f"{target['name']}: imports {s} ({kind_of(s)}), which none of its objects references "
            f"[{os.path.basename(target['file'])}]" for s in sorted(imported - explained)]


def check_build(build: Path, root: Path, table: dict[str, Allowed]) -> tuple[list[str], int]:
    listed = build / "linked-calls" / "targets.json"
    if not listed.is_file():
        raise FileNotFoundError(f"no {listed.relative_to(build)} in {build}: configure the build first")
    targets = json.loads(listed.read_text(encoding="utf-8"))
    jobs = [(t["name"], o) for t in targets for o in t["objects"].split("|") if o]
    missing = [o for _, o in jobs if not Path(o).is_file()]
    if missing:
        return [f"{o}: not built" for o in missing], len(jobs)
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda job: references_of(job[0], job[1], build, root), jobs))
    refs = [r for rs in results for r in rs]
    by_target: dict[str, set[str]] = {}
    for r in refs:
        by_target.setdefault(r.target, set()).add(r.symbol)
    named = {t["name"]: t for t in targets}
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        unexplained = [f for fs in pool.map(lambda t: imports_unexplained(t, by_target, named), targets) for f in fs]
    return judge(refs, table) + unexplained, len(jobs)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", help="the build folder (default build/, or $KALVERA_BUILD_DIR)")
    parser.add_argument("--list", action="store_true", help="the calls watched and the places allowed")
    args = parser.parse_args()
    if args.list:
        for kind, patterns in WATCHED.items():
            print(f"{kind}: " + "  ".join(patterns))
        for place, row in ALLOWED.items():
            print(f"allowed {place} ({', '.join(sorted(row.kinds))}): {row.why}")
        return 0
    build = Path(args.build or os.environ.get("KALVERA_BUILD_DIR") or ROOT / "build").resolve()
    try:
        findings, count = check_build(build, ROOT, ALLOWED)
    except FileNotFoundError as reason:
        print(f"linked_calls: {reason}")
        return 3
    for f in findings:
        print(f)
    if findings:
        print("linked calls: a file, folder, process or database is reached beside its one road; call the road "
              "(docs/checks.md), or give the place a row with its reason in ALLOWED (scripts/linked_calls.py)")
        return 1
    print(f"linked calls: {count} objects, nothing beside the roads")
    return 0


if __name__ == "__main__":
    sys.exit(main())
