#!/usr/bin/env bash
# Runs clang-format and clang-tidy on the C++ files changed since a revision (default: HEAD, i.e. the uncommitted
# change; `scripts/lint.sh main` for a branch). clang-tidy reads a compile database of its own in build-tidy/,
# configured without batches so that every source has its own entry. Before them, and whatever changed, the whole
# tree is checked for SQL in the wrong place: the app/ tree for writes to the database (every write belongs to a
# library operation on the items under one unit of work), and the program's sources for a stamp written by hand
# (every statement that stamps rows builds its stamp through pattern/RowMarks.h); and the program's sources are
# checked for files written beside the one writer of files (see file_writers below) and for the sentence of a file held
# by another program written beside its one source (held_files_text). Exits 1 when any check finds something.
#   scripts/lint.sh [REV] [--fix]    --fix lets clang-format rewrite the files instead of listing them
#   scripts/lint.sh --sql            only the checks for SQL in the wrong place
#   scripts/lint.sh --files          only the check for file writers beside the one writer
#   scripts/lint.sh --ci             what CI checks: the format of every C++ file, the glossary against the headers,
#                                    and clang-tidy on the sources the last commit changed
set -euo pipefail
cd "$(dirname "$0")/.."
base="HEAD"
fix=0
ci=0
sql_only=0
files_only=0
for arg in "$@"; do
    case "$arg" in
        --fix) fix=1 ;;
        --ci) ci=1 ;;
        --sql) sql_only=1 ;;
        --files) files_only=1 ;;
        *) base="$arg" ;;
    esac
done

# Write statements in string literals (a keyword opening a literal, or a statement's shape anywhere in one), the
# database layer's write and transaction calls, and a second file joined to a connection or a unit of work over two
# files made (they belong to the library operation that writes both files; a screen may hand a joined file on to a
# library call, and opens no transaction but a pattern::UnitOfWork for its own action). Exception: app/gallery seeds the screenshot tool's sample club with plain rows, as the
# tests' fixtures do; it is no part of the program users run.
sql_writes_in_app() {
    local keyword='"(INSERT|UPDATE|DELETE|REPLACE|CREATE|DROP|ALTER) '
    local shape='"[^"]*\b((insert|replace)[[:space:]]+into|delete[[:space:]]+from|update[[:space:]]+\[?[a-z_0-9]+\]?[[:space:]]+set|(create|drop|alter)[[:space:]]+(table|index|view|trigger))\b'
    local call='(->|\.)[[:space:]]*(ExecuteSQL|ExecuteNative|BeginTrans|CommitTrans|RollbackTrans)[[:space:]]*\(|\bDBTransaction\b'
    local joined='\b(AttachedDatabase|JoinedUnitOfWork)([[:space:]]+[A-Za-z_][A-Za-z_0-9]*)?[[:space:]]*[({]|<[[:space:]]*(pattern::)?(AttachedDatabase|JoinedUnitOfWork)[[:space:]]*>'
    local found
    found=$({ grep -rnE -e "$keyword" -e "$call" -e "$joined" app/ --include='*.cpp' --include='*.h' --exclude-dir=gallery
              grep -rnEi -e "$shape" app/ --include='*.cpp' --include='*.h' --exclude-dir=gallery; } | sort -u || true)
    if [ -n "$found" ]; then
        echo "$found"
        echo "sql: write SQL in app/ (scripts/lint.sh --sql): move it into a library operation under a unit of work"
        return 1
    fi
}

# The stamp (LAENDERUNG, LUSER) assigned in a string literal: "SET LUSER = ?", ", LAENDERUNG = ?" or a literal that
# opens with the assignment. Statements that stamp rows build the stamp from the table's layout
# (pattern::markRows, updateStamped, StampedStatement), whose own code is the one exception; the tests' and the
# benchmarks' fixtures write rows as they like.
stamp_sql_by_hand() {
    local assignment='"([^"]*(\bSET|,))?[[:space:]]*\[?(LAENDERUNG|LUSER)\]?[[:space:]]*='
    local found
    found=$(git ls-files -- '*.cpp' '*.h' ':!tests/' ':!bench/' ':!app/gallery/' ':!pattern/RowMarks.cpp' |
                xargs -r grep -nEi -e "$assignment" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
    if [ -n "$found" ]; then
        echo "$found"
        echo "sql: a stamp written by hand (scripts/lint.sh --sql): build the statement with pattern::updateStamped or StampedStatement"
        return 1
    fi
}

# The sentence that names the files another user or program holds ("... wird gerade von einem anderen Benutzer oder
# Programm verwendet.") has one source, fibu::filesInUse (accounting/root/FilesInUse.cpp), so that every message of
# a step stopped by a held file says it alike; the tests' expected texts are theirs.
held_files_text() {
    local found
    found=$(git ls-files -- '*.cpp' '*.h' ':!tests/' ':!bench/' ':!accounting/root/FilesInUse.cpp' |
                xargs -r grep -nE '"[^"]*Benutzer oder Programm' | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
    if [ -n "$found" ]; then
        echo "$found"
        echo "text: the files in use written out by hand (scripts/lint.sh --sql): say it with fibu::filesInUse"
        return 1
    fi
}

# Files the program writes in the data folder go through the one writer (include/platform/PrivateFiles.h:
# ReplacingFile and writeWholeFile, appendToFile, copyPrivately), which never writes through a symbolic link put at
# the name. Found beside it in the program's sources (comments and texts left out): QSaveFile, a QFile (or any
# device but a buffer or a temporary file) opened for writing, a QFile copied, a PDF writer given a path. Exceptions,
# each a writer of its own or a path the user chose in a file dialog outside the data folder:
#   platform/core/PrivateFiles.cpp     the one writer itself
#   business/collection/DtausFile.cpp  the bank file: made new (O_EXCL, so never through a link) in a folder it has
#                                      just made, synced, and renamed to its name only where nothing lies there
#   spooler/PdfPrinterProvider.cpp     the PDF printer's file, at the path the user chose (the home folder proposed)
# app/gallery (the screenshot tool's sample club) is no part of the program users run.
file_writers() {
    python3 - <<'PYTHON'
import re
import subprocess
import sys

allowed = {"platform/core/PrivateFiles.cpp", "business/collection/DtausFile.cpp", "spooler/PdfPrinterProvider.cpp"}
folders = ["accounting", "app", "backup", "business", "dblayer", "include", "pattern", "platform", "schema", "spooler"]
sources = subprocess.run(["git", "ls-files", "--"] + [f + "/*.cpp" for f in folders] + [f + "/*.h" for f in folders],
                         capture_output=True, text=True, check=True).stdout.split()
code_only = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
devices_not_files = ("QBuffer", "QTemporaryFile", "QProcess", "QLocalSocket", "QTcpSocket")
found = []
for path in sources:
    if path in allowed or path.startswith("app/gallery/"):
        continue
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    # Comments and texts go, their line ends kept, so that the line numbers stay.
    code = code_only.sub(lambda m: "\n" * m.group(0).count("\n") + ('""' if m.group(0).startswith('"') else ""), text)

    def declared(name):
        match = re.search(r"\b(\w+)\s*(?:>\s*)?[&*]?\s*" + re.escape(name) + r"\s*[;({=]", code)
        return match.group(1) if match else ""

    def note(offset, what):
        found.append("%s:%d: %s" % (path, code.count("\n", 0, offset) + 1, what))

    for m in re.finditer(r"\bQSaveFile\b", code):
        note(m.start(), "QSaveFile writes through a link at the name")
    for m in re.finditer(r"\bQPdfWriter\s*>?\s*\w*\s*\(([^;]*?)\)\s*[;,)]", code):
        if not re.search(r"(?:\.|->)\s*device\s*\(", m.group(1)):
            note(m.start(), "a PDF writer given a path writes through a link at it")
    for m in re.finditer(r"\b(\w+)\s*(?:\.|->)\s*open\s*\(([^;]*)", code):
        if re.search(r"\b(WriteOnly|ReadWrite|Append|Truncate)\b", m.group(2)) and \
                declared(m.group(1)) not in devices_not_files:
            note(m.start(), "a file opened for writing at its path follows a link there")
    for m in re.finditer(r"\bQFile::copy\b|\b(\w+)\s*\.\s*copy\s*\(", code):
        if m.group(1) is None or declared(m.group(1)) == "QFile":
            note(m.start(), "QFile::copy keeps the source's mode and writes through a link at the name")
for line in found:
    print(line)
if found:
    print("files: a file written beside the one writer (scripts/lint.sh --files): write it through "
          "platform::ReplacingFile, writeWholeFile, appendToFile or copyPrivately (include/platform/PrivateFiles.h)")
    sys.exit(1)
PYTHON
}

status=0
if [ "$files_only" -eq 1 ]; then
    file_writers || status=1
    exit $status
fi
sql_writes_in_app || status=1
stamp_sql_by_hand || status=1
held_files_text || status=1
if [ "$sql_only" -eq 1 ]; then
    exit $status
fi
file_writers || status=1

# Prints the files clang-format would change.
unformatted() {
    printf '%s\0' "$@" | xargs -0 -r -n 20 -P "$(nproc)" sh -c \
        'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh
}

if [ "$ci" -eq 1 ]; then
    mapfile -t everything < <(git ls-files -- '*.cpp' '*.h')
    mapfile -t off < <(unformatted "${everything[@]}")
    for f in "${off[@]}"; do
        echo "format: $f (clang-format -i $f)"
        status=1
    done
    if ! python3 scripts/glossary.py --check; then
        echo "glossary: docs/glossary.md does not match the headers (python3 scripts/glossary.py)"
        status=1
    fi
    # A clean clone of a single commit has no parent: then there is no change to look at.
    if git rev-parse -q --verify HEAD~1 >/dev/null; then
        base="HEAD~1"
    else
        base=""
    fi
fi

files=()
if [ -n "$base" ]; then
    mapfile -t files < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
                           [ "$ci" -eq 1 ] || git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "no changed C++ files"
    exit $status
fi

if [ "$fix" -eq 1 ]; then
    clang-format -i "${files[@]}"
elif [ "$ci" -eq 0 ]; then
    mapfile -t off < <(unformatted "${files[@]}")
    for f in "${off[@]}"; do
        echo "format: $f (scripts/lint.sh $base --fix)"
        status=1
    done
fi

if [ ! -f build-tidy/compile_commands.json ]; then
    cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=OFF \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
sources=()
for f in "${files[@]}"; do
    [[ "$f" == *.cpp ]] && grep -q "\"file\": \".*/$f\"" build-tidy/compile_commands.json && sources+=("$f")
done
# A source that includes its own moc output ("x.moc") needs it made first: the tidy folder is only configured, never
# built. moc makes it into the folder the source's compile command includes it from.
moc_for_tidy() {
    python3 - "$@" <<'PYTHON'
import json, os, re, shlex, subprocess, sys
libexecs = subprocess.run(["qtpaths6", "--query", "QT_HOST_LIBEXECS"], capture_output=True, text=True).stdout.strip()
moc = os.path.join(libexecs or "/usr/lib/qt6/libexec", "moc")
wanted = set(sys.argv[1:])
for entry in json.load(open("build-tidy/compile_commands.json")):
    source = next((f for f in wanted if entry["file"].endswith("/" + f)), None)
    if source is None:
        continue
    words = shlex.split(entry["command"])
    flags = [w for w in words if w.startswith(("-I", "-D"))]
    folder = next((w[2:] for w in flags if re.search(r"_autogen/include$", w)), None)
    if folder:
        name = os.path.splitext(os.path.basename(source))[0] + ".moc"
        os.makedirs(folder, exist_ok=True)
        subprocess.run([moc] + flags + [entry["file"], "-o", os.path.join(folder, name)], check=True)
PYTHON
}
if [ ${#sources[@]} -gt 0 ]; then
    mapfile -t with_moc < <(grep -l '^#include "[^"]*\.moc"' "${sources[@]}" || true)
    [ ${#with_moc[@]} -eq 0 ] || moc_for_tidy "${with_moc[@]}"
    echo "clang-tidy: ${#sources[@]} sources"
    if printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$(nproc)" clang-tidy -p build-tidy --quiet 2>/dev/null |
        grep -E "warning:|error:"; then
        status=1
    fi
fi
exit $status
