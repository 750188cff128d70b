"""Colour-blindness simulations of screenshots and the shapes of the marks
read from luminance alone.

The simulations are ImageMagick colour matrices (Machado, Oliveira and
Fernandes' matrices at full severity for the three dichromacies, and the
Rec. 709 luma for greyscale) applied to a whole screenshot. The shapes are
read from what stays whatever the colours become: the dark pixels of a
frame, a ring or a stroke against the cell's background.
"""

import subprocess

from xsession import Failure, Image

FILTERS = {
    "protanopia": [[0.152286, 1.052583, -0.204868],
                   [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968],
                     [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779],
                   [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
    "greyscale": [[0.2126, 0.7152, 0.0722]] * 3,
}

DARK = 90


def simulate(png_path, matrix, out_png=None):
    """The screenshot at png_path as seen through matrix; saved to out_png
    when given."""
    values = " ".join(f"{v:.6f}" for row in matrix for v in row)
    command = ["convert", png_path, "-color-matrix", values, "-depth", "8"]
    if out_png:
        subprocess.run(command + [out_png], check=True, timeout=60)
    done = subprocess.run(command + ["ppm:-"], capture_output=True, timeout=60)
    if done.returncode != 0:
        raise Failure("convert failed: " + done.stderr.decode(errors="replace"))
    return Image.from_ppm(done.stdout)


def luminance(pixel):
    r, g, b = pixel
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def _darkest(image, x0, y0, width, height):
    return min(luminance(image.pixel(x, y))
               for y in range(y0, y0 + height) for x in range(x0, x0 + width))


def shape(image, rect):
    """frame, ring, stroke or none: the shape drawn over the cell at rect,
    from luminance only."""
    x, y, w, h = rect
    corner = 2
    corners = [_darkest(image, cx, cy, corner, corner)
               for cx, cy in ((x, y), (x + w - corner, y), (x, y + h - corner),
                              (x + w - corner, y + h - corner))]
    if all(c < DARK for c in corners):
        return "frame"
    top_left, top_right, bottom_left, bottom_right = corners
    mid_y, mid_x = y + h // 2 - 1, x + w // 2 - 1
    sides = [_darkest(image, x, mid_y, 3, 3), _darkest(image, x + w - 3, mid_y, 3, 3),
             _darkest(image, mid_x, y, 3, 3), _darkest(image, mid_x, y + h - 3, 3, 3)]
    if all(c < DARK for c in sides) and max(corners) >= DARK:
        return "ring"
    stroke_ends = [_darkest(image, x + 1, y + h - 5, 4, 4), _darkest(image, x + w - 5, y + 1, 4, 4)]
    if all(c < DARK for c in stroke_ends) and top_left >= DARK and bottom_right >= DARK:
        return "stroke"
    return "none"


def background(image, rect):
    """The most frequent luminance (to the unit) of the cell inside any
    frame: its background."""
    x, y, w, h = rect
    counts = {}
    for yy in range(y + 4, y + h - 4):
        for xx in range(x + 4, x + w - 4):
            value = round(luminance(image.pixel(xx, yy)))
            counts[value] = counts.get(value, 0) + 1
    return max(counts, key=counts.get)
