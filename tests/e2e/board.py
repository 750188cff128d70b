"""Reads the letter cells of the training and duel boards from a screenshot.

The boards' client areas are kept in the middle of the main window, so the
cells are found from an anchor drawn on every board: the colour legend, a
23-pixel-wide red sample with an aqua one 208 pixels to its right and one
pixel higher. From the legend's top-left corner the client area's origin
follows, and from it every cell (r, k) at its design place.
"""

from dataclasses import dataclass

RED = (255, 0, 0)
AQUA = (0, 255, 255)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)
FOCUS = (0x26, 0x70, 0x9E)   # the frame of the control holding the focus

CELL_WIDTH, CELL_HEIGHT = 23, 26
ROW_PITCH, COLUMN_PITCH = 32, 24
ROWS, COLUMNS = 6, 7
LEGEND_WIDTH = CELL_WIDTH
LEGEND_RED_LEFT, LEGEND_AQUA_LEFT = 104, 312
FOCUS_FRAME = 150            # the name edits are 200 wide, the buttons 112 at most


@dataclass(frozen=True)
class Layout:
    first_cell: tuple      # client coordinates of cell (1, 1)
    legend_top: int        # top of the red legend sample
    panels: tuple = ()     # the duel's two player group boxes (x, y, w, h)


TRAINING = Layout((256, 87), 296)
DUEL = Layout((272, 159), 360, ((24, 8, 241, 113), (304, 8, 233, 113)))


def origin(image, layout):
    """The client area's top-left corner on the screen, or None when no board
    is in front."""
    for y in range(1, image.height):
        for x in image.runs(y, RED, LEGEND_WIDTH):
            aqua = x + LEGEND_AQUA_LEFT - LEGEND_RED_LEFT
            if aqua in image.runs(y - 1, AQUA, LEGEND_WIDTH):
                return (x - LEGEND_RED_LEFT, y - layout.legend_top)
    return framed_origin(image, layout)


BLACK = (0, 0, 0)
FRAME = 3


def framed_origin(image, layout):
    """The same with the marks' shapes on: the red sample is framed by three
    black pixels on every side, so it shows a run of 17 red pixels between
    black ones, under a black run of 23; the aqua one is ringed."""
    inner = LEGEND_WIDTH - 2 * FRAME
    for y in range(FRAME, image.height):
        for x in image.runs(y, RED, inner):
            left = x - FRAME
            # A framed cell of the board looks the same: the ringed aqua
            # sample to its right, one pixel higher, tells the legend (its
            # corner, outside the ring).
            aqua = left + LEGEND_AQUA_LEFT - LEGEND_RED_LEFT
            if (image.pixel(x - 1, y) == BLACK and image.pixel(x + inner, y) == BLACK
                    and left in image.runs(y - FRAME, BLACK, LEGEND_WIDTH)
                    and aqua + 1 < image.width and image.pixel(aqua + 1, y - FRAME) == AQUA):
                return (left - LEGEND_RED_LEFT, y - FRAME - layout.legend_top)
    return None


def edit_has_focus(image):
    """Whether image (a dialog) shows a line edit holding the keyboard focus:
    the style draws its frame in the highlight colour once the game has
    activated the dialog and given the edit the focus, a band of FOCUS
    longer than any of the dialogs' buttons (the default button is framed in
    it too)."""
    needle = bytes(FOCUS) * FOCUS_FRAME
    for y in range(image.height):
        row = image.row(y)
        start = row.find(needle)
        while start >= 0:
            if start % 3 == 0:
                return True
            start = row.find(needle, start + 1)
    return False


def score_table_shown(image):
    """Whether a high-score window is in front: its title is a band of pure
    blue 321 pixels wide."""
    return any(image.runs(y, BLUE, 321) for y in range(image.height))


def cell_rect(place, layout, row, column):
    x = place[0] + layout.first_cell[0] + COLUMN_PITCH * (column - 1)
    y = place[1] + layout.first_cell[1] + ROW_PITCH * (row - 1)
    return (x, y, CELL_WIDTH, CELL_HEIGHT)


def read_cell(image, rect):
    """One character: R red, A aqua, W white, in capitals when a letter is
    drawn in the cell and in lower case when it is empty; '-' when the place
    holds no cell (a hidden column)."""
    x0, y0, width, height = rect
    counts = {RED: 0, AQUA: 0, WHITE: 0}
    dark = 0
    for y in range(y0, y0 + height):
        for x in range(x0, x0 + width):
            pixel = image.pixel(x, y)
            if pixel in counts:
                counts[pixel] += 1
            elif sum(pixel) < 150:
                dark += 1
    colour, count = max(counts.items(), key=lambda item: item[1])
    # A quarter at least: the shapes of the marks, when they are on, cover
    # up to half of a cell with its letter.
    if count * 4 < width * height:
        return "-"
    code = {RED: "R", AQUA: "A", WHITE: "W"}[colour]
    return code if dark >= 12 else code.lower()


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def read_rows(image, place, layout, covered=None):
    """The six rows as strings of seven cell codes; a cell under the covered
    rectangle (a message box) reads '?'."""
    rows = []
    for row in range(1, ROWS + 1):
        codes = ""
        for column in range(1, COLUMNS + 1):
            rect = cell_rect(place, layout, row, column)
            codes += "?" if covered and overlaps(rect, covered) else read_cell(image, rect)
        rows.append(codes)
    return rows


def active_panel(image, place, layout):
    """1 or 2: the duel player whose group box is aqua, the colour of the
    turn; 0 when neither or both are."""
    aqua = []
    for x0, y0, width, height in layout.panels:
        hits = total = 0
        for y in range(place[1] + y0, place[1] + y0 + height, 3):
            for x in range(place[0] + x0, place[0] + x0 + width, 3):
                total += 1
                hits += image.pixel(x, y) == AQUA
        aqua.append(hits * 3 > total)
    if aqua == [True, False]:
        return 1
    if aqua == [False, True]:
        return 2
    return 0


def matches(seen, expected):
    return all(s == "?" or s == e for s, e in zip("".join(seen), "".join(expected)))


# Expected rows for a word of the given length.
def painted(marks, length):
    """An evaluated proposal: one of R, A, W (a letter on white) per position."""
    assert len(marks) == length
    return marks + "-" * (COLUMNS - length)


def given(length):
    """A row that shows only the given first letter."""
    return "W" + "w" * (length - 1) + "-" * (COLUMNS - length)


def blank(length):
    return "w" * length + "-" * (COLUMNS - length)


def fresh_word(length):
    return [given(length)] + [blank(length)] * (ROWS - 1)
