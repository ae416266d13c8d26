#!/usr/bin/env bash
# Sets up a fresh machine, builds and runs every test.
#   scripts/test.sh              in build/
#   scripts/test.sh --sanitize   the whole suite with every library, program and test compiled under AddressSanitizer
#                                and UndefinedBehaviorSanitizer, without mimalloc (-DKALVERA_SANITIZE_ALL=ON), in
#                                build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
options=()
if [ "${1:-}" = "--sanitize" ]; then
    folder=build-asan
    options=(-DKALVERA_SANITIZE_ALL=ON)
fi
KALVERA_BUILD_DIR="$folder" ./scripts/build.sh "${options[@]}"
cd "$folder"
# Twice as many tests as cores: a test spends about half its time waiting (its windows' timers, the disk). The tests
# never pull the power, so the disk's flushes are skipped (eatmydata); the program itself flushes as always.
QT_QPA_PLATFORM=offscreen eatmydata ctest --output-on-failure --parallel "$(( 2 * $(nproc) ))" --timeout 600
