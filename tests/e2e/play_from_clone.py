#!/usr/bin/env python3
"""Tries the README's play command from a clean clone on a private X server:
`bash scripts/play.sh` must build the game and start it, and the game's main
window must appear within a few seconds of the game's start. The game
directory (UZ_GAME_DIR) holds the shipped lists, one of them damaged as an
older version could leave it (a word outside its file's range): play.sh must
warn, naming the file and line, and start the game all the same. Run again
without a display, it must end with status 1 and a line of its own that
says so, and no message of the toolkit.

The clone is of the committed HEAD of the source repository; its build goes
to a temporary directory (UZ_BUILD_DIR), so the source tree is not touched.

usage: play_from_clone.py --source DIR --artefacts DIR
"""

import os
import shutil
import subprocess
import sys
import time

# The helpers are imported from the source tree, which must stay clean.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import GameRun, main  # noqa: E402
from xsession import Failure, end_process, log  # noqa: E402

BUILD_LIMIT = 200       # seconds for the clone's configure and build
WINDOW_LIMIT = 10       # seconds from the game's start to its main window


def command_name(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return None


# "BLURP" in the lists' letter substitution: a word of B in the list of S to Z.
BLURP_STORED = b"VFCNK"


def damage_a_list(clone, game_dir):
    """The shipped lists in game_dir, da5_sz.dct with a word of another
    initial on its first line; returns that list's path."""
    os.makedirs(game_dir)
    data = os.path.join(clone, "data")
    for name in os.listdir(data):
        if name.endswith(".dct"):
            shutil.copy(os.path.join(data, name), game_dir)
    path = os.path.join(game_dir, "da5_sz.dct")
    with open(path, "rb") as f:
        content = f.read()
    with open(path, "wb") as f:
        f.write(BLURP_STORED + b"\r\n" + content)
    return path


def run(args):
    with GameRun(args, language=None, prefix="uz-clone-", layout=None) as game_run:
        work, session = game_run.scratch, game_run.session
        clone = os.path.join(work, "ultrazormi")
        subprocess.run(["git", "clone", "--quiet", args.source, clone], check=True)
        game = None

        def end_game():
            if game:
                end_process(game)
        game_run.callback(end_game)
        game_dir = os.path.join(work, "game")
        damaged = damage_a_list(clone, game_dir)
        env = dict(session.env, UZ_BUILD_DIR=os.path.join(work, "build"), UZ_GAME_DIR=game_dir)
        started = time.monotonic()
        with open(os.path.join(args.artefacts, "play.log"), "wb") as out:
            game = subprocess.Popen(["bash", "scripts/play.sh"], cwd=clone, env=env,
                                    stdout=out, stderr=subprocess.STDOUT)
        # play.sh ends by exec'ing the game: the same process then runs it.
        deadline = started + BUILD_LIMIT
        while command_name(game.pid) != "ultrazormi":
            if game.poll() is not None:
                raise Failure(f"play.sh ended with code {game.returncode} before starting "
                              "the game (see play.log)")
            if time.monotonic() > deadline:
                raise Failure(f"play.sh did not start the game within {BUILD_LIMIT} s")
            time.sleep(0.1)
        game_start = time.monotonic()
        log(f"play.sh built and started the game in {game_start - started:.1f} s")
        with open(os.path.join(args.artefacts, "play.log"), encoding="utf-8", errors="replace") as f:
            said = f.read()
        if "warning" not in said or f"{damaged}:1:" not in said:
            raise Failure(f"play.sh did not warn about line 1 of {damaged} (see play.log)")
        log(f"play.sh warned about {damaged}:1 and started the game")
        main = session.wait_window("^ ULTRAZORMI$", "the game's main window",
                                   timeout=WINDOW_LIMIT)
        session.wait_window("^Version$", "the language dialog", timeout=WINDOW_LIMIT)
        shown = time.monotonic() - game_start
        session.shot("started")
        x, y, width, height = session.geometry(main)
        log(f"main window {width}x{height} at {x},{y}, {shown:.1f} s after the game started")
        if width <= 0 or height <= 0:
            raise Failure("the main window has no size")
        end_process(game)

        bare = {key: value for key, value in env.items()
                if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        again = subprocess.run(["bash", "scripts/play.sh"], cwd=clone, env=bare,
                               capture_output=True, text=True, timeout=BUILD_LIMIT)
        with open(os.path.join(args.artefacts, "play-without-display.log"), "w") as out:
            out.write(again.stdout + again.stderr)
        # Its last word, on a line of its own, and none of the toolkit's.
        said = again.stderr.splitlines()
        if again.returncode != 1 or not said or "no display" not in said[-1] \
                or "platform plugin" in again.stdout + again.stderr:
            raise Failure(f"play.sh without a display ended with code {again.returncode} "
                          f"and said {again.stderr!r}")
        log(f"without a display: {said[-1]}")


if __name__ == "__main__":
    sys.exit(main(run, __doc__, arguments=("source", "artefacts"),
                  tools=["git", "Xvfb", "xdotool", "import"]))
