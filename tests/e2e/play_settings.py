#!/usr/bin/env python3
"""Starts the real game on a private X server with odd files where it keeps
its options, and the box of a game that the command could not prepare.

- ultrazormi.ini a FIFO: the main window appears, and an option turned on
  from the menu is kept in a regular file that takes the FIFO's place.
- A stale ultrazormi.ini.lock directory: turning an option on returns at
  once (the menu opens again within a second) and the option is kept.
- A directory in the file's place: the game plays on; the first change
  brings one box saying that the options will not be remembered, the next
  changes none.
- The game program given the command's words (--show-start-failure): a box
  shows them, and the program ends with status 1 once it is answered.

usage: play_settings.py --game BIN --tool BIN --fixtures DIR --artefacts DIR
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

from play_game import FRENCH, Game, make_game_directory  # noqa: E402
from play_options import quit_game, start  # noqa: E402
from xsession import Failure, Session, XServer, log, require_tools  # noqa: E402


def options_path(session):
    return os.path.join(session.config, "ultrazormi", "ultrazormi.ini")


def fresh_config(session):
    shutil.rmtree(session.config, ignore_errors=True)
    os.makedirs(os.path.join(session.config, "ultrazormi"))


def letter_summary_on(session, path):
    with open(path, encoding="utf-8") as settings:
        return "letterSummary=true" in settings.read().split("\n")


def fifo_in_place(session, args, directory):
    fresh_config(session)
    os.mkfifo(options_path(session))
    game = start(session, args, directory)
    session.shot("fifo-main-window")
    game.menu("alt+o", "r")
    session.wait(lambda: os.path.isfile(options_path(session))
                 and letter_summary_on(session, options_path(session)),
                 "the option to be kept in place of the FIFO", timeout=3)
    quit_game(game)
    game.stop()
    log("a FIFO in the options' place: the game started, and the option was kept")


def stale_lock(session, args, directory):
    fresh_config(session)
    os.mkdir(options_path(session) + ".lock")
    game = start(session, args, directory)
    began = time.monotonic()
    game.menu("alt+o", "r")
    session.wait(lambda: os.path.isfile(options_path(session))
                 and letter_summary_on(session, options_path(session)),
                 "the option to be kept beside a stale lock", timeout=2)
    # The game still answers: the menu opens and closes.
    game.menu("alt+o")
    time.sleep(0.3)
    session.shot("stale-lock-menu")
    session.key("Escape")
    session.key("Escape")
    session.wait_focus(game.main, "the main window after the menu")
    log(f"a stale lock: the option was kept in {time.monotonic() - began:.1f} s")
    quit_game(game)
    game.stop()


def directory_in_place(session, args, directory):
    fresh_config(session)
    os.mkdir(options_path(session))
    game = start(session, args, directory)
    game.menu("alt+o", "r")
    image, _ = game.answer_box(["Return"], "options-not-remembered")
    for key in ("f", "r"):
        game.menu("alt+o", key)
        time.sleep(0.5)
        if game.boxes():
            raise Failure("a second box said the options will not be remembered")
    if not os.path.isdir(options_path(session)):
        raise Failure("the directory in the options' place was changed")
    quit_game(game)
    game.stop()
    log("a directory in the options' place: one box, the game played on")
    return image


def start_failure_box(session, args, directory):
    words = "cannot copy the word list df5_ad.dct into the game directory /x: it is read-only"
    with open(os.path.join(session.artefacts, "failure.log"), "wb") as output:
        process = subprocess.Popen([args.game, f"--show-start-failure={words}"], cwd=directory,
                                   env=session.env, stdout=output, stderr=subprocess.STDOUT)
        try:
            game = Game.__new__(Game)
            game.s = session
            box = session.wait(lambda: (game.boxes() or [None])[0], "the box of a start failure")
            session.wait_focus(box, "the box of a start failure")
            session.shot("start-failure")
            session.answer(box, ["Return"], "the box of a start failure to close")
            code = process.wait(10)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    if code != 1:
        raise Failure(f"the game program ended with status {code} after the start failure box")
    log("the command's words shown in a box; the program ended with status 1")


def run(args):
    require_tools("Xvfb", "xdotool", "xprop", "import", "setxkbmap", "convert")
    shutil.rmtree(args.artefacts, ignore_errors=True)
    os.makedirs(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="uz-e2e-") as directory:
        make_game_directory(args.tool, args.fixtures, directory, FRENCH)
        server = XServer(os.path.join(args.artefacts, "xvfb.log"))
        try:
            session = Session(server.display, args.artefacts)
            session.keyboard_layout("fr")
            fifo_in_place(session, args, directory)
            stale_lock(session, args, directory)
            directory_in_place(session, args, directory)
            start_failure_box(session, args, directory)
        finally:
            server.stop()
    log(f"passed; screenshots in {args.artefacts}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--artefacts", required=True)
    args = parser.parse_args()
    for name in ("game", "tool", "fixtures", "artefacts"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    try:
        run(args)
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
