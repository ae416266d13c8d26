#!/usr/bin/env python3
"""The house's rules on the program's sources: each a class of fault that was mended once and must stay mended.

Each rule names the class, the mechanism that is its one road, the sources it looks at, and its exceptions, each
with the reason it may stand: a file, or one finding in a file. A rule reads the program as the compiler reads it
(scripts/lint_syntax.py: the syntax tree of every translation unit of the build's compile database, parsed by
libclang), so that a call is the function the compiler chose, whatever alias or member it was reached through, and a
text is the one the compiler made of its literals; only what is text to the program itself (SQL, messages) is read
with regular expressions, on those texts. A rule on the build itself (shared-fixtures) reads what the build told the
compiler and what the compiler read. Where a form of the class is beyond what a rule can see, a comment beside the
rule says so and names the test on the program's roads that keeps it.
`scripts/lint.sh` and LintTree run them over the tree; tests/lint runs each on its samples (tests/lint/samples/
<rule>/bad_* must be found, good_* must pass), so that a rule that lets one of its forms slip past fails its own test.

    python3 scripts/lint_rules.py                    every rule over the tree
    python3 scripts/lint_rules.py --group sql        the rules of one group (sql, files, texts, code)
    python3 scripts/lint_rules.py --rule NAME FILE…  one rule on the files named (its folders and exceptions aside)
    python3 scripts/lint_rules.py --list             the rules and what each keeps
    --build FOLDER                                   the build whose compile database is read (default build/, or
                                                     $KALVERA_BUILD_DIR)

Exit status 1 when a rule finds something, 2 for a wrong call, 3 when the tree cannot be read (no build yet).
"""

import argparse
import functools
import hashlib
import json
import os
import re
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable

sys.path.insert(0, str(Path(__file__).resolve().parent))
import lint_build  # noqa: E402
import lint_syntax as syntax  # noqa: E402
from lint_syntax import K, qualified, text_of, strip, receiver, is_a, line  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent

# The folders of the program's own sources (not the tests, benchmarks or the screenshot tool's sample club, whose
# fixtures write rows and files as they like).
PROGRAM_FOLDERS = ["accounting", "app", "backup", "business", "dblayer", "include", "pattern", "platform", "schema",
                   "spooler"]
PROGRAM_SOURCES = [f + "/*.cpp" for f in PROGRAM_FOLDERS] + [f + "/*.h" for f in PROGRAM_FOLDERS]


@dataclass
class Rule:
    name: str
    group: str
    keeps: str            # the class of fault the rule keeps mended, and where its one road is
    advice: str           # what a finding should do instead
    sources: list[str]    # git pathspecs of the files it looks at in the tree
    # On the syntax tree: the cursor kinds it reads, and (cursor, its ancestors) -> [(line, what)] for each.
    reads: tuple[str, ...] = ()
    syntax: Callable | None = None
    # On a file's text (what the compiler does not keep: how an include is written, a macro's name):
    # (text) -> [(line, what)].
    text: Callable | None = None
    # On the build (what it told the compiler, what the compiler read): (build folder, the samples named or None for
    # the build's own) -> [(path, line, what)].
    build_check: Callable | None = None
    allowed: dict[str, str] = field(default_factory=dict)   # path: why it may do what the rule refuses
    # "path: what the rule found there" (as a finding names it, without its line): why that one finding may stand
    # for now, where the rest of the file keeps the rule.
    allowed_findings: dict[str, str] = field(default_factory=dict)


RULES: dict[str, Rule] = {}


def rule(**kwargs):
    def register(function):
        RULES[kwargs["name"]] = Rule(syntax=function, **kwargs)
        return function
    return register


# ---------------------------------------------------------------------------------------------------------------
# The syntax tree

def _per_node(function):
    """The function's answer for a node, worked out once while the rules read that node in turn."""
    last: list = [None, None]

    def once(cursor, *rest):
        if last[0] is not cursor:
            last[0], last[1] = cursor, function(cursor, *rest)
        return last[1]
    return once


def callee(call):
    return call.referenced


def arguments(call) -> list:
    return list(call.get_arguments())


def class_of(decl) -> str:
    """The class a method or constructor belongs to."""
    return qualified(decl.semantic_parent) if decl is not None and decl.semantic_parent is not None else ""


def parameters(decl) -> list:
    return list(decl.get_arguments()) if decl is not None else []


def takes_text(decl, position: int) -> bool:
    """Whether the overload the compiler chose takes a text (a file's name) at the position."""
    ps = parameters(decl)
    return len(ps) > position and is_a(ps[position].type, {"QString"})


@_per_node
def made(call, ancestors=None):
    """(class, constructor, arguments) of an object a call makes: a constructor called (a local, a temporary, new), or
    std::make_unique / make_shared; None for another call, and for a base class's part of an object of a class
    derived from it (a constructor's initializer of its base), which the class's derivation stands for."""
    decl = callee(call)
    if decl is None:
        return None
    if decl.kind == K.CONSTRUCTOR and ancestors and ancestors[-1].kind == K.CONSTRUCTOR and \
            any(b.kind == K.CXX_BASE_SPECIFIER and syntax.class_of_type(b.type) is not None and
                qualified(syntax.class_of_type(b.type)) == class_of(decl)
                for b in ancestors[-1].semantic_parent.get_children()):
        return None
    if decl.kind == K.CONSTRUCTOR:
        return class_of(decl), decl, arguments(call)
    if decl.kind == K.FUNCTION_DECL and qualified(decl) in ("std::make_unique", "std::make_shared"):
        made_type = syntax.class_of_type(call.type)
        if made_type is not None and call.type.get_canonical().get_num_template_arguments() > 0:
            inner = syntax.class_of_type(call.type.get_canonical().get_template_argument_type(0))
            if inner is not None:
                return qualified(inner), None, arguments(call)
    return None


_OWNERS = ("std::unique_ptr", "std::shared_ptr", "std::optional", "QScopedPointer", "QSharedPointer")


def value_types(cursor, owned: bool = False) -> str:
    """The class of an object a variable or member holds by value (not by pointer or reference); with `owned`, also
    one it owns through a smart pointer or an optional."""
    t = cursor.type.get_canonical()
    owner = syntax.class_of_type(t) if owned and t.kind == syntax.cindex.TypeKind.RECORD else None
    if owner is not None and qualified(owner) in _OWNERS and t.get_num_template_arguments() > 0:
        t = t.get_template_argument_type(0).get_canonical()
    if t.kind in (syntax.cindex.TypeKind.POINTER, syntax.cindex.TypeKind.LVALUEREFERENCE,
                  syntax.cindex.TypeKind.RVALUEREFERENCE):
        return ""
    while t.kind == syntax.cindex.TypeKind.CONSTANTARRAY:
        t = t.get_array_element_type().get_canonical()
    declaration = t.get_declaration()
    return qualified(declaration) if declaration.kind != K.NO_DECL_FOUND else ""


_THROUGH = ("UNEXPOSED_EXPR", "PAREN_EXPR", "CXX_FUNCTIONAL_CAST_EXPR", "CSTYLE_CAST_EXPR", "CXX_STATIC_CAST_EXPR")


def _joins(cursor) -> bool:
    decl = callee(cursor) if cursor.kind == K.CALL_EXPR else None
    return decl is not None and decl.spelling in ("operator+", "operator%")


def _run(expression) -> list[str | None]:
    """The pieces of a text joined by + or % (QStringBuilder): each a literal's text, or None for one made at run
    time."""
    expression = strip(expression)
    if expression is not None and expression.kind == K.CALL_EXPR and _joins(expression):
        pieces = []
        for argument in arguments(expression):
            pieces += _run(argument)
        return pieces
    if expression is not None and expression.kind == K.CALL_EXPR and callee(expression) is not None and \
            callee(expression).kind == K.CONVERSION_FUNCTION:
        inner = receiver(expression)
        if inner is not None:
            return _run(inner)
    return [text_of(expression)]


@_per_node
def texts(cursor, ancestors) -> list[tuple[int, str]]:
    """The texts at a node: a literal's, and at the outermost + or % of a text joined at run time the whole text,
    each piece made at run time standing as "%0" (`"update " + table + " set"` is "update %0 set")."""
    if cursor.kind == K.STRING_LITERAL:
        return [(line(cursor), syntax.literal_value(cursor.spelling))]
    if cursor.kind == K.CALL_EXPR and _joins(cursor):
        for ancestor in reversed(ancestors):
            if ancestor.kind.name in _THROUGH or ancestor.kind == K.CALL_EXPR and callee(ancestor) is not None and \
                    callee(ancestor).kind == K.CONVERSION_FUNCTION or ancestor.kind == K.MEMBER_REF_EXPR:
                continue
            if ancestor.kind == K.CALL_EXPR and _joins(ancestor):
                return []
            break
        pieces = _run(cursor)
        if sum(p is not None for p in pieces) < 2 and not (pieces and pieces[0] is not None):
            return []
        return [(line(cursor), "".join(" %0 " if p is None else p for p in pieces))]
    return []


TEXT_KINDS = ("STRING_LITERAL", "CALL_EXPR")


# ---------------------------------------------------------------------------------------------------------------
# SQL, which is text to the program: read by words as SQLite reads it

_SQL_WORD = re.compile(r"""\s+|--[^\n]*|/\*.*?(?:\*/|$)|(?P<word>[A-Za-z_][A-Za-z_0-9$]*)|(?P<quoted>"(?:[^"]|"")*"|\[[^\]]*\]|`[^`]*`)|(?P<string>'(?:[^']|'')*')|(?P<number>\d+(?:\.\d*)?)|(?P<parameter>\?\d*|[:@$][A-Za-z_]\w*|%\d+)|(?P<sign>.)""", re.S)


@dataclass(frozen=True)
class Word:
    kind: str      # word, quoted, string, number, parameter, sign
    text: str      # a word in capitals; a quoted name without its quotes

    def name(self) -> str:
        """The name a word or a quoted name gives."""
        return self.text if self.kind in ("word", "quoted") else ""


def sql_words(text: str) -> list[Word]:
    words = []
    for m in _SQL_WORD.finditer(text):
        kind = m.lastgroup
        if kind is None:
            continue
        value = m.group(kind)
        if kind == "word":
            value = value.upper()
        elif kind == "quoted":
            value = value[1:-1].upper()
        words.append(Word(kind, value))
    return words


def _is(words: list[Word], i: int, *expected: str) -> bool:
    return all(i + k < len(words) and words[i + k].kind == "word" and words[i + k].text == e
               for k, e in enumerate(expected))


def _table_name(words: list[Word], i: int) -> int:
    """Where a table's name (schema.table, a quoted name, a template's %1) that begins at i ends; i when none does."""
    if i < len(words) and (words[i].kind in ("word", "quoted") or words[i].kind == "parameter" and
                           words[i].text.startswith("%")):
        j = i + 1
        while j + 1 < len(words) and words[j].text == "." and words[j + 1].kind in ("word", "quoted"):
            j += 2
        return j
    return i


_CONFLICT = ("ROLLBACK", "ABORT", "REPLACE", "FAIL", "IGNORE")


def sql_writes(text: str) -> list[str]:
    """The writing statements a text holds, by their first words: INSERT [OR …] INTO, REPLACE INTO, UPDATE [OR …]
    name SET, DELETE FROM, CREATE/DROP/ALTER of a table, index, view or trigger."""
    words, found = sql_words(text), []
    for i, w in enumerate(words):
        if w.kind != "word":
            continue
        j = i + 1
        if w.text in ("INSERT", "UPDATE") and _is(words, j, "OR") and j + 1 < len(words) and \
                words[j + 1].text in _CONFLICT:
            j += 2
        if w.text in ("INSERT", "REPLACE") and _is(words, j, "INTO"):
            found.append(f"{w.text} INTO")
        elif w.text == "UPDATE":
            end = _table_name(words, j)
            if end > j and _is(words, end, "SET"):
                found.append("UPDATE … SET")
        elif w.text == "DELETE" and _is(words, j, "FROM"):
            found.append("DELETE FROM")
        elif w.text in ("CREATE", "DROP", "ALTER"):
            while j < len(words) and words[j].kind == "word" and words[j].text in ("TEMP", "TEMPORARY", "UNIQUE",
                                                                                     "VIRTUAL"):
                j += 1
            if j < len(words) and words[j].kind == "word" and words[j].text in ("TABLE", "INDEX", "VIEW", "TRIGGER"):
                found.append(f"{w.text} {words[j].text}")
    return found


# ---------------------------------------------------------------------------------------------------------------
# SQL in the wrong place

_LAYER_WRITES = ("ExecuteSQL", "ExecuteNative", "BeginTrans", "CommitTrans", "RollbackTrans", "TakeNr", "TakeNrs",
                 "View_Create", "View_Delete")
_TWO_FILES = ("AttachedDatabase", "pattern::JoinedUnitOfWork")
_TRANSACTION = "DBTransaction"


def _declared_in_layer(decl) -> bool:
    location = decl.location
    return location.file is not None and ("/include/dblayer/" in location.file.name or
                                          "/dblayer/" in location.file.name)


@rule(name="sql-writes-in-app", group="sql",
      keeps="every write of the program belongs to a library operation on the items under one unit of work; a "
            "screen opens no transaction but a pattern::UnitOfWork for its own action, and hands a joined file on "
            "to a library call",
      advice="move it into a library operation under a unit of work",
      sources=["app/*.cpp", "app/*.h", ":!app/gallery/"],
      reads=TEXT_KINDS + ("VAR_DECL", "FIELD_DECL"))
def sql_writes_in_app(cursor, ancestors) -> list[tuple[int, str]]:
    # Write statements in the texts (a literal, or literals joined at run time), the database layer's write and
    # transaction calls, and a second file joined to a connection, a unit of work over two files or a transaction of
    # the layer made (held by value or made by a call; one handed in by reference is handed on).
    # Not seen: a statement whose words are made at run time (its verb or "set" given by .arg or read from a table).
    # The screens' tests record what a screen's action runs on the club's connection (tests/support/
    # StatementRecorder.h; tests/runs/debitpositions/test_DebitRunScreens.cpp, one unit for a run's action).
    found = _write_verb(cursor)
    for at, text in texts(cursor, ancestors):
        if sql_writes(text):
            found.append((at, "a write statement"))
    if cursor.kind == K.CALL_EXPR:
        decl = callee(cursor)
        if decl is not None and decl.kind == K.CXX_METHOD and decl.spelling in _LAYER_WRITES and \
                _declared_in_layer(decl):
            found.append((line(cursor), "a write or transaction call of the database layer"))
        made_ = made(cursor, ancestors)
        if made_:
            found += _layer_class(made_[0], line(cursor))
    elif cursor.kind in (K.VAR_DECL, K.FIELD_DECL):
        found += _layer_class(value_types(cursor, owned=True), line(cursor))
    return found


_WRITE_VERB = re.compile(r"\s*(?:INSERT(?:\s+OR\s+[A-Z]+)?\s+INTO|REPLACE\s+INTO|UPDATE|DELETE\s+FROM|"
                         r"(?:CREATE|DROP|ALTER)\s+(?:TABLE|INDEX|VIEW|TRIGGER))\s*")


def _write_verb(cursor) -> list[tuple[int, str]]:
    """A literal that is a write statement's verb and nothing else, which a statement takes in at run time
    (`"%1 ADRESSEN WHERE …"` given "DELETE FROM"): written in capitals as SQL is written here, with the word that
    follows the verb ("DELETE" alone is a command's key)."""
    if cursor.kind == K.STRING_LITERAL and _WRITE_VERB.fullmatch(syntax.literal_value(cursor.spelling)):
        return [(line(cursor), "a write statement's verb in a literal of its own")]
    return []


def _layer_class(name: str, at: int) -> list[tuple[int, str]]:
    """A class of the database layer or the pattern that a screen must not hold, however it is named or made."""
    if name in _TWO_FILES:
        return [(at, "a second file joined, or a unit of work over two files")]
    if name == _TRANSACTION:
        return [(at, "a transaction of the database layer")]
    return []


# ---------------------------------------------------------------------------------------------------------------
# Texts from outside shown, and documents that load what their text names

def flags_named(argument) -> tuple[set[str], bool]:
    """The flags of a set of flags as written (the enumerators it names), and whether anything else decides it (a
    variable, a member, a call)."""
    names, other = set(), False
    for node in argument.walk_preorder():
        if node.kind in (K.DECL_REF_EXPR, K.MEMBER_REF_EXPR) and node.referenced is not None:
            decl = node.referenced
            if decl.kind == K.ENUM_CONSTANT_DECL:
                names.add(decl.spelling)
            elif decl.kind not in (K.FUNCTION_DECL, K.CXX_METHOD, K.CONVERSION_FUNCTION, K.CONSTRUCTOR) or \
                    decl.spelling not in ("operator|", "operator|=", "QFlags", "operator&", "operator~"):
                other = True
    return names, other


def _plain_or_literal(argument) -> bool:
    """Whether a text shown is one written in the source, or one made plain (platform::plainToolTip)."""
    if text_of(argument) is not None:
        return True
    inner = strip(argument)
    while inner is not None and inner.kind == K.CALL_EXPR and callee(inner) is not None and \
            callee(inner).kind == K.CONSTRUCTOR and arguments(inner):
        inner = strip(arguments(inner)[0])
    return inner is not None and inner.kind == K.CALL_EXPR and callee(inner) is not None and \
        qualified(callee(inner)) == "platform::plainToolTip"


_TIPS = {"setToolTip": 0, "setWhatsThis": 0, "setStatusTip": 0, "setItemToolTip": 1, "setTabToolTip": 1,
         "QToolTip::showText": 1, "QWhatsThis::showText": 1}
_BOXES = {"QMessageBox", "QInputDialog", "QErrorMessage"}


@rule(name="plain-text", group="texts",
      keeps="a text of the program's data (a member's name, a club's description) is shown as it stands, never laid "
            "out as HTML with the pictures it names: every label is a platform::PlainLabel, a form's row caption and "
            "a progress dialog's label one too, the message and input boxes behind the dialog seam show their texts "
            "plain, and a tool tip or a \"What's this\" text that is no literal goes through platform::plainToolTip "
            "(include/platform/PlainText.h)",
      advice="make the label (a form row's caption, a progress dialog's label) a platform::PlainLabel, ask through "
             "platform::MsgBox or InputBox, and give a tool tip as platform::plainToolTip(text) "
             "(include/platform/PlainText.h)",
      sources=PROGRAM_SOURCES + [":!app/gallery/"],
      reads=("CALL_EXPR", "CXX_BASE_SPECIFIER", "VAR_DECL", "FIELD_DECL", "DECL_REF_EXPR"),
      allowed={
          "include/platform/PlainText.h": "the plain label itself",
          "platform/widgets/DialogsQt.cpp": "the Qt message and input boxes behind the dialog seam, which set their "
                                            "labels plain",
      })
def plain_text(cursor, ancestors) -> list[tuple[int, str]]:
    # Not seen: texts shown by widgets that lay out what looks like HTML in other ways. The tour of every screen with
    # members and catalogues named like HTML keeps those (tests/shell/test_PlainTexts.cpp).
    if cursor.kind == K.CXX_BASE_SPECIFIER:
        base = qualified(syntax.class_of_type(cursor.type)) if syntax.class_of_type(cursor.type) else ""
        if base == "QLabel":
            return [(line(cursor), "a label that takes a text for HTML when it looks like HTML")]
        if base in _BOXES:
            return [(line(cursor), f"a {base} that takes its text for HTML when it looks like HTML")]
        return []
    if cursor.kind in (K.VAR_DECL, K.FIELD_DECL):
        held = value_types(cursor)
        if held == "QLabel":
            return [(line(cursor), "a label that takes a text for HTML when it looks like HTML")]
        if held in _BOXES:
            return [(line(cursor), f"a {held} that takes its text for HTML when it looks like HTML")]
        return []
    if cursor.kind == K.DECL_REF_EXPR:
        decl = cursor.referenced
        if decl is not None and decl.kind == K.ENUM_CONSTANT_DECL and qualified(decl) == "Qt::ToolTipRole":
            return [(line(cursor), "a tool tip given by a model, which Qt takes for HTML")]
        return []
    decl = callee(cursor)
    if decl is None:
        return []
    owner, name, args = class_of(decl), decl.spelling, arguments(cursor)
    found = []
    made_ = made(cursor, ancestors)
    if made_:
        kind, constructor, made_args = made_
        if kind == "QLabel":
            found.append((line(cursor), "a label that takes a text for HTML when it looks like HTML"))
        if kind in _BOXES:
            found.append((line(cursor), f"a {kind} that takes its text for HTML when it looks like HTML"))
        if kind == "QProgressDialog" and len(made_args) >= 4 and not _plain_or_literal(made_args[0]):
            found.append((line(cursor), "a dialog's label text that Qt takes for HTML when it looks like HTML"))
        return found
    if owner in _BOXES and decl.is_static_method():
        found.append((line(cursor), f"a {owner} that takes its text for HTML when it looks like HTML"))
    if name == "setTextFormat" and args:
        flags, _ = flags_named(args[0])
        if flags & {"RichText", "AutoText", "MarkdownText"}:
            found.append((line(cursor), "a text shown as HTML"))
    position = _TIPS.get(f"{owner}::{name}" if decl.is_static_method() else name)
    if position is not None and len(args) > position and not _plain_or_literal(args[position]):
        found.append((line(cursor), "a tool tip that Qt takes for HTML when it looks like HTML"))
    # A form row's caption given as a text becomes a label of Qt's own.
    if owner == "QFormLayout" and (name == "addRow" and takes_text(decl, 0) or
                                   name == "insertRow" and takes_text(decl, 1)):
        found.append((line(cursor), "a form row's caption made a label that takes it for HTML"))
    if name == "setLabelText" and owner in ("QProgressDialog", "QInputDialog") and args and \
            not _plain_or_literal(args[0]):
        found.append((line(cursor), "a dialog's label text that Qt takes for HTML when it looks like HTML"))
    return found + _label_or_tip_given(cursor, owner, name, args)


_TIP_PROPERTIES = {"toolTip", "whatsThis", "statusTip"}


def _found_by_name(expression) -> bool:
    """Whether an object is one the code found among a widget's children by findChild (at once, or kept in a
    variable made with it)."""
    expression = strip(expression)
    if expression is not None and expression.kind == K.DECL_REF_EXPR and expression.referenced is not None and \
            expression.referenced.kind == K.VAR_DECL:
        return any(_found_by_name(child) for child in expression.referenced.get_children())
    return expression is not None and expression.kind == K.CALL_EXPR and callee(expression) is not None and \
        callee(expression).spelling == "findChild"


def _label_or_tip_given(call, owner: str, name: str, args) -> list[tuple[int, str]]:
    """A text that is no literal given to a label found as Qt's by findChild, and a tool tip set as the widget's
    property."""
    if owner == "QLabel" and name == "setText" and args and not _plain_or_literal(args[0]) and \
            _found_by_name(receiver(call)) and not is_a(receiver(call).type, {"platform::PlainLabel"}):
        return [(line(call), "a label found by its name given a text it takes for HTML when it looks like HTML")]
    if name == "setProperty" and len(args) > 1 and text_of(args[0]) in _TIP_PROPERTIES and \
            not _plain_or_literal(args[1]):
        return [(line(call), "a tool tip set as a property, which Qt takes for HTML when it looks like HTML")]
    return []


_DOCUMENTS = {"QTextDocument", "QTextEdit", "QTextBrowser", "QGraphicsTextItem"}
_SEALED = {"richtext::SealedDocument", "richtext::SealedTextEdit"}


def _sealed(expression) -> bool:
    """Whether a document is a sealed one: its type says so, or it is the document of a sealed text edit."""
    expression = strip(expression)
    if expression is None:
        return False
    if is_a(expression.type, _SEALED):
        return True
    if expression.kind == K.CALL_EXPR and callee(expression) is not None and callee(expression).spelling == "document":
        edit = receiver(expression)
        return edit is not None and is_a(edit.type, _SEALED)
    return False


@rule(name="sealed-documents", group="texts",
      keeps="no text of the program loads what its text names (a picture's or a style sheet's path or address): "
            "every text document is a richtext::SealedDocument and every text edit a richtext::SealedTextEdit "
            "(include/platform/SealedDocument.h, SealedTextEdit.h), which answer a name they do not hold with a "
            "stand-in; a copy is made with SealedDocument::copyOf, and HTML is laid out by no other document (a "
            "plain-text edit's, a fragment's)",
      advice="make it a richtext::SealedDocument or richtext::SealedTextEdit, copy a document with "
             "SealedDocument::copyOf, and show plain text in a plain-text edit without HTML or, on a graphics scene, "
             "in a QGraphicsSimpleTextItem",
      sources=PROGRAM_SOURCES + [":!app/gallery/"],
      reads=("CALL_EXPR", "CXX_BASE_SPECIFIER", "VAR_DECL", "FIELD_DECL"),
      allowed={
          "include/platform/SealedDocument.h": "the sealed document itself",
          "include/platform/SealedTextEdit.h": "the sealed text edit itself",
      })
def sealed_documents(cursor, ancestors) -> list[tuple[int, str]]:
    # Not seen: a document that a widget of Qt's makes for itself (a delegate that paints HTML). The letters and texts
    # are tested with pictures named by a path (tests/texts/test_EditorLimits.cpp, tests/platform_widgets/
    # test_RichTextDocument.cpp: NoResourceIsFetchedFromOutside), the screens with members named like HTML
    # (tests/shell/test_PlainTexts.cpp).
    if cursor.kind == K.CXX_BASE_SPECIFIER:
        base = syntax.class_of_type(cursor.type)
        if base is not None and qualified(base) in _DOCUMENTS:
            return [(line(cursor), f"a {qualified(base)} that opens the files and addresses its text names")]
        return []
    if cursor.kind in (K.VAR_DECL, K.FIELD_DECL):
        held = value_types(cursor)
        return [(line(cursor), f"a {held} that opens the files and addresses its text names")] \
            if held in _DOCUMENTS else []
    decl = callee(cursor)
    if decl is None:
        return []
    owner, name = class_of(decl), decl.spelling
    made_ = made(cursor, ancestors)
    if made_:
        if made_[0] in _DOCUMENTS:
            return [(line(cursor), f"a {made_[0]} that opens the files and addresses its text names")]
        return []
    if name == "setHtml" and owner == "QGraphicsTextItem":
        return [(line(cursor), "HTML laid out by a graphics text item, which is not sealed")]
    if name == "setHtml" and owner in ("QTextDocument", "QTextEdit") and not _sealed(receiver(cursor)):
        return [(line(cursor), "HTML laid out by a document that is not sealed (a plain-text edit's, Qt's own)")]
    if owner == "QTextDocumentFragment" and name == "fromHtml":
        return [(line(cursor), "HTML laid out by a fragment's own document, which is not sealed")]
    if owner == "QTextDocument" and name == "clone":
        return [(line(cursor), "a document copied by Qt's clone(), which is not sealed")]
    if owner == "QPlainTextEdit" and name == "appendHtml":
        return [(line(cursor), "HTML laid out by a plain-text edit, which is not sealed")]
    return []


# ---------------------------------------------------------------------------------------------------------------
# Texts

@rule(name="held-files-sentence", group="texts",
      keeps="the sentence that names the files another user or program holds (\"... wird gerade von einem anderen "
            "Benutzer oder Programm verwendet.\") has one source, fibu::filesInUse (include/fibu/root/FilesInUse.h), "
            "so that every message of a step stopped by a held file names the files alike",
      advice="say it with fibu::filesInUse",
      sources=PROGRAM_SOURCES,
      reads=TEXT_KINDS,
      allowed={"accounting/root/FilesInUse.cpp": "the one source of the sentence"})
def held_files_sentence(cursor, ancestors) -> list[tuple[int, str]]:
    # The sentence's words in a text as the compiler makes it, also where it is split over literals joined into one.
    # Not seen: the sentence put together from words held elsewhere (.arg, a table of texts). The screens' messages
    # of a step a held file stops are tested whole, with the sentence as fibu::filesInUse says it
    # (tests/accounting_ui/entry/test_BookingEntryHeldFile.cpp, batches/test_BatchScreens.cpp).
    words = re.compile(r"anderen\s*Benutzer\s*oder\s*Programm", re.I)
    return [(at, "the sentence of a held file written out") for at, text in texts(cursor, ancestors)
            if words.search(text)]


# ---------------------------------------------------------------------------------------------------------------
# Code

# The names of entries: a type named as an entry (an alias of a function type, a class of hooks).
_ENTRY_SUFFIX = re.compile(r"(?:Handler|Opener|Hooks?|Observer|Factory|Chooser|Printers?|Installer|Writer|Asker|Source|"
                           r"Guard|Restarter|Editor|Action)$")


def holds_entry(t, depth: int = 0) -> bool:
    """Whether a type holds a registered entry: a function's pointer, a std::function, a type named as an entry (as
    declared, through its aliases, or as the compiler resolved it), or a container of any of them."""
    if depth > 6:
        return False
    TypeKind = syntax.cindex.TypeKind
    if _ENTRY_SUFFIX.search(re.sub(r"<.*", "", t.spelling).replace("const ", "").strip(" *&")):
        return True
    if t.kind == TypeKind.TYPEDEF:
        return holds_entry(t.get_declaration().underlying_typedef_type, depth + 1)
    if t.kind == TypeKind.ELABORATED:
        return holds_entry(t.get_named_type(), depth + 1)
    canonical = t.get_canonical()
    while canonical.kind in (TypeKind.POINTER, TypeKind.LVALUEREFERENCE, TypeKind.RVALUEREFERENCE):
        pointee = canonical.get_pointee()
        if pointee.get_canonical().kind in (TypeKind.FUNCTIONPROTO, TypeKind.FUNCTIONNOPROTO):
            return True
        if pointee.kind in (TypeKind.TYPEDEF, TypeKind.ELABORATED) and holds_entry(pointee, depth + 1):
            return True
        canonical = pointee.get_canonical()
    if canonical.kind == TypeKind.MEMBERPOINTER:
        return True
    declaration = canonical.get_declaration()
    if declaration.kind != K.NO_DECL_FOUND:
        name = qualified(declaration)
        if name == "std::function" or _ENTRY_SUFFIX.search(name):
            return True
    for i in range(max(canonical.get_num_template_arguments(), 0)):
        argument = canonical.get_template_argument_type(i)
        if argument.kind != TypeKind.INVALID and holds_entry(argument, depth + 1):
            return True
    return False


@rule(name="pointer-by-hand", group="code",
      keeps="the hourglass pointer is shown and taken back through include/platform/WaitIndicator.h "
            "(platform::Sanduhr for a block, platform::ShowSanduhr and ShowStandardZeiger), whose one pointer the "
            "widgets' platform library makes the application's override pointer and takes back alone: no place pushes "
            "a pointer of its own on the application's stack, sets a waiting pointer on a window, or takes back "
            "pointers it did not push (a loop that empties the stack takes another window's pointer too)",
      advice="show the hourglass with a platform::Sanduhr for the block's time, or platform::ShowSanduhr and "
             "platform::ShowStandardZeiger",
      sources=PROGRAM_SOURCES,
      reads=("CALL_EXPR", "DECL_REF_EXPR"),
      allowed={"platform/widgets/WaitPointer.cpp": "the one place the hourglass becomes the application's pointer"})
def pointer_by_hand(cursor, ancestors) -> list[tuple[int, str]]:
    decl = cursor.referenced
    if decl is None:
        return []
    if cursor.kind == K.CALL_EXPR:
        if class_of(decl) in ("QGuiApplication", "QApplication") and \
                decl.spelling in ("setOverrideCursor", "restoreOverrideCursor", "changeOverrideCursor"):
            return [(line(cursor), "a pointer of the application set or taken back by hand")]
        return []
    if decl.kind == K.ENUM_CONSTANT_DECL and decl.spelling in ("WaitCursor", "BusyCursor") and \
            qualified(decl.semantic_parent).startswith("Qt"):
        return [(line(cursor), "a waiting pointer set by hand")]
    return []


@rule(name="hook-by-hand", group="code",
      keeps="an entry that one part of the program registers for another (an opener, a printer, the handler of a "
            "question, an observer, the screen of a program identifier or the command of a menu item) is held by "
            "platform::HookRegistry (include/platform/HookRegistry.h), which installs it handing back the one before, "
            "reads it and calls it with a fallback, finds keyed entries by their key, and takes back in the tests' "
            "scopes what a test installed, so that no place keeps such an entry, or a map or list of them, in a "
            "variable of its own that outlives the call",
      advice="declare the entry (a map of entries by their key) as a member of a struct of hooks and keep it in a "
             "platform::HookRegistry",
      sources=PROGRAM_SOURCES,
      reads=("VAR_DECL",),
      allowed_findings={
          "include/platform/HookRegistry.h: a registered entry held in a member (current) of an object that lives as "
          "long as the program": "the registry itself, whose one object of each struct of hooks holds them",
          "business/core/basAllgemein.cpp: a registered entry held in a member (history) of an object that lives as "
          "long as the program": "the member module's state: the change history's writer of the open club, made "
                                 "for it by the factory installed in the registry",
          "pattern/TableLayout.cpp: a registered entry held in a static of its own":
              "the list of every table's layout, which each item class adds its own to while the libraries load and "
              "nothing replaces or takes back",
          "dblayer/SqliteDatabase.cpp: a registered entry held in a static of its own":
              "SQLite's own system call for opening files, kept by the database layer's call that takes its place "
              "and calls it; no part of the program registers it",
      })
def hook_by_hand(cursor, ancestors) -> list[tuple[int, str]]:
    # A variable that lives as long as the program (at namespace scope, a static member, a function's static), that
    # can be changed (constants are no entries), and whose type holds an entry, or is a class of the program with a
    # member that does (a singleton's printer).
    # Not seen: an entry held in a member whose type tells nothing of an entry; no test tells such a static from
    # state.
    parent = cursor.semantic_parent
    lasting = parent is None or parent.kind in (K.NAMESPACE, K.TRANSLATION_UNIT, K.CLASS_DECL, K.STRUCT_DECL,
                                                K.CLASS_TEMPLATE, K.UNION_DECL) or \
        cursor.storage_class in (syntax.cindex.StorageClass.STATIC, syntax.cindex.StorageClass.EXTERN)
    if not lasting or cursor.type.is_const_qualified() or cursor.type.get_canonical().is_const_qualified():
        return []
    if holds_entry(cursor.type):
        return [(line(cursor), "a registered entry held in a static of its own")]
    return _entry_in_lasting_object(cursor)


def _entry_in_lasting_object(variable) -> list[tuple[int, str]]:
    """A registered entry held in a member of an object that lives as long as the program (a singleton's setter
    keeping a printer, a probe, an end): a static of a class of the program whose own members hold one."""
    declaration = syntax.class_of_type(variable.type.get_canonical())
    if declaration is None or declaration.location.file is None or \
            not declaration.location.file.name.startswith(str(ROOT) + "/"):
        return []
    for member in declaration.get_children():
        if member.kind == K.FIELD_DECL and holds_entry(member.type):
            return [(line(variable), f"a registered entry held in a member ({member.spelling}) of an object that "
                                     f"lives as long as the program")]
    return []


# ---------------------------------------------------------------------------------------------------------------
# Texts of the code that the compiler does not keep

_COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"'
                                r"|'(?:\\.|[^'\\\n])*'", re.S)


def _code_only(text: str) -> str:
    """The text with its comments and the contents of its strings blanked (line ends kept)."""
    def blank(m: re.Match) -> str:
        s = m.group(0)
        return "\n" * s.count("\n") + ('""' if s[0] in "\"R" else "''" if s[0] == "'" else "")
    return _COMMENT_OR_STRING.sub(blank, text)


def _line_of(text: str, offset: int) -> int:
    return text.count("\n", 0, offset) + 1


def _climbing_includes(text: str) -> list[tuple[int, str]]:
    # In quotes or angle brackets, a step up anywhere in the path ("../x.h", "./../x.h", <../x.h>, "a/../../x.h").
    code = _COMMENT_OR_STRING.sub(lambda m: "\n" * m.group(0).count("\n") if m.group(0).startswith("/") else m.group(0),
                                  text)
    return [(_line_of(code, m.start()), f"a header reached from another folder ({m.group(1)})")
            for m in re.finditer(r'^[ \t]*#[ \t]*include[ \t]*["<]([^">\n]*)[">]', code, re.M)
            if ".." in m.group(1).split("/")]


def _test_programs(build: Path | None, samples: list[str] | None) -> list[tuple[str, int, str]]:
    if samples is not None:
        objects = [lint_build.sample_object(ROOT / s) for s in samples if s.endswith(".json")]
    else:
        try:
            objects = lint_build.test_objects(build)
        except lint_build.BuildUnreadable as reason:
            return [("tests/CMakeLists.txt", 1, str(reason))]
    found = set()
    for o in objects:
        where = o.declared_in
        text = read_source(where) if (ROOT / where).is_file() else ""
        named = re.search(r"\b" + re.escape(re.sub(r"^tests_|_sanitized$", "", o.program)) + r"\b", text)
        at = _line_of(text, named.start()) if named else 1
        for kind, paths in (("the headers", o.includes), ("a source", o.sources), ("a header", o.headers)):
            for path in paths:
                folder = lint_build.test_folder(path, kind == "the headers")
                if folder and folder not in ("support", o.own):
                    verb = "reads" if kind == "a header" else "is given"
                    found.add((where, at, f"{o.program} {verb} {kind} of the test folder tests/{folder}"))
    return sorted(found)


@rule(name="shared-fixtures", group="code",
      keeps="a fixture or helper that tests of several folders share lies in tests/support, which every test program "
            "has on its include path, and is included by its name alone; a path that climbs out of the test's folder "
            "(\"../…\"), or an include folder, a source or a header of another test folder given to a test "
            "program, ties the test to where another folder keeps its files",
      advice="move the shared header (and its source) into tests/support (git mv), include it by its name, and give "
             "no test program another test folder",
      sources=["tests/*.cpp", "tests/*.h", ":!tests/lint/samples/"],
      text=_climbing_includes, build_check=_test_programs)
def shared_fixtures(cursor, ancestors) -> list[tuple[int, str]]:
    # What the compiler was told and read for every object of a test program (lint_build.py): include folders however
    # CMake had them (an include path, a compile option, a variable), the sources of each batch, and every header the
    # compiler read. How an include is written (climbing with "../") is read in the file's text.
    return []


# ---------------------------------------------------------------------------------------------------------------
# Bounds of time against a hang in the tests

# The waits that end after a bound, and the place of the bound among their arguments (None: the last); a wait that
# leaves its bound out takes Qt's default, a raw bound too.
_WAITS = {
    "qWaitFor": 1, "qWaitForWindowActive": 1, "qWaitForWindowExposed": 1,
    "waitForFinished": 0, "waitForStarted": 0, "waitForReadyRead": 0, "waitForBytesWritten": 0,
    "waitForConnected": 0, "waitForDisconnected": 0, "waitForNewConnection": 0,
    "QTRY_VERIFY_WITH_TIMEOUT": None, "QTRY_VERIFY2_WITH_TIMEOUT": None, "QTRY_COMPARE_WITH_TIMEOUT": None,
}
# Qt's waits that take no bound at all: 5 s each.
_DEFAULT_WAITS = ("QTRY_VERIFY", "QTRY_VERIFY2", "QTRY_COMPARE")
_CLOSING = {"(": ")", "[": "]", "{": "}"}


def _arguments_at(code: str, start: int) -> list[str] | None:
    """The arguments of the call whose "(" lies at `start`, split at the commas outside brackets and braces (a
    lambda's body); None when the call does not close."""
    depth, pieces, piece = [], [], ""
    for char in code[start + 1:]:
        if char in _CLOSING:
            depth.append(_CLOSING[char])
        elif depth and char == depth[-1]:
            depth.pop()
        elif not depth and char == ")":
            pieces.append(piece)
            return [p.strip() for p in pieces] if any(p.strip() for p in pieces) else []
        elif not depth and char == ",":
            pieces.append(piece)
            piece = ""
            continue
        piece += char
    return None


def _raw_hang_bounds(text: str) -> list[tuple[int, str]]:
    code = _code_only(text)
    found = []
    names = "|".join(sorted(set(_WAITS) | set(_DEFAULT_WAITS), key=len, reverse=True))
    for m in re.finditer(r"\b(" + names + r")\s*\(|(?:\.|->)\s*(wait)\s*\(", code):
        name = m.group(1) or m.group(2)
        args = _arguments_at(code, m.end() - 1)
        if args is None:
            continue
        at = _line_of(code, m.start())
        if name in _DEFAULT_WAITS:
            found.append((at, f"{name} waits Qt's 5 s: {name}_WITH_TIMEOUT(…, testtime::bound(…))"))
            continue
        if name == "wait":
            # QThread's and QSignalSpy's: a bound in milliseconds, or none (forever, or Qt's 5 s); a wait given
            # something else (a condition's lock) is no such wait.
            bound = args[0] if args else None
            if bound is not None and not re.search(r"\d", bound):
                continue
        else:
            position = _WAITS[name]
            position = len(args) - 1 if position is None else position
            bound = args[position] if 0 <= position < len(args) else None
        if bound is None:
            found.append((at, f"{name} without a bound waits as long as Qt's default: give it testtime::bound(…)"))
        elif "testtime::bound(" not in bound:
            found.append((at, f"{name} bounded by {bound}, not through testtime::bound"))
    return found


@rule(name="hang-bounds", group="code",
      keeps="a bound of time a test sets against a hang (a wait for a window, a process, a thread, a condition) goes "
            "through testtime::bound (tests/support/TimeBounds.h), which stretches it where the test is compiled "
            "with the sanitizers; a raw number, or a wait left to Qt's default bound, fails there by chance",
      advice="give the wait testtime::bound(milliseconds) as it holds for the program compiled as shipped",
      sources=["tests/*.cpp", "tests/*.h", ":!tests/lint/"],
      text=_raw_hang_bounds)
def hang_bounds(cursor, ancestors) -> list[tuple[int, str]]:
    # The waits are read in the tests' text, as the tests' units are not parsed: a wait reached through a helper of
    # another name is the helper's to bound.
    return []


# ---------------------------------------------------------------------------------------------------------------
# Event filters and the widgets they hold

def _beyond_qwidget(decl) -> bool:
    """Whether a class is a widget with members of its own beyond QWidget's: what a widget under destruction no longer
    has once QWidget's destructor runs."""
    if decl is None or decl.kind == K.NO_DECL_FOUND or qualified(decl) == "QWidget":
        return False
    definition = decl.get_definition() or decl
    return any(qualified(b) == "QWidget" for b in syntax.bases(definition))


def _held_widget(t) -> tuple[str, str] | None:
    """The widget a field's type holds and how: ("reference" | "pointer" | "QPointer", the widget's class)."""
    TypeKind = syntax.cindex.TypeKind
    canonical = t.get_canonical()
    if canonical.kind in (TypeKind.LVALUEREFERENCE, TypeKind.RVALUEREFERENCE, TypeKind.POINTER):
        how = "pointer" if canonical.kind == TypeKind.POINTER else "reference"
        held = canonical.get_pointee().get_canonical().get_declaration()
    else:
        declaration = canonical.get_declaration()
        if declaration.kind == K.NO_DECL_FOUND or qualified(declaration) != "QPointer" or \
                canonical.get_num_template_arguments() < 1:
            return None
        how = "QPointer"
        held = canonical.get_template_argument_type(0).get_canonical().get_declaration()
    return (how, qualified(held)) if _beyond_qwidget(held) else None


def _handed_in(field, record) -> bool:
    """Whether a constructor of the class sets the field to one of its parameters (a widget handed to it, not one
    it made)."""
    for declared in record.get_children():
        if declared.kind != K.CONSTRUCTOR:
            continue
        constructor = declared.get_definition() or declared
        children = list(constructor.get_children())
        for member, value in zip(children, children[1:]):
            if member.kind != K.MEMBER_REF or member.referenced is None or member.referenced != field:
                continue
            value = strip(value)
            if value is not None and value.kind == K.UNARY_OPERATOR:
                value = strip(next(iter(value.get_children()), None))
            if value is not None and value.kind == K.DECL_REF_EXPR and value.referenced is not None and \
                    value.referenced.kind == K.PARM_DECL:
                return True
    return False


@rule(name="filter-holds-widget", group="code",
      keeps="Qt goes on calling event filters while a widget is destroyed: once the widget's own class's destructor "
            "has run, QWidget's hides it, takes the focus from its children and deletes them, and their events still "
            "reach the filters installed on them, before any QPointer to the widget is cleared or `destroyed` sent; "
            "a filter that called a member of a grid or a window area then had undefined behaviour. An event filter "
            "that holds a widget it is not part of (an object filtering for a widget, a widget filtering for one "
            "handed to it) holds it as a platform::WholeWidget (include/platform/WholeWidget.h) and reaches it "
            "through get(), which is null from the moment the widget's destruction has gone past its class",
      advice="hold the widget as a platform::WholeWidget<Class> and reach it through get(), which is null while the "
             "widget is destroyed",
      sources=PROGRAM_SOURCES,
      reads=("CLASS_DECL", "STRUCT_DECL"),
      allowed_findings={
          "app/controls/basisTextboxInputs.h: an event filter holds the widget basisTextbox by a pointer of its own":
              "the input field's combo box is the field's own child, which the field deletes first in its "
              "destructor, while it is whole (basisTextbox::~basisTextbox)",
      })
def filter_holds_widget(cursor, ancestors) -> list[tuple[int, str]]:
    # A class that overrides eventFilter, and each field that holds a widget of a class beyond QWidget: by reference
    # always; by pointer or QPointer where the class is no widget itself (so the widget cannot be its own child) or
    # where a constructor sets the field to a widget handed to it.
    # Not seen: a widget that filters for its own children, which it holds by pointers it made (its filter is gone
    # before they are: Qt deletes a widget's children after the widget's own destructor); a widget taken in later
    # than the constructor; slots connected to a widget's children. The whole suite under the sanitizers
    # (`scripts/test.sh --sanitize`), whose screen tour opens and closes every screen, keeps those.
    if not cursor.is_definition():
        return []
    members = list(cursor.get_children())
    if not any(m.kind == K.CXX_METHOD and m.spelling == "eventFilter" for m in members):
        return []
    is_widget = any(qualified(b) == "QWidget" for b in syntax.bases(cursor))
    found = []
    for member in members:
        if member.kind != K.FIELD_DECL:
            continue
        held = _held_widget(member.type)
        if held is None:
            continue
        how, widget = held
        if how == "reference" or not is_widget or _handed_in(member, cursor):
            found.append((line(member), f"an event filter holds the widget {widget} by a {how} of its own"))
    return found


# ---------------------------------------------------------------------------------------------------------------
# Running the rules

def tree_files(rule_: Rule) -> list[str]:
    return subprocess.run(["git", "ls-files", "--"] + rule_.sources, cwd=ROOT, capture_output=True, text=True,
                          check=True).stdout.split()


@functools.lru_cache(maxsize=None)
def read_source(path: str) -> str:
    place = Path(path) if Path(path).is_absolute() else ROOT / path
    return place.read_text(encoding="utf-8", errors="replace")


def _rules_key() -> str:
    """What the findings of a unit depend on besides its files: the rules' code."""
    digest = hashlib.sha1()
    for name in ("lint_rules.py", "lint_syntax.py"):
        digest.update((Path(__file__).resolve().parent / name).read_bytes())
    return digest.hexdigest()


def _checks(chosen: list[Rule]) -> list:
    return [syntax.Check(r.name, r.reads, r.syntax) for r in chosen if r.syntax is not None and r.reads]


@dataclass
class Findings:
    by_rule: dict[str, list[tuple[str, int, str]]]   # rule: (path, line, what)
    read: set[str]                                    # the files the syntax tree was read in
    errors: list[str]                                 # units that did not compile


def _together(build: Path, sources: list[str]) -> str:
    """One unit that compiles the sources, each in a namespace of its own, their includes first: a rule's samples
    read in one parse. The unit is written into the build folder, and only when it changes."""
    includes, body = [], []
    for n, source in enumerate(sources):
        for text in read_source(source).splitlines():
            if re.match(r"\s*#\s*include\s*[<\"]", text) and text.strip() not in includes:
                includes.append(text.strip())
        body += [f"namespace sample_{n} {{", f'#include "{source}"', "}"]
    text = "\n".join(["// The samples of a house rule, each in a namespace of its own (scripts/lint_rules.py)."] +
                      includes + body) + "\n"
    folder = build / "lint-syntax"
    folder.mkdir(parents=True, exist_ok=True)
    unit = folder / ("samples-" + hashlib.sha1("\0".join(sources).encode()).hexdigest()[:16] + ".cpp")
    if not unit.is_file() or unit.read_text(encoding="utf-8") != text:
        unit.write_text(text, encoding="utf-8")
    return str(unit)


def find(chosen: list[Rule], build: Path, paths: list[str] | None = None, jobs: int | None = None,
         together: bool = False) -> Findings:
    """The findings of the rules, over the tree (the program's units of the build) or in the files named (each
    parsed alone, or with `together` all in one unit, with the flags of the program's widest unit)."""
    by_rule: dict[str, list] = {r.name: [] for r in chosen}
    checks = _checks(chosen)
    read, errors = set(), []
    if checks:
        if paths is None:
            units = syntax.program_units(build, PROGRAM_FOLDERS)
        else:
            args = syntax.sample_args(build, PROGRAM_FOLDERS)
            sources = [str((ROOT / p).resolve()) for p in paths if p.endswith((".cpp", ".h"))]
            if together and sources:
                units = [syntax.Unit(_together(build, sources), args, tuple(sources))]
            else:
                units = [syntax.Unit(source, args, (source,)) for source in sources]
        key = _rules_key() + ":" + ",".join(sorted(c.rule for c in checks))
        result = syntax.run(units, checks, PROGRAM_FOLDERS, build, key, jobs)
        read, errors, findings = set(result.read), list(result.errors), list(result.findings)
        if paths is None:
            # A header that no source of the build includes (one only the tests include) is read alone.
            wanted = set()
            for r in chosen:
                if r.syntax is not None and r.reads:
                    wanted.update(tree_files(r))
            args = syntax.sample_args(build, PROGRAM_FOLDERS)
            alone = [syntax.Unit(str(ROOT / p), args, (str(ROOT / p),)) for p in sorted(wanted - read)]
            if alone:
                more = syntax.run(alone, checks, PROGRAM_FOLDERS, build, key, jobs)
                read |= more.read
                errors += more.errors
                findings += more.findings
        for f in findings:
            by_rule[f.rule].append((f.path, f.line, f.what))
    for r in chosen:
        files = paths if paths is not None else tree_files(r)
        if r.text is not None:
            for path in files:
                if path.endswith((".cpp", ".h", ".txt", ".cmake")) or path.endswith("CMakeLists.txt"):
                    by_rule[r.name] += [(path, at, what) for at, what in r.text(read_source(path))]
        if r.build_check is not None:
            by_rule[r.name] += r.build_check(build, paths)
    return Findings(by_rule, read, errors)


def judge(r: Rule, found: list[tuple[str, int, str]], files: set[str] | None) -> tuple[list[str], set[str]]:
    """The findings of a rule that no exception excuses, in the files it looks at; and the exceptions that excused
    one."""
    findings, excused = set(), set()
    for path, at, what in found:
        if files is not None and path not in files:
            continue
        if path in r.allowed:
            excused.add(path)
        elif f"{path}: {what}" in r.allowed_findings:
            excused.add(f"{path}: {what}")
        else:
            findings.add((path, at, f"{path}:{at}: {what} [{r.name}]"))
    return [f for _, _, f in sorted(findings)], excused


def stale_exceptions(rule_: Rule, excused: set[str], listed: set[str] | None = None) -> list[str]:
    """Over the whole tree: the exceptions of a rule that excuse nothing any more (a file gone, a file or a finding
    mended)."""
    listed = set(tree_files(rule_)) if listed is None else listed
    stale = [f"{path}: excepted from the rule, but no such file is checked by it"
             for path in rule_.allowed if path not in listed]
    stale += [f"{path}: excepted from the rule, but the rule finds nothing there"
              for path in rule_.allowed if path in listed and path not in excused]
    stale += [f"{finding}: excepted, but the rule no longer finds it"
              for finding in rule_.allowed_findings if finding not in excused]
    return stale


def unread(chosen: list[Rule], found: Findings, build: Path) -> list[str]:
    """The files the syntax rules look at whose tree no unit of the build showed them: a source the build does not
    compile, a header no compiled source includes. A rule cannot vouch for what it never read."""
    wanted = set()
    for r in chosen:
        if r.syntax is not None and r.reads:
            wanted.update(tree_files(r))
    return [f"{path}: no source of the build reads it, so the rules on the syntax tree cannot"
            for path in sorted(wanted - found.read)]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--group", choices=sorted({r.group for r in RULES.values()}))
    parser.add_argument("--rule", choices=sorted(RULES))
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--build", help="the build folder whose compile database is read")
    parser.add_argument("--jobs", type=int, help="units parsed side by side (default: one per core the process may run on)")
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
    build = syntax.build_folder(args.build)
    try:
        found = find(chosen, build, args.files or None, args.jobs)
    except syntax.SyntaxUnavailable as reason:
        print(f"lint_rules: {reason}")
        return 3
    status = 0
    if found.errors:
        print("\n".join(found.errors))
        status = 1
    for r in chosen:
        files = None if args.files else set(tree_files(r))
        findings, excused = judge(r, found.by_rule[r.name], files)
        # An exception outlives what it excused only silently: on a run over the whole tree it is named, to be removed.
        if not args.files:
            findings += [f"{stale} [{r.name}]" for stale in stale_exceptions(r, excused, files)]
        if findings:
            print("\n".join(findings))
            print(f"{r.name}: {r.advice} (scripts/lint.sh --{r.group})")
            status = 1
    if not args.files and not args.rule and not args.group:
        missed = unread(chosen, found, build)
        if missed:
            print("\n".join(missed))
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
