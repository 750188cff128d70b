#!/usr/bin/env python3
"""Plays a whole duel of the real game on a private X server while another
writer, stopped (SIGSTOP), holds the game directory's lock, in a game
directory whose name is not UTF-8 ("jeu-\\xe9", a Latin-1 name).

The duel ends and its results are to be recorded: while the recording waits
for the lock the game keeps painting (the place of the box just closed is
painted again, not left as the box was), then a box offers Retry and Cancel.
The writer is continued and killed, Retry is pressed: both players' results
are in the duel's table, which the game shows.

--ascii-directory plays in a directory named "jeu" instead, to look at the
held lock alone.

--statistics keeps the statistics (from the OPTIONS menu) and makes their
file read-only instead of holding the lock: the results go into the table,
then the statistics' write offers Retry and Cancel; the file is made
writable again, Retry is pressed, and both players are in the statistics.

usage: play_heldlock.py [--ascii-directory] [--statistics] --game BIN --tool BIN --fixtures DIR
                        --artefacts DIR
"""

import os
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
from game import FRENCH, SCORE_FILES, Duel, check_duel_scores  # noqa: E402
from harness import GameRun, main  # noqa: E402
from xsession import Failure, log  # noqa: E402

# Holds the exclusive lock of a directory, as a writer in the middle of a
# rewrite does, and says so once it has it.
HOLDER = ("import fcntl, os, sys, time\n"
          "fd = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)\n"
          "fcntl.flock(fd, fcntl.LOCK_EX)\n"
          "print('held', flush=True)\n"
          "time.sleep(3600)\n")


class StoppedWriter:
    """A process that takes the directory's lock and is then stopped."""

    def __init__(self, directory):
        self.process = subprocess.Popen([sys.executable, "-c", HOLDER, directory],
                                        stdout=subprocess.PIPE)
        if self.process.stdout.readline().strip() != b"held":
            raise Failure("the writer did not take the directory's lock")
        os.kill(self.process.pid, signal.SIGSTOP)
        log("a writer holds the game directory's lock, stopped")

    def end(self):
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGCONT)
            self.process.kill()
            self.process.wait(10)
            log("the writer continued and killed: the lock is free")


def region(image, rect):
    x, y, width, height = rect
    return [image.row(yy)[x * 3:(x + width) * 3] for yy in range(y, y + height)]


def statistics_retried(game, duel, statistics):
    """The statistics' box of a read-only file: Retry once it is writable."""
    session = game.s
    retry_box = session.wait(lambda: (game.boxes() or [None])[0], "the box of the read-only statistics",
                             timeout=20)
    session.wait_focus(retry_box, "the box of the read-only statistics")
    session.shot("statistics-retry-box")
    with open(statistics, "rb") as f:
        if f.read() != b"ULTRAZORMI statistics 1\n":
            raise Failure("the read-only statistics file was written")
    os.chmod(statistics, 0o644)
    log("the statistics file writable again")
    # Enter: Retry, the box's default button (an OK-only box would just close).
    session.answer(retry_box, ["Return"], "the box of the read-only statistics to close on Retry")
    session.wait(lambda: board.score_table_shown(session.grab()), "the duel's high scores after Retry",
                 timeout=20)
    session.shot("duel-scores-after-statistics-retry")
    check_duel_scores(game, duel)
    if game.boxes():
        raise Failure("a box is up after Retry")
    with open(statistics, "rb") as f:
        lines = f.read().decode("utf-8").split("\n")
    names = [line.split("\t")[2] for line in lines[1:-1]]
    expected = [name.upper()[:20] for name in game.language.player_names]
    if names != expected:
        raise Failure(f"statistics after Retry: {lines!r}, expected the players {expected}")
    log(f"statistics after Retry: {names}")


def run(args):
    language = FRENCH
    game_dir = "jeu" if args.ascii_directory else os.fsdecode(b"jeu-\xe9")
    with GameRun(args, game_dir=game_dir) as game_run:
        session, directory = game_run.session, game_run.directory
        game = game_run.start_game()
        writer = None

        def end_writer():
            if writer:
                writer.end()
        # The writer goes first: the game may be waiting for its lock.
        game_run.callback(end_writer)
        game.choose_language()
        statistics = os.path.join(directory, "sczormi.sta")
        if args.statistics:
            game.menu("alt+o", "t")
            session.wait_focus(game.main, "the main window after the statistics option")
            with open(statistics, "wb") as f:
                f.write(b"ULTRAZORMI statistics 1\n")
            os.chmod(statistics, 0o444)
            log("the statistics kept, their file read-only")

        game.start_duel(language.player_names)
        duel = Duel(game)
        game.wait_board(board.DUEL, duel.rows, "duel-start", player=1)
        # Player 1 finds every word at once and keeps the turn.
        for word in range(1, 11):
            if word == 10 and not args.statistics:
                writer = StoppedWriter(directory)
            duel.propose(language.hidden, "found", language.hidden_fresh)

        # The winner's box; once it is answered the results are recorded.
        winner_box, rect = game.answer_box(["Return"], "duel-box-end-winner-1", back_to_main=False)
        if args.statistics:
            statistics_retried(game, duel, statistics)
            return
        answered = time.monotonic()
        time.sleep(1.5)
        waiting = session.shot("waiting-for-the-lock")
        if game.boxes():
            raise Failure("a box is up before the recording has waited for the lock")
        if region(waiting, rect) == region(winner_box, rect):
            raise Failure("while the recording waits, the place of the box just closed is not painted "
                          "again: the game is frozen")
        log("while the recording waits for the lock, the game paints")

        retry_box = session.wait(lambda: (game.boxes() or [None])[0], "the box of the held lock",
                                 timeout=20)
        log(f"the box of the held lock after {time.monotonic() - answered:.1f} s")
        session.wait_focus(retry_box, "the box of the held lock")
        session.shot("retry-box")
        path = os.path.join(directory, SCORE_FILES[(language.code, "duel")])
        if os.path.getsize(path) != 0:
            raise Failure("the duel's table was written while the lock was held")
        writer.end()
        # Enter: Retry, the box's default button.
        session.answer(retry_box, ["Return"], "the box of the held lock to close on Retry")
        session.wait(lambda: board.score_table_shown(session.grab()), "the duel's high scores after Retry",
                     timeout=20)
        session.shot("duel-scores-after-retry")
        check_duel_scores(game, duel)
        if game.boxes():
            raise Failure("a box is up after Retry")


def add_arguments(parser):
    parser.add_argument("--ascii-directory", action="store_true")
    parser.add_argument("--statistics", action="store_true")


if __name__ == "__main__":
    sys.exit(main(run, __doc__, tools=["Xvfb", "xdotool", "xprop", "setxkbmap"],
                  add_arguments=add_arguments))
