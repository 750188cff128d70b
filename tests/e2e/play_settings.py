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

import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game import Game  # noqa: E402
from harness import GameRun, main  # noqa: E402
from play_options import start  # noqa: E402
from xsession import Failure, log  # noqa: E402


def options_path(session):
    return os.path.join(session.config, "ultrazormi", "ultrazormi.ini")


def fresh_config(session):
    shutil.rmtree(session.config, ignore_errors=True)
    os.makedirs(os.path.join(session.config, "ultrazormi"))


def letter_summary_on(session, path):
    with open(path, encoding="utf-8") as settings:
        return "letterSummary=true" in settings.read().split("\n")


def fifo_in_place(game_run):
    session = game_run.session
    fresh_config(session)
    os.mkfifo(options_path(session))
    game = start(game_run)
    session.shot("fifo-main-window")
    game.menu("alt+o", "r")
    session.wait(lambda: os.path.isfile(options_path(session))
                 and letter_summary_on(session, options_path(session)),
                 "the option to be kept in place of the FIFO", timeout=3)
    game.quit()
    game.stop()
    log("a FIFO in the options' place: the game started, and the option was kept")


def stale_lock(game_run):
    session = game_run.session
    fresh_config(session)
    os.mkdir(options_path(session) + ".lock")
    game = start(game_run)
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
    game.quit()
    game.stop()


def directory_in_place(game_run):
    session = game_run.session
    fresh_config(session)
    os.mkdir(options_path(session))
    game = start(game_run)
    game.menu("alt+o", "r")
    image, _ = game.answer_box(["Return"], "options-not-remembered")
    for key in ("f", "r"):
        game.menu("alt+o", key)
        time.sleep(0.5)
        if game.boxes():
            raise Failure("a second box said the options will not be remembered")
    if not os.path.isdir(options_path(session)):
        raise Failure("the directory in the options' place was changed")
    game.quit()
    game.stop()
    log("a directory in the options' place: one box, the game played on")
    return image


def start_failure_box(game_run):
    session, args, directory = game_run.session, game_run.args, game_run.directory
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
    with GameRun(args) as game_run:
        fifo_in_place(game_run)
        stale_lock(game_run)
        directory_in_place(game_run)
        start_failure_box(game_run)


if __name__ == "__main__":
    sys.exit(main(run, __doc__,
                  tools=["Xvfb", "xdotool", "xprop", "import", "setxkbmap", "convert"]))
