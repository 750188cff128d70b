#!/usr/bin/env python3
"""Plays the real game on a private X server the way a player does, with the
keyboard only, and checks what it shows and writes.

In a temporary game directory holding the fixture word lists (every list of
a language and length draws the same hidden word), it chooses the language,
plays one word of a training run through every kind of proposal (a word of
the list, a wrong first letter, an unknown word refused and one accepted into
the list, a short word, the right word) and abandons the run from the menu;
then it plays a whole duel of ten words (one lost on its sixth row, turns
passed by rejections and wrong words, words found), checks the duel score
file byte by byte, leaves the high scores with Enter and quits from the menu.
Screenshots taken along the way are checked for the red and aqua cells at
their places and the player whose turn it is, and kept in the artefacts
directory.

usage: play_game.py --game BIN --tool BIN --fixtures DIR --language fr|en --artefacts DIR
"""

import os
import sys

# The helpers are imported from the source tree, which must stay clean.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
from game import (ENGLISH, FRENCH, NAME_DIALOG_SIZE, SCORE_FILES, check_duel_scores,  # noqa: E402
                  list_bytes, play_duel, read_all)
from harness import GameRun, main  # noqa: E402
from xsession import Failure  # noqa: E402


def play_training(game, lists_before):
    s, lang, n = game.s, game.language, game.language.length
    rows = board.fresh_word(n)
    dialog = game.open_name_dialog("training", NAME_DIALOG_SIZE, "the one-player name dialog")
    s.type(lang.training_name)
    s.shot("training-name")
    s.key("Return")
    s.wait_gone(dialog, "the name dialog to close on Enter")
    s.wait_focus(game.main, "the main window after the name dialog")
    game.wait_board(board.TRAINING, rows, "training-start")

    def next_row(row, painted=None):
        rows[row - 1] = painted or board.given(n)
        rows[row] = board.given(n)

    game.propose(lang.in_list)
    next_row(1, board.painted(lang.in_list_marks, n))
    game.wait_board(board.TRAINING, rows, "training-row1-in-list")

    game.propose(lang.wrong_initial)
    game.answer_box(["Return"], "training-box-not-valid")
    next_row(2)
    game.wait_board(board.TRAINING, rows, "training-row2-rejected")

    game.propose(lang.unknown_no)
    game.answer_box(["n"], "training-box-question-no")
    next_row(3)
    game.wait_board(board.TRAINING, rows, "training-row3-refused")
    if read_all(game.directory, lists_before) != lists_before:
        raise Failure(f"a list changed although {lang.unknown_no} was refused")

    game.propose(lang.unknown_yes)
    game.answer_box([lang.yes_key], "training-box-question-yes")
    next_row(4, board.painted(lang.unknown_yes_marks, n))
    game.wait_board(board.TRAINING, rows, "training-row4-added")
    lists_after = check_insertion(game, lists_before)

    game.propose(lang.too_short)
    game.answer_box(["Return"], "training-box-too-short")
    next_row(5)
    game.wait_board(board.TRAINING, rows, "training-row5-short")

    game.propose(lang.hidden)
    rows[5] = board.painted("R" * n, n)
    image, rect = game.answer_box(["Return"], "training-box-found")
    game.wait_board(board.TRAINING, rows, "training-row6-found", covered=rect, image=image)
    game.wait_board(board.TRAINING, board.fresh_word(n), "training-next-word")

    game.menu("alt+z", lang.menu["end_training"])
    s.wait(lambda: board.origin(s.grab(), board.TRAINING) is None,
           "the training board to go when the run is abandoned")
    s.shot("training-abandoned")
    s.wait_focus(game.main, "the main window after the run is abandoned")
    return lists_after


def check_insertion(game, lists_before):
    """Exactly one list of the length played has the accepted word at its
    place in alphabetical order; every other list is as it was."""
    lang = game.language
    after = read_all(game.directory, lists_before)
    changed = [name for name in after if after[name] != lists_before[name]]
    if len(changed) != 1:
        raise Failure(f"{lang.unknown_yes} accepted: lists changed: {changed}")
    name = changed[0]
    prefix = f"d{'f' if lang.code == 'fr' else 'a'}{lang.length}_"
    if not name.startswith(prefix):
        raise Failure(f"{lang.unknown_yes} went into {name}, not a list of the word played")
    with open(os.path.join(game.fixtures, f"{lang.code}{lang.length}.txt")) as f:
        words = f.read().split()
    expected = list_bytes(game.tool, sorted(words + [lang.unknown_yes]))
    if after[name] != expected:
        raise Failure(f"{name} after adding {lang.unknown_yes}: {after[name]!r}, "
                      f"expected {expected!r}")
    return after


def check_untouched_scores(game):
    for (code, mode), name in SCORE_FILES.items():
        if code == game.language.code and mode == "duel":
            continue
        size = os.path.getsize(os.path.join(game.directory, name))
        if size != 0:
            raise Failure(f"{name} holds {size} bytes; only the duel file of the "
                          f"language played may be written (the training run was abandoned)")


def run(args):
    language = {"fr": FRENCH, "en": ENGLISH}[args.language]
    # A French keyboard: the players' names have accented letters.
    with GameRun(args, language=language) as game_run:
        session, directory, lists = game_run.session, game_run.directory, game_run.lists
        game = game_run.start_game()
        game.choose_language()
        for name in SCORE_FILES.values():
            if os.path.getsize(os.path.join(directory, name)) != 0:
                raise Failure(f"{name} not created empty at start-up")
        lists = play_training(game, lists)
        check_untouched_scores(game)
        duel = play_duel(game)
        check_duel_scores(game, duel)
        check_untouched_scores(game)
        if read_all(directory, lists) != lists:
            raise Failure("a list changed during the duel, where no word was added")
        session.wait_focus(game.main, "the main window after the end of the duel")
        # Enter presses the high-score window's OK button: the title
        # window comes back.
        session.key("Return")
        session.wait(lambda: not board.score_table_shown(session.grab()),
                     "the high scores to go on Enter")
        session.shot("title-after-scores")
        game.quit()


if __name__ == "__main__":
    sys.exit(main(run, __doc__, tools=["Xvfb", "xdotool", "xprop", "import", "setxkbmap"],
                  add_arguments=lambda parser: parser.add_argument(
                      "--language", choices=("fr", "en"), required=True)))
