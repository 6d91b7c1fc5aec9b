#!/usr/bin/env bash
# Builds the Debian package as Debian builds it (dpkg-buildpackage with the
# debian/ folder) from a clean copy of the source, and puts the .deb files into
# the given folder (default build/packages). The copy holds what git tracks,
# or would track, with any change not yet committed; no build folder.
#
# Usage: scripts/build-package.sh [OUTPUT_FOLDER]
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$source/build/packages}" && cd "${1:-$source/build/packages}" && pwd)
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
work="$out/source"
rm -rf "$work"
copy="$work/quintra-${version%%-*}"
mkdir -p "$copy"
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [[ -e "$file" ]] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -xf - -C "$copy"
else
    tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$copy"
fi
# Where ccache is installed, a package built again compiles only what changed.
if [[ -d /usr/lib/ccache ]]; then
    export PATH="/usr/lib/ccache:$PATH" CCACHE_BASEDIR="$copy" CCACHE_NOHASHDIR=1
fi
(cd "$copy" && dpkg-buildpackage -us -uc -b)
rm -f "$out"/quintra*.deb
mv "$work"/*.deb "$out"/
rm -rf "$work"
ls "$out"/*.deb
