#!/usr/bin/env python3
"""Writes the two pictures whose geometry is computed: the title picture
(title.svg) and the United Kingdom flag (flag-uk.svg). The other pictures of
this folder are written by hand. Run from anywhere:

    python3 resources/pictures/draw.py

Only SVG features that Qt's SVG renderer draws are used: paths, polygons,
linear gradients, opacity and transforms (no clip paths, masks or filters).
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def fmt(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def points(pts):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)


# ---------------------------------------------------------------- title ---

# Block letters on a 72-unit cap height, bars 13 units thick. Each entry is
# (advance width, path data); holes are separate sub-paths drawn even-odd.
LETTERS = {
    "U": (44, "M0,0 H13 V50 A9,9 0 0 0 31,50 V0 H44 V50 A22,22 0 0 1 0,50 Z"),
    "L": (40, "M0,0 H13 V59 H40 V72 H0 Z"),
    "T": (44, "M0,0 H44 V13 H28.5 V72 H15.5 V13 H0 Z"),
    "R": (46, "M0,0 H24 A20,20 0 0 1 32.95,37.89 L46,72 H31.5 L20,40 H13 V72 H0 Z"
              " M13,13 V27 H24 A7,7 0 0 0 24,13 Z"),
    "A": (46, "M0,72 L16,0 H30 L46,72 H32.5 L29.6,59 H16.4 L13.5,72 Z"
              " M19.3,46 H26.7 L23,29 Z"),
    "Z": (44, "M0,0 H44 V13 L16.5,59 H44 V72 H0 V59 L27.5,13 H0 Z"),
    "O": (44, "M22,0 A22,22 0 0 1 44,22 V50 A22,22 0 0 1 0,50 V22 A22,22 0 0 1 22,0 Z"
              " M22,13 A9,9 0 0 0 13,22 V50 A9,9 0 0 0 31,50 V22 A9,9 0 0 0 22,13 Z"),
    "M": (54, "M0,72 V0 H14 L27,31 L40,0 H54 V72 H41 V28 L31,51 H23 L13,28 V72 Z"),
    "I": (14, "M0,0 H14 V72 H0 Z"),
}


def title_svg():
    width, height = 610, 450
    word = "ULTRAZORMI"
    gap = 9
    kerning = {"LT": -7}  # the open corner of L takes the bar of T
    sx, sy = 0.96, 1.3    # letters drawn taller than their grid
    depth = 10  # extrusion towards the lower right, in picture pixels
    advances = []
    for i, c in enumerate(word):
        advances.append(LETTERS[c][0] + (gap + kerning.get(word[i:i + 2], 0) if i + 1 < len(word) else 0))
    word_width = sum(advances)
    left = (width - (word_width * sx + depth)) / 2
    top = 182

    # Grey pentagon, point up, a little wider than a regular one.
    cx = width / 2
    penta = [(cx, 14), (592, 168), (494, 432), (116, 432), (18, 168)]
    inner = []
    # Inner outline for the bevel: each vertex pulled 14 px towards the centre.
    gy = 260
    for x, y in penta:
        dx, dy = cx - x, gy - y
        d = math.hypot(dx, dy)
        inner.append((x + dx * 14 / d, y + dy * 14 / d))

    out = []
    out.append('<?xml version="1.0" encoding="UTF-8"?>')
    out.append(f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
               f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">')
    out.append('  <title>ULTRAZORMI</title>')
    out.append('  <defs>')
    out.append('    <linearGradient id="ground" x1="0" y1="0" x2="0" y2="1">'
               '<stop offset="0" stop-color="#fffbd6"/><stop offset="1" stop-color="#fdf1a8"/>'
               '</linearGradient>')
    out.append(f'    <linearGradient id="stone" gradientUnits="userSpaceOnUse" x1="0" y1="14" x2="0" y2="432">'
               '<stop offset="0" stop-color="#c9ccd1"/><stop offset="1" stop-color="#8e939b"/>'
               '</linearGradient>')
    out.append(f'    <linearGradient id="face" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="72">'
               '<stop offset="0" stop-color="#d58cff"/><stop offset="0.5" stop-color="#a23fe0"/>'
               '<stop offset="1" stop-color="#7a1fb8"/></linearGradient>')
    out.append('  </defs>')
    out.append(f'  <rect x="0" y="0" width="{width}" height="{height}" fill="url(#ground)"/>')
    # Shadow, stone, bevel.
    shadow = [(x + 7, y + 8) for x, y in penta]
    out.append(f'  <polygon points="{points(shadow)}" fill="#6b5a1e" fill-opacity="0.25"/>')
    out.append(f'  <polygon points="{points(penta)}" fill="#777c84"/>')
    # Light falls from the upper left: the two upper bevel faces are lighter.
    n = len(penta)
    shades = ["#d7dadf", "#a7abb2", "#6d7279", "#8a8f97", "#e2e4e8"]
    for i in range(n):
        a, b = penta[i], penta[(i + 1) % n]
        ia, ib = inner[i], inner[(i + 1) % n]
        out.append(f'  <polygon points="{points([a, b, ib, ia])}" fill="{shades[i]}"/>')
    out.append(f'  <polygon points="{points(inner)}" fill="url(#stone)"/>')

    # Letters: the extrusion is the letter drawn again and again, one pixel
    # further down and right each time, darkest at the back.
    x = 0
    placed = []
    for c, adv in zip(word, advances):
        placed.append((x, LETTERS[c][1]))
        x += adv
    for k in range(depth, 0, -1):
        t = k / depth
        shade = (int(0x2a + (0x55 - 0x2a) * (1 - t)), int(0x06 + (0x12 - 0x06) * (1 - t)),
                 int(0x40 + (0x78 - 0x40) * (1 - t)))
        colour = "#%02x%02x%02x" % shade
        out.append(f'  <g transform="translate({fmt(left + k)},{fmt(top + k)}) scale({sx},{sy})" '
                   f'fill="{colour}" fill-rule="evenodd">')
        for lx, d in placed:
            out.append(f'    <path transform="translate({lx},0)" d="{d}"/>')
        out.append('  </g>')
    out.append(f'  <g transform="translate({fmt(left)},{fmt(top)}) scale({sx},{sy})" '
               f'fill="url(#face)" fill-rule="evenodd" stroke="#efc9ff" stroke-width="1.2" '
               f'stroke-linejoin="round">')
    for lx, d in placed:
        out.append(f'    <path transform="translate({lx},0)" d="{d}"/>')
    out.append('  </g>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


# ------------------------------------------------------------- UK flag ---

def uk_flag_svg():
    """The flag on its 60 x 30 construction grid, stretched to 131 x 72.

    St Andrew's white saltire is 6 units wide; St Patrick's red saltire, 2
    units, lies on one side of each diagonal (counterchanged): in the hoist
    it runs below the diagonal from the upper corner, in the fly above the
    diagonal from the lower corner, so the broad white band is uppermost next
    to the staff. St George's cross is 6 units of red on 10 of white.
    """
    width, height = 131, 72
    sx, sy = width / 60, height / 30

    def tr(pts):
        return [(x * sx, y * sy) for x, y in pts]

    r5 = math.sqrt(5)           # vertical offset of a line 2 units from a diagonal
    w = 3 * r5 / 2              # vertical half-width of the 6-unit white band
    white_diagonal = [(0, 0), (2 * w, 0), (60, 30 - w), (60, 30), (60 - 2 * w, 30), (0, w)]
    white_anti = [(60, 0), (60, w), (2 * w, 30), (0, 30), (0, 30 - w), (60 - 2 * w, 0)]
    red = [
        [(0, 0), (30, 15), (30, 15 + r5), (0, r5)],                  # upper hoist
        [(60, 30), (30, 15), (30, 15 - r5), (60, 30 - r5)],          # lower fly
        [(60, 0), (30, 15), (30, 15 - r5), (60 - 2 * r5, 0)],        # upper fly
        [(0, 30), (30, 15), (30, 15 + r5), (2 * r5, 30)],            # lower hoist
    ]
    blue, white, scarlet = "#012169", "#ffffff", "#c8102e"
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
           f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
           '  <title>United Kingdom</title>',
           f'  <rect x="0" y="0" width="{width}" height="{height}" fill="{blue}"/>',
           f'  <polygon points="{points(tr(white_diagonal))}" fill="{white}"/>',
           f'  <polygon points="{points(tr(white_anti))}" fill="{white}"/>']
    for p in red:
        out.append(f'  <polygon points="{points(tr(p))}" fill="{scarlet}"/>')
    out.append(f'  <rect x="0" y="{fmt(10 * sy)}" width="{width}" height="{fmt(10 * sy)}" fill="{white}"/>')
    out.append(f'  <rect x="{fmt(25 * sx)}" y="0" width="{fmt(10 * sx)}" height="{height}" fill="{white}"/>')
    out.append(f'  <rect x="0" y="{fmt(12 * sy)}" width="{width}" height="{fmt(6 * sy)}" fill="{scarlet}"/>')
    out.append(f'  <rect x="{fmt(27 * sx)}" y="0" width="{fmt(6 * sx)}" height="{height}" fill="{scarlet}"/>')
    out.append(f'  <rect x="0.5" y="0.5" width="{width - 1}" height="{height - 1}" fill="none" '
               f'stroke="#000000" stroke-opacity="0.25" stroke-width="1"/>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


def main():
    for name, text in (("title.svg", title_svg()), ("flag-uk.svg", uk_flag_svg())):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
