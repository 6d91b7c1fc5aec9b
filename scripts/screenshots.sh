#!/usr/bin/env bash
# Takes every picture the README shows, on a virtual display.
# Needs xvfb, openbox, trayer, xdotool and ImageMagick
# (apt-get install xvfb xauth openbox trayer xdotool imagemagick).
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
# With a window manager: the keyboard's focus frame (the manager gives the
# window the keys) and Sammy's line on two lines, the focus on a die, the rules
# window, and the dialogs over the game with their titles.
keys() {
    local scene=$1 file=$2 crop=${3:-} wait=${4:-2}
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
        openbox >/dev/null 2>&1 & sleep 1
        LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8 SDL_AUDIODRIVER=dummy \
            '$build/tests/quintra_scene' $scene & pid=\$!
        sleep $wait
        import -window root /tmp/quintra-shot.png
        kill \$pid"
    convert /tmp/quintra-shot.png -trim +repage ${crop:+-crop $crop +repage} "$file"
    echo "wrote $file"
}
keys keyboard "$out/tastatur.png"
keys die "$out/wuerfelfokus.png" 300x140+0+20
keys rules "$out/spielregeln.png"
keys about "$out/about.png" "" 3
keys topten "$out/bestenliste.png" "" 4
keys settings "$out/einstellungen.png" "" 3
# The notification area's icon (trayer, at the screen's bottom right) and its
# pop-up menu, opened with the right button.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
    openbox >/dev/null 2>&1 & sleep 1
    trayer --edge bottom --align right --SetDockType true --widthtype request \
        --height 24 >/dev/null 2>&1 & sleep 1
    LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8 SDL_AUDIODRIVER=dummy \
        '$build/tests/quintra_scene' fresh & pid=\$!
    sleep 4
    xdotool mousemove 1012 756 click 3
    sleep 1
    import -window root /tmp/quintra-shot.png
    kill \$pid"
convert /tmp/quintra-shot.png -trim +repage "$out/tray.png"
echo "wrote $out/tray.png"
# These wait for the solve (a few seconds, unless the table is cached already).
shoot hint "$out/profitipp.png" 8
shoot hintstart "$out/profitipp-vor-dem-wurf.png" 8
shoot analysis "$out/spielanalyse.png" 8
# The statistics of a generated history (a folder of its own), in both
# languages, at the ordinary scale and at twice the density.
stats() {
    local scene=$1 file=$2 language=$3 scale=$4
    xvfb-run -a -s "-screen 0 2000x1400x24" bash -c "
        openbox >/dev/null 2>&1 & sleep 1
        QT_SCALE_FACTOR=$scale LANGUAGE= LC_ALL= LC_MESSAGES= LANG=$language \
            SDL_AUDIODRIVER=dummy '$build/tests/quintra_scene' $scene & pid=\$!
        sleep 20 # the games are judged by the solver first
        import -window root /tmp/quintra-shot.png
        kill \$pid"
    convert /tmp/quintra-shot.png -trim +repage "$file"
    echo "wrote $file"
}
stats statistics "$out/statistik.png" C.UTF-8 1
stats statistics "$out/statistik-en.png" en_US.UTF-8 1
stats statistics "$out/statistik-2x.png" C.UTF-8 2
stats skill "$out/statistik-geschick-en-2x.png" en_US.UTF-8 2
