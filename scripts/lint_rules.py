#!/usr/bin/env python3
"""The house's rules on the program's sources: each a class of fault that was mended once and must stay mended.

Each rule names the class, the mechanism that is its one road, the sources it looks at, and its exceptions, each
with the reason it may stand. `scripts/lint.sh` runs them over the tree; tests/lint runs each on its samples
(tests/lint/samples/<rule>/bad_*.cpp must be found, good_*.cpp must pass), so that a rule that lets one of its forms
slip past fails its own test.

    python3 scripts/lint_rules.py                    every rule over the tree
    python3 scripts/lint_rules.py --group sql        the rules of one group (sql, files, texts)
    python3 scripts/lint_rules.py --rule NAME FILE…  one rule on the files named (its folders and exceptions aside)
    python3 scripts/lint_rules.py --list             the rules and what each keeps

Exit status 1 when a rule finds something, 2 for a wrong call.
"""

import argparse
import functools
import re
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable

ROOT = Path(__file__).resolve().parent.parent

# The folders of the program's own sources (not the tests, benchmarks or the screenshot tool's sample club, whose
# fixtures write rows and files as they like).
PROGRAM_FOLDERS = ["accounting", "app", "backup", "business", "dblayer", "include", "pattern", "platform", "schema",
                   "spooler"]

_COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"'
                                r"|'(?:\\.|[^'\\\n])*'", re.S)


# Every rule reads the same files: each file is read, and its comments and strings blanked, once for all of them.
@functools.lru_cache(maxsize=8)
def without_comments(text: str) -> str:
    """The text with its comments blanked (line ends kept, so that line numbers stay); strings stay."""
    def blank(m: re.Match) -> str:
        s = m.group(0)
        return s if s[0] in "\"'R" else "\n" * s.count("\n")
    return _COMMENT_OR_STRING.sub(blank, text)


@functools.lru_cache(maxsize=8)
def code_only(text: str) -> str:
    """The text with its comments and the contents of its strings blanked (a string becomes ""; line ends kept)."""
    def blank(m: re.Match) -> str:
        s = m.group(0)
        kept = "\n" * s.count("\n")
        return kept + ('""' if s[0] in "\"R" else "''" if s[0] == "'" else "")
    return _COMMENT_OR_STRING.sub(blank, text)


def string_literals(text: str):
    """(offset, contents) of every ordinary string literal outside comments."""
    return iter(_string_literals(text))


@functools.lru_cache(maxsize=8)
def _string_literals(text: str) -> tuple[tuple[int, str], ...]:
    found = []
    for m in _COMMENT_OR_STRING.finditer(text):
        s = m.group(0)
        if s.startswith('"'):
            found.append((m.start(), s[1:-1]))
        elif s.startswith('R"'):
            found.append((m.start(), s))
    return tuple(found)


def line_of(text: str, offset: int) -> int:
    return text.count("\n", 0, offset) + 1


@dataclass
class Rule:
    name: str
    group: str
    keeps: str            # the class of fault the rule keeps mended, and where its one road is
    advice: str           # what a finding should do instead
    sources: list[str]    # git pathspecs of the files it looks at in the tree
    check: Callable[[str], list[tuple[int, str]]]   # (line, what) for each finding in a file's text
    allowed: dict[str, str] = field(default_factory=dict)   # path: why it may do what the rule refuses


RULES: dict[str, Rule] = {}


def rule(**kwargs):
    def register(check):
        RULES[kwargs["name"]] = Rule(check=check, **kwargs)
        return check
    return register


# ---------------------------------------------------------------------------------------------------------------
# SQL in the wrong place

@rule(name="sql-writes-in-app", group="sql",
      keeps="every write of the program belongs to a library operation on the items under one unit of work; a "
            "screen opens no transaction but a pattern::UnitOfWork for its own action, and hands a joined file on "
            "to a library call",
      advice="move it into a library operation under a unit of work",
      sources=["app/*.cpp", "app/*.h", ":!app/gallery/"],
      allowed={})
def sql_writes_in_app(text: str) -> list[tuple[int, str]]:
    # Write statements in string literals (a keyword opening a literal, or a statement's shape anywhere in one), the
    # database layer's write and transaction calls, and a second file joined to a connection or a unit of work over
    # two files made.
    found = []
    opening = re.compile(r"^\s*(INSERT|UPDATE|DELETE|REPLACE|CREATE|DROP|ALTER)\s")
    shape = re.compile(r"\b((insert|replace)\s+into|delete\s+from|update\s+\[?[a-z_0-9]+\]?\s+set|"
                       r"(create|drop|alter)\s+(table|index|view|trigger))\b", re.I)
    for offset, literal in string_literals(text):
        if opening.search(literal) or shape.search(literal):
            found.append((line_of(text, offset), "a write statement"))
    code = code_only(text)
    calls = re.compile(r"(->|\.)\s*(ExecuteSQL|ExecuteNative|BeginTrans|CommitTrans|RollbackTrans)\s*\(|"
                       r"\bDBTransaction\b")
    joined = re.compile(r"\b(AttachedDatabase|JoinedUnitOfWork)(\s+[A-Za-z_]\w*)?\s*[({]|"
                        r"<\s*(pattern::)?(AttachedDatabase|JoinedUnitOfWork)\s*>")
    for m in calls.finditer(code):
        found.append((line_of(code, m.start()), "a write or transaction call of the database layer"))
    for m in joined.finditer(code):
        found.append((line_of(code, m.start()), "a second file joined, or a unit of work over two files"))
    return found


@rule(name="stamp-by-hand", group="sql",
      keeps="a statement that stamps rows (LAENDERUNG, LUSER) builds its stamp from the table's layout "
            "(pattern::markRows, updateStamped, StampedStatement in include/pattern/RowMarks.h), so that no write "
            "forgets the version or writes a stamp the table does not have",
      advice="build the statement with pattern::updateStamped or StampedStatement",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS],
      allowed={"pattern/RowMarks.cpp": "the one builder of stamped statements"})
def stamp_by_hand(text: str) -> list[tuple[int, str]]:
    stamp = r"\[?(LAENDERUNG|LUSER)\]?"
    # An assignment of the stamp: opening a literal, after SET, after a comma or inside a column tuple.
    assignment = re.compile(r"(^|\bSET\b|,|\()\s*" + stamp + r"\s*(\)\s*)?=", re.I)
    # A SET clause that names the stamp anywhere before its WHERE (SET (A, LUSER) = (?, ?)).
    in_set = re.compile(r"\bSET\b(?:(?!\bWHERE\b).)*\b(LAENDERUNG|LUSER)\b", re.I)
    # The stamp's name given to a template: "…, %1 = ?".arg("LUSER").
    as_argument = re.compile(r"\.\s*arg\s*\((?:[^()]|\([^()]*\))*?(QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*)?"
                             r"\"(LAENDERUNG|LUSER)\"", re.I)
    found = []
    for offset, literal in string_literals(text):
        if assignment.search(literal) or in_set.search(literal):
            found.append((line_of(text, offset), "a stamp assigned in SQL written by hand"))
    for m in as_argument.finditer(without_comments(text)):
        found.append((line_of(text, m.start()), "a stamp's column put into SQL text by hand"))
    return found


# ---------------------------------------------------------------------------------------------------------------
# Files

_FILE_DEVICES = ("QFile", "QFileDevice", "QIODevice", "QIODeviceBase")
_DEVICES_NOT_FILES = ("QBuffer", "QTemporaryFile", "QProcess", "QLocalSocket", "QTcpSocket", "QSslSocket")


def _declared_type(code: str, name: str) -> str:
    match = re.search(r"\b(\w+)\s*(?:>\s*)?[&*]?\s*" + re.escape(name) + r"\s*[;({=,)]", code)
    return match.group(1) if match else ""


def _member_calls(code: str, methods: str):
    """(offset, object, method, what follows the parenthesis) of every call `object.method(` or `object->method(`."""
    for m in re.finditer(r"(?:\.|->)\s*(" + methods + r")\s*\(([^;]*)", code):
        before = re.search(r"(\w+)\s*$", code[max(0, m.start() - 80):m.start()])
        if before:
            yield m.start() - len(before.group(0)), before.group(1), m.group(1), m.group(2)


def _declared_kind(code: str, name: str) -> str:
    """The whole type a name is declared with (`QIODevice::OpenMode mode` gives "QIODevice::OpenMode")."""
    match = re.search(r"([\w:]+)\s*[&*]?\s*\b" + re.escape(name) + r"\s*[;({=,)]", code)
    return match.group(1) if match else ""


@rule(name="file-writers", group="files",
      keeps="a file the program writes goes through the one writer (include/platform/PrivateFiles.h: ReplacingFile "
            "and writeWholeFile, appendToFile, renameWithoutReplacing; copies through it by platform::copyFile), "
            "which never writes through a symbolic link put at the name and makes the file private",
      advice="write it through platform::ReplacingFile, writeWholeFile or appendToFile, copy it with "
             "platform::copyFile (include/platform/CopyFiles.h), and move it with platform::renameWithoutReplacing "
             "(include/platform/PrivateFiles.h)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={
          "platform/core/PrivateFiles.cpp": "the one writer itself",
          "business/collection/DtausFile.cpp": "the bank file: made new (O_EXCL, so never through a link) in a "
                                               "folder it has just made, synced, and renamed to its name only where "
                                               "nothing lies there",
      })
def file_writers(text: str) -> list[tuple[int, str]]:
    code = code_only(text)
    found = []

    def note(offset: int, what: str):
        found.append((line_of(code, offset), what))

    def where(pattern: str, needle: str):
        # A plain search for the needle first: most sources hold none of these, and the pattern is slower.
        return re.finditer(pattern, code) if needle in code else ()

    for m in where(r"\bQSaveFile\b", "QSaveFile"):
        note(m.start(), "QSaveFile writes through a link at the name")
    for m in where(r"\bQPdfWriter\s*>?\s*\w*\s*\(([^;]*?)\)\s*[;,)]", "QPdfWriter"):
        if not re.search(r"(?:\.|->)\s*device\s*\(", m.group(1)):
            note(m.start(), "a PDF writer given a path writes through a link at it")
    for offset, device, method, rest in _member_calls(code, "open|copy|rename"):
        kind = _declared_type(code, device)
        if method == "copy" and kind == "QFile":
            note(offset, "QFile::copy keeps the source's mode and writes through a link at the name")
        if method == "rename" and kind in ("QFile", "QDir"):
            note(offset, "a rename replaces whatever lies at the new name, a link or another user's file")
        if method != "open" or kind in _DEVICES_NOT_FILES:
            continue
        if re.search(r"\b(WriteOnly|ReadWrite|Append|Truncate|NewOnly|ExistingOnly)\b", rest):
            note(offset, "a file opened for writing at its path follows a link there")
            continue
        # A mode in a variable may be a writing one: a file's open names its mode where it stands.
        first = re.match(r"\s*(\w+)\s*[|)]", rest)
        if first and not re.search(r"\bReadOnly\b", rest) and (
                kind in _FILE_DEVICES or
                re.search(r"OpenMode", _declared_type(code, first.group(1)) + _declared_kind(code, first.group(1)))):
            note(offset, "a file opened with its mode in a variable, which may be a writing one")
    for m in where(r"\bQFile::copy\b", "QFile::copy"):
        note(m.start(), "QFile::copy keeps the source's mode and writes through a link at the name")
    for m in where(r"\bQFile::rename\b|(?<![\w.>])(std::|std::filesystem::|::)?(rename|renameat2?)\s*\(", "rename"):
        note(m.start(), "a rename replaces whatever lies at the new name, a link or another user's file")
    for m in where(r"\bstd::filesystem::copy(?:_file)?\b", "copy"):
        note(m.start(), "a copy by std::filesystem writes through a link at the name")
    for m in where(r"\bstd::(w?ofstream|basic_ofstream|w?fstream|basic_fstream)\b", "fstream"):
        note(m.start(), "a C++ file stream for writing follows a link at its name")
    for m in where(r"\b(fopen|freopen|fdopen)\s*\(", "open"):
        note(m.start(), "a C file opened at its path follows a link there")
    for m in where(r"(?<![\w.>])(::)?(open|openat|creat)\s*\(([^;]*)", "open(" if "O_" in code else "creat("):
        flags = m.group(3)
        writes = re.search(r"\b(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)\b", flags) or m.group(2) == "creat"
        if writes and not re.search(r"\bO_NOFOLLOW\b", flags):
            note(m.start(), "a file made or opened for writing at its path without O_NOFOLLOW follows a link there")
    return found


@rule(name="database-files", group="files",
      keeps="SQLite opens and makes database files only in the database layer (dblayer/SqliteDatabase.cpp: "
            "SqliteDatabase::open, which never opens one for writing through a link at its name, and "
            "SqliteDatabase::create, which makes a new one exclusively); anywhere else a connection opened by name, "
            "one allowed to make its file, or a copy made by VACUUM INTO would write through a link put there",
      advice="open or make the database through clsDbLayer (SqliteDatabase::open and create)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={"dblayer/SqliteDatabase.cpp": "the one place that opens and makes database files"})
def database_files(text: str) -> list[tuple[int, str]]:
    found = []
    code = code_only(text)
    if "sqlite3_open" in code or "SQLITE_OPEN_CREATE" in code:
        for m in re.finditer(r"\bsqlite3_open(?:16|_v2)?\b|\bSQLITE_OPEN_CREATE\b", code):
            found.append((line_of(code, m.start()), "a database file opened or made beside the database layer"))
    for offset, literal in string_literals(text):
        if re.search(r"\bVACUUM\s+INTO\b", literal, re.I):
            found.append((line_of(text, offset), "VACUUM INTO makes its file beside the database layer"))
    return found


_PICTURES = ("QImage", "QPixmap", "QImageReader", "QMovie", "QIcon", "QPicture")


def _balanced(code: str, opening: int) -> str:
    """What stands between the bracket at `opening` and the one that closes it."""
    close = {"(": ")", "{": "}"}[code[opening]]
    depth = 0
    for i in range(opening, min(len(code), opening + 2000)):
        if code[i] in "({":
            depth += 1
        elif code[i] in ")}":
            depth -= 1
            if depth == 0:
                return code[opening + 1:i]
    return code[opening + 1:opening + 2000]


def _made(code: str, types) -> list[tuple[int, str, str]]:
    """(offset, type, arguments) of every object of the types made with arguments: `T name(…)`, `T name{…}`,
    `T(…)`, `std::make_unique<T>(…)`, `new T(…)`."""
    made = []
    for m in re.finditer(r"\b(" + "|".join(types) + r")\b\s*(?:>\s*|\w+\s*)?([({])", code):
        made.append((m.start(), m.group(1), _balanced(code, m.end() - 1)))
    return made


def _first_argument(arguments: str) -> str:
    depth = 0
    for i, c in enumerate(arguments):
        if c in "({<":
            depth += 1
        elif c in ")}>":
            depth -= 1
        elif c == "," and depth == 0:
            return arguments[:i]
    return arguments


def _names_a_path(code: str, argument: str) -> bool:
    """Whether a constructor's or a call's argument is a file's name: a text, or something that gives or holds one."""
    argument = argument.strip()
    if not argument or argument.startswith("&") or re.match(r"[\d.]", argument):
        return False
    if re.match(r"(QStringLiteral|QLatin1String|QString::from\w+|tr)?\s*\(?\s*\"", argument):
        return True
    if re.search(r"\b(filePath|absoluteFilePath|canonicalFilePath|fileName|path|absolutePath|\w*Path|\w*File|"
                 r"\w*Datei|\w*Pfad)\s*\(", argument):
        return True
    if "+" in argument:
        return any(_names_a_path(code, part) for part in argument.split("+"))
    name = re.match(r"(\w+)\s*$", argument)
    return bool(name) and _declared_type(code, name.group(1)) == "QString"


def _resource(text: str, code: str, offset: int, name: str = "") -> bool:
    """Whether the line at `offset`, or the one where `name` is made, names one of the program's own resources
    (":/…"), which Qt reads from the program itself."""
    lines = without_comments(text).splitlines()
    at = [line_of(code, offset)]
    if name:
        made = re.search(r"\b\w+\s*[&*]?\s*\b" + re.escape(name) + r"\s*[({]", code)
        if made:
            at.append(line_of(code, made.start()))
    return any(0 < n <= len(lines) and '":/' in lines[n - 1] for n in at)


@rule(name="file-readers", group="files",
      keeps="a file the program reads from the data folder, a backup or a place the user picked goes through the "
            "one reader (include/platform/ReadFiles.h: readWholeFile, openForReading, readFileHead), which never "
            "waits at a pipe, takes a regular file only and reads no more than its kind holds; Qt's resources "
            "(\":/…\") are read by Qt from the program, SQLite's files by SQLite",
      advice="read it through platform::readWholeFile, openForReading or readFileHead with the bound of its kind "
             "(include/platform/ReadFiles.h)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={
          "platform/core/ReadFiles.cpp": "the one reader itself",
          "platform/core/CopyFiles.cpp": "the one copier: it reads the source without waiting, never through a link, "
                                         "a regular file only, no more than its kind holds, a piece at a time",
          "platform/core/MakeFolders.cpp": "the one maker of folders: it opens folders, level by level, and reads no "
                                           "file",
          "dblayer/DatabaseLock.cpp": "the lock file beside a database, taken by its lock and never read",
          "business/collection/DtausFile.cpp": "the bank file, made and written by it, never read",
      })
def file_readers(text: str) -> list[tuple[int, str]]:
    code = code_only(text)
    found = []

    def note(offset: int, what: str, name: str = ""):
        if not _resource(text, code, offset, name):
            found.append((line_of(code, offset), what))

    # A QFile made on a path, whatever is done with it then (opened, read whole, handed to a stream or a decoder).
    for offset, _, arguments in _made(code, ["QFile"]):
        if _names_a_path(code, _first_argument(arguments)):
            note(offset, "a QFile made on a path opens whatever lies there: a pipe waits, a device never ends")
    for offset, device, method, rest in _member_calls(code, "setFileName|open"):
        kind = _declared_type(code, device)
        if kind not in _FILE_DEVICES:
            continue
        if method == "setFileName":
            note(offset, "a QFile given a path opens whatever lies there: a pipe waits, a device never ends", device)
        elif re.search(r"\bReadOnly\b", rest):
            note(offset, "a file opened for reading at its path waits at a pipe and reads without bound", device)
    # Settings read from a file of their own (the platform's settings of a program named by two texts are no file).
    for offset, _, arguments in _made(code, ["QSettings"]):
        if re.search(r"\bFormat\b|IniFormat|NativeFormat", arguments) or (
                arguments.strip() and not re.search(r",", arguments)):
            note(offset, "settings read from a file at its path wait at a pipe and read without bound")
    # A picture loaded from a path.
    for offset, _, arguments in _made(code, _PICTURES):
        if _names_a_path(code, _first_argument(arguments)):
            note(offset, "a picture loaded from a path waits at a pipe and reads without bound")
    for offset, device, method, rest in _member_calls(code, "load"):
        if _declared_type(code, device) in _PICTURES and _names_a_path(code, _first_argument(rest.split(")")[0])):
            note(offset, "a picture loaded from a path waits at a pipe and reads without bound")
    # C and C++ streams and POSIX opens for reading.
    for m in re.finditer(r"\bstd::(w?ifstream|basic_ifstream|w?fstream|basic_fstream)\b", code):
        note(m.start(), "a C++ file stream waits at a pipe and reads without bound")
    for m in re.finditer(r"\b(fopen|freopen|fopen64)\s*\(", code):
        note(m.start(), "a C file opened at its path waits at a pipe and reads without bound")
    for m in re.finditer(r"(?<![\w.>])(::)?(open|openat|open64)\s*\(([^;]*)", code):
        if re.search(r"\bO_(RDONLY|RDWR)\b", m.group(3)) and not re.search(r"\bO_(CREAT|WRONLY)\b", m.group(3)):
            note(m.start(), "a file opened for reading at its path beside the one reader")
    return found


@rule(name="file-copies", group="files",
      keeps="a file the program copies (from a backup or a place the user picked, into a backup, from its templates) "
            "goes through the one copier (include/platform/CopyFiles.h: copyFile, copyFolder, FolderMerge), which "
            "refuses at once, before it writes or replaces anything, a link, a pipe, a device and a file larger than "
            "its kind holds (a database larger than the pages its header declares), and writes through the one "
            "writer; QFile::copy, the copies of std::filesystem and the system's copying calls follow a link, wait "
            "at a pipe and copy a sparse file of 40 GB whole",
      advice="copy it with platform::copyFile (a folder with platform::copyFolder, or all or nothing with "
             "platform::FolderMerge) and the kind of the file (include/platform/CopyFiles.h)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={"platform/core/CopyFiles.cpp": "the one copier itself"})
def file_copies(text: str) -> list[tuple[int, str]]:
    code = code_only(text)
    found = []
    if "copy" not in code and "sendfile" not in code and "splice" not in code and "FICLONE" not in code:
        return found
    for m in re.finditer(r"\bQFile\s*::\s*copy\s*\(", code):
        found.append((line_of(code, m.start()), "QFile::copy follows a link, waits at a pipe and copies without bound"))
    for offset, device, method, rest in _member_calls(code, "copy"):
        if _declared_type(code, device) in ("QFile", "QFileDevice"):
            found.append((line_of(code, offset), "QFile::copy follows a link, waits at a pipe and copies without "
                                                 "bound"))
    for m in re.finditer(r"\b(std::)?(filesystem|fs)::(copy|copy_file|copy_symlink)\s*\(", code):
        found.append((line_of(code, m.start()), "a copy by std::filesystem follows a link and copies without bound"))
    for m in re.finditer(r"(?<![\w.>])(::)?(copy_file_range|sendfile|sendfile64|splice)\s*\(|\bFICLONE(RANGE)?\b",
                         code):
        found.append((line_of(code, m.start()), "a copy by the system beside the one copier copies without bound"))
    return found


@rule(name="folder-makers", group="files",
      keeps="a folder the program makes goes through the one maker (include/platform/MakeFolders.h: makeFolders, "
            "makeNewFolder, makeClubFolder), which makes it level by level from the data folder, a club's folder or "
            "a place the user picked, never following a link: QDir::mkpath and mkdir take a link another user put "
            "at a level for the folder, and what the program writes lands wherever it points",
      advice="make it with platform::makeFolders, makeNewFolder or makeClubFolder (include/platform/MakeFolders.h)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={
          "platform/core/MakeFolders.cpp": "the one maker of folders itself",
          "schema/TemplateDatabases.cpp": "the program's own template folder, made by the build's tool in the "
                                          "program's folder, which lies in no data folder",
          "schema/tools/ddcbuild.cpp": "the build's tool, making the program's folder in the build tree",
          "schema/tools/lettertemplates.cpp": "the build's tool, making its output folder in the build tree",
      })
def folder_makers(text: str) -> list[tuple[int, str]]:
    code = code_only(text)
    found = []
    if "mk" not in code and "create_director" not in code:
        return found
    for m in re.finditer(r"(?:\.|->|\bQDir\s*::)\s*(mkpath|mkdir)\s*\(", code):
        found.append((line_of(code, m.start()), f"{m.group(1)} follows a link put at a level and takes it for the "
                                                 "folder"))
    for m in re.finditer(r"(?<![\w.>])(::)?(mkdir|mkdirat|mkdtemp)\s*\(", code):
        found.append((line_of(code, m.start()), "a folder made by the system beside the one maker, its levels "
                                                "followed through a link"))
    for m in re.finditer(r"\b(std::)?(filesystem|fs)::create_director(y|ies)\s*\(", code):
        found.append((line_of(code, m.start()), "std::filesystem makes folders through a link put at a level"))
    return found


# ---------------------------------------------------------------------------------------------------------------
# Texts from outside shown, and documents that load what their text names

def _arguments(text: str, open_paren: int) -> list[str]:
    """The top-level arguments of the call whose parenthesis opens at `open_paren` (the text's comments blanked)."""
    args, depth, start, i = [], 0, open_paren + 1, open_paren
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[start:i].strip())
                return args
        elif c == "," and depth == 1:
            args.append(text[start:i].strip())
            start = i + 1
        i += 1
    return args


_LITERAL_TEXT = re.compile(r'(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|'
                           r'QString::fromLatin1|tr)\s*\(\s*(?:"(?:\\.|[^"\\])*"\s*)+\)|(?:"(?:\\.|[^"\\])*"\s*)+|'
                           r'QString\s*\(\s*\)|\{\s*\})', re.S)


def _literal(argument: str) -> bool:
    """Whether the argument is a text written in the source (a literal, or none), never one made at run time."""
    return _LITERAL_TEXT.fullmatch(argument.strip()) is not None


def _made_or_derived(code: str, classes: str):
    """(offset, class) of every object of the classes made or derived from: new, a local, make_unique/make_shared, a
    base class. `code` has its strings and comments blanked."""
    made = (r"\bnew\s+(" + classes + r")\b|\bstd::make_(?:unique|shared)\s*<\s*(" + classes + r")\s*>|"
            r"\b(" + classes + r")\s+[A-Za-z_]\w*\s*[({;]|"
            r"\b(?:class|struct)\s+\w+(?:\s+final)?\s*:[^{;]*?\b(" + classes + r")\b")
    for m in re.finditer(made, code):
        yield m.start(), next(g for g in m.groups() if g)


@rule(name="plain-text", group="texts",
      keeps="a text of the program's data (a member's name, a club's description) is shown as it stands, never laid "
            "out as HTML with the pictures it names: every label is a platform::PlainLabel, a form's row caption one "
            "too, the message and input boxes behind the dialog seam show their texts plain, and a tool tip that is "
            "no literal goes through platform::plainToolTip (include/platform/PlainText.h)",
      advice="make the label a platform::PlainLabel, ask through platform::MsgBox or InputBox, and give a tool tip "
             "as platform::plainToolTip(text) (include/platform/PlainText.h)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={
          "include/platform/PlainText.h": "the plain label itself",
          "platform/widgets/PlainText.cpp": "the plain label itself",
          "platform/widgets/DialogsQt.cpp": "the Qt message and input boxes behind the dialog seam, which set their "
                                            "labels plain",
      })
def plain_text(text: str) -> list[tuple[int, str]]:
    code = code_only(text)
    source = without_comments(text)
    found = []
    if "QLabel" in code:
        for offset, made in _made_or_derived(code, "QLabel"):
            found.append((line_of(code, offset), "a label that takes a text for HTML when it looks like HTML"))
    if "QMessageBox" in code or "QInputDialog" in code or "QErrorMessage" in code:
        boxes = list(_made_or_derived(code, "QMessageBox|QInputDialog|QErrorMessage"))
        boxes += [(m.start(), m.group(1)) for m in re.finditer(
            r"\b(QMessageBox|QInputDialog)\s*::\s*(?:information|warning|critical|question|about|getText|"
            r"getMultiLineText|getItem|getInt|getDouble)\s*\(", code)]
        for offset, box in boxes:
            found.append((line_of(code, offset), f"a {box} that takes its text for HTML when it looks like HTML"))
    for m in re.finditer(r"\bsetTextFormat\s*\(\s*Qt::(RichText|AutoText|MarkdownText)\b", code):
        found.append((line_of(code, m.start()), "a text shown as HTML"))
    # The text of a tool tip (its argument's position) must be a literal or plain.
    tips = {"setToolTip": 0, "setWhatsThis": 0, "setStatusTip": 0, "setItemToolTip": 1, "setTabToolTip": 1,
            "showText": 1}
    for m in re.finditer(r"\b(setToolTip|setWhatsThis|setStatusTip|setItemToolTip|setTabToolTip|QToolTip::showText)"
                         r"\s*\(", source):
        args = _arguments(source, m.end() - 1)
        position = tips[m.group(1).split("::")[-1]]
        if len(args) > position and not _literal(args[position]) and \
                not re.match(r"(platform::)?plainToolTip\s*\(", args[position]):
            found.append((line_of(source, m.start()), "a tool tip that Qt takes for HTML when it looks like HTML"))
    for m in re.finditer(r"\bQt::ToolTipRole\b", code):
        found.append((line_of(code, m.start()), "a tool tip given by a model, which Qt takes for HTML"))
    # A form row's caption given as a text becomes a label of Qt's own.
    for m in re.finditer(r"\b(addRow|insertRow)\s*\(", source):
        args = _arguments(source, m.end() - 1)
        caption = args[1] if m.group(1) == "insertRow" and len(args) > 2 else args[0] if args else ""
        if len(args) >= 2 and re.match(r'(QStringLiteral|QLatin1String|QString|tr\s*\(|")', caption):
            found.append((line_of(source, m.start()), "a form row's caption made a label that takes it for HTML"))
    return found


@rule(name="sealed-documents", group="texts",
      keeps="no text of the program loads what its text names (a picture's or a style sheet's path or address): "
            "every text document is a richtext::SealedDocument and every text edit a richtext::SealedTextEdit "
            "(include/platform/SealedDocument.h, SealedTextEdit.h), which answer a name they do not hold with a "
            "stand-in; a copy is made with SealedDocument::copyOf",
      advice="make it a richtext::SealedDocument or richtext::SealedTextEdit, copy a document with "
             "SealedDocument::copyOf, and show plain text in a plain-text edit without HTML",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={
          "include/platform/SealedDocument.h": "the sealed document itself",
          "include/platform/SealedTextEdit.h": "the sealed text edit itself",
      })
def sealed_documents(text: str) -> list[tuple[int, str]]:
    code = code_only(text)
    found = []
    if "QText" in code:
        for offset, made in _made_or_derived(code, "QTextDocument|QTextEdit|QTextBrowser"):
            found.append((line_of(code, offset), f"a {made} that opens the files and addresses its text names"))
    for offset, receiver, method, rest in _member_calls(code, "clone"):
        if _declared_type(code, receiver) in ("QTextDocument", "SealedDocument") or \
                re.search(r"\b(document|body|band)\s*\($", code[max(0, offset - 40):offset + len(receiver)]):
            found.append((line_of(code, offset), "a document copied by Qt's clone(), which is not sealed"))
    for m in re.finditer(r"(?:\.|->)\s*clone\s*\(", code):
        before = code[max(0, m.start() - 40):m.start()]
        if re.search(r"\b(document|body|band)\s*\([^()]*\)\s*$", before):
            found.append((line_of(code, m.start()), "a document copied by Qt's clone(), which is not sealed"))
    for m in re.finditer(r"\bappendHtml\s*\(", code):
        found.append((line_of(code, m.start()), "HTML laid out by a plain-text edit, which is not sealed"))
    return found


# ---------------------------------------------------------------------------------------------------------------
# Texts

@rule(name="held-files-sentence", group="texts",
      keeps="the sentence that names the files another user or program holds (\"... wird gerade von einem anderen "
            "Benutzer oder Programm verwendet.\") has one source, fibu::filesInUse (include/fibu/root/FilesInUse.h), "
            "so that every message of a step stopped by a held file names the files alike",
      advice="say it with fibu::filesInUse",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS],
      allowed={"accounting/root/FilesInUse.cpp": "the one source of the sentence"})
def held_files_sentence(text: str) -> list[tuple[int, str]]:
    # The sentence's words, also where the text is split over adjacent literals.
    words = re.compile(r"anderen\s+Benutzer\s+oder\s+Programm", re.I)
    literals = list(string_literals(text))
    found = []
    for i, (offset, literal) in enumerate(literals):
        joined = literal + (literals[i + 1][1] if i + 1 < len(literals) else "")
        match = words.search(joined)
        if match and match.start() < len(literal):
            found.append((line_of(text, offset), "the sentence of a held file written out"))
    return found


# ---------------------------------------------------------------------------------------------------------------
# Code

@rule(name="hook-by-hand", group="code",
      keeps="an entry that one part of the program registers for another (an opener, a printer, the handler of a "
            "question, an observer) is held by platform::HookRegistry (include/platform/HookRegistry.h), which "
            "installs it handing back the one before, reads it and calls it with a fallback, so that no place keeps "
            "such an entry in a static of its own",
      advice="declare the entry as a member of a struct of hooks and keep it in a platform::HookRegistry",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS],
      allowed={"include/platform/HookRegistry.h": "the one holder of registered entries"})
def hook_by_hand(text: str) -> list[tuple[int, str]]:
    # A function that hands out a static of its own, of a function type or of a type named as an entry.
    entry = (r"(std::function\s*<[^;{}]*>|[\w:]*(Handler|Opener|Hooks?|Observer|Factory|Chooser|Printers?|Installer|"
             r"Writer|Asker|Source|Guard|Restarter|Editor|Action))")
    holder = re.compile(entry + r"\s*&\s*\w+\s*\(\s*\)\s*\{\s*static\s+" + entry +
                        r"\s+(\w+)\s*(\{\s*\})?\s*;\s*return\s+\w+\s*;\s*\}")
    code = code_only(text)
    found = set()
    # Only around a function body that opens with a static: the whole pattern is tried where one stands.
    for opening in re.finditer(r"\)\s*\{\s*static\s", code):
        start = max(0, opening.start() - 400)
        for m in holder.finditer(code, start, min(len(code), opening.end() + 600)):
            found.add(line_of(code, m.start()))
    return [(line, "a registered entry held in a static of its own") for line in sorted(found)]


@rule(name="shared-fixtures", group="code",
      keeps="a fixture or helper that tests of several folders share lies in tests/support, which every test program "
            "has on its include path, and is included by its name alone; a path that climbs out of the test's folder "
            "(\"../…\") ties the test to where another folder keeps its files",
      advice="move the shared header into tests/support (git mv) and include it by its name",
      sources=["tests/*.cpp", "tests/*.h", ":!tests/lint/samples/"],
      allowed={})
def shared_fixtures(text: str) -> list[tuple[int, str]]:
    found = []
    code = without_comments(text)
    for m in re.finditer(r'^[ \t]*#[ \t]*include[ \t]*"(\.\./[^"]*)"', code, re.M):
        found.append((line_of(code, m.start()), f"a header reached from another folder ({m.group(1)})"))
    return found


# ---------------------------------------------------------------------------------------------------------------

def tree_files(rule_: Rule) -> list[str]:
    listed = subprocess.run(["git", "ls-files", "--"] + rule_.sources, cwd=ROOT, capture_output=True, text=True,
                            check=True).stdout.split()
    return [p for p in listed if p not in rule_.allowed]


@functools.lru_cache(maxsize=None)
def read_source(path: str) -> str:
    try:
        return (ROOT / path).read_text(encoding="utf-8", errors="replace") if not Path(path).is_absolute() \
            else Path(path).read_text(encoding="utf-8", errors="replace")
    except FileNotFoundError:
        return Path(path).read_text(encoding="utf-8", errors="replace")


def check_files(rule_: Rule, paths: list[str]) -> list[str]:
    findings = []
    for path in paths:
        text = read_source(path)
        for line, what in rule_.check(text):
            findings.append(f"{path}:{line}: {what} [{rule_.name}]")
    return sorted(set(findings), key=lambda f: (f.split(":")[0], int(f.split(":")[1])))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--group", choices=sorted({r.group for r in RULES.values()}))
    parser.add_argument("--rule", choices=sorted(RULES))
    parser.add_argument("--list", action="store_true")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    if args.list:
        for r in RULES.values():
            print(f"{r.name} ({r.group}): {r.keeps}")
            for path, why in r.allowed.items():
                print(f"    except {path}: {why}")
        return 0
    if args.files and not args.rule:
        parser.error("files are checked by one rule: name it with --rule")
    chosen = [RULES[args.rule]] if args.rule else [r for r in RULES.values() if args.group in (None, r.group)]
    status = 0
    paths = {r.name: set(args.files if args.files else tree_files(r)) for r in chosen}
    # File by file, every rule on it, so that each file is read and blanked once.
    found: dict[str, list[str]] = {r.name: [] for r in chosen}
    for path in sorted(set().union(*paths.values())):
        for r in chosen:
            if path in paths[r.name]:
                found[r.name] += check_files(r, [path])
    for r in chosen:
        findings = found[r.name]
        if findings:
            print("\n".join(findings))
            print(f"{r.name}: {r.advice} (scripts/lint.sh --{r.group})")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
