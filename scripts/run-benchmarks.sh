#!/usr/bin/env bash
# Runs the benchmarks of a build folder; under a virtual display when there is none.
set -euo pipefail
build=${1:-build}
display=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    if command -v xvfb-run >/dev/null; then
        display=(xvfb-run -a -s "-screen 0 1280x1024x24")
    else
        export QT_QPA_PLATFORM=offscreen
    fi
fi
"${display[@]}" "$build/bench/bench_startup" "${RUNS:-9}"
for bench in "$build"/bench/bench_*; do
    if [[ -f "$bench" && -x "$bench" && "$bench" != */bench_startup ]]; then
        SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$bench"
    fi
done
