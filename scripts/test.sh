#!/usr/bin/env bash
# Sets up a fresh machine, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
# Twice as many tests as cores: a test spends about half its time waiting (its windows' timers, the disk). The tests
# never pull the power, so the disk's flushes are skipped (eatmydata); the program itself flushes as always.
QT_QPA_PLATFORM=offscreen eatmydata ctest --output-on-failure --parallel "$(( 2 * $(nproc) ))" --timeout 600
