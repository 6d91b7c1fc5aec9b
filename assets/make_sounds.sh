#!/usr/bin/env bash
# Builds every sound of the game into assets/sounds/: the three dice rolls,
# the spoken category calls, the clicks, the high-score whistle and the fanfare.
# Everything is synthesised here, nothing is sampled, and each run writes the
# same files again bit for bit.
#
# Needs the Debian packages sox and espeak-ng, plus python3 for the little
# synthesiser below (only the standard library).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="$here/sounds"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# -R: fixed seeds for noise and dither, so the output is repeatable.
SOX=(sox -R -V2)
PY=/usr/bin/python3
RAW=(-t f32 -r 22050)          # what synth.py writes
U8=(-b 8 -e unsigned-integer -c 1)

cat > "$tmp/synth.py" <<'PY'
"""Little synthesiser for the dice, whistle and click sounds.

Writes raw little-endian float32 samples at 22050 Hz (interleaved when
stereo); sox takes care of filtering, levels and the final formats.
"""
import math
import random
import sys
from array import array

SR = 22050


class Track:
    def __init__(self, seconds, seed=0):
        self.buf = [0.0] * int(round(seconds * SR))
        self.rng = random.Random(seed)

    def ring(self, t, amp, modes, grit=0.0, grit_ms=0.6):
        """A strike at time t: damped resonances plus a tiny contact noise."""
        buf, n_buf = self.buf, len(self.buf)
        s0 = int(t * SR)
        if s0 >= n_buf:
            return
        for freq, decay, gain in modes:
            w = 2.0 * math.pi * freq / SR
            k = math.exp(-1.0 / (decay * SR))
            e = amp * gain
            for i in range(min(int(decay * SR * 7), n_buf - s0)):
                buf[s0 + i] += e * math.sin(w * i)
                e *= k
        m = max(1, int(grit_ms * SR / 1000))
        for i in range(min(m, n_buf - s0)):
            buf[s0 + i] += amp * grit * (self.rng.random() * 2 - 1) * (1 - i / m)

    def thump(self, t, amp, decay, cutoff):
        """A dull, noisy knock: low-passed noise dying away quickly."""
        a = math.exp(-2 * math.pi * cutoff / SR)
        k = math.exp(-1.0 / (decay * SR))
        s0, e, lp1, lp2 = int(t * SR), amp, 0.0, 0.0
        for s in range(s0, min(s0 + int(decay * SR * 7), len(self.buf))):
            lp1 = a * lp1 + (1 - a) * (self.rng.random() * 2 - 1)
            lp2 = a * lp2 + (1 - a) * lp1
            self.buf[s] += e * lp2
            e *= k

    def hiss(self, t0, t1, env, lo, hi):
        """Band-limited noise between t0 and t1, shaped by env(t)."""
        a_lo = math.exp(-2 * math.pi * lo / SR)
        a_hi = math.exp(-2 * math.pi * hi / SR)
        lp1 = lp2 = slow = 0.0
        for s in range(int(t0 * SR), min(int(t1 * SR), len(self.buf))):
            x = self.rng.random() * 2 - 1
            lp1 = a_hi * lp1 + (1 - a_hi) * x
            lp2 = a_hi * lp2 + (1 - a_hi) * lp1
            slow = a_lo * slow + (1 - a_lo) * lp2
            self.buf[s] += env(s / SR) * (lp2 - slow)

    def samples(self):
        return self.buf


def jitter(rng, x, spread):
    return x * rng.uniform(1 - spread, 1 + spread)


def dice(seed, length, strokes, period, flight):
    """Five dice shaken in a leather cup and thrown onto a wooden table."""
    tr = Track(length, seed)
    r = random.Random(seed * 7919 + 1)

    # The same cup and table throughout one roll, so the knocks belong together.
    cup = r.uniform(380, 500)
    table = r.uniform(170, 215)

    def die_on_die(t, a):
        f = r.uniform(2000, 3200)
        tr.ring(t, a, [(f, r.uniform(.003, .006), 1.0),
                       (f * r.uniform(1.45, 1.75), r.uniform(.002, .0035), .5),
                       (r.uniform(900, 1400), .004, .3)], grit=.5, grit_ms=.4)

    def die_on_cup(t, a):
        tr.ring(t, a, [(jitter(r, cup, .06), r.uniform(.007, .012), .8),
                       (r.uniform(850, 1250), r.uniform(.004, .007), .55),
                       (r.uniform(1900, 2800), .0025, .35)], grit=.3)

    def die_on_table(t, a, body=1.0):
        tr.thump(t, a * 4 * body, r.uniform(.004, .007), 700)
        tr.ring(t, a, [(jitter(r, table, .04), r.uniform(.010, .016), .6 * body),
                       (jitter(r, table * 2.7, .06), r.uniform(.008, .012), .7),
                       (r.uniform(1100, 1600), r.uniform(.006, .009), .45),
                       (r.uniform(2300, 3300), .0025, .4)], grit=.55, grit_ms=1.0)

    # Shaking: every stroke throws the dice against the cup wall and each other.
    t = 0.004
    bumps = []
    for k in range(strokes):
        last = k == strokes - 1
        bumps.append(t)
        n = r.randint(6, 10)
        for c in range(n):
            tc = t if c == 0 else t + min(r.expovariate(1 / .035), period * .85)
            a = r.uniform(.35, .65) * (1.0 if c == 0 else .8) * (.75 if last else 1.0)
            if r.random() < .6:
                die_on_cup(tc, a)
            else:
                die_on_die(tc, a * .8)
        t += jitter(r, period, .15)

    def cup_env(x):
        v = 0.0
        for b in bumps:
            d = x - b
            if -0.02 < d < 0.25:
                v += (d + .02) / .02 if d < 0 else math.exp(-d / .06)
        return .09 * min(v, 1.5)
    tr.hiss(0.0, t + .2, cup_env, 500, 2600)

    # The throw: a short flight, then the dice hit the table one after another.
    land = t + flight
    hits = sorted(land + r.uniform(0, .07) for _ in range(5))
    last_knock = land
    for i, th in enumerate(hits):
        a = r.uniform(.75, 1.0) if i < 2 else r.uniform(.5, .8)
        die_on_table(th, a)
        # bounces get quicker and softer
        gap = r.uniform(.05, .085)
        for _ in range(r.randint(2, 4)):
            th += gap
            a *= r.uniform(.4, .6)
            gap *= r.uniform(.55, .7)
            die_on_table(th, a, body=.6)
        # some dice tumble on over a face or two, slowing down
        gap = r.uniform(.06, .09)
        for _ in range(r.randint(0, 3)):
            th += gap
            a *= r.uniform(.6, .85)
            gap *= r.uniform(1.1, 1.35)
            die_on_table(th, a, body=.5)
        last_knock = max(last_knock, th)
    for _ in range(r.randint(2, 4)):
        die_on_die(land + r.uniform(.03, .3), r.uniform(.25, .45))

    def roll_env(x):
        d = x - land
        return 0.0 if d < 0 else .05 * math.exp(-d / .12) * min(1.0, d / .01)
    tr.hiss(land, land + .6, roll_env, 120, 900)

    # One die spins down on its edge: ever faster, ever softer clicks.
    ts = min(last_knock + r.uniform(.03, .08), land + r.uniform(.35, .45))
    gap, a = r.uniform(.04, .055), r.uniform(.2, .3)
    while gap > .007 and ts < length - .12:
        die_on_table(ts, a, body=.3)
        ts += gap
        gap *= r.uniform(.78, .86)
        a *= r.uniform(.84, .9)
    return tr.samples()


def whistle():
    """A two-part 'wolf whistle': a quick rise, then a rise and a long fall."""
    length = 0.98
    tr = Track(length, 5)
    buf = tr.buf
    parts = [
        # start, end, frequency contour f(u) for u in 0..1
        (0.005, 0.30, lambda u: 1100 * (2750 / 1100) ** (u ** .6)),
        (0.40, 0.96, lambda u: 1250 * (2500 / 1250) ** math.sin(u / .22 * math.pi / 2)
            if u < .22 else 850 * (2500 / 850) ** (.5 + .5 * math.cos((u - .22) / .78 * math.pi))),
    ]
    noise = random.Random(11)
    for t0, t1, contour in parts:
        phase = 0.0
        lp = 0.0
        n = int((t1 - t0) * SR)
        for i in range(n):
            u = i / n
            x = i / SR
            f = contour(u) * (1 + .004 * math.sin(2 * math.pi * 6 * x))
            phase += 2 * math.pi * f / SR
            env = min(1.0, x / .035) * min(1.0, (n - i) / SR / .05)
            if t0 > .3:
                env *= 1 - .45 * u
            lp = .7 * lp + .3 * (noise.random() * 2 - 1)
            buf[int(t0 * SR) + i] += env * (math.sin(phase) + .05 * math.sin(2 * phase) + .05 * lp)
    return buf


def click(seed, seconds, modes, grit):
    tr = Track(seconds, seed)
    tr.ring(0.0005, 1.0, modes, grit=grit, grit_ms=.3)
    return tr.samples()


def main():
    what, out = sys.argv[1], sys.argv[2]
    if what == "dice":
        seed, length, strokes, period, flight = sys.argv[3:8]
        data = dice(int(seed), float(length), int(strokes), float(period), float(flight))
    elif what == "whistle":
        data = whistle()
    elif what == "tock":   # a die taken out of play: soft and woody, a little wide
        left = click(1, .0308, [(1650, .0045, 1.0), (2900, .0025, .5), (620, .006, .5)], .4)
        right = click(2, .0308, [(1720, .0042, 1.0), (3050, .0023, .5), (600, .006, .5)], .4)
        data = [v for pair in zip(left, right) for v in pair]
    elif what == "tick":   # a score written down: short and bright
        data = click(3, .0278, [(2600, .0028, 1.0), (4200, .0015, .45), (1150, .0035, .4)], .3)
    else:
        raise SystemExit("unknown sound: " + what)
    peak = max(abs(v) for v in data) or 1.0
    with open(out, "wb") as fh:
        array("f", (v / peak for v in data)).tofile(fh)


if __name__ == "__main__":
    main()
PY

F32=(-e floating-point -b 32)  # working files between the steps

# finish IN NAME SECONDS FORMAT...: cut or pad IN to exactly the clip length
# and write it as assets/sounds/NAME.wav in the given format.
finish() {
    local in=$1 name=$2 secs=$3
    shift 3
    local rate have want
    rate=$(soxi -r "$in")
    have=$(soxi -s "$in")
    want=$(awk -v r="$rate" -v s="$secs" 'BEGIN { printf "%d", r * s + 0.5 }')
    local fit=(trim 0 "${want}s")
    if (( have < want )); then
        fit=(pad 0 "$(( want - have ))s")
    fi
    "${SOX[@]}" "$in" "$@" "$out/$name.wav" "${fit[@]}" dither
}

# ---------------------------------------------------------------- dice rolls
# dice NAME RATE SECONDS SEED STROKES STROKE_PERIOD FLIGHT
dice() {
    local name=$1 rate=$2 len=$3
    "$PY" "$tmp/synth.py" dice "$tmp/$name.f32" "$4" "$len" "$5" "$6" "$7"
    "${SOX[@]}" -v 0.4 "${RAW[@]}" -c 1 "$tmp/$name.f32" "${F32[@]}" "$tmp/$name.wav" \
        highpass 80 lowpass $(( rate / 2 - 400 )) \
        compand 0.002,0.08 6:-60,-60,-30,-20,-10,-8,0,-4 \
        reverb 15 60 12 100 0 -10 \
        gain -n -1 rate "$rate"
    finish "$tmp/$name.wav" "$name" "$len" "${U8[@]}"
}

dice Wuerfeln1  8000 1.67 11 3 0.19 0.12
dice Wuerfeln2 11025 2.47 23 7 0.20 0.14
dice Wuerfeln3 11025 1.72 37 4 0.16 0.10

# -------------------------------------------------------------------- voice
# say OUT SPEED PITCH TEXT [ONSET]: one German phrase, silence cut off both
# ends; ONSET is the level where the phrase counts as begun (a soft leading
# fricative would otherwise leave the clip sounding late).
say() {
    espeak-ng -m -v de -s "$2" -p "$3" -a 150 -w "$tmp/espeak.wav" \
        "<speak><prosody range=\"x-high\">$4</prosody></speak>"
    "${SOX[@]}" "$tmp/espeak.wav" "${F32[@]}" "$1" \
        silence 1 0.005 "${5:-1%}" reverse silence 1 0.01 1% reverse
}

# voice NAME SECONDS IN: fit the phrase into the clip (5 ms lead-in, at
# least 40 ms to breathe out), level it and write 8-bit 11 kHz.
voice() {
    local name=$1 len=$2 in=$3
    local have room
    have=$(soxi -D "$in")
    room=$(awk -v l="$len" 'BEGIN { print l - 0.045 }')
    local tempo=()
    if awk -v h="$have" -v r="$room" 'BEGIN { exit !(h > r) }'; then
        tempo=(tempo -s "$(awk -v h="$have" -v r="$room" 'BEGIN { printf "%.4f", h / r }')")
    fi
    "${SOX[@]}" -v 0.5 "$in" "${F32[@]}" "$tmp/$name.wav" \
        highpass 110 "${tempo[@]}" \
        compand 0.005,0.12 6:-70,-70,-30,-24,-12,-10,0,-5 \
        gain -n -1 pad 0.005 rate 11025
    finish "$tmp/$name.wav" "$name" "$len" "${U8[@]}"
}

say "$tmp/super.wav" 115 58 'Super!'
say "$tmp/quintra.wav" 100 68 '<emphasis>Quintra!</emphasis>'
"${SOX[@]}" "$tmp/super.wav" "$tmp/super-gap.wav" pad 0 0.22
"${SOX[@]}" "$tmp/super-gap.wav" "$tmp/quintra.wav" "$tmp/super-quintra.wav"
voice Quintra1 1.88 "$tmp/super-quintra.wav"

# Spelt the German way so the whole call stays in one voice.
say "$tmp/fullhouse.wav" 160 62 'Full Haus!' 2%
voice Fullhouse1 0.75 "$tmp/fullhouse.wav"

say "$tmp/grstr.wav" 170 62 'Große Straße!'
voice GrStr1 0.92 "$tmp/grstr.wav"

say "$tmp/klstr.wav" 170 62 'Kleine Straße!'
voice KlStr1 0.89 "$tmp/klstr.wav"

# ------------------------------------------------------------------- clicks
# Taking a die out of play: stereo, MS ADPCM in one 1024-byte block.
"$PY" "$tmp/synth.py" tock "$tmp/tock.f32"
"${SOX[@]}" -v 0.5 "${RAW[@]}" -c 2 "$tmp/tock.f32" "${F32[@]}" "$tmp/tock.wav" \
    highpass 150 gain -n -3
finish "$tmp/tock.wav" Klick1 "$(awk 'BEGIN { print 679 / 22050 }')" -e ms-adpcm

# Writing a score: a short bright tick.
"$PY" "$tmp/synth.py" tick "$tmp/tick.f32"
"${SOX[@]}" -v 0.5 "${RAW[@]}" -c 1 "$tmp/tick.f32" "${F32[@]}" "$tmp/tick.wav" \
    highpass 200 gain -n -1 rate 11025
finish "$tmp/tick.wav" Klick2 "$(awk 'BEGIN { print 306 / 11025 }')" "${U8[@]}"

# ------------------------------------------------------------------ whistle
# A near-pure tone at 1-3 kHz sounds much louder than speech or the dice at
# the same peak level, so it is kept 5 dB below the others.
"$PY" "$tmp/synth.py" whistle "$tmp/whistle.f32"
"${SOX[@]}" -v 0.5 "${RAW[@]}" -c 1 "$tmp/whistle.f32" "${F32[@]}" "$tmp/whistle.wav" \
    highpass 300 lowpass 4500 reverb 20 50 30 100 0 -10 gain -n -6 rate 11025
finish "$tmp/whistle.wav" Pfiff1 0.98 "${U8[@]}"

# ------------------------------------------------------------------ fanfare
# hz MIDI CENTS
hz() { awk -v m="$1" -v c="$2" 'BEGIN { printf "%.3f", 440 * 2 ^ ((m - 69) / 12 + c / 1200) }'; }

# brass OUT SECONDS FADE_IN FADE_OUT CENTS MIDI...: a small brass section
# holding one chord, two slightly detuned sawtooth voices per note.
brass() {
    local o=$1 len=$2 fin=$3 fout=$4 cents=$5
    shift 5
    local tones=() i=0 m
    for m in "$@"; do
        tones+=(sawtooth "$(hz "$m" "$cents")" 0 $(( (i * 37) % 100 ))
                sawtooth "$(hz "$m" "-$cents")" 0 $(( (i * 37 + 50) % 100 )))
        i=$(( i + 1 ))
    done
    "${SOX[@]}" -r 22050 -c $(( $# * 2 )) -n "${F32[@]}" "$o" \
        synth "$len" "${tones[@]}" remix - \
        lowpass 2400 lowpass 3200 highpass 90 fade h "$fin" "$len" "$fout"
}

# "ta" on G major, then "daa" on C major, the top voice leaping up a fourth.
# The two sides are detuned differently, which gives the section some width.
for side in l:3 r:5; do
    ch=${side%%:*} c=${side##*:}
    brass "$tmp/ta-$ch.wav" 0.17 0.012 0.07 "$c" 55 59 62 67
    brass "$tmp/daa-$ch.wav" 1.45 0.03 0.6 "$c" 48 55 60 64 67 72
    "${SOX[@]}" "$tmp/ta-$ch.wav" "$tmp/ta-pad-$ch.wav" pad 0.003 0.03
    "${SOX[@]}" "$tmp/ta-pad-$ch.wav" "$tmp/daa-$ch.wav" "$tmp/tada-$ch.wav"
done
"${SOX[@]}" -M "$tmp/tada-l.wav" "$tmp/tada-r.wav" "${F32[@]}" "$tmp/tada.wav" \
    pad 0 0.5 reverb 40 50 70 60 8 -4 gain -n -1 fade h 0 1.94 0.12
finish "$tmp/tada.wav" Tada1 1.94 -b 16 -e signed-integer
