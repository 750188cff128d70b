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

import argparse
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from play_game import FRENCH, SCORE_FILES, Game, make_game_directory  # noqa: E402
from xsession import SKIP, Failure, Session, XServer, log, require_tools  # noqa: E402

OTHER_ACCOUNT = 4243


def start(args, server, directory, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    session = Session(server.display, artefacts)
    session.keyboard_layout("fr")
    return session, Game(session, args, directory, FRENCH)


def run(args):
    require_tools("Xvfb", "xdotool", "xprop", "setxkbmap")
    if os.geteuid() != 0:
        print("skipped: needs root to give a link to another account", file=sys.stderr)
        sys.exit(SKIP)
    shutil.rmtree(args.artefacts, ignore_errors=True)
    os.makedirs(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="uz-e2e-") as scratch:
        directory = os.path.join(scratch, "jeu")
        home = os.path.join(scratch, "home")
        os.mkdir(directory)
        os.mkdir(home)
        make_game_directory(args.tool, args.fixtures, directory, FRENCH)
        table = os.path.join(directory, SCORE_FILES[("fr", "training")])
        server = XServer(os.path.join(args.artefacts, "xvfb.log"))
        game = None
        try:
            # Another account's link: refused, said in a box, nothing made.
            planted = os.path.join(home, "planted")
            os.symlink(planted, table)
            os.lchown(table, OTHER_ACCOUNT, OTHER_ACCOUNT)
            session, game = start(args, server, directory, os.path.join(args.artefacts, "planted"))
            game.answer_box(["Return"], "start-link-of-another-account", back_to_main=False)
            game.choose_language()
            session.shot("after-the-box")
            if os.listdir(home):
                raise Failure(f"the game created {os.listdir(home)} through another account's link")
            if not os.path.islink(table) or os.lstat(table).st_uid != OTHER_ACCOUNT:
                raise Failure("the other account's link was replaced")
            log("another account's link: a box at start, nothing created through it")
            game.stop()
            game = None

            # The player's own link: followed, the table created at its target.
            os.unlink(table)
            os.symlink(os.path.join("..", "home", "training"), table)
            session, game = start(args, server, directory, os.path.join(args.artefacts, "own"))
            game.choose_language()
            session.shot("own-link")
            if game.boxes():
                raise Failure("a box at start with the player's own link")
            target = os.path.join(home, "training")
            if not os.path.isfile(target) or os.path.getsize(target) != 0 or not os.path.islink(table):
                raise Failure("the empty table was not made at the target of the player's own link")
            log("the player's own link: no box, the empty table made at its target")
        finally:
            if game:
                game.stop()
            server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--artefacts", required=True)
    args = parser.parse_args()
    for name in ("game", "tool", "fixtures", "artefacts"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    started = time.monotonic()
    try:
        run(args)
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    log(f"passed in {time.monotonic() - started:.1f} s; screenshots in {args.artefacts}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
