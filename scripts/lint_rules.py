#!/usr/bin/env python3
"""The house's rules on the program's sources: each a class of fault that was mended once and must stay mended.

Each rule names the class, the mechanism that is its one road, the sources it looks at, and its exceptions, each
with the reason it may stand: a file, or one finding in a file. Where a form of the class is beyond what the rule can
read in a file's text, a comment beside the rule says so and names the test on the program's roads that keeps it.
`scripts/lint.sh` runs them over the tree; tests/lint runs each on its samples (tests/lint/samples/<rule>/bad_* must
be found, good_* must pass), so that a rule that lets one of its forms slip past fails its own test.

    python3 scripts/lint_rules.py                    every rule over the tree
    python3 scripts/lint_rules.py --group sql        the rules of one group (sql, files, texts, code)
    python3 scripts/lint_rules.py --rule NAME FILE…  one rule on the files named (its folders and exceptions aside)
    python3 scripts/lint_rules.py --list             the rules and what each keeps

Exit status 1 when a rule finds something, 2 for a wrong call.
"""

import argparse
import bisect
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
    """(offset, contents) of every string literal outside comments, a raw string's without its delimiters."""
    return iter(_string_literals(text)[0])


def literal_runs(text: str):
    """(offset, contents) of every run of literals that C++ or Qt join into one text: adjacent literals, and literals
    joined by + (`QStringLiteral("a ") + QStringLiteral("b")`, `tr("a ") + tr("b")`), where a name or a call
    between two + stands as "%0" (`"update " + table + " set"` is "update %0 set")."""
    return iter(_string_literals(text)[1])


# What may stand between two literals of one run: closing parentheses, a + (with one value between two), the
# wrapper that opens the next literal.
_LITERAL_JOIN = re.compile(r"\s*(?:\)\s*)*"
                           r"(?:\+\s*(?P<between>[\w:.]+(?:\s*\([^()]*\))?(?:\s*(?:\.|->)\s*\w+\s*\([^()]*\))*"
                           r"\s*\+\s*)?)?"
                           r"(?:(?:QStringLiteral|QLatin1String(?:View)?|QString::from\w+|QString|QObject::tr|tr|"
                           r"u8|u|U|L)\s*(?:\(\s*)?)?")


@functools.lru_cache(maxsize=8)
def _string_literals(text: str) -> tuple[tuple[tuple[int, str], ...], tuple[tuple[int, str], ...]]:
    """The literals and the runs of literals of a text, found in one pass."""
    literals, runs = [], []
    gap, since = [], None   # the code since the last literal (its comments left out), and where it goes on
    for m in _COMMENT_OR_STRING.finditer(text):
        s = m.group(0)
        if since is not None:
            gap.append(text[since:m.start()] + (s if s[0] == "'" else ""))
            since = m.end()
        if s[0] in "/'":   # a comment, or a character literal, which is code
            continue
        contents = s[1:-1] if s[0] == '"' else s[len(m.group("delim")) + 3:-len(m.group("delim")) - 2]
        literals.append((m.start(), contents))
        between = "".join(gap)
        joined = _LITERAL_JOIN.fullmatch(between) if runs and len(between) < 200 else None
        if joined:
            offset, before = runs.pop()
            runs.append((offset, before + (" %0 " if joined.group("between") else "") + contents))
        else:
            runs.append((m.start(), contents))
        gap, since = [], m.end()
    return tuple(literals), tuple(runs)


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
    # "path: what the rule found there" (as a finding names it, without its line): why that one finding may stand
    # for now, where the rest of the file keeps the rule.
    allowed_findings: dict[str, str] = field(default_factory=dict)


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
    # Write statements in string literals (a keyword in capitals opening a literal, or a statement's shape in any
    # case anywhere in a run of literals, raw strings included), the database layer's write and transaction calls,
    # and a second file joined to a connection or a unit of work over two files made.
    # Not seen: a statement whose words are made at run time (its verb or "set" given by .arg or read from a table).
    # The screens' tests record what a screen's action runs on the club's connection (tests/support/
    # StatementRecorder.h; tests/runs/debitpositions/test_DebitRunScreens.cpp, one unit for a run's action).
    found = set()
    opening = re.compile(r"^\s*(INSERT|UPDATE|DELETE|REPLACE|CREATE|DROP|ALTER)\s")
    shape = re.compile(r"\b((insert|replace)\s+into|delete\s+from|update\s+(\[?[a-z_0-9.]+\]?|%\d+)\s+set|"
                       r"(create|drop|alter)\s+(table|index|view|trigger))\b", re.I)
    for offset, literal in string_literals(text):
        if opening.search(literal):
            found.add((line_of(text, offset), "a write statement"))
    for offset, run in literal_runs(text):
        if shape.search(run):
            found.add((line_of(text, offset), "a write statement"))
    code = code_only(text)
    calls = re.compile(r"(->|\.)\s*(ExecuteSQL|ExecuteNative|BeginTrans|CommitTrans|RollbackTrans)\s*\(|"
                       r"\bDBTransaction\b")
    joined = re.compile(r"\b(AttachedDatabase|JoinedUnitOfWork)(\s+[A-Za-z_]\w*)?\s*[({]|"
                        r"<\s*(pattern::)?(AttachedDatabase|JoinedUnitOfWork)\s*>")
    for m in calls.finditer(code):
        found.add((line_of(code, m.start()), "a write or transaction call of the database layer"))
    for m in joined.finditer(code):
        found.add((line_of(code, m.start()), "a second file joined, or a unit of work over two files"))
    return sorted(found)


@rule(name="stamp-by-hand", group="sql",
      keeps="a statement that stamps rows (LAENDERUNG, LUSER) takes its stamp from the table's layout: an update "
            "through pattern::markRows, updateStamped or StampedStatement (include/pattern/RowMarks.h), new rows with "
            "the stamp of a pattern::WriterStamp (include/pattern/WriterStamp.h, as pattern::RunInsertRow and "
            "fibu::YearRows write them), so that no write forgets the version or writes a stamp the table does not "
            "have",
      advice="build an update with pattern::updateStamped or StampedStatement, and new rows' stamps with "
             "pattern::WriterStamp::apply (pattern::RunInsertRow, fibu::YearRows)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS],
      allowed={})
def stamp_by_hand(text: str) -> list[tuple[int, str]]:
    stamp = r"\[?(LAENDERUNG|LUSER)\]?"
    # An assignment of the stamp: opening a literal, after SET, after a comma or inside a column tuple.
    assignment = re.compile(r"(^|\bSET\b|,|\()\s*" + stamp + r"\s*(\)\s*)?=", re.I)
    # A SET clause that names the stamp anywhere before its WHERE (SET (A, LUSER) = (?, ?)).
    in_set = re.compile(r"\bSET\b(?:(?!\bWHERE\b).)*\b(LAENDERUNG|LUSER)\b", re.I | re.S)
    # The stamp among the columns an INSERT writes (INSERT INTO T (ID, LUSER, LAENDERUNG) VALUES ...).
    inserted = re.compile(r"\b(INSERT|REPLACE)\b(\s+OR\s+\w+)?\s+INTO\s+[^\s(]+\s*\([^()]*\b(LAENDERUNG|LUSER)\b", re.I)
    # The stamp's name given to a template: "…, %1 = ?".arg("LUSER").
    as_argument = re.compile(r"\.\s*arg\s*\((?:[^()]|\([^()]*\))*?(QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*)?"
                             r"\"(LAENDERUNG|LUSER)\"", re.I)
    # The stamp's name added to the columns of a statement built at run time (names << "LUSER",
    # columns.append("LAENDERUNG")), or given in a list of names to an insert (insert(table, {"ID", "LUSER"}, …)).
    name = r"(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString)\s*\(\s*)?\"\[?(LAENDERUNG|LUSER)\]?\""
    appended = re.compile(r"(<<|\+=|(\.|->)\s*(append|push_back|emplace_back|prepend)\s*\()\s*" + name, re.I)
    listed = re.compile(r"\b\w*[Ii]nsert\w*\s*\(([^;{}]*?)\{([^{};]*?)" + name)
    # Not seen: a stamp's name taken from a table of names or a variable at run time. The rows the stamped writes
    # and the year's copy leave are tested for their stamps (tests/business/test_StampedMarks.cpp,
    # tests/accounting/test_FibuMasterDataCopy.cpp).
    found = set()
    for offset, literal in string_literals(text):
        if assignment.search(literal):
            found.add((line_of(text, offset), "a stamp assigned in SQL written by hand"))
    for offset, run in literal_runs(text):
        if in_set.search(run):
            found.add((line_of(text, offset), "a stamp assigned in SQL written by hand"))
        if inserted.search(run):
            found.add((line_of(text, offset), "a stamp's column written by an INSERT written by hand"))
    source = without_comments(text)
    if re.search(r"LUSER|LAENDERUNG", source, re.I):
        for m in as_argument.finditer(source):
            found.add((line_of(source, m.start()), "a stamp's column put into SQL text by hand"))
        for m in appended.finditer(source):
            found.add((line_of(source, m.start()), "a stamp's column added to a statement's columns by hand"))
        for m in listed.finditer(source):
            found.add((line_of(source, m.start()), "a stamp's column added to a statement's columns by hand"))
    return sorted(found)


# ---------------------------------------------------------------------------------------------------------------
# Files

_FILE_DEVICES = ("QFile", "QFileDevice", "QIODevice", "QIODeviceBase")
_DEVICES_NOT_FILES = ("QBuffer", "QTemporaryFile", "QProcess", "QLocalSocket", "QTcpSocket", "QSslSocket")


def _declared_type(code: str, name: str) -> str:
    """The type a name is declared with, its last word (`platform::ReplacingFile file` gives "ReplacingFile"); for
    `auto name = …` the type its value is made with or comes from (see _kind_of)."""
    match = re.search(r"\b(\w+)\s*(?:>\s*)?[&*]?\s*" + re.escape(name) + r"\s*[;({=,)]", code)
    if match and match.group(1) == "auto":
        value = re.match(r"\s*[&*]?\s*\w+\s*=\s*([^;]*)", code[match.end(1):])
        return _kind_of(code, value.group(1).strip(), depth=1) if value else "auto"
    return match.group(1) if match else ""


# What a call of Qt's gives, by the call's name: a picture, or the document a text edit or item shows.
_CALLS_GIVING = {
    **dict.fromkeys(("grab", "grabWindow", "grabWidget", "grabFramebuffer", "pixmap", "toPixmap", "fromImage"),
                    "QPixmap"),
    **dict.fromkeys(("toImage", "scaled", "scaledToWidth", "scaledToHeight", "convertToFormat", "convertedTo",
                     "mirrored", "transformed", "rgbSwapped", "fromData"), "QImage"),
    "document": "QTextDocument",
    "addText": "QGraphicsTextItem",
}


def _kind_of(code: str, expression: str, depth: int = 0) -> str:
    """The type of an expression as far as its text tells it: a name's declared type, a Qt class made in place
    (`QDir(folder)`, `new QImageWriter(…)`, `std::make_unique<QImage>(…)`), or what a call of _CALLS_GIVING gives
    (`window.grab()`, `edit->document()`); "" when the text does not tell."""
    expression = expression.strip()
    name = re.fullmatch(r"(\w+)", expression)
    if name:
        return _declared_type(code, name.group(1)) if depth < 2 else ""
    made = re.match(r"(?:new\s+|std::make_(?:unique|shared)\s*<\s*)?(?:\w+::)*(Q[A-Z]\w*)\s*>?\s*[({]", expression)
    if made and _balanced(expression, expression.index(made.group(0)[-1], made.start()), whole=True):
        return made.group(1)
    call = re.search(r"(\w+)\s*\([^()]*(?:\([^()]*\)[^()]*)*\)\s*$", expression)
    return _CALLS_GIVING.get(call.group(1), "") if call else ""


def _receiver(code: str, offset: int) -> str:
    """The expression whose member is called at `offset` (where its `.` or `->` stands): a name, a chain of calls
    (`window.grab()`) or a temporary (`QDir(folder)`)."""
    i = offset
    while i > 0 and code[i - 1].isspace():
        i -= 1
    start = i
    while i > 0 and offset - i < 300:
        if code[i - 1] in ")}":
            depth, j = 0, i - 1
            while j >= 0:
                depth += code[j] in ")}"
                depth -= code[j] in "({"
                if depth == 0:
                    break
                j -= 1
            i = j
        word = re.search(r"(?:\w+\s*(?:<[^<>;]*>\s*)?)$", code[max(0, i - 80):i])
        if word:
            i -= len(word.group(0))
        joint = re.search(r"(?:\.|->|::)\s*$", code[max(0, i - 4):i])
        if not joint:
            break
        i -= len(joint.group(0))
    made = re.search(r"\bnew\s+$", code[max(0, i - 8):i])
    return code[i - (len(made.group(0)) if made else 0):start].strip()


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


_PICTURES = ("QImage", "QPixmap", "QImageReader", "QMovie", "QIcon", "QPicture")


def _balanced(code: str, opening: int, whole: bool = False):
    """What stands between the bracket at `opening` and the one that closes it; with `whole`, whether that closing
    bracket ends the text."""
    depth = 0
    for i in range(opening, min(len(code), opening + 2000)):
        if code[i] in "({":
            depth += 1
        elif code[i] in ")}":
            depth -= 1
            if depth == 0:
                return code[i + 1:].strip() == "" if whole else code[opening + 1:i]
    return False if whole else code[opening + 1:opening + 2000]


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


def _is_device(code: str, argument: str) -> bool:
    """Whether a writer's or reader's first argument is a device (`&buffer`, `file.device()`, a device's pointer)
    rather than a file's name."""
    argument = argument.strip()
    if argument.startswith("&") or argument == "nullptr" or re.search(r"\bdevice\s*\(\s*\)\s*$", argument):
        return True
    name = re.fullmatch(r"(?:std::move\s*\()?(\w+)(?:\.get\s*\(\s*\))?\)?", argument)
    return bool(name) and (re.search(r"\b\w+\s*\*\s*" + re.escape(name.group(1)) + r"\s*[;,)=]", code) is not None or
                           _declared_type(code, name.group(1)) in _FILE_DEVICES + _DEVICES_NOT_FILES)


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
    # Not seen: a path handed to code that writes it elsewhere (a library's writer, the print system). The roads that
    # write files are tested with links planted at each name they write (tests/support/PlantedLinks.h and
    # LinkAtTheName.h: the backups', exports' and letters' tests, tests/shell/test_Startup.cpp).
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
    for offset, device, method, rest in _member_calls(code, "open"):
        kind = _declared_type(code, device)
        if kind in _DEVICES_NOT_FILES:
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
    # A copy or rename by Qt: its static functions, or a file's or folder's object, named or made for the call
    # (QDir(folder).rename(a, b)).
    renamed = "a rename replaces whatever lies at the new name, a link or another user's file"
    copied = "QFile::copy keeps the source's mode and writes through a link at the name"
    for m in where(r"\bQFile::(copy|rename)\b", "QFile::"):
        note(m.start(), copied if m.group(1) == "copy" else renamed)
    for m in where(r"(?:\.|->)\s*(copy|rename)\s*\(", "Q"):
        kind = _kind_of(code, _receiver(code, m.start()))
        if m.group(1) == "copy" and kind == "QFile" or m.group(1) == "rename" and kind in ("QFile", "QDir"):
            note(m.start(), copied if m.group(1) == "copy" else renamed)
    # A rename of the C library or of std::filesystem. A method of the program's own named rename (its declaration,
    # clsSTAMM2Item::rename, item.rename(…)) is none.
    for m in where(r"(?<![\w.>:])(std::filesystem::|std::|::)?(rename|renameat2?)\s*\(", "rename"):
        declared = re.search(r"\b(?!(?:return|co_return|throw|else|case|do)\b)\w+\s*[*&]*\s*$|>\s*[*&]*\s*$",
                             code[max(0, m.start() - 60):m.start()].split("\n")[-1])
        if m.group(1) or not declared:
            note(m.start(), renamed)
    # Pictures and documents that Qt writes to a path itself: a picture's save, Qt's writers of pictures and of text
    # documents given a path, a printer printing into a file. Into a device (the one writer's device(), a buffer)
    # they write nothing at a path.
    # A save of a picture, or of anything whose type the file does not tell (a member) given a file's name.
    for m in where(r"(?:\.|->)\s*save\s*\(", "save"):
        kind = _kind_of(code, _receiver(code, m.start()))
        argument = _first_argument(_balanced(code, code.index("(", m.start()))).strip()
        if argument and not _is_device(code, argument) and (
                kind in _PICTURES + ("QBitmap",) or kind == "" and not _literal(argument) and
                _names_a_path(code, argument)):
            note(m.start(), "a picture saved at a path, which Qt opens for writing through a link there")
    for offset, writer, arguments in _made(code, ["QImageWriter", "QTextDocumentWriter"]):
        if _first_argument(arguments).strip() and not _is_device(code, _first_argument(arguments)):
            note(offset, f"a {writer} given a path opens it for writing through a link there")
    for offset, writer, method, rest in _member_calls(code, "setFileName"):
        kind = _declared_type(code, writer)
        if kind in ("QImageWriter", "QTextDocumentWriter"):
            note(offset, f"a {kind} given a path opens it for writing through a link there")
    for m in where(r"(?:\.|->)\s*setOutputFileName\s*\(", "setOutputFileName"):
        argument = _balanced(code, code.index("(", m.start())).strip()
        if not re.fullmatch(r'(QString\s*(\(\s*\)|\{\s*\})|\{\s*\}|""|)', argument):
            note(m.start(), "a printer printing into a file at a path, which Qt opens through a link there")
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
            "SqliteDatabase::open, which never opens one for writing through a link at its name, "
            "SqliteDatabase::create, which makes a new one exclusively, and SqliteDatabase::attach, which joins a file "
            "only where one lies); anywhere else a connection opened by name, one allowed to make its file, a file "
            "joined by ATTACH or a copy made by VACUUM INTO would write through a link put there or make a file where "
            "none lay",
      advice="open, make or join the database through clsDbLayer (SqliteDatabase::open, create and attach; "
             "AttachedDatabase)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={"dblayer/SqliteDatabase.cpp": "the one place that opens and makes database files"})
def database_files(text: str) -> list[tuple[int, str]]:
    # Not seen: SQL made at run time. The layer's roads that make, open, join and copy database files are tested with
    # links planted at their names (tests/dblayer/test_NewDatabaseFiles.cpp) and a join whose file was taken away
    # (tests/dblayer/test_AttachedDatabase.cpp).
    found = []
    code = code_only(text)
    if "sqlite3_open" in code or "SQLITE_OPEN_CREATE" in code:
        for m in re.finditer(r"\bsqlite3_open(?:16|_v2)?\b|\bSQLITE_OPEN_CREATE\b", code):
            found.append((line_of(code, m.start()), "a database file opened or made beside the database layer"))
    # The copy a VACUUM makes of a schema (VACUUM INTO, VACUUM main INTO), and a file joined by ATTACH, which SQLite
    # makes where none lies, and opens through a link at its name where the connection's own file was not opened so.
    schema = r"(?:\w+|\"[^\"]*\"|\[[^\]]*\]|`[^`]*`)"
    vacuum = re.compile(r"\bVACUUM(?:\s+" + schema + r")?\s+INTO\b", re.I)
    attach = re.compile(r"\bATTACH(?:\s+DATABASE)?\s+(?:\?\d*|[:@$]\w+|'[^']*'|%\d+|\w+\s*\([^()]*\))\s+AS\b", re.I)
    for offset, run in literal_runs(text):
        if vacuum.search(run):
            found.append((line_of(text, offset), "VACUUM INTO makes its file beside the database layer"))
        if attach.search(run):
            found.append((line_of(text, offset), "ATTACH makes the file it joins where none lies"))
    return found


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
          "platform/core/HeldFolder.cpp": "a folder the maker holds: it opens the folders below it, without following "
                                          "a link, to list, remove or give files another mode, and reads no file",
          "dblayer/DatabaseLock.cpp": "the lock file beside a database, taken by its lock and never read",
          "business/collection/DtausFile.cpp": "the bank file, made and written by it, never read",
      })
def file_readers(text: str) -> list[tuple[int, str]]:
    # Not seen: a path handed to code that reads it elsewhere. The roads that read files from outside are tested with
    # a pipe, a link to a device and a file beyond its kind's bound at each name they read (tests/support/
    # HostileFiles.h: the restores', imports' and event log's tests, tests/shell/test_Startup.cpp).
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
        if method == "setFileName" and kind in ("QImageReader", "QMovie"):
            note(offset, "a picture's reader given a path opens whatever lies there: a pipe waits, a device never ends",
                 device)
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
    # An icon given a picture's file (an icon of a type the file does not tell is taken for one).
    for m in re.finditer(r"(?:\.|->)\s*addFile\s*\(", code) if "addFile" in code else ():
        receiver = _receiver(code, m.start())
        if _kind_of(code, receiver) in ("QIcon", ""):
            note(m.start(), "an icon given a picture's path reads it when it is shown: a pipe waits, a device never "
                            "ends", receiver if re.fullmatch(r"\w+", receiver) else "")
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
      allowed={})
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
            "out as HTML with the pictures it names: every label is a platform::PlainLabel, a form's row caption and "
            "a progress dialog's label one too, the message and input boxes behind the dialog seam show their texts "
            "plain, and a tool tip that is no literal goes through platform::plainToolTip "
            "(include/platform/PlainText.h)",
      advice="make the label (a form row's caption, a progress dialog's label) a platform::PlainLabel, ask through "
             "platform::MsgBox or InputBox, and give a tool tip as platform::plainToolTip(text) "
             "(include/platform/PlainText.h)",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={
          "include/platform/PlainText.h": "the plain label itself",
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
    # A form row's caption given as a text (QFormLayout::addRow(text, field), insertRow(row, text, field)) becomes a
    # label of Qt's own; a caption that is a widget (a plain label made in place or held by a pointer) is the form's.
    # Not seen: a caption held by a member whose type only the class's header tells, and texts shown by widgets that
    # lay out what looks like HTML in other ways. The tour of every screen with members and catalogues named like HTML
    # keeps those (tests/shell/test_PlainTexts.cpp).
    for m in re.finditer(r"(?:\.|->)\s*(addRow|insertRow)\s*\(", source) if "Row" in source else ():
        args = _arguments(source, source.index("(", m.start()))
        if len(args) != (2 if m.group(1) == "addRow" else 3):
            continue
        caption = args[0] if m.group(1) == "addRow" else args[1]
        held = re.fullmatch(r"(\w+)", caption)
        widget = re.match(r"new\b|nullptr$|\w+\s*(\.|->)\s*(get|release)\s*\(\s*\)$", caption) or (
            held and re.search(r"\b\w+\s*\*\s*(?:const\s+)?" + held.group(1) + r"\s*[;,)=]", code))
        if not widget:
            found.append((line_of(source, m.start()), "a form row's caption made a label that takes it for HTML"))
    # A progress dialog's label given a text that is no literal.
    for m in re.finditer(r"(?:\.|->)\s*setLabelText\s*\(", source) if "setLabelText" in source else ():
        args = _arguments(source, source.index("(", m.start()))
        if args and not _literal(args[0]):
            found.append((line_of(source, m.start()), "a dialog's label text that Qt takes for HTML when it looks like "
                                                      "HTML"))
    for m in re.finditer(r"\bQProgressDialog\b\s*(?:>\s*|\w+\s*)?\(", source) if "QProgressDialog" in code else ():
        args = _arguments(source, m.end() - 1)
        if len(args) >= 4 and not _literal(args[0]):
            found.append((line_of(source, m.start()), "a dialog's label text that Qt takes for HTML when it looks like "
                                                      "HTML"))
    return found


@rule(name="sealed-documents", group="texts",
      keeps="no text of the program loads what its text names (a picture's or a style sheet's path or address): "
            "every text document is a richtext::SealedDocument and every text edit a richtext::SealedTextEdit "
            "(include/platform/SealedDocument.h, SealedTextEdit.h), which answer a name they do not hold with a "
            "stand-in; a copy is made with SealedDocument::copyOf",
      advice="make it a richtext::SealedDocument or richtext::SealedTextEdit, copy a document with "
             "SealedDocument::copyOf, and show plain text in a plain-text edit without HTML or, on a graphics scene, "
             "in a QGraphicsSimpleTextItem",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS] + [":!app/gallery/"],
      allowed={
          "include/platform/SealedDocument.h": "the sealed document itself",
          "include/platform/SealedTextEdit.h": "the sealed text edit itself",
      })
def sealed_documents(text: str) -> list[tuple[int, str]]:
    # Not seen: a document that a widget of Qt's makes for itself (a delegate that paints HTML). The letters and texts
    # are tested with pictures named by a path (tests/texts/test_EditorLimits.cpp, tests/platform_widgets/
    # test_RichTextDocument.cpp: NoResourceIsFetchedFromOutside), the screens with members named like HTML
    # (tests/shell/test_PlainTexts.cpp).
    code = code_only(text)
    found = []
    if "QText" in code or "QGraphicsTextItem" in code:
        for offset, made in _made_or_derived(code, "QTextDocument|QTextEdit|QTextBrowser|QGraphicsTextItem"):
            found.append((line_of(code, offset), f"a {made} that opens the files and addresses its text names"))
    # HTML given to a graphics scene's text item, whose document is Qt's own (QGraphicsScene::addText makes one).
    for m in re.finditer(r"(?:\.|->)\s*setHtml\s*\(", code) if "setHtml" in code else ():
        if _kind_of(code, _receiver(code, m.start())) == "QGraphicsTextItem":
            found.append((line_of(code, m.start()), "HTML laid out by a graphics text item, which is not sealed"))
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
    # The sentence's words, also where the text is split over literals that C++ or Qt join into one.
    # Not seen: the sentence put together from words held elsewhere (.arg, a table of texts). The screens' messages
    # of a step a held file stops are tested whole, with the sentence as fibu::filesInUse says it
    # (tests/accounting_ui/entry/test_BookingEntryHeldFile.cpp, batches/test_BatchScreens.cpp).
    words = re.compile(r"anderen\s*Benutzer\s*oder\s*Programm", re.I)
    found = []
    for offset, run in literal_runs(text):
        if words.search(run):
            found.append((line_of(text, offset), "the sentence of a held file written out"))
    return found


# ---------------------------------------------------------------------------------------------------------------
# Code

@rule(name="pointer-by-hand", group="code",
      keeps="the hourglass pointer is shown and taken back through include/platform/WaitIndicator.h "
            "(platform::Sanduhr for a block, platform::ShowSanduhr and ShowStandardZeiger), whose one pointer the "
            "widgets' platform library makes the application's override pointer and takes back alone: no place pushes "
            "a pointer of its own on the application's stack, sets a waiting pointer on a window, or takes back "
            "pointers it did not push (a loop that empties the stack takes another window's pointer too)",
      advice="show the hourglass with a platform::Sanduhr for the block's time, or platform::ShowSanduhr and "
             "platform::ShowStandardZeiger",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS],
      allowed={"platform/widgets/WaitPointer.cpp": "the one place the hourglass becomes the application's pointer"})
def pointer_by_hand(text: str) -> list[tuple[int, str]]:
    code = code_only(text)
    found = set()
    for m in re.finditer(r"\b(?:set|restore|change)OverrideCursor\s*\(|\bQt::(?:WaitCursor|BusyCursor)\b", code):
        found.add(line_of(code, m.start()))
    return [(line, "a pointer of the application set or taken back by hand") for line in sorted(found)]


@rule(name="hook-by-hand", group="code",
      keeps="an entry that one part of the program registers for another (an opener, a printer, the handler of a "
            "question, an observer, the screen of a program identifier or the command of a menu item) is held by "
            "platform::HookRegistry (include/platform/HookRegistry.h), which installs it handing back the one before, "
            "reads it and calls it with a fallback, finds keyed entries by their key, and takes back in the tests' "
            "scopes what a test installed, so that no place keeps such an entry, or a map of them, in a static of its "
            "own",
      advice="declare the entry (a map of entries by their key) as a member of a struct of hooks and keep it in a "
             "platform::HookRegistry",
      sources=[f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS])
def hook_by_hand(text: str) -> list[tuple[int, str]]:
    # Not seen: an entry held in a member of a struct of state, or in a type whose name tells nothing of an entry
    # (neither a function type nor an alias of one in the program's headers); no test tells such a static from state.
    code = code_only(text)
    own = tuple(re.findall(r"\busing\s+(\w+)\s*=\s*std::function\b", code)) if "std::function" in code else ()
    entry = _entry_type(own)
    found = set()
    # A function that hands out a static of its own, of an entry's type.
    holder = re.compile(entry + r"\s*&\s*\w+\s*\(\s*\)\s*\{\s*static\s+" + entry +
                        r"\s+(\w+)\s*(\{\s*\})?\s*;\s*return\s+\w+\s*;\s*\}")
    # Only around a function body that opens with a static: the whole pattern is tried where one stands.
    for opening in re.finditer(r"\)\s*\{\s*static\s", code):
        start = max(0, opening.start() - 400)
        for m in holder.finditer(code, start, min(len(code), opening.end() + 600)):
            found.add(line_of(code, m.start()))
    # A variable of an entry's type at namespace scope (static or not, a pointer too), and a static member of a class
    # (inline or not): each keeps an entry that anyone may set. Constants are no entries. The types of entries the
    # file names are looked for first, then whether each opens a declaration.
    names = set(re.findall(r"\w+", code))
    typed = [n for n in names if n in _function_aliases() or n in own or _ENTRY_SUFFIX.search(n)]
    typed += ["std::function"] if "function" in names else []
    scopes = None
    for m in re.finditer(r"(?<![\w:])(?:\w+::)*(?:" + "|".join(typed) + r")\b(?:\s*<[^;{}]*>)?", code) if typed else ():
        opening = code[max(0, m.start() - 80):m.start()]
        storage = re.search(r"(?:^|[;{}\n])[ \t]*((?:(?:static|inline|thread_local|extern)\s+)*)$", opening)
        if not storage or not _DECLARED.match(code, m.end()):
            continue
        scopes = scopes or _scopes(code)
        scope = scopes(m.start())
        if scope == "namespace" or scope == "class" and "static" in storage.group(1):
            found.add(line_of(code, m.start()))
    # A map or list of entries (by a key of theirs) in a static of its own: at namespace scope, a static member of a
    # class or a static of a function's body. Constant tables are no entries.
    if typed:
        for m in re.finditer(r"(?<![\w:])(?:\w+::)*\w+\s*<", code):
            arguments = _template_arguments(code, m.end())
            if arguments is None or not re.search(entry, code[m.end():arguments]):
                continue
            if not re.match(r"\s*\w+\s*(?:=|\{|;)", code[arguments + 1:arguments + 200]):
                continue
            opening = code[max(0, m.start() - 80):m.start()]
            storage = re.search(r"(?:^|[;{}\n])[ \t]*((?:(?:static|inline|thread_local|extern|const|constexpr)\s+)*)$",
                                opening)
            if not storage or {"const", "constexpr"} & set(storage.group(1).split()):
                continue
            scopes = scopes or _scopes(code)
            if scopes(m.start()) == "namespace" or "static" in storage.group(1):
                found.add(line_of(code, m.start()))
    return [(line, "a registered entry held in a static of its own") for line in sorted(found)]


def _template_arguments(code: str, start: int) -> int | None:
    """The offset of the ">" that closes the template arguments opened just before `start`; None where none closes
    before the end of a statement."""
    depth = 1
    for i in range(start, min(len(code), start + 400)):
        c = code[i]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
            if depth == 0:
                return i
        elif c in ";{}":
            return None
    return None


# What follows the type of a declared variable: its name and value.
_DECLARED = re.compile(r"\s*[*&]?\s*[\w:]+\s*(?:=[^;{}]*|\{[^{};]*\})?\s*;")

# The names of entries: a function type, a type named as an entry, or an alias of a function type.
_ENTRY_SUFFIX = re.compile(r"(?:Handler|Opener|Hooks?|Observer|Factory|Chooser|Printers?|Installer|Writer|Asker|Source|"
                           r"Guard|Restarter|Editor|Action)$")


@functools.lru_cache(maxsize=8)
def _entry_type(own_aliases: tuple[str, ...]) -> str:
    """The pattern of an entry's type, with the aliases of function types of the program's headers and the file's
    own."""
    aliases = sorted(_function_aliases() | set(own_aliases))
    return (r"(?:std::function\s*<[^;{}]*>|[\w:]*" + _ENTRY_SUFFIX.pattern[:-1] + r"\b" +
            (r"|(?:\w+::)*(?:" + "|".join(aliases) + r")\b" if aliases else "") + ")")


@functools.lru_cache(maxsize=1)
def _function_aliases() -> frozenset[str]:
    """The aliases of function types the program's headers declare (`using WaitIndicator = std::function<…>`)."""
    headers = subprocess.run(["git", "ls-files", "--"] + [f + "/*.h" for f in PROGRAM_FOLDERS], cwd=ROOT,
                             capture_output=True, text=True, check=True).stdout.split()
    names = set()
    for header in headers:
        names.update(re.findall(r"\busing\s+(\w+)\s*=\s*std::function\b", read_source(header)))
    return frozenset(names)


def _scopes(code: str):
    """A function that tells of an offset whether it lies at namespace scope ("namespace"), directly in a class
    ("class") or in a function's body or an initializer ("block")."""
    events, stack = [(0, "namespace")], []
    for m in re.finditer(r"[{}]", code):
        if m.group(0) == "{":
            head = re.split(r"[;{}]", code[max(0, m.start() - 300):m.start()])[-1]
            if re.search(r"\bnamespace\b[\w\s:]*$|\bextern\s*\"\"\s*$", head):
                kind = "namespace"
            elif re.search(r"\b(class|struct|union)\b[^()=]*$", head):
                kind = "class"
            else:
                kind = "block"
            stack.append(kind)
        elif stack:
            stack.pop()
        scope = "namespace" if all(k == "namespace" for k in stack) else stack[-1] if stack[-1] != "namespace" \
            else "block"
        events.append((m.end(), scope))
    starts = [offset for offset, _ in events]

    def scope_at(offset: int) -> str:
        return events[bisect.bisect_right(starts, offset) - 1][1]
    return scope_at


@rule(name="shared-fixtures", group="code",
      keeps="a fixture or helper that tests of several folders share lies in tests/support, which every test program "
            "has on its include path, and is included by its name alone; a path that climbs out of the test's folder "
            "(\"../…\"), or an include path or a source of another test folder given to a test program in CMake, "
            "ties the test to where another folder keeps its files",
      advice="move the shared header (and its source) into tests/support (git mv), include it by its name, and give "
             "no test program another test folder",
      sources=["tests/*.cpp", "tests/*.h", "tests/*CMakeLists.txt", "tests/*.cmake", ":!tests/lint/samples/"])
def shared_fixtures(text: str) -> list[tuple[int, str]]:
    found = []
    code = without_comments(text)
    for m in re.finditer(r'^[ \t]*#[ \t]*include[ \t]*"(\.\./[^"]*)"', code, re.M):
        found.append((line_of(code, m.start()), f"a header reached from another folder ({m.group(1)})"))
    # In CMake (tests/CMakeLists.txt declares the test programs, tests_NAME with its sources in tests/NAME): an include
    # path or a source given to a test program that lies in another test folder than its own or tests/support.
    # Not seen: a path given through a variable or made by CMake's functions. The test SharedFixturePaths checks every
    # test program's include paths and sources as CMake resolved them (tests/lint/check_test_paths.py).
    if "include_directories" in text or "target_sources" in text:
        cmake = re.sub(r"#[^\n]*", "", text)
        for m in re.finditer(r"\b(target_include_directories|include_directories|target_sources)\s*\("
                             r"([^()]*(?:\$\{[^{}]*\}[^()]*)*)\)", cmake):
            words = m.group(2).split()
            command = m.group(1)
            target = words[0] if command != "include_directories" else "every test program of the folder"
            for word in words[1:] if command != "include_directories" else words:
                folder = _test_folder(word)
                if folder and folder != "support" and target not in (f"tests_{folder}", f"tests_{folder}_sanitized"):
                    what = "a source" if command == "target_sources" else "the headers"
                    at = m.start() + len(m.group(1)) + 1 + m.group(2).index(word)
                    found.append((line_of(cmake, at), f"{target} is given {what} of the test folder tests/{folder}"))
    return found


def _test_folder(path: str) -> str:
    """The test folder a path of tests/CMakeLists.txt names ("" for none: a folder of the program, a made one)."""
    path = path.strip('"')
    climbing = re.search(r"(?:^|/)\.\./(\w+)", path)
    if climbing:
        return climbing.group(1)
    below = re.match(r"\$\{(?:CMAKE_CURRENT_SOURCE_DIR|CMAKE_CURRENT_LIST_DIR)\}/(\w+)|"
                     r"\$\{(?:PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|\w+_SOURCE_DIR)\}/tests/(\w+)|"
                     r"([A-Za-z_]\w*)(?:/|$)", path)
    if not below or below.group(3) in ("PRIVATE", "PUBLIC", "INTERFACE", "BEFORE", "AFTER", "SYSTEM"):
        return ""
    return next(g for g in below.groups() if g)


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


def check_files(rule_: Rule, paths: list[str], excused: set[str] | None = None) -> list[str]:
    """The findings of a rule in the files; the exceptions that excused one are added to excused."""
    findings = []
    for path in paths:
        text = read_source(path)
        for line, what in rule_.check(text):
            if f"{path}: {what}" in rule_.allowed_findings:
                if excused is not None:
                    excused.add(f"{path}: {what}")
            else:
                findings.append(f"{path}:{line}: {what} [{rule_.name}]")
    return sorted(set(findings), key=lambda f: (f.split(":")[0], int(f.split(":")[1])))


def stale_exceptions(rule_: Rule, excused: set[str]) -> list[str]:
    """Over the whole tree: the exceptions of a rule that excuse nothing any more (a file gone, a file or a finding
    mended)."""
    listed = set(subprocess.run(["git", "ls-files", "--"] + rule_.sources, cwd=ROOT, capture_output=True, text=True,
                                check=True).stdout.split())
    stale = [f"{path}: excepted from the rule, but no such file is checked by it"
             for path in rule_.allowed if path not in listed]
    stale += [f"{path}: excepted from the rule, but the rule finds nothing there"
              for path in rule_.allowed if path in listed and not rule_.check(read_source(path))]
    stale += [f"{finding}: excepted, but the rule no longer finds it"
              for finding in rule_.allowed_findings if finding not in excused]
    return stale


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
            for finding, why in r.allowed_findings.items():
                print(f"    except {finding}: {why}")
        return 0
    if args.files and not args.rule:
        parser.error("files are checked by one rule: name it with --rule")
    chosen = [RULES[args.rule]] if args.rule else [r for r in RULES.values() if args.group in (None, r.group)]
    status = 0
    paths = {r.name: set(args.files if args.files else tree_files(r)) for r in chosen}
    # File by file, every rule on it, so that each file is read and blanked once.
    found: dict[str, list[str]] = {r.name: [] for r in chosen}
    excused: dict[str, set[str]] = {r.name: set() for r in chosen}
    for path in sorted(set().union(*paths.values())):
        for r in chosen:
            if path in paths[r.name]:
                found[r.name] += check_files(r, [path], excused[r.name])
    for r in chosen:
        # An exception outlives what it excused only silently: on a run over the whole tree it is named, to be removed.
        findings = found[r.name] + ([f"{stale} [{r.name}]" for stale in stale_exceptions(r, excused[r.name])]
                                    if not args.files else [])
        if findings:
            print("\n".join(findings))
            print(f"{r.name}: {r.advice} (scripts/lint.sh --{r.group})")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
