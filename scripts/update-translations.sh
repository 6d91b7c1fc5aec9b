#!/usr/bin/env bash
# Brings the translation files up to date with the texts in the source: new
# texts arrive unfinished, changed ones are marked for review, and texts no
# longer in the source are dropped. The sources are German.
#
# Usage: scripts/update-translations.sh [TS_FILE ...]   (default: translations/*.ts)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}

# Every folder with texts a player reads; not the tests, benchmarks or assets.
folders=()
for folder in rules game records shell components tools platform solver analysis history; do
    [[ -d "$root/$folder" ]] && folders+=("$root/$folder")
done

files=("$@")
[[ ${#files[@]} -gt 0 ]] || files=("$root"/translations/*.ts)
for ts in "${files[@]}"; do
    language=$(basename "$ts" .ts)
    language=${language#quintra_}
    "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h,ui \
        -source-language de_DE -target-language "$language" "${folders[@]}" -ts "$ts"
done
