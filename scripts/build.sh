#!/usr/bin/env bash
# Installs the Debian packages, configures and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# clang compiles the tree in about two thirds of GCC's time; GCC builds it as well. The compiler is chosen when a
# build folder is first configured, so a folder made with GCC stays with GCC.
if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null 2>&1; then
    export CXX=clang++
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}"
cmake --build build --parallel
