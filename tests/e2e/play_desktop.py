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

usage: play_desktop.py --scenario NAME --game BIN --tool BIN --fixtures DIR --artefacts DIR
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from play_game import FRENCH, GAME_TITLE, Game, make_game_directory  # noqa: E402
from xsession import Failure, Session, XServer, log, require_tools  # noqa: E402

LARGE_SCREEN = (1600, 1200)


class Run:
    """A display, a game directory and the game on it, French chosen."""

    def __init__(self, args, artefacts, screen=None, env=None):
        shutil.rmtree(artefacts, ignore_errors=True)
        os.makedirs(artefacts)
        self._dir = tempfile.TemporaryDirectory(prefix="uz-e2e-")
        make_game_directory(args.tool, args.fixtures, self._dir.name, FRENCH)
        log_path = os.path.join(artefacts, "xvfb.log")
        self.server = XServer(log_path, screen) if screen else XServer(log_path)
        self.game = None
        try:
            self.session = Session(self.server.display, artefacts)
            self.session.env.update(env or {})
            self.session.keyboard_layout("fr")
            self.game = Game(self.session, args, self._dir.name, FRENCH)
        except BaseException:
            self.stop()
            raise

    def stop(self):
        if self.game:
            self.game.stop()
        self.server.stop()
        self._dir.cleanup()


# --- help -------------------------------------------------------------------

def transient_for(session, window):
    out = subprocess.run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"], env=session.env,
                         capture_output=True, text=True).stdout
    # "WM_TRANSIENT_FOR(WINDOW): window id # 0x200008"
    return int(out.rsplit("#", 1)[1], 16) if "#" in out else None


def scenario_help(args):
    run = Run(args, os.path.join(args.artefacts, "help"))
    try:
        s, game = run.session, run.game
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
    finally:
        run.stop()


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
        run = Run(args, os.path.join(args.artefacts, f"scale-{factor}"), LARGE_SCREEN,
                  {"QT_SCALE_FACTOR": factor})
        try:
            s, game = run.session, run.game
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
        finally:
            run.stop()


SCENARIOS = {"help": scenario_help, "scale": scenario_scale}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scenario", choices=sorted(SCENARIOS), required=True)
    for name in ("game", "tool", "fixtures", "artefacts"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    for name in ("game", "tool", "fixtures", "artefacts"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    require_tools("Xvfb", "xdotool", "xprop", "setxkbmap")
    started = time.monotonic()
    try:
        SCENARIOS[args.scenario](args)
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    log(f"passed in {time.monotonic() - started:.1f} s; screenshots in {args.artefacts}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
