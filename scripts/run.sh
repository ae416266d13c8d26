#!/usr/bin/env bash
# Sets up a fresh machine, builds and starts the program. The program finds its data folder itself: the one
# build/bin/kalvera.ini names, else $KALVERA_DATEN, else ~/Kalvera/Daten. Arguments go to the program: a club's
# name, /log or /debug.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/bin/Kalvera "$@"
