#!/usr/bin/env bash
# Installs the Debian packages, configures and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths below the checkout are hashed relative to it, so that the sanitizer build in build-asan/ finds in ccache what
# the main build in build/ compiled alike.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}"
cmake --build build --parallel
