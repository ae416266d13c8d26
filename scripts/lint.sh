#!/usr/bin/env bash
# Runs clang-format and clang-tidy on the C++ files changed since a revision (default: HEAD, i.e. the uncommitted
# change; `scripts/lint.sh main` for a branch). clang-tidy reads a compile database of its own in build-tidy/,
# configured without batches so that every source has its own entry. Exits 1 when either tool finds something.
#   scripts/lint.sh [REV] [--fix]    --fix lets clang-format rewrite the files instead of listing them
set -euo pipefail
cd "$(dirname "$0")/.."
base="HEAD"
fix=0
for arg in "$@"; do
    case "$arg" in
        --fix) fix=1 ;;
        *) base="$arg" ;;
    esac
done

mapfile -t files < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
                       git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
if [ ${#files[@]} -eq 0 ]; then
    echo "no changed C++ files"
    exit 0
fi

status=0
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
