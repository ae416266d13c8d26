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
# Twice as many tests as cores: a test spends about half its time waiting (its windows' timers, the disk).
at_once=$(( 2 * $(nproc) ))
if [ "${1:-}" = "--sanitize" ]; then
    folder=build-asan
    options=(-DKALVERA_SANITIZE_ALL=ON)
    # Under the sanitizers a test computes most of its time: as many tests as cores.
    at_once=$(nproc)
fi
KALVERA_BUILD_DIR="$folder" ./scripts/build.sh "${options[@]}"
cd "$folder"
# The tests never pull the power, so the disk's flushes are skipped (eatmydata); the program itself flushes as always.
QT_QPA_PLATFORM=offscreen eatmydata ctest --output-on-failure --parallel "$at_once" --timeout 600
