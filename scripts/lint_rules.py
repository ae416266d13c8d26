#!/usr/bin/env python3
"""The house's rules on the program's sources: each a class of fault that was mended once and must stay mended.

Each rule names the class, the mechanism that is its one road, the sources it looks at, and its exceptions, each
with the reason it may stand. `scripts/lint.sh` runs them over the tree; tests/lint runs each on its samples
(tests/lint/samples/<rule>/bad_*.cpp must be found, good_*.cpp must pass), so that a rule that lets one of its forms
slip past fails its own test.

    python3 scripts/lint_rules.py                    every rule over the tree
    python3 scripts/lint_rules.py --group sql        the rules of one group (sql, files)
    python3 scripts/lint_rules.py --rule NAME FILE…  one rule on the files named (its folders and exceptions aside)
    python3 scripts/lint_rules.py --list             the rules and what each keeps

Exit status 1 when a rule finds something, 2 for a wrong call.
"""

import argparse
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


def without_comments(text: str) -> str:
    """The text with its comments blanked (line ends kept, so that line numbers stay); strings stay."""
    def blank(m: re.Match) -> str:
        s = m.group(0)
        return s if s[0] in "\"'R" else "\n" * s.count("\n")
    return _COMMENT_OR_STRING.sub(blank, text)


def code_only(text: str) -> str:
    """The text with its comments and the contents of its strings blanked (a string becomes ""; line ends kept)."""
    def blank(m: re.Match) -> str:
        s = m.group(0)
        kept = "\n" * s.count("\n")
        return kept + ('""' if s[0] in "\"R" else "''" if s[0] == "'" else "")
    return _COMMENT_OR_STRING.sub(blank, text)


def string_literals(text: str):
    """(offset, contents) of every ordinary string literal outside comments."""
    for m in _COMMENT_OR_STRING.finditer(text):
        s = m.group(0)
        if s.startswith('"'):
            yield m.start(), s[1:-1]
        elif s.startswith('R"'):
            yield m.start(), s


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
            "and writeWholeFile, appendToFile, copyPrivately, renameWithoutReplacing), which never writes through a "
            "symbolic link put at the name and makes the file private",
      advice="write it through platform::ReplacingFile, writeWholeFile, appendToFile or copyPrivately, and move it "
             "with platform::renameWithoutReplacing (include/platform/PrivateFiles.h)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={
          "platform/core/PrivateFiles.cpp": "the one writer itself",
          "business/collection/DtausFile.cpp": "the bank file: made new (O_EXCL, so never through a link) in a "
                                               "folder it has just made, synced, and renamed to its name only where "
                                               "nothing lies there",
          "spooler/PdfPrinterProvider.cpp": "the PDF printer's file, at the path the user chose (the home folder "
                                            "proposed)",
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

def tree_files(rule_: Rule) -> list[str]:
    listed = subprocess.run(["git", "ls-files", "--"] + rule_.sources, cwd=ROOT, capture_output=True, text=True,
                            check=True).stdout.split()
    return [p for p in listed if p not in rule_.allowed]


def check_files(rule_: Rule, paths: list[str]) -> list[str]:
    findings = []
    for path in paths:
        try:
            text = (ROOT / path).read_text(encoding="utf-8", errors="replace") if not Path(path).is_absolute() \
                else Path(path).read_text(encoding="utf-8", errors="replace")
        except FileNotFoundError:
            text = Path(path).read_text(encoding="utf-8", errors="replace")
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
    for r in chosen:
        findings = check_files(r, args.files if args.files else tree_files(r))
        if findings:
            print("\n".join(findings))
            print(f"{r.name}: {r.advice} (scripts/lint.sh --{r.group})")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
