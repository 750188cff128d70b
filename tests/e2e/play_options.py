#!/usr/bin/env python3
"""Plays the real game with the four options of the OPTIONS menu turned on,
on a private X server, and checks what they show and keep.

In French (words of five letters, hidden word ARBRE), it turns on the letter
summary, the shapes of the marks, the statistics and the hard mode from the
menu, and checks that the configuration file remembers them. A training
run: the summary at the start of the word (only the given A in place), after
ARRET (A and R in place, E misplaced, T absent) and cleared for the next
word; the shapes of the painted cells, of the legend and of the summary read
back from the screenshot through simulations of protanopia, deuteranopia,
tritanopia and greyscale; ABIME, which loses the R in place, not taken (its
note beside the board, no row used, the word left in the edit, which is
emptied by hand before ARBRE). The run is abandoned (nothing recorded). A duel
of ten words, each found at once by player 1: its statistics are checked in
the file and the statistics window is shown from the SCORES menu. Last the
game is started again: the options are still on, and the statistics window
shows the duel again. With --full-run a training run is also played to the
end of its five minutes and the statistics of the run are checked (the
slow test).

usage: play_options.py --game BIN --tool BIN --fixtures DIR --artefacts DIR [--full-run]
"""

import configparser
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import colourblind  # noqa: E402
from game import NAME_DIALOG_SIZE, Game  # noqa: E402
from harness import GameRun, main  # noqa: E402
from xsession import Failure, log  # noqa: E402

RED, AQUA, WHITE = board.RED, board.AQUA, board.WHITE
GREY = (128, 128, 128)
SUMMARY = {"training": (436, 87), "duel": (452, 159)}
SUMMARY_CELL = (21, 26)
SUMMARY_PITCH = (23, 32)
STATISTICS_TITLE_WIDTH = 351
BLUE = (0, 0, 255)
SHAPE_OF = {"R": "frame", "A": "ring", "W": "none"}
SUMMARY_COLOURS = {RED: "B", AQUA: "M", GREY: "N", WHITE: "."}
SUMMARY_SHAPES = {"B": "frame", "M": "ring", "N": "stroke", ".": "none"}


def summary_rect(place, mode, index):
    x0, y0 = SUMMARY[mode]
    return (place[0] + x0 + SUMMARY_PITCH[0] * (index % 5),
            place[1] + y0 + SUMMARY_PITCH[1] * (index // 5), *SUMMARY_CELL)


def read_summary(image, place, mode):
    """26 codes: B in place, M misplaced, N absent, . untried, ? unknown."""
    codes = ""
    for index in range(26):
        x, y, w, h = summary_rect(place, mode, index)
        # The background's colour: the frame and the letter are drawn over it.
        counts = dict.fromkeys(SUMMARY_COLOURS, 0)
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                pixel = image.pixel(xx, yy)
                if pixel in counts:
                    counts[pixel] += 1
        colour = max(counts, key=counts.get)
        codes += SUMMARY_COLOURS[colour] if counts[colour] * 4 >= w * h else "?"
    return codes


def expected_summary(states):
    """states: {'A': 'B', ...}; every other letter untried."""
    return "".join(states.get(chr(ord("A") + i), ".") for i in range(26))


def statistics_shown(image):
    return any(image.runs(y, BLUE, STATISTICS_TITLE_WIDTH) for y in range(image.height))


class OptionsGame(Game):
    def wait_summary(self, mode, states, what):
        layout = board.TRAINING if mode == "training" else board.DUEL
        expected = expected_summary(states)
        seen = {}

        def shows():
            picture = self.s.grab()
            place = board.origin(picture, layout)
            if place is None:
                return None
            seen["codes"] = read_summary(picture, place, mode)
            return (picture, place) if seen["codes"] == expected else None

        try:
            picture, place = self.s.wait(shows, what)
        except Failure as failure:
            raise Failure(f"{failure}: the summary reads {seen.get('codes')}, expected {expected}")
        self.s.shot(what, picture)
        return picture, place


def set_options(game):
    """Turns the four options on from the OPTIONS menu, by their access keys."""
    s = game.s
    s.key("alt+o")
    time.sleep(0.5)
    s.shot("options-menu-before")
    s.key("Escape")
    s.key("Escape")
    for key in ("r", "f", "t", "d"):
        game.menu("alt+o", key)
        time.sleep(0.3)
    s.key("alt+o")
    time.sleep(0.5)
    s.shot("options-menu-after")
    s.key("Escape")
    s.key("Escape")
    s.wait_focus(game.main, "the main window after the options")


def check_settings(session):
    path = os.path.join(session.config, "ultrazormi", "ultrazormi.ini")
    session.wait(lambda: os.path.exists(path), "the options to be remembered")
    config = configparser.ConfigParser()
    config.read(path)
    keys = ("letterSummary", "markShapes", "statistics", "hardMode")
    values = {key: config.get("options", key, fallback=None) for key in keys}
    if values != dict.fromkeys(keys, "true"):
        raise Failure(f"remembered options: {values}")
    log(f"options remembered: {values}")


def check_shapes(game, picture, place, row, marks, n, what):
    """The cells of row, the legend's samples and the summary keep shapes
    that tell their states apart in every simulation, from luminance alone."""
    png = os.path.join(game.s.artefacts, f"{what}.png")
    picture.save_png(png)
    layout = board.TRAINING
    legend = [((place[0] + 104, place[1] + layout.legend_top, board.CELL_WIDTH, 26), "frame"),
              ((place[0] + 312, place[1] + layout.legend_top - 1, board.CELL_WIDTH, 26), "ring")]
    cells = [(board.cell_rect(place, layout, row, k + 1), SHAPE_OF[m]) for k, m in enumerate(marks)]
    summary = read_summary(picture, place, "training")
    letters = [(summary_rect(place, "training", i), SUMMARY_SHAPES[c]) for i, c in enumerate(summary)]
    for name, matrix in colourblind.FILTERS.items():
        out = os.path.join(game.s.artefacts, f"{what}-{name}.png")
        image = colourblind.simulate(png, matrix, out)
        for label, probes in (("cell", cells), ("legend", legend), ("summary", letters)):
            seen = [colourblind.shape(image, rect) for rect, _ in probes]
            wanted = [expected for _, expected in probes]
            if seen != wanted:
                raise Failure(f"{name}: {label} shapes {seen}, expected {wanted}")
        # What the colours alone would give: the backgrounds' luminance.
        backgrounds = {m: colourblind.background(image, board.cell_rect(place, layout, row, k + 1))
                       for k, m in enumerate(marks)}
        log(f"{name}: shapes read back; background luminance in place {backgrounds.get('R')}, "
            f"misplaced {backgrounds.get('A')}, absent {backgrounds.get('W')}")


def play_training(game):
    s, lang, n = game.s, game.language, game.language.length
    dialog = game.open_name_dialog("training", NAME_DIALOG_SIZE, "the one-player name dialog")
    s.type(lang.training_name)
    s.key("Return")
    s.wait_gone(dialog, "the name dialog to close on Enter")
    s.wait_focus(game.main, "the main window after the name dialog")
    rows = board.fresh_word(n)
    game.wait_board(board.TRAINING, rows, "options-training-start")
    game.wait_summary("training", {"A": "B"}, "summary-start")

    game.propose(lang.in_list)                       # ARRET: B B M M N
    rows[0] = board.painted(lang.in_list_marks, n)
    rows[1] = board.given(n)
    game.wait_board(board.TRAINING, rows, "options-training-row1")
    picture, place = game.wait_summary("training", {"A": "B", "R": "B", "E": "M", "T": "N"},
                                       "summary-after-arret")
    check_shapes(game, picture, place, 1, lang.in_list_marks, n, "shapes")

    # The hard mode: ABIME loses the R found in place. Not taken, it leaves
    # the board as it was and shows its note between the legend and the bar.
    game.propose("ABIME")
    s.wait(lambda: hard_mode_note(s.grab(), place), "the hard mode's note")
    time.sleep(1.0)
    if game.boxes():
        raise Failure("a box opened for a proposal the hard mode did not take")
    game.wait_board(board.TRAINING, rows, "hard-mode-note")
    s.key(*["BackSpace"] * n)
    game.propose(lang.hidden)
    game.answer_box(["Return"], "options-training-found")
    game.wait_board(board.TRAINING, board.fresh_word(n), "options-training-next-word")
    game.wait_summary("training", {"A": "B"}, "summary-next-word")

    game.menu("alt+z", lang.menu["end_training"])
    s.wait(lambda: board.origin(s.grab(), board.TRAINING) is None, "the run to be abandoned")
    s.wait_focus(game.main, "the main window after the run is abandoned")
    if os.path.exists(os.path.join(game.directory, "sczormi.sta")):
        raise Failure("an abandoned run was recorded in the statistics")


NOTE_STRIP = (8, 322, 553, 21)
MAROON = (128, 0, 0)


def hard_mode_note(image, place):
    """Whether the training board shows the hard mode's note: text in the
    board's maroon between the legend and the bar."""
    x0, y0, w, h = NOTE_STRIP
    maroon = sum(image.pixel(place[0] + x, place[1] + y) == MAROON
                 for y in range(y0, y0 + h) for x in range(x0, x0 + w))
    return maroon > 30


def play_duel(game):
    s, lang, n = game.s, game.language, game.language.length
    game.start_duel(lang.player_names)
    for word in range(1, 11):
        game.wait_board(board.DUEL, board.fresh_word(n), f"duel-w{word:02d}-start", player=1)
        if word == 1:
            game.wait_summary("duel", {"A": "B"}, "duel-summary-start")
        game.propose(lang.hidden)
        game.answer_box(["Return"], f"duel-w{word:02d}-found", back_to_main=word < 10)
    game.answer_box(["Return"], "duel-end", back_to_main=False)
    s.wait(lambda: board.score_table_shown(s.grab()), "the duel's high scores after its end")
    s.wait_focus(game.main, "the main window after the duel")


def read_statistics(directory):
    path = os.path.join(directory, "sczormi.sta")
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8").split("\n")
    if lines[0] != "ULTRAZORMI statistics 2" or lines[-1] != "":
        raise Failure(f"statistics file: {lines!r}")
    return [line.split("\t") for line in lines[1:-1]]


def check_duel_statistics(game):
    lang = game.language
    entries = read_statistics(game.directory)
    first, second = (name.upper()[:20] for name in lang.player_names)
    # The duel was played in the hard mode: its counts apart at the end.
    expected = [
        ["D", "F", first, "1", "10", "10", "10", "0", "0", "0", "0", "0",
         str(10 * lang.hidden_fresh), str(10 * lang.hidden_fresh), "1", "0", "0", "1", "10", "10"],
        ["D", "F", second, "1", "10", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0",
         "1", "10", "0"],
    ]
    if entries != expected:
        raise Failure(f"statistics after the duel: {entries}, expected {expected}")
    log(f"statistics after the duel: {entries}")


def show_statistics(game, what):
    s = game.s
    game.menu("alt+s", "s")
    picture = s.wait(lambda: (lambda image: image if statistics_shown(image) else None)(s.grab()),
                     "the statistics window")
    time.sleep(0.3)
    s.shot(what)
    s.key("Return")
    s.wait(lambda: not statistics_shown(s.grab()), "the statistics window to go on Enter")
    return picture


def play_full_run(game):
    """A training run to the end of its clock: two words found, then the
    rows left to run out; the run's statistics follow."""
    s, lang, n = game.s, game.language, game.language.length
    dialog = game.open_name_dialog("training", NAME_DIALOG_SIZE, "the one-player name dialog")
    s.type(lang.training_name)
    s.key("Return")
    s.wait_gone(dialog, "the name dialog to close on Enter")
    s.wait_focus(game.main, "the main window after the name dialog")
    game.wait_board(board.TRAINING, board.fresh_word(n), "full-run-start")
    game.propose(lang.hidden)                               # row 1
    game.answer_box(["Return"], "full-run-found-1")
    game.wait_board(board.TRAINING, board.fresh_word(n), "full-run-word-2")
    game.propose(lang.in_list)                              # row 1, then row 2
    rows = board.fresh_word(n)
    rows[0] = board.painted(lang.in_list_marks, n)
    rows[1] = board.given(n)
    game.wait_board(board.TRAINING, rows, "full-run-word-2-row-1")
    game.propose(lang.hidden)
    game.answer_box(["Return"], "full-run-found-2")
    # The rest of the five minutes runs out row by row, the words revealed.
    deadline = time.monotonic() + 330
    while time.monotonic() < deadline:
        boxes = game.boxes()
        if boxes:
            image = s.shot("full-run-box")
            s.answer(boxes[0], ["Return"], "a box of the run to close")
            if board.score_table_shown(s.grab()):
                break
        if board.score_table_shown(s.grab()):
            break
        time.sleep(0.5)
    s.wait(lambda: board.score_table_shown(s.grab()), "the training table after the run", timeout=30)
    s.shot("full-run-scores")
    entries = [e for e in read_statistics(game.directory) if e[0] == "T"]
    name = lang.training_name.upper()
    if len(entries) != 1 or entries[0][:3] != ["T", "F", name]:
        raise Failure(f"training statistics: {entries}")
    entry = entries[0]
    played, words_played, found = (int(v) for v in entry[3:6])
    rows = [int(v) for v in entry[6:12]]
    if (played, found, rows[:2]) != (1, 2, [1, 1]) or words_played < 2 or sum(rows) != 2:
        raise Failure(f"training statistics: {entry}")
    log(f"statistics after the run: {entry}")
    s.key("Return")
    s.wait(lambda: not board.score_table_shown(s.grab()), "the table to go on Enter")


def start(game_run):
    """The game started in the run, the language chosen."""
    game = game_run.start_game(OptionsGame)
    game.choose_language()
    return game


def run(args):
    with GameRun(args) as game_run:
        session = game_run.session
        game = start(game_run)
        set_options(game)
        check_settings(session)
        play_training(game)
        play_duel(game)
        check_duel_statistics(game)
        show_statistics(game, "statistics-after-duel")
        game.quit()
        game.stop()

        # Started again: the options are still on.
        game = start(game_run)
        show_statistics(game, "statistics-after-restart")
        if args.full_run:
            play_full_run(game)
            show_statistics(game, "statistics-after-run")
        else:
            dialog = game.open_name_dialog("training", NAME_DIALOG_SIZE, "the name dialog")
            session.type("kim")
            session.key("Return")
            session.wait_gone(dialog, "the name dialog to close")
            game.wait_summary("training", {"A": "B"}, "summary-after-restart")
            game.menu("alt+z", game.language.menu["end_training"])
            session.wait(lambda: board.origin(session.grab(), board.TRAINING) is None,
                         "the run to be abandoned")
        game.quit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__,
                  tools=["Xvfb", "xdotool", "xprop", "import", "setxkbmap", "convert"],
                  add_arguments=lambda parser: parser.add_argument("--full-run",
                                                                   action="store_true")))
