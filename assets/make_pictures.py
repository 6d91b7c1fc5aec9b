#!/usr/bin/python3
"""Draws every picture of Quintra into assets/pictures/.

Run with Debian's /usr/bin/python3 (needs PIL) from anywhere:

    /usr/bin/python3 assets/make_pictures.py

Vector pictures are written as SVG text and rasterised with rsvg-convert;
the tiny example dice are set pixel by pixel, the decorative background is
computed from seeded noise.  The output is the same on every run.

Sammy's four moods are hand-written SVG files in pictures/sammy/; this
script only renders them.

Every picture of the game is drawn twice: at its own size and, beside it as
NAME@2x.png, at twice the size for high-density screens, where the toolkit
takes the @2x file.  The program's icon also goes into icons/hicolor/ for the
desktop's menus: a scalable SVG and PNGs from 16 to 256 pixels.
"""

import math
import os
import random
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")
ICONS = os.path.join(HERE, "icons", "hicolor")
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]

BOLD_FONTS = [
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
]


def out_path(*parts):
    path = os.path.join(OUT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def at2x(path):
    """pictures/dice/A1.png -> pictures/dice/A1@2x.png"""
    stem, ext = os.path.splitext(path)
    return f"{stem}@2x{ext}"


def svg(width, height, body, view=None):
    """Wraps drawing commands into a complete SVG document."""
    vw, vh = view if view else (width, height)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" '
        f'width="{width}" height="{height}" viewBox="0 0 {vw} {vh}">\n'
        f"{body}\n</svg>\n"
    )


def render_svg(text, path, width, height):
    """Rasterises SVG text to a PNG of exactly width x height pixels."""
    subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", path],
        input=text.encode("utf-8"),
        check=True,
    )
    # Re-save through PIL so every PNG is written the same way.
    with Image.open(path) as im:
        im = im.convert("RGBA")
        im.load()
    if im.size != (width, height):
        sys.exit(f"{path}: got {im.size}, wanted {(width, height)}")
    im.save(path, optimize=True)


def render_both(text, path, width, height):
    """The picture at its own size and at twice the size (@2x)."""
    render_svg(text, path, width, height)
    render_svg(text, at2x(path), 2 * width, 2 * height)


# --------------------------------------------------------------------------
# Shared bits
# --------------------------------------------------------------------------

# Pip positions on a 3x3 grid (column, row) for the faces 1..6.
PIP_LAYOUT = {
    1: [(1, 1)],
    2: [(2, 0), (0, 2)],
    3: [(2, 0), (1, 1), (0, 2)],
    4: [(0, 0), (2, 0), (0, 2), (2, 2)],
    5: [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)],
    6: [(0, 0), (2, 0), (0, 1), (2, 1), (0, 2), (2, 2)],
}

DIE_FACE_GRADIENT = """
<radialGradient id="face" cx="0.38" cy="0.34" r="0.78">
  <stop offset="0" stop-color="#ffffff"/>
  <stop offset="0.62" stop-color="#fbfbfb"/>
  <stop offset="0.9" stop-color="#e2e2e2"/>
  <stop offset="1" stop-color="#c4c4c4"/>
</radialGradient>"""


def die_svg(x, y, size, radius, pips, pip_r, grid, stroke="#1c1c1c", sw=1.0):
    """SVG for a die body at (x, y) with outline; grid = 3 pip coordinates."""
    parts = [
        f'<rect x="{x}" y="{y}" width="{size}" height="{size}" rx="{radius}" '
        f'fill="url(#face)" stroke="{stroke}" stroke-width="{sw}"/>'
    ]
    for c, r in PIP_LAYOUT.get(pips, []):
        parts.append(
            f'<circle cx="{grid[c]}" cy="{grid[r]}" r="{pip_r}" fill="url(#pip)"/>'
        )
    return "\n".join(parts)


PIP_GRADIENT = """
<radialGradient id="pip" cx="0.35" cy="0.3" r="0.8">
  <stop offset="0" stop-color="#4a4a4a"/>
  <stop offset="0.55" stop-color="#111111"/>
  <stop offset="1" stop-color="#000000"/>
</radialGradient>"""


# --------------------------------------------------------------------------
# 1. Die faces, 32x32
# --------------------------------------------------------------------------

def make_dice():
    for n in range(0, 7):
        body = f"<defs>{DIE_FACE_GRADIENT}{PIP_GRADIENT}</defs>\n"
        if n == 0:
            # Not yet rolled: a pale die inviting the first throw.
            body = f"""<defs>
<radialGradient id="face" cx="0.38" cy="0.34" r="0.78">
  <stop offset="0" stop-color="#ffffff"/>
  <stop offset="0.62" stop-color="#f7f9fc"/>
  <stop offset="0.9" stop-color="#dde3ec"/>
  <stop offset="1" stop-color="#c0c8d4"/>
</radialGradient></defs>
{die_svg(1.5, 1.5, 29, 5, 0, 0, None, stroke="#3a4150")}
<text x="16.4" y="21.2" text-anchor="middle" font-family="Liberation Sans, DejaVu Sans"
 font-weight="bold" font-size="14.5" letter-spacing="-0.6" fill="#1d7a1d"
 stroke="#0d3f0d" stroke-width="0.5">GO</text>"""
        else:
            body += die_svg(1.5, 1.5, 29, 5, n, 2.9, (8, 16, 24))
        render_both(svg(32, 32, body), out_path("dice", f"A{n}.png"), 32, 32)


# --------------------------------------------------------------------------
# 2. Example pictures: tiny black-and-white dice, 11x11 each
# --------------------------------------------------------------------------

# An 11x11 die has a 9x9 white inside, too small for a symmetric 3x3 grid of
# equal pips.  Corner pips are 2x2 blocks (columns/rows 2-3 and 7-8), the
# centre pip is a small plus (reads as a round dot at 1:1) and the two middle
# pips of the six are 2x1, which keeps every face symmetric.
SMALL_SPAN = {0: (2, 3), 2: (7, 8)}


def small_pip_pixels(col, row):
    if col == 1 and row == 1:
        return [(5, 4), (4, 5), (5, 5), (6, 5), (5, 6)]
    if row == 1:
        return [(x, 5) for x in SMALL_SPAN[col]]
    return [(x, y) for x in SMALL_SPAN[col] for y in SMALL_SPAN[row]]


QUESTION = [
    "..###..",
    ".#...#.",
    ".....#.",
    "....#..",
    "...#...",
    ".......",
    "...#...",
]


def small_die(value):
    im = Image.new("RGBA", (11, 11), (255, 255, 255, 255))
    d = ImageDraw.Draw(im)
    d.rectangle([0, 0, 10, 10], outline=(0, 0, 0, 255))
    black = (0, 0, 0, 255)
    if value == "?":
        for ry, row in enumerate(QUESTION):
            for rx, ch in enumerate(row):
                if ch == "#":
                    im.putpixel((2 + rx, 2 + ry), black)
        return im
    for c, r in PIP_LAYOUT[value]:
        for p in small_pip_pixels(c, r):
            im.putpixel(p, black)
    return im


EXAMPLES = {
    1: [1] * 5,
    2: [2] * 5,
    3: [3] * 5,
    4: [4] * 5,
    5: [5] * 5,
    6: [6] * 5,
    7: [3] * 3,
    8: [4] * 4,
    9: [1, 2, 3, 4],
    10: [1, 2, 3, 4, 5],
    11: [5] * 5,
    12: ["?"] * 5,
    13: [5, 5, 5, 2, 2],
    15: [4, 4, 2, 2],
}


def small_die_2x_svg(value, x):
    """The same tiny die at twice the size, drawn as shapes instead of pixels."""
    parts = [
        f'<rect x="{x + 1}" y="1" width="20" height="20" fill="#ffffff" stroke="#000000" '
        'stroke-width="2"/>'
    ]
    if value == "?":
        parts.append(
            f'<text x="{x + 11}" y="17.5" text-anchor="middle" font-family="Liberation Sans, '
            'DejaVu Sans" font-weight="bold" font-size="17" fill="#000000">?</text>'
        )
    else:
        grid = (6.5, 11, 15.5)
        for c, r in PIP_LAYOUT[value]:
            parts.append(f'<circle cx="{x + grid[c]}" cy="{grid[r]}" r="2.1" fill="#000000"/>')
    return "\n".join(parts)


def make_examples():
    for number, values in EXAMPLES.items():
        im = Image.new("RGBA", (11 * len(values), 11), (0, 0, 0, 0))
        for i, v in enumerate(values):
            im.paste(small_die(v), (11 * i, 0))
        path = out_path("examples", f"Image{number}.png")
        im.convert("RGB").save(path, optimize=True)

        body = "\n".join(small_die_2x_svg(v, 22 * i) for i, v in enumerate(values))
        width = 22 * len(values)
        render_svg(svg(width, 22, body), at2x(path), width, 22)
        with Image.open(at2x(path)) as big:
            flat = Image.new("RGB", big.size, (255, 255, 255))
            flat.paste(big, (0, 0), big)
        flat.save(at2x(path), optimize=True)


# --------------------------------------------------------------------------
# 3. Window icon: a die showing five
# --------------------------------------------------------------------------

def icon_path(size):
    folder = "scalable" if size is None else f"{size}x{size}"
    path = os.path.join(ICONS, folder, "apps", "quintra.svg" if size is None else "quintra.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def make_icons():
    body = f"<defs>{DIE_FACE_GRADIENT}{PIP_GRADIENT}</defs>\n"
    body += die_svg(1.5, 1.5, 29, 5, 5, 3.3, (8.5, 16, 23.5))
    icon = svg(32, 32, body)
    render_both(icon, out_path("icon.png"), 32, 32)

    # The 16-pixel die has its own proportions, so that its pips stay apart.
    body = f"<defs>{DIE_FACE_GRADIENT}{PIP_GRADIENT}</defs>\n"
    body += die_svg(0.5, 0.5, 15, 3, 5, 1.45, (4, 8, 12))
    icon16 = svg(16, 16, body)
    render_both(icon16, out_path("icon16.png"), 16, 16)

    # The desktop's copies: the menus scale the SVG, or take the nearest PNG.
    with open(icon_path(None), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n' + icon)
    for size in ICON_SIZES:
        render_svg(icon16 if size < 22 else icon, icon_path(size), size, size)


# --------------------------------------------------------------------------
# 4. Lightning bolt for the roll button
# --------------------------------------------------------------------------

def make_start():
    body = """<defs>
<linearGradient id="bolt" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#fffbb0"/>
  <stop offset="0.35" stop-color="#ffe83a"/>
  <stop offset="0.8" stop-color="#ffc400"/>
  <stop offset="1" stop-color="#f29a00"/>
</linearGradient></defs>
<path d="M12.5,1.5 L24.5,1.5 L18,12.2 L25.5,12.2 L8.5,30.5 L13.2,17.4 L6.5,17.4 Z"
  fill="url(#bolt)" stroke="#9a4f00" stroke-width="1.4" stroke-linejoin="round"/>
<path d="M13.6,2.9 L22.2,2.9" stroke="#ffffff" stroke-opacity="0.8" stroke-width="1"
  stroke-linecap="round"/>
<path d="M13.3,3.2 L8.6,16.1" stroke="#ffffff" stroke-opacity="0.55" stroke-width="1"
  stroke-linecap="round"/>"""
    render_both(svg(32, 32, body), out_path("start.png"), 32, 32)


# --------------------------------------------------------------------------
# 5. Menu and button pictures, 16x16
# --------------------------------------------------------------------------

SMALL_DIE_DEFS = DIE_FACE_GRADIENT + PIP_GRADIENT


def small_die_svg(pips=5):
    """A 14x14 die in the top-left corner, leaving room for a badge."""
    return die_svg(0.5, 0.5, 13, 2.5, pips, 1.2, (3, 7, 11))


def speaker_svg(dx=0.0):
    return f"""<linearGradient id="spk" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#e8ecf2"/>
  <stop offset="1" stop-color="#7d8796"/>
</linearGradient>
<g transform="translate({dx},0)">
<path d="M1.5,5.5 H4.5 L8.5,1.5 H9.5 V14.5 H8.5 L4.5,10.5 H1.5 Z"
  fill="url(#spk)" stroke="#2b313b" stroke-linejoin="round"/>
<path d="M4.5,5.8 V10.2" stroke="#2b313b" stroke-width="0.8"/>
</g>"""


def gear_path(cx, cy, r_out, r_in, teeth, tooth_frac=0.5):
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step - math.pi / 2
        half = step * tooth_frac / 2
        # tooth top (slightly narrower than its base)
        for ang, rad in (
            (a - half * 1.25, r_in),
            (a - half * 0.8, r_out),
            (a + half * 0.8, r_out),
            (a + half * 1.25, r_in),
        ):
            pts.append((cx + rad * math.cos(ang), cy + rad * math.sin(ang)))
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + " Z"


MENU = {}


def menu(name):
    def register(fn):
        MENU[name] = fn
        return fn
    return register


@menu("m_Wuerfeln")
def _():
    return f"<defs>{SMALL_DIE_DEFS}</defs>" + die_svg(0.5, 0.5, 15, 3, 5, 1.45, (4, 8, 12))


@menu("m_NeuesSpiel")
def _():
    return f"""<defs>{SMALL_DIE_DEFS}</defs>{small_die_svg(3)}
<path d="M9.5,6.5 H12.5 V9.5 H15.5 V12.5 H12.5 V15.5 H9.5 V12.5 H6.5 V9.5 H9.5 Z"
  fill="#3cc23c" stroke="#0f5d0f" stroke-linejoin="miter"/>
<path d="M10,10 H12 M11,7.5 V9" stroke="#b6f5b6" stroke-width="1"/>"""


@menu("m_Spielabbrechen")
def _():
    return f"""<defs>{SMALL_DIE_DEFS}</defs>{small_die_svg(3)}
<path d="M7.5,7.5 L14.5,14.5 M14.5,7.5 L7.5,14.5" stroke="#6a0000" stroke-width="3.6"
  stroke-linecap="round"/>
<path d="M7.5,7.5 L14.5,14.5 M14.5,7.5 L7.5,14.5" stroke="#e41c1c" stroke-width="2"
  stroke-linecap="round"/>"""


@menu("m_Programmminimieren")
def _():
    return """<defs>
<linearGradient id="title" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#0a246a"/><stop offset="1" stop-color="#5c8ee0"/>
</linearGradient>
<linearGradient id="arrow" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#7ee07e"/><stop offset="1" stop-color="#1f9a1f"/>
</linearGradient></defs>
<rect x="0.5" y="0.5" width="13" height="10" fill="#ffffff" stroke="#3a3f4a"/>
<rect x="1" y="1" width="12" height="2.5" fill="url(#title)"/>
<path d="M1,3.5 H13" stroke="#3a3f4a" stroke-width="0.6"/>
<rect x="0.5" y="13.5" width="15" height="2" fill="#d4d0c8" stroke="#5a5a5a"/>
<rect x="11" y="14" width="4" height="1" fill="#0a246a"/>
<path d="M10.5,5.5 H13.5 V9.5 H15.5 L12,13 L8.5,9.5 H10.5 Z" fill="url(#arrow)"
  stroke="#0d520d" stroke-linejoin="round"/>"""


@menu("m_Beenden")
def _():
    # A door standing ajar with daylight behind it.
    return """<defs>
<linearGradient id="leaf" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#7a4416"/><stop offset="1" stop-color="#c98a45"/>
</linearGradient>
<linearGradient id="light" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fffbe0"/><stop offset="1" stop-color="#ffd75a"/>
</linearGradient></defs>
<rect x="3.5" y="0.5" width="11" height="15" fill="url(#light)" stroke="#3b2410"/>
<path d="M3.5,0.5 L9.5,2.5 V13.5 L3.5,15.5 Z" fill="url(#leaf)" stroke="#3b2410"
  stroke-linejoin="round"/>
<circle cx="8.3" cy="8.2" r="0.85" fill="#ffe070" stroke="#5a3a00" stroke-width="0.5"/>
<path d="M0.5,15.5 H15.5" stroke="#3b2410"/>"""


@menu("m_Bestenliste")
def _():
    return """<defs>
<linearGradient id="gold" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#b07a00"/>
  <stop offset="0.3" stop-color="#fff3a6"/>
  <stop offset="0.6" stop-color="#f5c400"/>
  <stop offset="1" stop-color="#a06c00"/>
</linearGradient></defs>
<path d="M3.8,3.2 C0.2,3.2 0.8,8.4 5,8.6 M12.2,3.2 C15.8,3.2 15.2,8.4 11,8.6"
  fill="none" stroke="#6e4b00" stroke-width="2.1"/>
<path d="M3.8,3.2 C0.2,3.2 0.8,8.4 5,8.6 M12.2,3.2 C15.8,3.2 15.2,8.4 11,8.6"
  fill="none" stroke="#f5c400" stroke-width="0.9"/>
<path d="M3.5,1.5 H12.5 V4.5 C12.5,8 10.5,10 8,10 C5.5,10 3.5,8 3.5,4.5 Z"
  fill="url(#gold)" stroke="#6e4b00" stroke-linejoin="round"/>
<path d="M7,10 H9 V12.5 H7 Z" fill="url(#gold)" stroke="#6e4b00" stroke-width="0.8"/>
<rect x="4.5" y="12.5" width="7" height="3" fill="url(#gold)" stroke="#6e4b00"/>
<path d="M5,2.6 V5" stroke="#ffffff" stroke-opacity="0.8" stroke-width="0.9"
  stroke-linecap="round"/>"""


@menu("m_Schummelmodus")
def _():
    return """<defs>
<linearGradient id="mask" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#9a5ad0"/><stop offset="1" stop-color="#3e1470"/>
</linearGradient></defs>
<path d="M0.5,5 C3,3.4 6,3.8 8,5.4 C10,3.8 13,3.4 15.5,5 L15.5,8 C15,11.8 11.2,12.6 9.3,10.4
  L8,9.4 L6.7,10.4 C4.8,12.6 1,11.8 0.5,8 Z
  M2.7,7.6 C3,6.1 5.4,5.9 6.4,7.4 C5.6,8.9 3.4,9.1 2.7,7.6 Z
  M13.3,7.6 C13,6.1 10.6,5.9 9.6,7.4 C10.4,8.9 12.6,9.1 13.3,7.6 Z"
  fill="url(#mask)" fill-rule="evenodd" stroke="#1e0638" stroke-width="0.9"
  stroke-linejoin="round"/>
<path d="M2,5.6 C3.8,4.6 5.8,4.8 7.2,5.8" fill="none" stroke="#e6c8ff" stroke-width="0.8"
  stroke-linecap="round"/>
<circle cx="8" cy="5.9" r="0.9" fill="#ffd84a" stroke="#8a6400" stroke-width="0.4"/>"""


@menu("m_Soundeinstellungen")
def _():
    return "<defs></defs>" + speaker_svg(2.5)


@menu("m_Tonan")
def _():
    return speaker_svg(0) + """
<path d="M11.2,5.6 C12.4,6.8 12.4,9.2 11.2,10.4" fill="none" stroke="#1b4fb0"
  stroke-width="1.3" stroke-linecap="round"/>
<path d="M13,3.6 C15.3,5.9 15.3,10.1 13,12.4" fill="none" stroke="#1b4fb0"
  stroke-width="1.3" stroke-linecap="round"/>"""


@menu("m_Sprache")
def _():
    return """<defs>
<linearGradient id="bub" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#d6e4f7"/>
</linearGradient></defs>
<path d="M3.5,1.5 H12.5 Q15.5,1.5 15.5,4.5 V8.5 Q15.5,11.5 12.5,11.5 H7.5 L2.5,15 L3.8,11.5
  Q0.5,11.5 0.5,8.5 V4.5 Q0.5,1.5 3.5,1.5 Z" fill="url(#bub)" stroke="#2c3f66"
  stroke-linejoin="round"/>
<path d="M3.5,5 H12.5 M3.5,8 H10" stroke="#5a77b0" stroke-width="1"/>"""


@menu("m_Sonstige")
def _():
    return """<path d="M5.5,3.5 L14.5,1 V3.6 L5.5,6.1 Z" fill="#10204a"/>
<path d="M5.8,4 V12.5 M14.2,1.5 V10.5" stroke="#10204a" stroke-width="1.3"/>
<ellipse cx="3.7" cy="12.9" rx="2.5" ry="1.8" transform="rotate(-22 3.7 12.9)"
  fill="#10204a"/>
<ellipse cx="12.1" cy="10.9" rx="2.5" ry="1.8" transform="rotate(-22 12.1 10.9)"
  fill="#10204a"/>
<ellipse cx="3.1" cy="12.4" rx="0.9" ry="0.45" transform="rotate(-22 3.1 12.4)"
  fill="#7f95d0"/>
<ellipse cx="11.5" cy="10.4" rx="0.9" ry="0.45" transform="rotate(-22 11.5 10.4)"
  fill="#7f95d0"/>"""


@menu("m_Einstellungen")
def _():
    return f"""<defs>
<linearGradient id="steel" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#f2f4f7"/>
  <stop offset="0.5" stop-color="#b4bac4"/>
  <stop offset="1" stop-color="#6b7380"/>
</linearGradient></defs>
<path d="{gear_path(8, 8, 7.4, 5.2, 8)} M10.4,8 A2.4,2.4 0 1 0 5.6,8 A2.4,2.4 0 1 0 10.4,8 Z"
  fill="url(#steel)" fill-rule="evenodd" stroke="#2e333b" stroke-width="0.9"
  stroke-linejoin="round"/>"""


@menu("m_about")
def _():
    return """<defs>
<radialGradient id="blue" cx="0.35" cy="0.3" r="0.8">
  <stop offset="0" stop-color="#8cc0ff"/>
  <stop offset="0.55" stop-color="#2f73de"/>
  <stop offset="1" stop-color="#0f3f9e"/>
</radialGradient></defs>
<circle cx="8" cy="8" r="7.4" fill="url(#blue)" stroke="#0b2f78" stroke-width="0.9"/>
<circle cx="8" cy="4.4" r="1.35" fill="#ffffff"/>
<path d="M6,6.6 H9 V11.4 H10 V12.8 H6 V11.4 H7 V8 H6 Z" fill="#ffffff"/>"""


@menu("m_Updateherunterladen")
def _():
    return """<defs>
<linearGradient id="tray" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#e8eaee"/><stop offset="1" stop-color="#8e96a3"/>
</linearGradient>
<linearGradient id="arrow" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#8ae88a"/><stop offset="1" stop-color="#1c921c"/>
</linearGradient></defs>
<path d="M0.5,10.5 H4.5 L5.5,12.5 H10.5 L11.5,10.5 H15.5 V15.5 H0.5 Z" fill="url(#tray)"
  stroke="#3a404a" stroke-linejoin="round"/>
<path d="M6.5,0.5 H9.5 V6.5 H12.5 L8,11.5 L3.5,6.5 H6.5 Z" fill="url(#arrow)"
  stroke="#0c4f0c" stroke-linejoin="round"/>"""


@menu("m_EmailandenAutorsenden")
def _():
    return """<defs>
<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fffdf4"/><stop offset="1" stop-color="#e6dcc0"/>
</linearGradient></defs>
<rect x="0.5" y="2.5" width="15" height="11" fill="url(#paper)" stroke="#5b4d2e"/>
<path d="M0.8,13.2 L6.3,8 M15.2,13.2 L9.7,8" stroke="#a8996e" stroke-width="0.9"/>
<path d="M0.8,2.8 L8,9.2 L15.2,2.8" fill="none" stroke="#5b4d2e" stroke-linejoin="round"/>"""


@menu("m_HelvoxWebseitebesuchen")
def _():
    return """<defs>
<radialGradient id="sea" cx="0.35" cy="0.3" r="0.85">
  <stop offset="0" stop-color="#a6dcff"/>
  <stop offset="0.6" stop-color="#2f86d8"/>
  <stop offset="1" stop-color="#12488f"/>
</radialGradient>
<clipPath id="ball"><circle cx="8" cy="8" r="7"/></clipPath></defs>
<circle cx="8" cy="8" r="7.2" fill="url(#sea)"/>
<g clip-path="url(#ball)" fill="#3fa83a" stroke="#1f5e1c" stroke-width="0.5">
  <path d="M2,3.5 C4,2 7,1.8 8,3 C8.6,4.4 7,5 6.6,6.2 C6.2,7.6 7.8,8.4 7.2,9.8
    C6.6,11.2 5,10.6 4.6,9.4 C4.2,8 2.6,8 1.6,7 C0.8,6 1,4.6 2,3.5 Z"/>
  <path d="M10,5 C11.6,4.2 14,4.6 15,6.4 C15.6,8 14.8,9.4 13.6,9.6 C12.6,9.8 12.6,11.2 11.6,12.4
    C10.6,13.6 9.4,13.2 9.4,11.8 C9.4,10.4 10.4,9.6 9.8,8.4 C9.2,7.2 9,5.6 10,5 Z"/>
  <path d="M3.5,13.2 C5,12.6 6.6,13.2 7,14.6 L4,15.2 Z"/>
</g>
<g fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="0.6">
  <ellipse cx="8" cy="8" rx="3.2" ry="7"/>
  <path d="M1,8 H15 M2,4.5 H14 M2,11.5 H14"/>
</g>
<circle cx="8" cy="8" r="7.2" fill="none" stroke="#0c3166" stroke-width="0.9"/>"""


def make_menu():
    for name, fn in MENU.items():
        render_both(svg(16, 16, fn()), out_path("menu", f"{name}.png"), 16, 16)


# --------------------------------------------------------------------------
# 6. Decorative picture with the maker's label
# --------------------------------------------------------------------------

def value_noise(w, h, cell, rng):
    """Smoothly interpolated random lattice, values 0..1."""
    gw, gh = w // cell + 2, h // cell + 2
    grid = [[rng.random() for _ in range(gw)] for _ in range(gh)]
    small = Image.new("L", (gw, gh))
    small.putdata([int(v * 255) for row in grid for v in row])
    big = small.resize(((gw - 1) * cell, (gh - 1) * cell), Image.BICUBIC)
    return big.crop((0, 0, w, h))


# The picture's place in the main window (Image14), in pixels.
SHOWN_LABEL_PICTURE = (119, 127)


def make_label_picture(scale=1):
    w, h = 242 * scale, 258 * scale
    rng = random.Random(1977)
    octaves = [(96 * scale, 0.45), (48 * scale, 0.28), (24 * scale, 0.15), (12 * scale, 0.08),
               (6 * scale, 0.04)]
    layers = [(value_noise(w, h, cell, rng).load(), wt) for cell, wt in octaves]
    total = sum(wt for _, wt in octaves)

    # Marble: slanted sine veins, bent by the summed noise.
    dark = (14, 84, 92)
    mid = (30, 126, 130)
    light = (96, 182, 176)
    img = Image.new("RGB", (w, h))
    px = img.load()
    for y in range(h):
        for x in range(w):
            n = sum(l[x, y] * wt for l, wt in layers) / (255 * total)
            t = 0.5 + 0.5 * math.sin((x * 0.35 - y * 0.55) / (17.0 * scale) + n * 11.0)
            t = t ** 2.2
            shade = 0.8 + 0.35 * n
            if t < 0.5:
                a, b, f = dark, mid, t / 0.5
            else:
                a, b, f = mid, light, (t - 0.5) / 0.5
            c = [min(255, int((a[i] + (b[i] - a[i]) * f) * shade)) for i in range(3)]
            px[x, y] = tuple(c)
    grain = Image.new("L", (w, h))
    grain.putdata([128 + int(rng.gauss(0, 6)) for _ in range(w * h)])
    img = Image.blend(img, Image.merge("RGB", (grain, grain, grain)), 0.06)
    img = img.filter(ImageFilter.SMOOTH)

    font_path = next(p for p in BOLD_FONTS if os.path.exists(p))
    font = ImageFont.truetype(font_path, 68 * scale)
    text = "Helvox"
    bbox = font.getbbox(text)
    tw, th = bbox[2] - bbox[0], bbox[3] - bbox[1]
    pad = 24 * scale
    layer_w, layer_h = tw + 2 * pad, th + 2 * pad

    def text_layer(fill, offset=(0, 0)):
        lay = Image.new("L", (layer_w, layer_h), 0)
        ImageDraw.Draw(lay).text(
            (pad - bbox[0] + offset[0], pad - bbox[1] + offset[1]), text, font=font, fill=fill
        )
        return lay

    angle = math.degrees(math.atan2(h, w))
    glyphs = text_layer(255)
    shadow = text_layer(255, (3 * scale, 4 * scale)).filter(ImageFilter.GaussianBlur(3.2 * scale))
    outline = glyphs.filter(ImageFilter.MaxFilter(2 * scale + 1))

    def place(mask):
        rot = mask.rotate(angle, resample=Image.BICUBIC, expand=True)
        full = Image.new("L", (w, h), 0)
        full.paste(rot, ((w - rot.width) // 2, (h - rot.height) // 2))
        return full

    shadow_m, outline_m, glyph_m = place(shadow), place(outline), place(glyphs)
    img.paste((0, 28, 34), (0, 0), shadow_m.point(lambda v: int(v * 0.75)))
    img.paste((8, 52, 58), (0, 0), outline_m)

    # Light lettering with a gentle top-to-bottom sheen.
    sheen = Image.new("RGB", (w, h))
    sd = ImageDraw.Draw(sheen)
    for i in range(w + h):
        f = i / (w + h)
        col = (int(255 - 40 * f), int(255 - 18 * f), int(238 - 10 * f))
        sd.line([(i, 0), (i - h, h)], fill=col)
    img.paste(sheen, (0, 0), glyph_m)
    # Drawn large, kept at the size the window shows it: the program decodes it
    # at start and need not scale it down as it paints.
    img = img.resize((SHOWN_LABEL_PICTURE[0] * scale, SHOWN_LABEL_PICTURE[1] * scale),
                     Image.LANCZOS)
    path = out_path("Image14.jpg")
    img.save(path if scale == 1 else at2x(path), quality=90, optimize=True)


# --------------------------------------------------------------------------
# 7. Sammy
# --------------------------------------------------------------------------

SAMMY_SIZES = {1: (52, 76), 2: (55, 77), 3: (70, 76), 4: (65, 76)}


def make_sammy():
    for n, (w, h) in SAMMY_SIZES.items():
        src = os.path.join(OUT, "sammy", f"Sam{n}.svg")
        with open(src, encoding="utf-8") as f:
            render_both(f.read(), out_path("sammy", f"Sam{n}.png"), w, h)


# --------------------------------------------------------------------------
# 8. About box: the maker's logo and the close glyph
# --------------------------------------------------------------------------

LOGO_SVG = """<defs>
<linearGradient id="night" x1="0" y1="0" x2="0.3" y2="1">
  <stop offset="0" stop-color="#0b2447"/><stop offset="0.55" stop-color="#19376d"/>
  <stop offset="1" stop-color="#0e5e6f"/>
</linearGradient>
<radialGradient id="glow" cx="0.5" cy="0.36" r="0.5">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.28"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</radialGradient>
<linearGradient id="fur" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffb347"/><stop offset="1" stop-color="#e0561b"/>
</linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#f7e7a1"/><stop offset="0.5" stop-color="#c9a227"/>
  <stop offset="1" stop-color="#f3dc8a"/>
</linearGradient></defs>
<rect width="194" height="290" fill="url(#night)"/>
<rect width="194" height="290" fill="url(#glow)"/>
<rect x="7" y="7" width="180" height="276" fill="none" stroke="url(#gold)" stroke-width="2.5"/>
<rect x="12" y="12" width="170" height="266" fill="none" stroke="url(#gold)" stroke-width="0.8"/>
<g transform="translate(97,104)" stroke-linejoin="round">
  <path d="M-58,-62 L-22,-30 L22,-30 L58,-62 L50,6 L0,58 L-50,6 Z" fill="url(#fur)"
    stroke="#5a1d05" stroke-width="2.5"/>
  <path d="M-48,-44 L-28,-30 L-44,-8 Z M48,-44 L28,-30 L44,-8 Z" fill="#5a1d05"/>
  <path d="M-50,6 L-20,0 L0,22 L20,0 L50,6 L0,58 Z" fill="#fff6e8" stroke="#5a1d05"
    stroke-width="2.5"/>
  <path d="M-30,-10 L-14,-6 L-24,2 Z M30,-10 L14,-6 L24,2 Z" fill="#10223f"/>
  <path d="M-7,44 L7,44 L0,54 Z" fill="#10223f"/>
</g>
<g fill="#2f6db5" stroke="#fff6e8" stroke-width="1.5">
  <rect x="70" y="170" width="24" height="24" rx="4"/>
  <rect x="100" y="170" width="24" height="24" rx="4"/>
</g>
<g fill="#fff6e8">
  <circle cx="76" cy="176" r="2.6"/><circle cx="82" cy="182" r="2.6"/>
  <circle cx="88" cy="188" r="2.6"/>
  <circle cx="106" cy="176" r="2.6"/><circle cx="118" cy="176" r="2.6"/>
  <circle cx="106" cy="188" r="2.6"/><circle cx="118" cy="188" r="2.6"/>
</g>
<text x="97" y="236" text-anchor="middle" font-family="Liberation Serif" font-weight="bold"
  font-size="34" letter-spacing="3" fill="url(#gold)" stroke="#3b2a05"
  stroke-width="0.6">HELVOX</text>
<text x="97" y="260" text-anchor="middle" font-family="Liberation Serif" font-style="italic"
  font-size="15" letter-spacing="1" fill="#dfe9f5">Spiele</text>"""

CLOSE_SVG = """<defs>
<linearGradient id="tick" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#8ae88a"/><stop offset="1" stop-color="#1c921c"/>
</linearGradient></defs>
<path d="M1.5,8.5 L4.5,5.5 L7,8 L12.5,2.5 L15.5,5.5 L7,14 Z" fill="url(#tick)"
  stroke="#0c4f0c" stroke-linejoin="round"/>"""


def make_about():
    # A JPEG in portrait format, as the About box expects it, at the size the box
    # shows it (97 x 145) and at twice that for high-density screens.
    for scale, name in ((1, "logo.jpg"), (2, "logo@2x.jpg")):
        png = out_path("logo.png")
        render_svg(svg(194, 290, LOGO_SVG, (194, 290)), png, 97 * scale, 145 * scale)
        with Image.open(png) as im:
            im.convert("RGB").save(out_path(name), quality=90, optimize=True)
        os.remove(png)
    render_both(svg(16, 16, CLOSE_SVG), out_path("menu", "b_schliessen.png"), 16, 16)


def main():
    make_dice()
    make_examples()
    make_icons()
    make_start()
    make_menu()
    make_label_picture()
    make_label_picture(2)
    make_sammy()
    make_about()


if __name__ == "__main__":
    main()
