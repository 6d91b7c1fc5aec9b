#!/usr/bin/env bash
# Takes the README's screenshots of the game on a virtual display.
# Needs xvfb and ImageMagick (apt-get install xvfb xauth imagemagick).
set -euo pipefail
build=${1:-build}
out=docs
mkdir -p "$out"
shoot() {
    local scene=$1 file=$2 wait=${3:-2} language=${4:-C.UTF-8}
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
        LANGUAGE= LC_ALL= LC_MESSAGES= LANG=$language SDL_AUDIODRIVER=dummy \
            '$build/tests/quintra_scene' $scene & pid=\$!
        sleep $wait
        import -window root /tmp/quintra-shot.png
        kill \$pid"
    convert /tmp/quintra-shot.png -trim +repage "$file"
    echo "wrote $file"
}
shoot fresh "$out/screenshot.png"
shoot fullhouse "$out/fullhouse.png"
shoot fullhouse "$out/fullhouse-en.png" 2 en_US.UTF-8
shoot cheat "$out/cheatmode.png"
shoot about "$out/about.png"
# These wait for the solve (a few seconds, unless the table is cached already).
shoot hint "$out/profitipp.png" 8
shoot analysis "$out/spielanalyse.png" 8
