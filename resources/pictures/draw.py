#!/usr/bin/env python3
"""Writes the pictures of this folder that are computed:

- the title picture (title.svg) and the United Kingdom flag (flag-uk.svg),
  whose geometry is computed here;
- the look-up and insertion pictures (reflexion.svg, ajoutdic.svg), written
  by hand in src/ with their captions as <text>, which are turned here into
  outlines of the Liberation Sans font (package fonts-liberation, SIL Open
  Font License), so they look the same whatever fonts a machine has.

The other pictures are written by hand. Run from anywhere:

    python3 resources/pictures/draw.py

Only SVG features that Qt's SVG renderer draws are used: paths, polygons,
linear gradients, opacity and transforms (no clip paths, masks or filters).
"""

import math
import os
import re
import struct
import subprocess
import xml.sax.saxutils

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


# ------------------------------------------------------------ lettering ---


class Font:
    """The outlines and advance widths of a TrueType font (glyf flavour)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        count = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units = struct.unpack_from(">H", self.data, head + 18)[0]
        long_loca = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        glyphs = struct.unpack_from(">H", self.data, self.tables["maxp"][0] + 4)[0]
        loca = self.tables["loca"][0]
        if long_loca:
            self.loca = struct.unpack_from(">%dI" % (glyphs + 1), self.data, loca)
        else:
            self.loca = [2 * v for v in struct.unpack_from(">%dH" % (glyphs + 1), self.data, loca)]
        metrics = struct.unpack_from(">H", self.data, self.tables["hhea"][0] + 34)[0]
        hmtx = self.tables["hmtx"][0]
        self.advances = [struct.unpack_from(">H", self.data, hmtx + 4 * i)[0] for i in range(metrics)]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            sub = base + offset
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack_from(">H", self.data, sub)[0] == 4:
                return self._read_format4(sub)
        raise ValueError("no Unicode BMP character map")

    def _read_format4(self, sub):
        segs = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = struct.unpack_from(">%dH" % segs, self.data, sub + 14)
        starts = struct.unpack_from(">%dH" % segs, self.data, sub + 16 + 2 * segs)
        deltas = struct.unpack_from(">%dh" % segs, self.data, sub + 16 + 4 * segs)
        range_base = sub + 16 + 6 * segs
        ranges = struct.unpack_from(">%dH" % segs, self.data, range_base)
        table = {}
        for i in range(segs):
            for code in range(starts[i], ends[i] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[i] == 0:
                    glyph = (code + deltas[i]) & 0xFFFF
                else:
                    at = range_base + 2 * i + ranges[i] + 2 * (code - starts[i])
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    if glyph:
                        glyph = (glyph + deltas[i]) & 0xFFFF
                table[code] = glyph
        return table

    def advance(self, glyph):
        return self.advances[min(glyph, len(self.advances) - 1)]

    def contours(self, glyph, dx=0, dy=0):
        """Contours of a glyph as lists of (x, y, on_curve), in font units."""
        start = self.tables["glyf"][0] + self.loca[glyph]
        if self.loca[glyph] == self.loca[glyph + 1]:
            return []
        n = struct.unpack_from(">h", self.data, start)[0]
        at = start + 10
        if n < 0:
            return self._composite(at, dx, dy)
        ends = struct.unpack_from(">%dH" % n, self.data, at)
        at += 2 * n
        at += 2 + struct.unpack_from(">H", self.data, at)[0]
        total = ends[-1] + 1 if n else 0
        flags = []
        while len(flags) < total:
            flag = self.data[at]
            at += 1
            flags.append(flag)
            if flag & 8:
                flags.extend([flag] * self.data[at])
                at += 1
        xs, at = self._coords(flags, at, 2, 16)
        ys, at = self._coords(flags, at, 4, 32)
        result, first = [], 0
        for end in ends:
            result.append([(xs[i] + dx, ys[i] + dy, bool(flags[i] & 1)) for i in range(first, end + 1)])
            first = end + 1
        return result

    def _coords(self, flags, at, short, same):
        values, value = [], 0
        for flag in flags:
            if flag & short:
                delta = self.data[at]
                at += 1
                value += delta if flag & same else -delta
            elif not flag & same:
                value += struct.unpack_from(">h", self.data, at)[0]
                at += 2
            values.append(value)
        return values, at

    def _composite(self, at, dx, dy):
        result = []
        while True:
            flags, glyph = struct.unpack_from(">HH", self.data, at)
            at += 4
            if flags & 1:
                ox, oy = struct.unpack_from(">hh", self.data, at)
                at += 4
            else:
                ox, oy = struct.unpack_from(">bb", self.data, at)
                at += 2
            if not flags & 2:
                raise ValueError("composite glyph placed by points")
            if flags & (8 | 0x40 | 0x80):
                raise ValueError("scaled composite glyph")
            result.extend(self.contours(glyph, dx + ox, dy + oy))
            if not flags & 0x20:
                return result


_fonts = {}


def font(weight):
    pattern = "Liberation Sans:style=" + ("Bold" if weight == "bold" else "Regular")
    if pattern not in _fonts:
        path = subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True,
                              capture_output=True, text=True).stdout
        if "LiberationSans" not in os.path.basename(path):
            raise SystemExit(f"Liberation Sans not installed (fc-match gave {path!r}); "
                             "install fonts-liberation")
        _fonts[pattern] = Font(path)
    return _fonts[pattern]


def lettering(text, size, x, y, anchor="start", weight="normal"):
    """Path data of a line of text, its baseline at y, placed as SVG places
    a <text> element with this text-anchor."""
    f = font(weight)
    scale = size / f.units
    glyphs = [f.cmap.get(ord(c), 0) for c in text]
    width = sum(f.advance(g) for g in glyphs) * scale
    pen = x - {"start": 0, "middle": width / 2, "end": width}[anchor]
    parts = []
    for g in glyphs:
        for contour in f.contours(g):
            pts = [(pen + px * scale, y - py * scale, on) for px, py, on in contour]
            parts.append(_contour_path(pts))
        pen += f.advance(g) * scale
    return " ".join(p for p in parts if p)


def _contour_path(pts):
    if not pts:
        return ""
    # Start on an on-curve point; between two off-curve points lies an
    # implied on-curve point half-way.
    begin = next((i for i, p in enumerate(pts) if p[2]), None)
    if begin is None:
        a, b = pts[0], pts[1]
        pts = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)] + pts[1:] + pts[:1]
        begin = 0
    pts = pts[begin:] + pts[:begin]
    out = [f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"]
    control = None
    for px, py, on in pts[1:] + pts[:1]:
        if on:
            if control is None:
                out.append(f"L{fmt(px)},{fmt(py)}")
            else:
                out.append(f"Q{fmt(control[0])},{fmt(control[1])} {fmt(px)},{fmt(py)}")
                control = None
        else:
            if control is not None:
                mx, my = (control[0] + px) / 2, (control[1] + py) / 2
                out.append(f"Q{fmt(control[0])},{fmt(control[1])} {fmt(mx)},{fmt(my)}")
            control = (px, py)
    out.append("Z")
    return " ".join(out)


TEXT_ELEMENT = re.compile(r"<text ([^>]*)>([^<]*)</text>")
ATTRIBUTE = re.compile(r'([\w-]+)="([^"]*)"')


def outline_text(svg):
    """Replaces every <text> element of a picture by the path of its letters."""
    def replace(match):
        attrs = dict(ATTRIBUTE.findall(match.group(1)))
        text = xml.sax.saxutils.unescape(match.group(2)).replace("&apos;", "'")
        d = lettering(text, float(attrs["font-size"]), float(attrs["x"]), float(attrs["y"]),
                      attrs.get("text-anchor", "start"), attrs.get("font-weight", "normal"))
        return f'<path fill="{attrs.get("fill", "#000000")}" d="{d}"/>'
    return TEXT_ELEMENT.sub(replace, svg)


def main():
    for name in ("reflexion.svg", "ajoutdic.svg"):
        with open(os.path.join(HERE, "src", name), encoding="utf-8") as f:
            text = outline_text(f.read())
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
            f.write(text)
    for name, text in (("title.svg", title_svg()), ("flag-uk.svg", uk_flag_svg())):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
