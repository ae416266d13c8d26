#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kalvera needs.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config mold
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    libsqlite3-dev sqlite3 libicu-dev libsodium-dev libmimalloc-dev libacl1-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-dejavu-core adwaita-icon-theme poppler-utils hledger libdbd-xbase-perl
    libxml2-utils
    clang libclang-rt-dev clang-format clang-tidy python3-clang
    pandoc eatmydata strace tzdata
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -q
    $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
