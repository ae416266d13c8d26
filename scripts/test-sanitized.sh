#!/usr/bin/env bash
# Builds the accounting's tests and the letter editor's test of dropped merge rows with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs them: a list or item that outlived its fiscal year's database, a
# window that held on to a row its letter dropped, or any other use of freed memory, stops its test with a report.
# Only the pattern, the accounting, the letter library and their tests are instrumented (KALVERA_SANITIZED_TARGETS);
# everything there is compiled without optimisation, which takes a fraction of the optimised build's time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prefer-clang.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
      -DKALVERA_SANITIZE=address,undefined -DKALVERA_BUILD_BENCH=OFF
cmake --build build-asan --parallel "${KALVERA_JOBS:-$(nproc)}" --target tests_accounting tests_texts
cd build-asan
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_init_order=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${KALVERA_JOBS:-$(nproc)}" --timeout 600
