#!/usr/bin/env python3
"""Plays the real game on a private X server for how it sits on a desktop.

Scenarios (--scenario):
  help     without a window manager: F1 opens the help window, which belongs
           to the main window (WM_TRANSIENT_FOR), stands centred on it and
           takes the keyboard; Esc, Ctrl+W and a click on its Close button
           each close it, and the keyboard goes back to the main window.
  scale    the game at QT_SCALE_FACTOR 1, 1.5 and 2 on a larger screen: the
           language dialog, the title window and the training high scores
           are kept as screenshots to look at; at 2, the title picture must
           be drawn with the screen's pixels: in its middle, pairs of
           neighbouring pixels differ at both parities, across and down (a
           picture of 1x pixels doubled repeats every pixel in 2 x 2 blocks,
           so one parity has no differing pair at all).
  statistics
           the statistics window at QT_SCALE_FACTOR 1 and 2, the option on and
           a statistics file of one player: its bars (Alt+R) of the words
           found at proposals 1 to 6 and lost, for the training runs and the
           duels, kept as screenshots; each bar is a run of pure red (navy for
           the words lost) whose length follows its count, twice as long in
           screen pixels at 2 as at 1, with no blended pixel at its ends; Esc
           closes the window.

usage: play_desktop.py --scenario NAME --game BIN --tool BIN --fixtures DIR --artefacts DIR
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game import GAME_TITLE  # noqa: E402
from harness import GameRun, main  # noqa: E402
from xsession import Failure, log  # noqa: E402

LARGE_SCREEN = (1600, 1200)


# --- help -------------------------------------------------------------------

def transient_for(session, window):
    out = subprocess.run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"], env=session.env,
                         capture_output=True, text=True).stdout
    # "WM_TRANSIENT_FOR(WINDOW): window id # 0x200008"
    return int(out.rsplit("#", 1)[1], 16) if "#" in out else None


def scenario_help(args):
    with GameRun(args, os.path.join(args.artefacts, "help")) as run:
        s, game = run.session, run.start_game()
        game.choose_language()
        main = game.main
        mx, my, mw, mh = s.geometry(main)
        for way in ("Escape", "ctrl+w", "the Close button"):
            s.key("F1")
            help_window = s.wait_window(GAME_TITLE, "the help window", exclude=(main,))
            s.wait_focus(help_window, "the help window")
            if transient_for(s, help_window) != main:
                raise Failure(f"the help window is transient for {transient_for(s, help_window)}, "
                              f"not for the main window {main}")
            x, y, w, h = s.geometry(help_window)
            offset = (x + w / 2 - (mx + mw / 2), y + h / 2 - (my + mh / 2))
            if max(abs(offset[0]), abs(offset[1])) > 2:
                raise Failure(f"the help window {w}x{h}+{x}+{y} is not centred on the main "
                              f"window {mw}x{mh}+{mx}+{my}")
            s.shot(f"help-open-for-{way.replace(' ', '-')}")
            if way == "the Close button":
                # The button stands in the window's lower right corner.
                s.xdotool("mousemove", str(x + w - 40), str(y + h - 20), "click", "1")
            else:
                s.key(way)
            s.wait_gone(help_window, f"the help window to close with {way}")
            s.wait_focus(main, f"the main window after the help closed with {way}")
            log(f"help: opened centred on and transient for the main window; closed with {way}")
        s.shot("help-closed")


# --- scale ------------------------------------------------------------------

def differing_pairs(image, rect):
    """For parity 0 and 1, how many pairs of neighbouring pixels starting at
    that parity (of the screen's coordinates) differ, across and down."""
    x0, y0, w, h = rect
    counts = {"across": [0, 0], "down": [0, 0]}
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            here = image.pixel(x, y)
            if here != image.pixel(x + 1, y):
                counts["across"][x % 2] += 1
            if here != image.pixel(x, y + 1):
                counts["down"][y % 2] += 1
    return counts


YELLOW = bytes((255, 255, 0))   # the language dialog's caption panels


def shows_dialog(image):
    """Whether the language dialog's yellow captions are on the screen."""
    needle = YELLOW * 200
    return any(image.row(y).find(needle) >= 0 for y in range(0, image.height, 2))


def settled(session, rect, unlike=None):
    """The screen once two grabs in a row agree (and differ from unlike)."""
    previous = [None]

    def same():
        image = session.region(rect)
        done = image.data == (previous[0].data if previous[0] else None) and \
            (unlike is None or image.data != unlike.data)
        previous[0] = image
        return image if done else None

    return session.wait(same, "the screen to settle", interval=0.15)


def scenario_scale(args):
    for factor in ("1", "1.5", "2"):
        with GameRun(args, os.path.join(args.artefacts, f"scale-{factor}"), screen=LARGE_SCREEN,
                     env={"QT_SCALE_FACTOR": factor}) as run:
            s = run.session
            run.start_game()
            full = (0, 0) + LARGE_SCREEN
            main = s.wait_window("^ ULTRAZORMI$", "the main window")
            version = s.wait_window("^Version$", "the language dialog")
            s.wait_focus(version, "the language dialog")
            s.shot("language-dialog", s.wait(lambda: (lambda i: i if shows_dialog(i) else None)(
                s.region(full)), "the language dialog's captions"))
            s.key("Return")
            s.wait_gone(version, "the language dialog to close")
            s.wait_focus(main, "the main window after the language choice")
            s.wait(lambda: not shows_dialog(s.region(full)), "the dialog to leave the screen")
            x, y, w, h = s.geometry(main)
            image = s.shot("title", settled(s, full))
            if factor == "2":
                # The middle of the title picture (which spans 3 % to 97 % of
                # the frame's width, 9 % to 72 % of its height).
                rect = (x + int(w * 0.3), y + int(h * 0.25), int(w * 0.4), int(h * 0.35))
                counts = differing_pairs(image, rect)
                log(f"scale 2: differing neighbour pairs in {rect}: {counts}")
                least = min(counts["across"] + counts["down"])
                if least < 500:
                    raise Failure(f"the title picture at scale 2 repeats its pixels in 2 x 2 "
                                  f"blocks (differing pairs by parity: {counts})")
            s.key("alt+s", "e")
            s.shot("training-scores", settled(s, full, unlike=image))
            log(f"scale {factor}: screenshots in {s.artefacts}")


# --- statistics -------------------------------------------------------------

RED = (255, 0, 0)
NAVY = (0, 0, 128)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)
# One player's training runs and duels: played, words played, words found,
# found at proposals 1 to 6, points, best, wins, losses, draws.
TRAINING_ROWS, TRAINING_LOST = [1, 3, 2, 1, 0, 0], 3
DUEL_ROWS, DUEL_LOST = [0, 1, 1, 2, 0, 0], 6


def statistics_line(mode, rows, lost, played, points, best, results):
    found = sum(rows)
    fields = [mode, "F", "KIM", played, found + lost, found, *rows, points, best, *results]
    return "\t".join(str(f) for f in fields)


def prepare_statistics(directory, session):
    with open(os.path.join(directory, "sczormi.sta"), "w", encoding="utf-8") as f:
        f.write("ULTRAZORMI statistics 1\n")
        f.write(statistics_line("T", TRAINING_ROWS, TRAINING_LOST, 3, 600, 250, [0, 0, 0]) + "\n")
        f.write(statistics_line("D", DUEL_ROWS, DUEL_LOST, 1, 300, 300, [1, 0, 0]) + "\n")
    os.makedirs(os.path.join(session.config, "ultrazormi"), exist_ok=True)
    with open(os.path.join(session.config, "ultrazormi", "ultrazormi.ini"), "w") as f:
        f.write("[options]\nstatistics=true\n")


def bars(image, rect, colour, scale):
    """The bars of colour in rect, top to bottom: (left, length, rows, top)
    of each band of at least 6 * scale rows that hold the same run of it (the
    strokes of a text are shorter bands)."""
    x0, y0, w, h = rect
    found, current = [], None
    for y in range(y0, y0 + h):
        best = None
        x = x0
        while x < x0 + w:
            if image.pixel(x, y) == colour:
                start = x
                while x < x0 + w and image.pixel(x, y) == colour:
                    x += 1
                if x - start >= 3 and (best is None or x - start > best[1]):
                    best = (start, x - start)
            else:
                x += 1
        if best and current and current[0] == best[0] and current[1] == best[1]:
            current[2] += 1
        elif best:
            current = [best[0], best[1], 1, y]
            found.append(current)
        else:
            current = None
    return [bar for bar in found if bar[2] >= 6 * scale]


def check_bar_ends(image, found, colour, what):
    """Each bar's row begins and ends on pure white: no blended pixel."""
    for left, length, rows, top in found:
        for y in range(top, top + rows):
            before, after = image.pixel(left - 1, y), image.pixel(left + length, y)
            if before != WHITE or after != WHITE:
                raise Failure(f"{what}: a bar's end at y {y} is blended: {before} / {after}")


def scenario_statistics(args):
    lengths = {}
    for factor in ("1", "2"):
        scale = int(factor)
        with GameRun(args, os.path.join(args.artefacts, f"statistics-{factor}"),
                     screen=LARGE_SCREEN, env={"QT_SCALE_FACTOR": factor}) as run:
            prepare_statistics(run.directory, run.session)
            s, game = run.session, run.start_game()
            full = (0, 0) + LARGE_SCREEN
            game.choose_language()
            game.menu("alt+s", "s")

            def shown():
                image = s.region(full)
                return image if any(image.runs(y, BLUE, 351 * scale)
                                    for y in range(0, image.height, 2)) else None
            table = s.wait(shown, "the statistics window")
            s.shot("statistics-table", settled(s, full))
            s.key("alt+r")
            image = s.shot("statistics-bars", settled(s, full, unlike=table))
            x, y, w, h = s.geometry(game.main)
            left, right = (x, y, w // 2, h), (x + w // 2, y, w - w // 2, h)
            training, duel = bars(image, left, RED, scale), bars(image, right, RED, scale)
            lost = bars(image, left, NAVY, scale) + bars(image, right, NAVY, scale)
            counts = ([c for c in TRAINING_ROWS if c], [c for c in DUEL_ROWS if c])
            if [len(training), len(duel), len(lost)] != [len(counts[0]), len(counts[1]), 2]:
                raise Failure(f"scale {factor}: bars found: training {training}, duel {duel}, "
                              f"lost {lost}")
            for what, found in (("training", training), ("duel", duel), ("lost", lost)):
                check_bar_ends(image, found, NAVY if what == "lost" else RED, f"scale {factor}")
            # In proportion to their counts: the longest bar of a chart is its
            # largest count (the words lost are the largest in both).
            for found, rows, lost_count, lost_bar in ((training, counts[0], TRAINING_LOST, lost[0]),
                                                      (duel, counts[1], DUEL_LOST, lost[1])):
                unit = lost_bar[1] / lost_count
                for bar, count in zip(found, rows):
                    if abs(bar[1] - count * unit) > 2 * scale:
                        raise Failure(f"scale {factor}: a bar of {count} is {bar[1]} pixels, "
                                      f"{unit:.1f} a word")
            lengths[factor] = [b[1] for b in training + duel + lost]
            heights = {b[2] for b in training + duel + lost}
            log(f"scale {factor}: bar lengths {lengths[factor]}, heights {sorted(heights)}")
            s.key("Escape")
            s.wait(lambda: not shown(), "the statistics window to close on Esc")
            s.shot("statistics-closed")
    # Drawn with the screen's pixels: every length doubles, to a pixel.
    for one, two in zip(lengths["1"], lengths["2"]):
        if abs(two - 2 * one) > 2:
            raise Failure(f"bar lengths at 2 {lengths['2']} are not twice those at 1 {lengths['1']}")


SCENARIOS = {"help": scenario_help, "scale": scenario_scale, "statistics": scenario_statistics}


if __name__ == "__main__":
    sys.exit(main(lambda args: SCENARIOS[args.scenario](args), __doc__,
                  tools=["Xvfb", "xdotool", "xprop", "setxkbmap"],
                  add_arguments=lambda parser: parser.add_argument(
                      "--scenario", choices=sorted(SCENARIOS), required=True)))
