#!/usr/bin/env python3
"""Starts the real game on a private X server in a game directory whose
French training table is a symbolic link to a file that does not exist yet.

- The link is another account's (planted in a directory shared with it, to
  point at a place in the player's home): at start the error box says the
  link is not followed, the game goes on to its language choice, and nothing
  is created where the link points.
- The link is the player's own: the game starts without a box and creates
  the empty table where the link points; the link stays a link.

Needs root, to give the first link to another account; skipped otherwise.

usage: play_links.py --game BIN --tool BIN --fixtures DIR --artefacts DIR
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game import SCORE_FILES  # noqa: E402
from harness import GameRun, main  # noqa: E402
from xsession import Failure, Session, log  # noqa: E402

OTHER_ACCOUNT = 4243


def start(game_run, artefacts):
    """The game on the run's display with a session of its own: its own
    screenshots and options."""
    os.makedirs(artefacts, exist_ok=True)
    session = Session(game_run.server.display, artefacts)
    return session, game_run.start_game(session=session)


def run(args):
    with GameRun(args, game_dir="jeu") as game_run:
        directory = game_run.directory
        home = os.path.join(game_run.scratch, "home")
        os.mkdir(home)
        table = os.path.join(directory, SCORE_FILES[("fr", "training")])
        # Another account's link: refused, said in a box, nothing made.
        planted = os.path.join(home, "planted")
        os.symlink(planted, table)
        os.lchown(table, OTHER_ACCOUNT, OTHER_ACCOUNT)
        session, game = start(game_run, os.path.join(args.artefacts, "planted"))
        game.answer_box(["Return"], "start-link-of-another-account", back_to_main=False)
        game.choose_language()
        session.shot("after-the-box")
        if os.listdir(home):
            raise Failure(f"the game created {os.listdir(home)} through another account's link")
        if not os.path.islink(table) or os.lstat(table).st_uid != OTHER_ACCOUNT:
            raise Failure("the other account's link was replaced")
        log("another account's link: a box at start, nothing created through it")
        game.stop()

        # The player's own link: followed, the table created at its target.
        os.unlink(table)
        os.symlink(os.path.join("..", "home", "training"), table)
        session, game = start(game_run, os.path.join(args.artefacts, "own"))
        game.choose_language()
        session.shot("own-link")
        if game.boxes():
            raise Failure("a box at start with the player's own link")
        target = os.path.join(home, "training")
        if not os.path.isfile(target) or os.path.getsize(target) != 0 or not os.path.islink(table):
            raise Failure("the empty table was not made at the target of the player's own link")
        log("the player's own link: no box, the empty table made at its target")


def cannot_run(args):
    if os.geteuid() != 0:
        return "needs root to give a link to another account"
    return None


if __name__ == "__main__":
    sys.exit(main(run, __doc__, tools=["Xvfb", "xdotool", "xprop", "setxkbmap"],
                  cannot_run=cannot_run))
