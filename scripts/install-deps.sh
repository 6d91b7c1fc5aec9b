#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quintra need,
# and only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libsdl2-dev libfontconfig-dev libqt6sql6-sqlite
    libjpeg62-turbo
    libgtest-dev libbenchmark-dev libxtst-dev
    fonts-liberation2 fonts-linuxlibertine
    qt6-translations-l10n qt6-l10n-tools
    python3 desktop-file-utils appstream man-db
    dpkg-dev file debhelper lintian devscripts
    at-spi2-core python3-pyatspi dbus-daemon dbus-x11 xvfb xauth openbox xdotool x11-utils
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng bsdutils
)
# make fuzz: clang with the libFuzzer runtime, on request only.
if [[ "${1:-}" == "--fuzz" ]]; then
    packages=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
