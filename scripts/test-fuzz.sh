#!/usr/bin/env bash
# Builds the fuzz targets of the readers of files from outside (tests/fuzz) with clang's libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, and runs each for KALVERA_FUZZ_SECONDS seconds (10
# unless set) from its seeds and the inputs that once crashed it. Only the readers and what they need are built.
# Where clang is missing it says so and ends without failing: every build feeds the same inputs through the readers
# anyway (the test suite FuzzInputs).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ fehlt: die Fuzz-Ziele werden nicht gebaut (Debian: clang, libclang-rt-dev)."
    exit 0
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DKALVERA_FUZZ=ON -DKALVERA_BUILD_BENCH=OFF -DKALVERA_FUZZ_SECONDS="${KALVERA_FUZZ_SECONDS:-10}"
cmake --build build-fuzz --parallel "${KALVERA_JOBS:-$(nproc)}" --target fuzz_dbf fuzz_letter fuzz_backup
cd build-fuzz
# The three run side by side: each runs for its time by the clock.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R '^fuzz_' --parallel 3
