#!/usr/bin/env bash
# Sets up a fresh machine, builds and starts the program on the default data folder (or the one given).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/bin/Kalvera "$@"
