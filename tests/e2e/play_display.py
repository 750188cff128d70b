#!/usr/bin/env python3
"""Plays the real game on a private X server for what only a real display
shows: which window is in front, whether the pictures of the dictionary work
are painted, whether keys typed ahead answer a box, whether the clocks go on
under a box, and how long a row or turn left alone lasts.

Scenarios (--scenario):
  windows    a whole duel, its table left without OK, a training run started
             and abandoned from there, then the tables from the SCORES menu
             in turn and OK: each time the window asked for is in front.
  typeahead  a second Enter typed right after a proposal: the question box
             and an information box both stay open until answered.
  pictures   a French 5-letter list of millions of lines, made here: the
             look-up and insertion pictures are found painted at the screen's
             centre while the game works (--wm: under a window manager). The
             game is held to a tenth of the processor from the proposal on
             (stopped and continued in turn), so that even a fast machine's
             dictionary work lasts long enough to be watched.
  sixthrow   lists that the data tool's check passes, every list of 5
             letters holding words of its first initial only (A, E, M, S):
             three words each lost on a sixth proposal of another initial
             (B, T, F: no word) added with Yes; each goes into the list of
             its own initial and check still passes after each.
  timing     a training run and a duel side by side, each on its own display,
             left alone: the lengths of eleven rows and eleven turns run out
             of time, each within 20.0 +- 0.15 s, and the clock and bars
             moving under the box of a sixth row or turn run out of time
             (--short: the first five rows or turns of a word answered at
             once with a wrong word, the sixth left alone: one length and
             one box a mode).
  runend     a training run whose first proposal is refused (an empty Enter,
             then OK) and then left alone: the row waits for a key, but the
             run ends at its five minutes all the same, with its end box and
             then the training table.

usage: play_display.py --scenario NAME [--wm] [--short] --game BIN --tool BIN --fixtures DIR
                       --artefacts DIR
"""

import contextlib
import os
import signal
import statistics
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
from game import FRENCH, LIST_RANGES, NAME_DIALOG_SIZE, encode, play_duel, read_all  # noqa: E402
from harness import GameRun, main  # noqa: E402
from xsession import Failure, Image, log  # noqa: E402

SCREEN_CENTRE = (511, 383)
PICTURES = {"look-up": (116, 147), "insertion": (125, 164)}
LIMIT, TOLERANCE = 20.0, 0.15
BOX_BAND = (380, 346, 240, 24)   # under the box a tick opens, over the board's static rows


class Display(GameRun):
    """A run with the game on its display (and a window manager if asked),
    French chosen; prepare(directory), if given, first works on the game
    directory."""

    def __init__(self, args, artefacts, wm=False, prepare=None):
        super().__init__(args, artefacts, wm=wm)
        self._prepare = prepare
        self.game = None

    def __enter__(self):
        super().__enter__()
        try:
            if self._prepare:
                self._prepare(self.directory)
            self.game = self.start_game()
            self.game.choose_language()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def start_training(self):
        dialog = self.game.open_name_dialog("training", NAME_DIALOG_SIZE,
                                            "the one-player name dialog")
        self.session.type("lea")
        self.session.key("Return")
        self.session.wait_gone(dialog, "the name dialog to close")
        self.session.wait_focus(self.game.main, "the main window after the name dialog")

    def start_duel(self):
        self.game.start_duel(("max", "ines"))


def name_on_place_one(image):
    """Whether the high-score window in front shows a name on place 1 (the
    duel's table after a duel; the training table stays empty here)."""
    for y in range(image.height):
        for x in image.runs(y, board.BLUE, 321):
            dark = 0
            for yy in range(y + 60, y + 74):
                for xx in range(x + 188, x + 258):
                    dark += sum(image.pixel(xx, yy)) < 300
            return dark > 20
    raise Failure("no high-score window in front")


# --- windows ----------------------------------------------------------------

def scenario_windows(args):
    with Display(args, args.artefacts) as d:
        s, game = d.session, d.game
        play_duel(game)
        s.wait_focus(game.main, "the main window after the end of the duel")
        if not name_on_place_one(s.grab()):
            raise Failure("the duel's table does not show its players")

        def table(kind):
            def shown():
                image = s.grab()
                if not board.score_table_shown(image):
                    return None
                return image if name_on_place_one(image) == (kind == "duel") else None
            return shown

        # A training run started and abandoned while the duel's table was
        # still in front: the tables come forward from the menu afterwards.
        d.start_training()
        game.wait_board(board.TRAINING, board.fresh_word(FRENCH.length), "training-over-the-table")
        game.menu("alt+z", FRENCH.menu["end_training"])
        s.wait(lambda: not board.score_table_shown(s.grab())
               and board.origin(s.grab(), board.TRAINING) is None, "the title window after abandon")
        s.shot("title-after-abandon")
        for item, kind in (("p", "duel"), ("e", "training"), ("p", "duel")):
            game.menu("alt+s", item)
            s.shot(f"scores-{kind}", s.wait(table(kind), f"the {kind} table from the SCORES menu"))
        s.key("Return")   # OK of the duel's table
        s.wait(lambda: not board.score_table_shown(s.grab()), "the title window after OK")
        s.shot("title-after-ok")
        # OK brings the title window back, not the training table under it.
        game.menu("alt+s", "e")
        s.wait(table("training"), "the training table")
        s.key("Return")
        s.wait(lambda: not board.score_table_shown(s.grab()), "the title window after OK")


# --- typeahead --------------------------------------------------------------

def scenario_typeahead(args):
    with Display(args, args.artefacts) as d:
        s, game = d.session, d.game
        n = FRENCH.length
        d.start_training()
        rows = board.fresh_word(n)
        game.wait_board(board.TRAINING, rows, "training-start")
        for word, what, answer in ((FRENCH.unknown_no, "question", "n"),
                                   (FRENCH.wrong_initial, "not-valid", "Return")):
            s.type(word.lower())
            s.key("Return", "Return")   # the second one typed ahead of the box
            try:
                box = s.wait(lambda: (game.boxes() or [None])[0], f"the {what} box")
            except Failure:
                if read_all(d.directory, d.lists) != d.lists:
                    raise Failure("the question was answered by the Enter typed ahead of it: "
                                  f"{FRENCH.unknown_no} was added")
                raise
            s.shot(f"{what}-box")
            opened = time.monotonic()
            while time.monotonic() - opened < 1.0:
                if box not in s.visible("."):
                    raise Failure(f"the {what} box was answered by the Enter typed ahead of it")
                time.sleep(0.05)
            if read_all(d.directory, d.lists) != d.lists:
                raise Failure("a word list changed before the question was answered")
            s.answer(box, [answer], f"the {what} box to close on {answer}")
            s.wait_focus(game.main, f"the main window after the {what} box")
            # Rejected: the next row opens, the rejected one keeps its letter.
            rows[rows.index(board.blank(n))] = board.given(n)
            game.wait_board(board.TRAINING, rows, f"after-{what}")
        if read_all(d.directory, d.lists) != d.lists:
            raise Failure(f"{FRENCH.unknown_no} was added although the answer was No")


# --- sixthrow ---------------------------------------------------------------

SIXTH_ROW_WORDS = ("BQXJW", "TQXJW", "FQXJW")


def valid_french_lists(tool, directory):
    """Writes the 18 French lists, each of 20 words of its first initial (no
    words of the language), through the tool's build, and checks them."""
    words = []
    for code, ranges in LIST_RANGES["fr"].items():
        for name in ranges:
            initial = name[0].upper()
            words += [initial + "XQJ" + "Z" * (code - 5) + chr(ord("A") + i) for i in range(20)]
    word_file = os.path.join(directory, "words.txt")
    with open(word_file, "w", encoding="ascii") as f:
        f.write("\n".join(words) + "\n")
    subprocess.run([tool, "--dir", directory, "--lang", "fr", "build", word_file],
                   check=True, capture_output=True)
    os.remove(word_file)
    check_lists(tool, directory, "before play")


def check_lists(tool, directory, when):
    run = subprocess.run([tool, "--dir", directory, "--lang", "fr", "check"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise Failure(f"check fails {when}: {run.stdout}{run.stderr}")


def scenario_sixthrow(args):
    with Display(args, args.artefacts,
                 prepare=lambda directory: valid_french_lists(args.tool, directory)) as d:
        s, game = d.session, d.game
        n = FRENCH.length
        d.start_training()
        game.wait_board(board.TRAINING, board.fresh_word(n), "training-start")
        for number, word in enumerate(SIXTH_ROW_WORDS, 1):
            rows = board.fresh_word(n)
            for row in range(1, 6):
                s.key("Return")   # an empty proposal: not valid, the row used up
                game.answer_box(["Return"], f"w{number}-row{row}-not-valid")
                rows[row - 1] = board.given(n)
                rows[row] = board.given(n)
                game.wait_board(board.TRAINING, rows, f"w{number}-row{row + 1}")
            game.propose(word)
            game.answer_box([FRENCH.yes_key], f"w{number}-row6-question", back_to_main=False)
            game.answer_box(["Return"], f"w{number}-row6-reveal")
            game.wait_board(board.TRAINING, board.fresh_word(n), f"w{number}-next-word")
            check_lists(args.tool, d.directory, f"after {word} was added on a sixth row")
            own = next(f"df5_{r}.dct" for r in LIST_RANGES["fr"][5]
                       if r[0] <= word[0].lower() <= r[1])
            listed = subprocess.run([args.tool, "--dir", d.directory, "list", own],
                                    capture_output=True, text=True, check=True).stdout.split()
            if word not in listed:
                raise Failure(f"{word} is not in {own}, the list of its initial")
            log(f"{word} added on a sixth row went into {own}; check passes")


# --- pictures ---------------------------------------------------------------

def big_list(tool, lines_wanted):
    """A sorted list of 5-letter words all beginning with A, no Z anywhere,
    each repeated so that it holds lines_wanted lines or more."""
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXY"
    code = {w[0]: c[0] for w, c in encode(tool, [ch * 5 for ch in letters]).items()}
    repeat = -(-lines_wanted // len(letters) ** 4)
    a = code["A"]
    lines = []
    for b in letters:
        for c in letters:
            for d in letters:
                stem = a + code[b] + code[c] + code[d]
                for e in letters:
                    lines.append((stem + code[e] + "\r\n").encode() * repeat)
    return b"".join(lines)


class Throttle:
    """Holds a process to a share of the processor while in use: stopped for
    stop_s, continued for run_s, in turn; continued for good at the end."""

    def __init__(self, pid, run_s=0.001, stop_s=0.009):
        self.pid, self.run_s, self.stop_s = pid, run_s, stop_s
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._cycle, daemon=True)

    def _cycle(self):
        try:
            while not self._stop.is_set():
                os.kill(self.pid, signal.SIGSTOP)
                time.sleep(self.stop_s)
                os.kill(self.pid, signal.SIGCONT)
                time.sleep(self.run_s)
        except ProcessLookupError:
            pass

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()
        try:
            os.kill(self.pid, signal.SIGCONT)
        except ProcessLookupError:
            pass


def picture_painted(image):
    """Whether image (the rectangle where the picture window must be) shows
    the picture: a drawing of many colours with some of its aqua ground. The
    fresh board, a box or a window mapped but never painted (which leaves
    the screen as it was) show no aqua there."""
    aqua = image.data.count(bytes(board.AQUA))
    colours = {image.data[i:i + 3] for i in range(0, len(image.data), 9)}
    return aqua >= 10 and len(colours) > 100


def crop(image, rect):
    """The pixels of rect (x, y, width, height) of image."""
    x, y, w, h = rect
    rows = [image.data[3 * ((y + k) * image.width + x):3 * ((y + k) * image.width + x + w)]
            for k in range(h)]
    return Image(w, h, b"".join(rows))


def next_row_opened(screen):
    """The training board shows the second row opened with its W."""
    place = board.origin(screen, board.TRAINING)
    return place is not None and board.read_rows(screen, place, board.TRAINING)[1][0] == "W"


def scenario_pictures(args):
    started = time.monotonic()
    content = big_list(args.tool, 2_000_000)

    def prepare(directory):
        for name in ("df5_ad.dct", "df5_el.dct", "df5_mr.dct", "df5_sz.dct"):
            with open(os.path.join(directory, name), "wb") as out:
                out.write(content)

    log(f"list of {len(content) // 7} lines made in {time.monotonic() - started:.1f} s")
    with Display(args, args.artefacts, wm=args.wm, prepare=prepare) as d:
        s, game = d.session, d.game
        d.start_training()
        s.wait(lambda: board.origin(s.grab(), board.TRAINING), "the training board")
        rects = {what: (SCREEN_CENTRE[0] - w // 2, SCREEN_CENTRE[1] - h // 2, w, h)
                 for what, (w, h) in PICTURES.items()}

        def watch(what, until):
            """Polls the picture's place until it shows the picture; fails if
            until(screen) becomes true first (the work is over). Both are read
            from one grab of the screen at a time: on a loaded machine a few
            grabs a round leave gaps long enough for the whole work."""
            rect = rects[what]
            begun = time.monotonic()
            while True:
                screen = s.grab()
                done = until(screen)
                image = crop(screen, rect)
                if picture_painted(image):
                    s.shot(f"{what}-picture")
                    log(f"{what} picture painted at {rect[:2]} {time.monotonic() - begun:.3f} s "
                        "after the key")
                    return
                if done:
                    s.shot(f"{what}-missed")
                    raise Failure(f"the {what} picture was not seen painted at {rect[:2]} "
                                  "while the game worked")
                if time.monotonic() - begun > 60:
                    raise Failure(f"the {what} took more than a minute")

        s.type("azzzz")
        with Throttle(game.process.pid):
            s.key("Return")
            watch("look-up", lambda screen: bool(game.boxes()))
        box = s.wait(lambda: (game.boxes() or [None])[0], "the dictionary question", timeout=60)
        with Throttle(game.process.pid):
            s.answer(box, ["o"], "the question to close on O")
            watch("insertion", lambda screen: next_row_opened(screen))
        s.wait(lambda: os.path.getsize(os.path.join(d.directory, "df5_ad.dct")) != len(content)
               or any(os.path.getsize(os.path.join(d.directory, f)) != len(content)
                      for f in ("df5_el.dct", "df5_mr.dct", "df5_sz.dct")),
               "the insertion to be written", timeout=60)


# --- timing -----------------------------------------------------------------

class Timing:
    """One mode on its own display, left alone: the times at which each row
    opens and each reveal box shows, read from the screen every few ms."""

    def __init__(self, args, mode):
        self.mode = mode
        self.short = args.short
        self.layout = board.TRAINING if mode == "training" else board.DUEL
        self._stack = contextlib.ExitStack()
        self.display = self._stack.enter_context(Display(args, os.path.join(args.artefacts, mode)))
        self.lengths = []
        self.error = None

    def column(self, place):
        first = board.cell_rect(place, self.layout, 1, 1)
        last = board.cell_rect(place, self.layout, 6, 1)
        return (first[0], first[1], first[2], last[1] + last[3] - first[1])

    def opened(self, strip):
        """The rows whose first cell shows a letter."""
        image = self.display.session.region(strip)
        result = []
        for row in range(1, 7):
            y = (row - 1) * board.ROW_PITCH
            result.append(board.read_cell(image, (0, y, board.CELL_WIDTH, board.CELL_HEIGHT)) == "W")
        return result

    def when(self, condition, what, timeout=30):
        """The time condition() first held, as the middle of the last poll
        before and the first poll after."""
        deadline = time.monotonic() + timeout
        before = time.monotonic()
        while True:
            now = time.monotonic()
            if condition():
                return (before + now) / 2
            if now > deadline:
                self.display.session.shot("timeout")
                raise Failure(f"{self.mode}: timed out after {timeout} s waiting for {what}")
            before = now
            time.sleep(0.004)

    def live_strip(self, place):
        """What the ticks repaint: the run clock, or the duel's bars."""
        if self.mode == "training":
            return (place[0] + 176, place[1] + 8, 81, 19)
        return (place[0] + 24, place[1] + 123, 513, 22)

    def run(self):
        try:
            self._run()
        except Exception as error:  # reported by the main thread
            self.error = error
        finally:
            self._stack.close()

    def _run(self):
        s = self.display.session
        if self.mode == "training":
            self.display.start_training()
        else:
            self.display.start_duel()
        place = s.wait(lambda: board.origin(s.grab(), self.layout), f"the {self.mode} board")
        strip = self.column(place)
        fresh = [True] + [False] * 5
        start = self.when(lambda: self.opened(strip) == fresh, "row 1")
        if self.short:
            # A wrong word of the list on each of the first five rows: the
            # first cell of an evaluated row is red, of the row opened white.
            for row in range(1, 6):
                self.display.game.propose(FRENCH.in_list)
                start = self.when(lambda: self.opened(strip)[row], f"row {row + 1} after a proposal")
            self.reveal(place, start, 1)
            self.when(lambda: self.opened(strip) == fresh, "row 1 of word 2")
        else:
            measured_from = 2   # the first word's row 1 opened before the board could be read
            for word in (1, 2):
                previous = start
                for row in range(2, 7):
                    t = self.when(lambda: self.opened(strip)[row - 1], f"row {row} of word {word}")
                    if row > measured_from:
                        self.lengths.append(t - previous)
                    previous = t
                self.reveal(place, previous, word)
                start = self.when(lambda: self.opened(strip) == fresh, f"row 1 of word {word + 1}")
                measured_from = 1
        log(f"{self.mode}: " + ", ".join(f"{length:.3f}" for length in self.lengths))

    def reveal(self, place, opened, word):
        """The sixth row, opened at opened, left alone: the length until its
        reveal box shows, the clock moving under the box, and the box
        answered."""
        s, game = self.display.session, self.display.game
        band = s.region(BOX_BAND).data
        t = self.when(lambda: s.region(BOX_BAND).data != band, f"the reveal box of word {word}")
        self.lengths.append(t - opened)
        s.shot(f"reveal-box-{word}")
        # Under the box the ticks go on: the clock or the bar moves (when()
        # fails if it does not within 3 s).
        live = self.live_strip(place)
        first = s.region(live).data
        self.when(lambda: s.region(live).data != first, "the clock under the box", timeout=3)
        box = s.wait(lambda: (game.boxes() or [None])[0], "the reveal box window")
        s.answer(box, ["Return"], "the reveal box to close")


def scenario_timing(args):
    runs = [Timing(args, mode) for mode in ("training", "duel")]
    threads = [threading.Thread(target=run.run) for run in runs]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    failures = []
    with open(os.path.join(args.artefacts, "lengths.txt"), "w") as out:
        for run in runs:
            if run.error:
                measured = ", ".join(f"{x:.3f}" for x in run.lengths)
                failures.append(f"{run.error} (lengths measured before: {measured or 'none'})")
                continue
            figures = (f"{run.mode}: {len(run.lengths)} time-outs, min {min(run.lengths):.3f} s, "
                       f"median {statistics.median(run.lengths):.3f} s, "
                       f"max {max(run.lengths):.3f} s")
            log(figures)
            out.write(figures + "\n" + " ".join(f"{x:.3f}" for x in run.lengths) + "\n")
            late = [x for x in run.lengths if abs(x - LIMIT) > TOLERANCE]
            if late or len(run.lengths) < (1 if args.short else 10):
                failures.append(f"{run.mode}: lengths {['%.3f' % x for x in run.lengths]}, "
                                f"expected {LIMIT} +- {TOLERANCE} s each")
    if failures:
        raise Failure("; ".join(failures))


# --- runend -----------------------------------------------------------------

RUN_LENGTH = 300.0


def scenario_runend(args):
    with Display(args, args.artefacts) as d:
        s, game = d.session, d.game
        n = FRENCH.length
        d.start_training()
        rows = board.fresh_word(n)
        game.wait_board(board.TRAINING, rows, "training-start")
        started = time.monotonic()
        s.key("Return")   # an empty proposal: not valid
        game.answer_box(["Return"], "not-valid")
        rows[1] = board.given(n)
        game.wait_board(board.TRAINING, rows, "row-2-waits-for-a-key")
        # No key from here on: the row's twenty seconds wait, the run's five
        # minutes do not.
        time.sleep(30)
        game.wait_board(board.TRAINING, rows, "row-2-still-waits")
        box = s.wait(lambda: (game.boxes() or [None])[0], "the end box of the run",
                     timeout=RUN_LENGTH + 30)
        ended = time.monotonic() - started
        s.shot("end-box")
        log(f"the run ended {ended:.1f} s after its start")
        with open(os.path.join(args.artefacts, "runend.txt"), "w") as out:
            out.write(f"end box {ended:.3f} s after the board showed the run's start\n")
        if not RUN_LENGTH - 2 <= ended <= RUN_LENGTH + 3:
            raise Failure(f"the run ended after {ended:.1f} s, expected {RUN_LENGTH:.0f} s")
        s.answer(box, ["Return"], "the end box to close")
        s.wait(lambda: board.score_table_shown(s.grab()), "the training table after the run")
        s.shot("training-table")
        if not name_on_place_one(s.grab()):
            raise Failure("the run left alone was not recorded in the training table")


SCENARIOS = {"windows": scenario_windows, "typeahead": scenario_typeahead, "sixthrow": scenario_sixthrow,
             "pictures": scenario_pictures, "timing": scenario_timing, "runend": scenario_runend}


def add_arguments(parser):
    parser.add_argument("--scenario", choices=sorted(SCENARIOS), required=True)
    parser.add_argument("--wm", action="store_true")
    parser.add_argument("--short", action="store_true")


if __name__ == "__main__":
    sys.exit(main(lambda args: SCENARIOS[args.scenario](args), __doc__, add_arguments=add_arguments,
                  tools=lambda args: ["Xvfb", "xdotool", "xprop", "setxkbmap"]
                  + (["openbox"] if args.wm else [])))
