#!/usr/bin/env bash
# Runs clang-format and clang-tidy on the C++ files changed since a revision (default: HEAD, i.e. the uncommitted
# change; `scripts/lint.sh main` for a branch). clang-tidy reads a compile database of its own in build-tidy/,
# configured with clang and without batches, and kept current, so that every source is compiled alone: one that
# compiles only in its batch fails; a changed header is checked through a source that includes it. Before them, and
# whatever changed, the whole tree is checked by the house's rules (scripts/lint_rules.py: SQL in the wrong place,
# texts shown as HTML, hooks kept by hand, …), which read the syntax trees of the build in
# build/ (or $KALVERA_BUILD_DIR): before the first build they are left to the tests (ctest -L lint). What the built
# objects link (scripts/linked_calls.py) and what the tests' programs ask the system are checked by the tests after
# the build (docs/checks.md). Exits 1 when any check finds something (tests/lint/check_lint_script.py plants one of
# each).
#   scripts/lint.sh [REV] [--fix]    --fix lets clang-format rewrite the files instead of listing them
#   scripts/lint.sh --sql            only the rules on SQL in the wrong place
#   scripts/lint.sh --texts          only the rules on texts: shown plain, documents that load nothing by themselves,
#                                    texts that have one source
#   scripts/lint.sh --code           only the rules on code: registered entries held by the one registry, shared
#                                    test fixtures in tests/support
#   scripts/lint.sh --ci             what CI checks: the format of every C and C++ file, the glossary against the headers,
#                                    the deviations' table against the tree, and clang-tidy on the sources the last
#                                    commit changed
set -euo pipefail
cd "$(dirname "$0")/.."
base="HEAD"
fix=0
ci=0
sql_only=0
texts_only=0
code_only=0
for arg in "$@"; do
    case "$arg" in
        --fix) fix=1 ;;
        --ci) ci=1 ;;
        --sql) sql_only=1 ;;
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
    mapfile -t everything < <(git ls-files -- '*.cpp' '*.h' '*.c')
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

# clang-tidy reads a compile database of its own, in which every source is compiled alone: build-tidy/, configured
# without batches and with clang, the compiler clang-tidy is, and kept current. It is configured again when a build
# file changed since, or when a source to check has no entry (a source added since); a folder configured with another
# compiler is made afresh. The precompiled headers are never built there: their headers are read as text (alone/, the
# database clang-tidy reads, one entry per source). A source that no target compiles is named and left out.
root="$(pwd -P)"
tidy_cxx="$(command -v clang++ || command -v "${CXX:-c++}")"
configure_tidy() {
    local had
    had="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build-tidy/CMakeCache.txt 2>/dev/null || true)"
    if [ -n "$had" ] && [ "$(realpath "$had")" != "$(realpath "$tidy_cxx")" ]; then
        rm -rf build-tidy
    fi
    CXX="$tidy_cxx" cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=OFF \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
    python3 - <<'PYTHON'
import json, os, shlex
entries, seen = [], set()
# The sanitized twins and the fuzz targets compile some sources once more: the first, plain entry of each is kept.
for entry in sorted(json.load(open("build-tidy/compile_commands.json")), key=lambda e: "-fsanitize" in e["command"]):
    if entry["file"] in seen:
        continue
    seen.add(entry["file"])
    words, kept = shlex.split(entry["command"]), []
    while words:
        if words[:3] == ["-Xclang", "-include-pch", "-Xclang"]:
            words = words[4:]
            continue
        kept.append(words.pop(0))
    entries.append(dict(entry, command=shlex.join(kept)))
os.makedirs("build-tidy/alone", exist_ok=True)
json.dump(entries, open("build-tidy/alone/compile_commands.json", "w"), indent=0)
PYTHON
}
in_tidy_database() {
    grep -qF "\"file\": \"$root/$1\"" build-tidy/alone/compile_commands.json
}
cpp=()
headers=()
for f in "${files[@]}"; do
    [[ "$f" == *.cpp ]] && cpp+=("$f")
    [[ "$f" == *.h ]] && headers+=("$f")
done
if [ ${#cpp[@]} -gt 0 ] || [ ${#headers[@]} -gt 0 ]; then
    stale=0
    if [ ! -f build-tidy/alone/compile_commands.json ] ||
        [ -n "$(find . -path ./build\* -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) \
            -newer build-tidy/alone/compile_commands.json -print -quit)" ]; then
        stale=1
    else
        for f in "${cpp[@]}"; do
            in_tidy_database "$f" || stale=1
        done
    fi
    [ "$stale" -eq 0 ] || configure_tidy
fi
sources=()
for f in "${cpp[@]}"; do
    if in_tidy_database "$f"; then
        sources+=("$f")
    else
        echo "clang-tidy: $f is compiled by no target; not checked"
    fi
done
# A header is checked where it is compiled: through a source of the tidy database that includes it, directly or
# through other headers, with clang-tidy's findings held to the header (the source itself may be unchanged). The
# includes are read in the sources' text, by the path they name or its end ("platform/X.h" is include/platform/X.h).
through=()
if [ ${#headers[@]} -gt 0 ]; then
    mapfile -t through < <(python3 - "${headers[@]}" <<'PYTHON'
import json, re, subprocess, sys
compiled = {e["file"] for e in json.load(open("build-tidy/alone/compile_commands.json"))}
root = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True).stdout.strip()
tracked = subprocess.run(["git", "ls-files", "--", "*.cpp", "*.h"], capture_output=True, text=True).stdout.split()
includes = {}
for path in tracked:
    with open(path, encoding="utf-8", errors="replace") as text:
        includes[path] = re.findall(r'^\s*#\s*include\s*"([^"]+)"', text.read(), re.M)
def includers(header):
    return sorted(p for p, named in includes.items()
                  if any(header == n or header.endswith("/" + n.lstrip("./")) for n in named))
for header in sys.argv[1:]:
    seen, todo, found = {header}, [header], None
    while todo and found is None:
        for path in includers(todo.pop(0)):
            if path.endswith(".cpp") and f"{root}/{path}" in compiled:
                found = path
                break
            if path.endswith(".h") and path not in seen:
                seen.add(path)
                todo.append(path)
    print(f"{header}|{found or ''}")
PYTHON
)
fi
through_sources=()
for pair in "${through[@]}"; do
    header="${pair%%|*}"
    source="${pair#*|}"
    if [ -z "$source" ]; then
        echo "clang-tidy: $header is included by no source a target compiles; not checked"
    else
        echo "clang-tidy: $header through $source"
        through_sources+=("$source")
    fi
done
# A source that includes its own moc output ("x.moc") needs it made first: the tidy folder is only configured, never
# built. moc makes it into the folder the source's compile command includes it from.
moc_for_tidy() {
    python3 - "$@" <<'PYTHON'
import json, os, re, shlex, subprocess, sys
libexecs = subprocess.run(["qtpaths6", "--query", "QT_HOST_LIBEXECS"], capture_output=True, text=True).stdout.strip()
moc = os.path.join(libexecs or "/usr/lib/qt6/libexec", "moc")
wanted = set(sys.argv[1:])
for entry in json.load(open("build-tidy/alone/compile_commands.json")):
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
if [ ${#sources[@]} -gt 0 ] || [ ${#through_sources[@]} -gt 0 ]; then
    mapfile -t with_moc < <(grep -l '^#include "[^"]*\.moc"' "${sources[@]}" "${through_sources[@]}" || true)
    [ ${#with_moc[@]} -eq 0 ] || moc_for_tidy "${with_moc[@]}"
    echo "clang-tidy: ${#sources[@]} sources, ${#through_sources[@]} headers"
    # Every finding fails the check, and so does a source clang-tidy could not read (it exits non-zero on a
    # compile error); what it said on its error stream is shown when it failed without naming a finding.
    said="$(mktemp)"
    complaints="$(mktemp)"
    tidy_status=0
    if [ ${#sources[@]} -gt 0 ]; then
        printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$(nproc)" clang-tidy -p build-tidy/alone --quiet \
            >"$said" 2>"$complaints" || tidy_status=$?
    fi
    for pair in "${through[@]}"; do
        header="${pair%%|*}"
        source="${pair#*|}"
        [ -n "$source" ] || continue
        clang-tidy -p build-tidy/alone --quiet -line-filter="[{\"name\":\"$root/$header\"}]" "$source" \
            >>"$said" 2>>"$complaints" || tidy_status=$?
    done
    if grep -E "warning:|error:" "$said"; then
        status=1
    elif [ "$tidy_status" -ne 0 ]; then
        cat "$said" "$complaints"
        echo "clang-tidy: failed (exit status $tidy_status)"
        status=1
    fi
    rm -f "$said" "$complaints"
fi
exit $status
