#!/usr/bin/env bash
# Installs the Debian packages that Quintra needs, and only those that are
# missing. Uses sudo when not run as root.
#
#   install-deps.sh          building, playing and testing (make test)
#   install-deps.sh --run    building and playing only (make run)
#   install-deps.sh --fuzz   clang with the libFuzzer runtime (make fuzz)
set -euo pipefail

# Building the game and playing it: the compiler and the toolkit, the sound,
# the pictures, the history's SQL driver, the fonts the windows name, Qt's own
# German buttons and the translation compiler.
run_packages=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libsdl2-dev libfontconfig-dev libqt6sql6-sqlite
    libjpeg62-turbo
    fonts-liberation2 fonts-linuxlibertine
    qt6-translations-l10n qt6-l10n-tools
)
# The tests and benchmarks: GoogleTest, the benchmark library, the packaging
# checks, and the virtual display, accessibility bus and screen reader that
# the tests drive the game on.
test_packages=(
    libgtest-dev libbenchmark-dev libxtst-dev sqlite3
    python3 desktop-file-utils appstream man-db
    dpkg-dev file debhelper lintian devscripts
    at-spi2-core python3-pyatspi dbus-daemon dbus-x11 xvfb xauth openbox xdotool x11-utils
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng bsdutils
)

case "${1:-}" in
--run) packages=("${run_packages[@]}") ;;
--fuzz) packages=(clang libclang-rt-dev) ;;
"") packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [--run | --fuzz]" >&2
    exit 2
    ;;
esac

# One question to the package database for all of them: a package it does not
# know is left out of the answer and so counts as missing.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null |
    awk '$2 == "ii" { print $1 }' || true)
missing=()
for package in "${packages[@]}"; do
    grep -qxF "$package" <<<"$installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
