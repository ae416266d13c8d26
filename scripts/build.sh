#!/usr/bin/env bash
# Installs the Debian packages, configures and builds everything into build/ (or the folder KALVERA_BUILD_DIR
# names). Arguments go to the configuration (-DKALVERA_SANITIZE_ALL=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
source scripts/prefer-clang.sh
folder="${KALVERA_BUILD_DIR:-build}"
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$folder" --parallel
