#!/usr/bin/env bash
# Runs clang-format and clang-tidy on the C++ files changed since a revision (default: HEAD, i.e. the uncommitted
# change; `scripts/lint.sh main` for a branch). clang-tidy reads a compile database of its own in build-tidy/,
# configured without batches so that every source has its own entry. Before them, and whatever changed, the whole
# tree is checked by the house's rules (scripts/lint_rules.py: SQL in the wrong place, stamps written by hand, files
# written beside the one writer or read beside the one reader, texts written beside their one source, …), which read
# the syntax trees of the build in build/ (or $KALVERA_BUILD_DIR): before the first build they are left to the tests
# (ctest -L lint). Exits 1 when any check finds something.
#   scripts/lint.sh [REV] [--fix]    --fix lets clang-format rewrite the files instead of listing them
#   scripts/lint.sh --sql            only the rules on SQL in the wrong place
#   scripts/lint.sh --files          only the rules on files
#   scripts/lint.sh --texts          only the rules on texts: shown plain, documents that load nothing by themselves,
#                                    texts that have one source
#   scripts/lint.sh --code           only the rules on code: registered entries held by the one registry, shared
#                                    test fixtures in tests/support
#   scripts/lint.sh --ci             what CI checks: the format of every C++ file, the glossary against the headers,
#                                    the deviations' table against the tree, and clang-tidy on the sources the last
#                                    commit changed
set -euo pipefail
cd "$(dirname "$0")/.."
base="HEAD"
fix=0
ci=0
sql_only=0
files_only=0
texts_only=0
code_only=0
for arg in "$@"; do
    case "$arg" in
        --fix) fix=1 ;;
        --ci) ci=1 ;;
        --sql) sql_only=1 ;;
        --files) files_only=1 ;;
        --texts) texts_only=1 ;;
        --code) code_only=1 ;;
        *) base="$arg" ;;
    esac
done

# The house's rules on the sources, each a class of fault kept mended (scripts/lint_rules.py --list names them, their
# one road and their exceptions; tests/lint tests each on its samples). They read a build; without one (exit status
# 3, as on CI before its build) the tests LintRules and LintTree run them after the build.
status=0
house_rules() {
    local result=0
    python3 scripts/lint_rules.py "$@" || result=$?
    if [ "$result" -eq 3 ]; then
        echo "house rules: no build to read yet; ctest -L lint runs them after the build"
    elif [ "$result" -ne 0 ]; then
        status=1
    fi
}
group=""
[ "$files_only" -eq 1 ] && group=files
[ "$texts_only" -eq 1 ] && group=texts
[ "$code_only" -eq 1 ] && group=code
[ "$sql_only" -eq 1 ] && group=sql
if [ -n "$group" ]; then
    house_rules --group "$group"
    exit $status
fi
house_rules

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
    if ! python3 scripts/deviations.py --check; then
        echo "deviations: a row of docs/deviations.md names what is not there (python3 scripts/deviations.py --check)"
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
