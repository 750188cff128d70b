#!/usr/bin/env python3
"""Plays the real game under a dark desktop palette and measures the contrast
of every text it shows.

The desktop's palette is qt6ct's "darker" colour scheme, given to the game as
a desktop gives it (the qt6ct platform theme, its settings in the run's own
configuration directory). On a private D-Bus session with the game's
accessibility on, an AT-SPI client (pyatspi) lists every object on screen
that shows a text (captions, values, letter cells, table cells and headers,
buttons, the help page); on a screenshot, the text inside each object's
rectangle must stand at least 4.5:1 from its background. The windows
measured: the language dialog, the title window, both name dialogs, the
training board after a proposal, the duel board after one, both high-score
tables holding records, and the help window. With --light the same run takes
the desktop's default palette (a reference to compare the screenshots with).

usage: play_palette.py --game BIN --tool BIN --fixtures DIR --artefacts DIR [--light]
"""

import os
import re
import subprocess
import sys
import time
from collections import Counter

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atspiclient import Reader, paced_menu, reader_interpreter  # noqa: E402
from game import FRENCH, NAME_DIALOG_SIZE, NAMES_DIALOG_SIZE  # noqa: E402
from harness import GameRun, main  # noqa: E402
from xsession import Failure, log  # noqa: E402

QT6CT_SCHEMES = "/usr/share/qt6ct/colors"
LEAST_CONTRAST = 4.5

# Roles of the objects whose text is measured; the letter cells and
# pictures are labels too.
TEXT_ROLES = {"label", "table cell", "column header", "push button", "text", "heading",
              "list item", "page tab", "check box", "radio button"}
# A letter cell's name when it holds no letter.
EMPTY_CELL = re.compile(r"^(Ligne|Row) \d, (position|letter) \d ?: (vide|empty)$")


def luminance(colour):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def pixels(image, rect):
    x0, y0, w, h = rect
    for y in range(max(y0, 0), min(y0 + h, image.height)):
        row = image.row(y)
        for x in range(max(x0, 0), min(x0 + w, image.width)):
            yield tuple(row[3 * x:3 * x + 3])


def ink_contrast(image, rect):
    """The background of rect (its commonest colour) and how far the text
    on it stands from it: the contrast reached by at least three pixels (a
    stroke's core; antialiased edges and a lone stray pixel reach less)."""
    counts = Counter(pixels(image, rect))
    if not counts:
        return None, 1.0
    background = counts.most_common(1)[0][0]
    reached = []
    for colour, n in counts.items():
        if colour != background:
            reached += [contrast(colour, background)] * min(n, 3)
    reached.sort(reverse=True)
    return background, reached[2] if len(reached) >= 3 else 1.0


def lines_of(image, rect):
    """The bands of rect that hold something, split at rows of its
    background alone: the lines of a page of text, each measured apart."""
    x0, y0, w, h = rect
    background = Counter(pixels(image, rect)).most_common(1)[0][0]
    bands, top = [], None
    for y in range(y0, y0 + h + 1):
        plain = y == y0 + h or all(p == background for p in pixels(image, (x0, y, w, 1)))
        if plain and top is not None:
            bands.append((x0, top, w, y - top))
            top = None
        elif not plain and top is None:
            top = y
    return bands


def without_scroll_bars(reader, bars, rect):
    """rect less the scroll bars that stand at its right and bottom."""
    x, y, w, h = rect
    for bar in bars:
        box = bar.queryComponent().getExtents(reader.pyatspi.DESKTOP_COORDS)
        if not (x < box.x + box.width and box.x < x + w and y < box.y + box.height
                and box.y < y + h):
            continue
        if box.height > box.width:      # on the right
            w = min(w, box.x - x)
        else:                           # at the bottom
            h = min(h, box.y - y)
    return (x, y, w, h)


def shown_text(reader, node):
    """The text node shows, or None when it shows none."""
    role = node.getRoleName()
    if role not in TEXT_ROLES:
        return None
    # Only an enabled text must stand out: a disabled one is drawn faint on
    # purpose.
    if not node.getState().contains(reader.pyatspi.STATE_ENABLED):
        return None
    try:
        text = node.queryText().getText(0, -1)
    except NotImplementedError:
        text = node.name
    text = (text or "").strip()
    if not text or EMPTY_CELL.match(text):
        return None
    return text


class PaletteRun:
    def __init__(self, session, reader, game, light):
        self.s = session
        self.reader = reader
        self.game = game
        self.light = light
        self.measured = []      # (window, text, ratio)
        self.faults = []
        # Every text measured, kept beside the screenshots.
        self.report = open(os.path.join(session.artefacts, "contrast.txt"), "w", encoding="utf-8")

    def settle(self):
        """The screen once two grabs 0.3 s apart agree."""
        previous = None
        deadline = time.monotonic() + 10
        while True:
            self.reader.pump()
            image = self.s.grab()
            if previous is not None and image.data == previous.data:
                return image
            if time.monotonic() > deadline:
                raise Failure("the screen did not settle")
            previous = image
            time.sleep(0.3)

    def active_window(self):
        """The objects shown in the window that has the keyboard: the others
        may stand beneath it."""
        active = self.reader.pyatspi.STATE_ACTIVE
        windows = [node for node in self.reader.showing()
                   if node.getState().contains(active)
                   and node.getRoleName() in ("frame", "dialog", "window")]
        if not windows:
            raise Failure("no window of the game is active")
        found, stack = [], [windows[0]]
        while stack:
            node = stack.pop()
            try:
                if not node.getState().contains(self.reader.pyatspi.STATE_SHOWING):
                    continue
            except Exception:
                continue
            found.append(node)
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return found

    def measure(self, what):
        image = self.settle()
        self.s.shot(what, image)
        checked = 0
        shown = self.active_window()
        bars = [node for node in shown if node.getRoleName() == "scroll bar"]
        for node in shown:
            text = shown_text(self.reader, node)
            if text is None:
                continue
            box = node.queryComponent().getExtents(self.reader.pyatspi.DESKTOP_COORDS)
            # Inside the object's frame or grid lines, which are no text.
            rect = (box.x + 2, box.y + 2, box.width - 4, box.height - 4)
            if rect[2] < 4 or rect[3] < 4:
                continue
            checked += 1
            label = f"{what}: {node.getRoleName()} {text[:40]!r} at {rect}"
            # A page of several lines (the help) is measured line by line,
            # so that a faint heading is not hidden by the black text below,
            # and without its scroll bars.
            if "\n" in text:
                rect = without_scroll_bars(self.reader, bars, rect)
                parts = lines_of(image, rect)
            else:
                parts = [rect]
            measured = [(part, *ink_contrast(image, part)) for part in parts]
            if not measured:
                measured = [(rect, *ink_contrast(image, rect))]
            part, background, ratio = min(measured, key=lambda m: m[2])
            self.measured.append((what, text[:40], ratio))
            self.report.write(f"{ratio:6.2f}:1  {label}\n")
            if ratio < LEAST_CONTRAST:
                self.faults.append(f"{label}: {ratio:.2f}:1 on {background} in {part}")
        if checked == 0:
            raise Failure(f"{what}: no text object on screen to measure")
        log(f"{what}: {checked} texts measured")

    def name_dialog(self, item, size):
        """Opens a name dialog from the menu; returns it once its edit has the
        keyboard (told by the reader: the look of the focus is the
        desktop's)."""
        s = self.s
        self.game.menu("alt+z", self.game.language.menu[item])
        dialog = s.wait(lambda: next((w for w in s.visible("^ULTRAZORMI$")
                                      if s.geometry(w)[2:] == size), None), f"the {item} dialog")
        s.wait_focus(dialog, f"the {item} dialog")

        def edit_focused():
            self.reader.pump()
            focus = self.reader.focused()
            return focus is not None and focus.getRoleName() == "text"
        s.wait(edit_focused, f"the edit of the {item} dialog to take the keys")
        return dialog

    def play(self, lang):
        s, game = self.s, self.game
        main = s.wait_window("^ ULTRAZORMI$", "the main window")
        s.wait_window("^Version$", "the language dialog")
        s.wait(self.reader.application, "the game on the accessibility bus", timeout=20)
        self.measure("language-dialog")
        game.choose_language()
        self.measure("title")

        for mode, size, keys in (("training", NAME_DIALOG_SIZE, ["zoe"]),
                                 ("duel", NAMES_DIALOG_SIZE, ["ana", "Tab", "max"])):
            dialog = self.name_dialog(mode, size)
            for typed in keys:
                if typed == "Tab":
                    s.key(typed)
                else:
                    s.type(typed)
            self.measure(f"{mode}-names")
            s.key("Return")
            s.wait_gone(dialog, f"the {mode} names dialog to close")
            s.wait_focus(main, f"the main window after the {mode} names dialog")
            game.propose(lang.in_list)
            if mode == "training":
                # Once the clock shows its first second, so that its value
                # is drawn.
                clock = re.compile(r"^Temps écoulé : \d\d:\d\d$")
                s.wait(lambda: (self.reader.pump(), any(clock.match(node.name or "")
                                                        for node in self.reader.find("label")))[1],
                       "the training clock to show")
            self.measure(f"{mode}-board")
            game.menu("alt+z", lang.menu[f"end_{mode}"])

        for keys, what in ((["alt+s", "e"], "training-scores"), (["alt+s", "p"], "duel-scores")):
            game.menu(*keys)
            self.reader.pump()
            s.wait(lambda: self.reader.find("table"), f"the table of {what}")
            self.measure(what)
            s.key("Return")

        s.key("F1")
        s.wait(lambda: len(s.visible("^ULTRAZORMI$")) > 0, "the help window")
        self.measure("help")
        s.key("Escape")


def qt6ct_environment(config, scheme):
    os.makedirs(os.path.join(config, "qt6ct"), exist_ok=True)
    with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w", encoding="utf-8") as out:
        out.write("[Appearance]\n"
                  f"color_scheme_path={QT6CT_SCHEMES}/{scheme}.conf\n"
                  "custom_palette=true\nstandard_dialogs=default\nstyle=Fusion\n")
    return {"QT_QPA_PLATFORMTHEME": "qt6ct"}


def seed_scores(tool, directory):
    """A few records in each French table, so that the tables show text."""
    for mode in ("training", "duel"):
        for name, points in (("ZOE", 180), ("MAX", 95), ("ANA", 40)):
            subprocess.run([tool, "--dir", directory, "scores", "record", mode, "--name", name,
                            "--letters", "5", "--points", str(points), "--words", "2"],
                           check=True, capture_output=True)


def run(args):
    with GameRun(args, prefix="uz-palette-",
                 env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as game_run:
        session = game_run.session
        seed_scores(args.tool, game_run.directory)
        if not args.light:
            session.env.update(qt6ct_environment(session.config, "darker"))
        # The listener is registered before the game starts, as in
        # play_reader.py.
        reader = Reader()
        game = game_run.start_game()
        reader.pid = game.process.pid
        game.menu = paced_menu(session)
        palette_run = PaletteRun(session, reader, game, args.light)
        game_run.callback(palette_run.report.close)
        palette_run.play(FRENCH)
    least = min(palette_run.measured, key=lambda m: m[2])
    log(f"{len(palette_run.measured)} texts measured; the least contrast {least[2]:.2f}:1 "
        f"({least[0]}: {least[1]!r})")
    if palette_run.faults:
        raise Failure(f"{len(palette_run.faults)} texts below {LEAST_CONTRAST}:1:\n  "
                      + "\n  ".join(palette_run.faults))


def cannot_run(args):
    if not args.light and not os.path.isfile(f"{QT6CT_SCHEMES}/darker.conf"):
        return "qt6ct's colour schemes are not installed"
    return None


if __name__ == "__main__":
    sys.exit(main(run, __doc__, private_bus=reader_interpreter, cannot_run=cannot_run,
                  add_arguments=lambda parser: parser.add_argument("--light",
                                                                   action="store_true")))
