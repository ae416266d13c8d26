"""The program's sources as the compiler reads them, for the house's rules (scripts/lint_rules.py).

Each translation unit of a build's compile database (the build's own batches of sources, with their flags and the
precompiled headers the build made) is parsed by libclang (the Debian package python3-clang), and its syntax tree is
walked once for every rule that reads it: a call names the function the compiler chose (its class, its overload, the
declaration behind a namespace alias or a type alias), an object's type is the one it was declared with wherever that
declaration is, and a string is the text the compiler made of its literals. Only the declarations that lie in the
files asked for are walked (the program's folders; a sample alone), so Qt's and the standard library's headers cost
only their parse.

The findings of a translation unit are kept in the build folder (lint-syntax/) with the files it read (their size and
time of change); a unit none of whose files changed, read by the same rules, is not parsed again. Units are parsed
side by side, one process per core.
"""

import hashlib
import json
import os
import re
import shlex
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

try:
    import clang.cindex as cindex
except ImportError:   # an interpreter of its own (pyenv, a venv) beside the Debian package's
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        import clang.cindex as cindex
    except ImportError:
        cindex = None


class SyntaxUnavailable(Exception):
    """The syntax tree cannot be read: libclang is missing, or there is no build's compile database."""


def build_folder(given: str | None = None) -> Path:
    return Path(given or os.environ.get("KALVERA_BUILD_DIR") or ROOT / "build").resolve()


@dataclass(frozen=True)
class Unit:
    file: str              # what the compiler is given: a batch of sources, or one source
    args: tuple[str, ...]  # the compiler's flags, without the output and the input
    wanted: tuple[str, ...]  # the files (relative to ROOT) whose declarations are walked; () for the program's folders


def _flags(entry: dict) -> tuple[str, list[str]]:
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    folder = entry.get("directory", ".")
    file = os.path.normpath(os.path.join(folder, entry["file"]))
    args, i = [], 1
    while i < len(words):
        word = words[i]
        if word in ("-o", "-MF", "-MT", "-MQ"):
            i += 2
            continue
        if word in ("-c", "-MD", "-MMD") or os.path.normpath(os.path.join(folder, word)) == file:
            i += 1
            continue
        args.append(word)
        i += 1
    return file, args


_UNITY_SOURCE = re.compile(r'^#include "([^"]+)"', re.M)


def program_units(build: Path, folders: list[str]) -> list[Unit]:
    """The translation units of the build that compile sources of the program's folders, each source once (a
    library's sanitized twin compiles the same sources again). The batches of one target are read as one unit, so
    that the headers they share are parsed once: the house keeps the file-local names of a target's sources apart, so
    its sources compile together as they do in any of its batches."""
    database = build / "compile_commands.json"
    if not database.is_file():
        raise SyntaxUnavailable(f"no compile database in {build} (build the program first: scripts/build.sh)")
    roots = tuple(str(ROOT / f) + "/" for f in folders)
    units, seen = [], set()
    batches: dict[tuple[str, tuple[str, ...]], list[str]] = {}
    for entry in json.loads(database.read_text(encoding="utf-8")):
        file, args = _flags(entry)
        if file.startswith(str(build) + "/"):
            if not re.search(r"/Unity/unity_\d+_cxx\.cxx$", file):
                continue   # moc's output and the precompiled headers' own units
            sources = _UNITY_SOURCE.findall(Path(file).read_text(encoding="utf-8"))
        else:
            sources = [file]
        sources = [s for s in sources if s.startswith(roots) and s not in seen]
        if not sources:
            continue
        seen.update(sources)
        if "/Unity/unity_" in file:
            key = (os.path.dirname(file), tuple(args))
            if key not in batches:
                batches[key] = []
                units.append(Unit(file, tuple(args), ()))
            batches[key].append(file)
        else:
            units.append(Unit(file, tuple(args), ()))
    return [_target_unit(build, unit, batches[(os.path.dirname(unit.file), unit.args)])
            if "/Unity/unity_" in unit.file else unit for unit in units]


def _target_unit(build: Path, first: Unit, files: list[str]) -> Unit:
    """One unit for the batches `files` of a target: the first batch itself, or a file in build/lint-syntax that
    includes the sources of all of them, written only when it changes (its time keeps the cache of findings)."""
    if len(files) == 1:
        return first
    sources = [s for f in files for s in _UNITY_SOURCE.findall(Path(f).read_text(encoding="utf-8"))]
    text = "/* the batches of one target, for the house rules */\n" + "".join(f'#include "{s}"\n' for s in sources)
    target = os.path.basename(os.path.dirname(os.path.dirname(first.file)))   # <target>.dir
    name = hashlib.sha1(os.path.dirname(first.file).encode()).hexdigest()[:12]
    folder = build / "lint-syntax"
    folder.mkdir(parents=True, exist_ok=True)
    unit = folder / f"target-{target.removesuffix('.dir')}-{name}.cxx"
    if not unit.is_file() or unit.read_text(encoding="utf-8") != text:
        unit.write_text(text, encoding="utf-8")
    return Unit(str(unit), first.args, ())


def compiled_sources(build: Path, folders: list[str]) -> set[str]:
    """The sources of the program's folders (relative to ROOT) that the build compiles."""
    found = set()
    for unit in program_units(build, folders):
        sources = (_UNITY_SOURCE.findall(Path(unit.file).read_text(encoding="utf-8"))
                   if unit.file.startswith(str(build) + "/") else [unit.file])
        found.update(os.path.relpath(s, ROOT) for s in sources)
    return found


def sample_args(build: Path, folders: list[str]) -> tuple[str, ...]:
    """Flags for a source that is not part of the build (a rule's sample): those of the program's unit that sees the
    most headers (Qt Widgets, Print Support, the program's folders), with the others' include folders added."""
    units = program_units(build, folders)
    if not units:
        raise SyntaxUnavailable(f"the compile database of {build} compiles none of the program's sources")

    def includes(args):
        return [a for a in args if a.startswith("-I")] + [args[i + 1] for i, a in enumerate(args[:-1])
                                                          if a == "-isystem"]
    chosen = max(units, key=lambda u: (len(includes(u.args)), u.file))
    args = list(chosen.args)
    have = set(includes(args))
    for unit in units:
        for path in includes(unit.args):
            if path not in have:
                have.add(path)
                args += [path] if path.startswith("-I") else ["-isystem", path]
    return tuple(args)


# ---------------------------------------------------------------------------------------------------------------
# Reading a tree

K = cindex.CursorKind if cindex else None


def _quicker_binding():
    """Two of the binding's roads that the rules take for every node, made cheaper: a cursor's kind without the
    binding's checks of its number, and its children without a new C callback per call and without comparing each
    child with the null cursor (libclang never hands one to a visitor)."""
    kinds = cindex.CursorKind._kinds

    def collect(child, parent, children):
        children.append(child)
        return 1   # the next sibling

    visitor = cindex.callbacks["cursor_visit"](collect)
    visit_children = cindex.conf.lib.clang_visitChildren

    def get_children(self):
        children = []
        visit_children(self, visitor, children)
        for child in children:
            child._tu = self._tu   # keeps the translation unit alive as long as the cursor
        return iter(children)

    cindex.Cursor.kind = property(lambda self: kinds[self._kind_id])
    cindex.Cursor.get_children = get_children


if cindex:
    _quicker_binding()

_lib_ready = False


def _lib():
    """libclang's functions that the Python binding leaves out: the evaluation of a constant expression, and whether
    a namespace is inline."""
    global _lib_ready
    lib = cindex.conf.lib
    if not _lib_ready:
        import ctypes
        lib.clang_Cursor_Evaluate.argtypes = [cindex.Cursor]
        lib.clang_Cursor_Evaluate.restype = ctypes.c_void_p
        lib.clang_EvalResult_getKind.argtypes = [ctypes.c_void_p]
        lib.clang_EvalResult_getKind.restype = ctypes.c_int
        lib.clang_EvalResult_getAsLongLong.argtypes = [ctypes.c_void_p]
        lib.clang_EvalResult_getAsLongLong.restype = ctypes.c_longlong
        lib.clang_EvalResult_dispose.argtypes = [ctypes.c_void_p]
        lib.clang_Cursor_isInlineNamespace.argtypes = [cindex.Cursor]
        lib.clang_Cursor_isInlineNamespace.restype = ctypes.c_uint
        _lib_ready = True
    return lib


# The names worked out in the unit being walked, by the cursor's own bytes (its kind and the node it stands for):
# exact within a unit, and emptied before the next, whose nodes may lie where the last one's lay.
_QUALIFIED: dict[bytes, str] = {}


def qualified(decl) -> str:
    """The declaration's name with its namespaces and classes, as written in the source that declares it, without
    inline namespaces (std::filesystem::copy_file, QFile::copy, QImage::save)."""
    if decl is None:
        return ""
    key = bytes(decl)
    name = _QUALIFIED.get(key)
    if name is not None:
        return name
    parts, cursor = [], decl
    while cursor is not None and cursor.kind != K.TRANSLATION_UNIT:
        if cursor.kind == K.NAMESPACE and (_lib().clang_Cursor_isInlineNamespace(cursor) or not cursor.spelling):
            pass
        elif cursor.kind in (K.LINKAGE_SPEC, K.UNEXPOSED_DECL):
            pass
        elif cursor.kind == K.ENUM_DECL and cursor is not decl and not cursor.is_scoped_enum():
            pass   # an enumerator of an unscoped enumeration is named beside it (Qt::ToolTipRole)
        else:
            name = cursor.spelling
            if cursor.kind in (K.CLASS_TEMPLATE, K.CLASS_DECL, K.STRUCT_DECL) and "<" in name:
                name = name.split("<")[0]
            parts.append(name)
        cursor = cursor.semantic_parent
    name = "::".join(reversed(parts))
    _QUALIFIED[key] = name
    return name


def constant(expression) -> int | None:
    """The value of an integer constant expression (a macro's flags, an enumerator), or None."""
    lib = _lib()
    result = lib.clang_Cursor_Evaluate(expression)
    if not result:
        return None
    try:
        return lib.clang_EvalResult_getAsLongLong(result) if lib.clang_EvalResult_getKind(result) == 1 else None
    finally:
        lib.clang_EvalResult_dispose(result)


_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", "'": "'", '"': '"', "?": "?", "a": "\a",
            "b": "\b", "f": "\f", "v": "\v"}


def literal_value(spelling: str) -> str:
    """The text of a string literal as the compiler makes it: prefixes and raw strings read, escapes replaced,
    adjacent literals (as libclang spells a literal made of several) joined."""
    text, i = [], 0
    while i < len(spelling):
        m = re.compile(r'(?:u8|u|U|L)?(R?)"').match(spelling, i)
        if not m:
            i += 1
            continue
        i = m.end()
        if m.group(1):
            delimiter = spelling[i:spelling.index("(", i)]
            end = spelling.index(")" + delimiter + '"', i)
            text.append(spelling[i + len(delimiter) + 1:end])
            i = end + len(delimiter) + 2
            continue
        while i < len(spelling) and spelling[i] != '"':
            c = spelling[i]
            if c != "\\":
                text.append(c)
                i += 1
                continue
            e = spelling[i + 1]
            if e in "01234567":
                digits = re.compile(r"[0-7]{1,3}").match(spelling, i + 1).group(0)
                text.append(chr(int(digits, 8)))
                i += 1 + len(digits)
            elif e == "x":
                digits = re.compile(r"[0-9a-fA-F]+").match(spelling, i + 2).group(0)
                text.append(chr(int(digits, 16)))
                i += 2 + len(digits)
            elif e in "uU":
                n = 4 if e == "u" else 8
                text.append(chr(int(spelling[i + 2:i + 2 + n], 16)))
                i += 2 + n
            else:
                text.append(_ESCAPES.get(e, e))
                i += 2
        i += 1
    return "".join(text)


_WRAPPERS = {"QString::QString", "QLatin1String::QLatin1String", "QLatin1StringView::QLatin1StringView",
             "QStringView::QStringView", "QByteArray::QByteArray", "QtPrivate::qMakeStringPrivate",
             "QString::fromUtf8", "QString::fromLatin1", "QString::fromLocal8Bit", "QString::fromStdString",
             "QObject::tr", "QCoreApplication::translate", "QT_TRANSLATE_NOOP", "std::basic_string::basic_string",
             "QStringLiteral", "QAnyStringView::QAnyStringView", "QUtf8StringView::QUtf8StringView",
             "QBasicUtf8StringView::QBasicUtf8StringView", "QByteArrayView::QByteArrayView", "QVariant::QVariant"}

_THROUGH = None


def _through_kinds():
    global _THROUGH
    if _THROUGH is None:
        _THROUGH = {K.UNEXPOSED_EXPR, K.PAREN_EXPR, K.CXX_FUNCTIONAL_CAST_EXPR, K.CSTYLE_CAST_EXPR,
                    K.CXX_STATIC_CAST_EXPR, K.CXX_CONST_CAST_EXPR}
    return _THROUGH


def strip(expression):
    """The expression without the conversions, casts and parentheses around it."""
    through = _through_kinds()
    while expression is not None and expression.kind in through:
        children = [c for c in expression.get_children() if c.kind != K.TYPE_REF and c.kind != K.NAMESPACE_REF]
        if len(children) != 1:
            break
        expression = children[0]
    return expression


def text_of(expression):
    """The text an expression gives when it is written in the source: a literal, possibly wrapped in QString,
    QStringLiteral, QLatin1String, tr() and the like, or an empty QString(); None for a text made at run time."""
    expression = strip(expression)
    if expression is None:
        return None
    if expression.kind == K.STRING_LITERAL:
        return literal_value(expression.spelling)
    if expression.kind == K.CALL_EXPR and qualified(expression.referenced) in _WRAPPERS | {"QString::QString"}:
        arguments = [a for a in expression.get_arguments()]
        if not arguments:
            return ""
        texts = [text_of(a) for a in arguments[:1]]
        return texts[0]
    if expression.kind == K.CALL_EXPR and expression.referenced is not None and \
            expression.referenced.spelling == "tr":
        arguments = list(expression.get_arguments())
        return text_of(arguments[0]) if arguments else None
    if expression.kind == K.INIT_LIST_EXPR and not list(expression.get_children()):
        return ""
    return None


def object_type(expression) -> str:
    """The class of an object expression (a pointer's or a reference's class), its qualified name."""
    t = expression.type.get_canonical()
    while t.kind in (cindex.TypeKind.POINTER, cindex.TypeKind.LVALUEREFERENCE, cindex.TypeKind.RVALUEREFERENCE):
        t = t.get_pointee().get_canonical()
    declaration = t.get_declaration()
    return qualified(declaration) if declaration.kind != K.NO_DECL_FOUND else t.spelling


def bases(record) -> list:
    """The classes a class derives from, directly or not (their declarations)."""
    found, stack = [], [record]
    while stack:
        for child in stack.pop().get_children():
            if child.kind == K.CXX_BASE_SPECIFIER:
                base = child.type.get_canonical().get_declaration()
                if base.kind != K.NO_DECL_FOUND:
                    found.append(base)
                    definition = base.get_definition()
                    if definition is not None:
                        stack.append(definition)
    return found


def class_of_type(t):
    t = t.get_canonical()
    while t.kind in (cindex.TypeKind.POINTER, cindex.TypeKind.LVALUEREFERENCE, cindex.TypeKind.RVALUEREFERENCE):
        t = t.get_pointee().get_canonical()
    declaration = t.get_declaration()
    return declaration if declaration.kind != K.NO_DECL_FOUND else None


def is_a(t, names: set[str]) -> bool:
    """Whether a type is one of the classes named, or derives from one (a pointer's or a reference's class too)."""
    declaration = class_of_type(t)
    if declaration is None:
        return False
    if qualified(declaration) in names:
        return True
    definition = declaration.get_definition() or declaration
    return any(qualified(b) in names for b in bases(definition))


def receiver(call):
    """The object whose method a call calls (`file` in file.open(…), the value of `window.grab()` in
    window.grab().save(…)); None for a call of a function or a static method."""
    first = next(iter(call.get_children()), None)
    if first is None or first.kind != K.MEMBER_REF_EXPR:
        return None
    return strip(next(iter(first.get_children()), None))


def parameter_types(function) -> list[str]:
    return [a.type.get_canonical().spelling for a in function.get_arguments()] if function is not None else []


def references(expression):
    """Every declaration the expression refers to (variables, members, functions, enumerators)."""
    for node in expression.walk_preorder():
        if node.kind in (K.DECL_REF_EXPR, K.MEMBER_REF_EXPR) and node.referenced is not None:
            yield node.referenced


# ---------------------------------------------------------------------------------------------------------------
# Walking units

@dataclass
class Finding:
    path: str
    line: int
    rule: str
    what: str


def _walk(tu, wanted_file, checks_by_kind, findings, seen):
    """Visits every node of the declarations that lie in wanted files, handing each to the checks of its kind (the
    kinds' numbers the keys) with its ancestors, the nearest last."""
    names: dict[str, str | None] = {}
    _QUALIFIED.clear()
    lib = cindex.conf.lib
    equal = lib.clang_equalCursors

    def relative(file) -> str | None:
        name = file.name
        if name not in names:
            names[name] = wanted_file(name)
        return names[name]

    def check(cursor, path, ancestors):
        for c in checks_by_kind.get(cursor._kind_id, ()):
            for at, what in c.function(cursor, ancestors) or ():
                findings.add((path, at, c.rule, what))

    def visit(root, path, parent):
        """The declaration and everything below it, in one walk of libclang's: a node's parent is found on the
        stack of its ancestors."""
        check(root, path, [parent])
        stack = [parent, root]
        failed = []

        def each(child, above, _):
            try:
                while len(stack) > 2 and not equal(stack[-1], above):
                    stack.pop()
                child._tu = tu
                check(child, path, stack)
                stack.append(child)
                return 2   # its children next
            except BaseException as e:   # an exception cannot cross libclang: it is raised again after the walk
                failed.append(e)
                return 0
        lib.clang_visitChildren(root, cindex.callbacks["cursor_visit"](each), None)
        if failed:
            raise failed[0]

    main = tu.spelling

    def top(cursor):
        for child in cursor.get_children():
            location = child.location
            if location.file is None:
                continue
            path = relative(location.file)
            namespace = child.kind in (K.NAMESPACE, K.LINKAGE_SPEC, K.UNEXPOSED_DECL)
            # A namespace the unit itself opens around what it includes (a batch of samples) is gone through too.
            if namespace and (path is not None or location.file.name == main):
                top(child)
            elif path is not None:
                seen.add(path)
                visit(child, path, cursor)
    top(tu.cursor)


@dataclass(frozen=True)
class Check:
    rule: str
    kinds: tuple[str, ...]   # the cursor kinds it reads (names of clang.cindex.CursorKind)
    function: object         # (cursor, its ancestors, the nearest last) -> [(line, what)]


def line(cursor) -> int:
    return cursor.location.line


_CHECKS: list[Check] = []
_FOLDERS: tuple[str, ...] = ()


def _wanted_in(folders: tuple[str, ...], samples: tuple[str, ...]):
    roots = tuple(str(ROOT / f) + "/" for f in folders)
    build = None

    def wanted(name: str) -> str | None:
        name = os.path.normpath(name)
        if samples:
            return os.path.relpath(name, ROOT) if name in samples else None
        if name.startswith(roots) and (build is None or not name.startswith(build)):
            return os.path.relpath(name, ROOT)
        return None
    return wanted


def without_precompiled(args) -> list[str]:
    """The flags without the build's precompiled headers (the header they were made of is still included)."""
    kept, i = [], 0
    while i < len(args):
        if args[i] == "-Xclang" and i + 3 < len(args) and args[i + 1] == "-include-pch":
            i += 4
            continue
        if args[i] == "-Winvalid-pch":
            i += 1
            continue
        kept.append(args[i])
        i += 1
    return kept


def _precompiled(args) -> list[str]:
    return [args[i + 3] for i in range(len(args) - 3) if args[i] == "-Xclang" and args[i + 1] == "-include-pch"]


def _parse(unit: Unit):
    index = cindex.Index.create()
    args = list(unit.args)
    # The build's precompiled headers save most of a unit's parse; one not made yet, or made before its headers
    # changed, is left out.
    if not all(os.path.isfile(p) for p in _precompiled(args)):
        args = without_precompiled(args)
    # A header read alone is C++ as the sources that include it are.
    if unit.file.endswith(".h"):
        args = ["-x", "c++"] + args
    # Warnings cost time and say nothing here; errors are reported.
    tu = index.parse(unit.file, args=args + ["-w"], options=0)
    errors = [d for d in tu.diagnostics if d.severity >= cindex.Diagnostic.Error]
    if errors and _precompiled(args) and any("precompiled" in d.spelling or "PCH" in d.spelling for d in errors):
        tu = index.parse(unit.file, args=without_precompiled(args) + ["-w"], options=0)
        errors = [d for d in tu.diagnostics if d.severity >= cindex.Diagnostic.Error]
    return tu, errors


def _depends(tu, unit: Unit) -> dict[str, list[int]]:
    files = {unit.file} | {i.include.name for i in tu.get_includes()}
    found = {}
    for f in files:
        try:
            s = os.stat(f)
            found[f] = [s.st_mtime_ns, s.st_size]
        except OSError:
            pass
    return found


def _fresh(cached: dict) -> bool:
    for f, (mtime, size) in cached["files"].items():
        try:
            s = os.stat(f)
        except OSError:
            return False
        if s.st_mtime_ns != mtime or s.st_size != size:
            return False
    return True


def _run_unit(job):
    unit, cache_file, rules_key = job
    if cache_file and os.path.isfile(cache_file):
        try:
            cached = json.loads(Path(cache_file).read_text(encoding="utf-8"))
            if cached.get("key") == rules_key and _fresh(cached):
                return cached["findings"], cached["errors"], cached["read"]
        except (OSError, ValueError, KeyError):
            pass
    try:
        tu, errors = _parse(unit)
    except cindex.TranslationUnitLoadError:
        return [], [f"{unit.file}:0: libclang could not read it"], []
    by_kind: dict = {}
    for check in _CHECKS:
        for kind in check.kinds:
            by_kind.setdefault(getattr(K, kind).value, []).append(check)
    findings: set = set()
    read: set = set()
    _walk(tu, _wanted_in(_FOLDERS, unit.wanted), by_kind, findings, read)
    read.update(os.path.relpath(w, ROOT) for w in unit.wanted)
    result = sorted(findings)
    messages = [f"{d.location.file.name if d.location.file else unit.file}:{d.location.line}: {d.spelling}"
                for d in errors[:5]]
    if cache_file:
        os.makedirs(os.path.dirname(cache_file), exist_ok=True)
        tmp = cache_file + f".{os.getpid()}"
        Path(tmp).write_text(json.dumps({"key": rules_key, "files": _depends(tu, unit), "findings": result,
                                         "errors": messages, "read": sorted(read)}), encoding="utf-8")
        os.replace(tmp, cache_file)
    return result, messages, sorted(read)


def _init(checks, folders):
    global _CHECKS, _FOLDERS
    _CHECKS, _FOLDERS = checks, folders


@dataclass
class Result:
    findings: list[Finding]
    errors: list[str]      # the units that did not compile, with the compiler's first errors
    read: set[str]         # the files whose declarations were walked (relative to ROOT)


def run(units: list[Unit], checks: list[Check], folders: list[str], build: Path, rules_key: str,
        jobs: int | None = None) -> Result:
    """The findings of the checks in the units."""
    if cindex is None:
        raise SyntaxUnavailable("libclang's Python binding is missing (the Debian package python3-clang)")
    cache = build / "lint-syntax"
    work = [(u, str(cache / (hashlib.sha1("\0".join((rules_key, u.file) + u.args + u.wanted).encode()).hexdigest()[:20]
                             + ".json")), rules_key) for u in units]
    # One per core this process may run on (a run pinned to two cores of a larger machine gets two): more only
    # thrash each other's caches.
    workers = max(1, min(jobs or len(os.sched_getaffinity(0)) or 1, len(work)))
    if workers > 1:
        import multiprocessing
        # The biggest units first, so that no core is left with one of them at the end.
        order = sorted(range(len(work)), key=lambda i: -os.path.getsize(work[i][0].file))
        with multiprocessing.get_context("fork").Pool(workers, initializer=_init,
                                                     initargs=(checks, tuple(folders))) as pool:
            done = pool.map(_run_unit, [work[i] for i in order], chunksize=1)
        results = [None] * len(work)
        for i, result in zip(order, done):
            results[i] = result
    else:
        _init(checks, tuple(folders))
        results = [_run_unit(j) for j in work]
    findings, errors, read = set(), [], set()
    for (unit, _, _), (found, failed, walked) in zip(work, results):
        findings.update(tuple(f) for f in found)
        read.update(walked)
        name = os.path.relpath(unit.file, ROOT) if unit.file.startswith(str(ROOT) + "/") else unit.file
        errors += [f"{name}: does not compile: {e}" for e in failed]
    return Result([Finding(*f) for f in sorted(findings)], errors, read)
