#!/usr/bin/env bash
# Runs clang-format and clang-tidy on the C++ files changed since a revision (default: HEAD, i.e. the uncommitted
# change; `scripts/lint.sh main` for a branch). clang-tidy reads a compile database of its own in build-tidy/,
# configured without batches so that every source has its own entry. Before them, and whatever changed, the whole
# app/ tree is checked for writes to the database: every write belongs to a library operation on the items under
# one unit of work. Exits 1 when any check finds something.
#   scripts/lint.sh [REV] [--fix]    --fix lets clang-format rewrite the files instead of listing them
#   scripts/lint.sh --sql            only the check for writes in app/
set -euo pipefail
cd "$(dirname "$0")/.."
base="HEAD"
fix=0
sql_only=0
for arg in "$@"; do
    case "$arg" in
        --fix) fix=1 ;;
        --sql) sql_only=1 ;;
        *) base="$arg" ;;
    esac
done

# Write statements in string literals (a keyword opening a literal, or a statement's shape anywhere in one), and the
# database layer's write and transaction calls. Exception: app/gallery seeds the screenshot tool's sample club with
# plain rows, as the tests' fixtures do; it is no part of the program users run.
sql_writes_in_app() {
    local keyword='"(INSERT|UPDATE|DELETE|REPLACE|CREATE|DROP|ALTER) '
    local shape='"[^"]*\b((insert|replace)[[:space:]]+into|delete[[:space:]]+from|update[[:space:]]+\[?[a-z_0-9]+\]?[[:space:]]+set|(create|drop|alter)[[:space:]]+(table|index|view|trigger))\b'
    local call='(->|\.)[[:space:]]*(ExecuteSQL|ExecuteNative|BeginTrans|CommitTrans|RollbackTrans)[[:space:]]*\(|\bDBTransaction\b'
    local found
    found=$({ grep -rnE -e "$keyword" -e "$call" app/ --include='*.cpp' --include='*.h' --exclude-dir=gallery
              grep -rnEi -e "$shape" app/ --include='*.cpp' --include='*.h' --exclude-dir=gallery; } | sort -u || true)
    if [ -n "$found" ]; then
        echo "$found"
        echo "sql: write SQL in app/ (scripts/lint.sh --sql): move it into a library operation under a unit of work"
        return 1
    fi
}

status=0
sql_writes_in_app || status=1
if [ "$sql_only" -eq 1 ]; then
    exit $status
fi

mapfile -t files < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
                       git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
if [ ${#files[@]} -eq 0 ]; then
    echo "no changed C++ files"
    exit $status
fi

if [ "$fix" -eq 1 ]; then
    clang-format -i "${files[@]}"
else
    for f in "${files[@]}"; do
        if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
            echo "format: $f (scripts/lint.sh $base --fix)"
            status=1
        fi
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
if [ ${#sources[@]} -gt 0 ]; then
    if ! clang-tidy -p build-tidy --quiet "${sources[@]}" 2>/dev/null | grep -E "warning:|error:" ; then
        :
    else
        status=1
    fi
fi
exit $status
