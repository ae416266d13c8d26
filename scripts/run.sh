#!/usr/bin/env bash
# Sets up a fresh machine, builds and starts the program. The data folder is $KALVERA_DATEN, else ~/Kalvera/Daten;
# it is written into the program folder's kalvera.ini on the first start. Arguments go to the program: a club's
# name, /log or /debug.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
data="${KALVERA_DATEN:-$HOME/Kalvera/Daten}"
mkdir -p "$data"
if [ ! -f build/bin/kalvera.ini ]; then
    printf '[INSTALLATION]\r\nDATENPFAD=%s\r\n' "$(cd "$data" && pwd)" > build/bin/kalvera.ini
fi
exec ./build/bin/Kalvera "$@"
