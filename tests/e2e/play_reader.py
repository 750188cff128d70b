#!/usr/bin/env python3
"""Plays the real game on a private X server while a real assistive-technology
client (AT-SPI through pyatspi) reads it, as a screen reader would.

On a private D-Bus session (dbus-run-session, which starts the accessibility
bus and its registry on demand), with the game's accessibility switched on,
it checks what a reader is given at each step: the language dialog's role,
name and flags; the title picture; every edit of both name dialogs, named by
its label; the training board's clock, labelled by its caption, and its bar;
after each proposal, the proposal edit keeping the focus while a notification
that appears (which a reader speaks) tells the row's marks (in the words of
the legend and of the cells) and the score; the same after a rejected
proposal and at a new word; in a duel, the focus on the edit of the player on
turn and the row the other played told; the two named bars; the score tables
and their pictures. (play_orca.py checks what Orca itself says.) Played in the
language given; the words are those of the fixture lists (game.py).

usage: play_reader.py --game BIN --tool BIN --fixtures DIR --language fr|en --artefacts DIR
"""

import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atspiclient import Reader, describe, paced_menu, reader_interpreter  # noqa: E402
from game import ENGLISH, FRENCH  # noqa: E402
from harness import GameRun, main  # noqa: E402
from xsession import Failure, log  # noqa: E402


# What each language's reader is told. Marks as in game.py: R well
# placed, A misplaced, W absent.
TEXTS = {
    "fr": {
        "name": ["Entrez votre nom :"],
        "names": ["Joueur 1, entrez votre nom :", "Joueur 2, entrez votre nom :"],
        "marks": {"R": "bien placée", "A": "mal placée", "W": "absente"},
        "rows": ["Première proposition :", "Deuxième proposition :"],
        "refused": "refusée",
        "new_word": "Nouveau mot, première lettre {}",
        "points": "Nombre de points : {}",
        "duel_points": "{} : {} points",
        "clock": "Temps écoulé :",
        "samples": ["Exemple de lettre bien placée : case rouge",
                    "Exemple de lettre mal placée : case bleu clair"],
        "training_window": "Entraînement à ULTRAZORMI",
        "information": "Information",
        "bar": "Secondes de la proposition",
        "seconds_left": r": (1 seconde restante|\d+ secondes restantes)$",
        "bars": ["Secondes de la proposition, joueur 1", "Secondes de la proposition, joueur 2"],
        "title_picture": "ULTRAZORMI, image du titre",
        "trophy": "Coupe des meilleurs joueurs",
        "tables": ["Les meilleurs joueurs à l'entrainement", "Les meilleurs joueurs en partie"],
        "score_keys": [["alt+s", "e"], ["alt+s", "p"]],
    },
    "en": {
        "name": ["Enter your name :"],
        "names": ["Enter your name, player 1 :", "Enter your name, player 2 :"],
        "marks": {"R": "well-positioned", "A": "poorly-positioned", "W": "absent"},
        "rows": ["First suggestion :", "Second suggestion :"],
        "refused": "refused",
        "new_word": "New word, first letter {}",
        "points": "Points : {}",
        "duel_points": "{}: {} points",
        "clock": "Time :",
        "samples": ["Sample of a well-positioned letter: red cell",
                    "Sample of a poorly-positioned letter: aqua cell"],
        "training_window": "Training",
        "information": "Information",
        "bar": "Seconds of the suggestion",
        "seconds_left": r": (1 second left|\d+ seconds left)$",
        "bars": ["Seconds of the suggestion, player 1", "Seconds of the suggestion, player 2"],
        "title_picture": "ULTRAZORMI, title picture",
        "trophy": "Trophy of the best players",
        "tables": ["BEST PLAYERS AT TRAINING", "BEST PLAYERS AT GAME"],
        "score_keys": [["alt+s", "t"], ["alt+s", "g"]],
    },
}
# What one proposal of a duel may tell a reader of controls made sensitive
# or insensitive: the board around its look-up and the turn passing, not
# each of its labels.
SENSITIVITY_CHANGES_PER_PROPOSAL = 50

FLAG_NAMES = ["Drapeau français (French flag)", "Drapeau britannique (British flag)"]


def row_words(texts, row, word, marks):
    """A painted row as the reader is to be told it."""
    letters = ", ".join(f"{letter} {texts['marks'][mark]}" for letter, mark in zip(word, marks))
    return f"{texts['rows'][row - 1]} {letters}"


class ReaderRun:
    def __init__(self, session, reader, game, texts):
        self.s = session
        self.reader = reader
        self.game = game
        self.texts = texts

    def wait(self, condition, what, timeout=10.0):
        def pumped():
            self.reader.pump()
            return condition()
        return self.s.wait(pumped, what, timeout)

    def expect_names(self, role, names, what):
        """Objects of role named exactly names are on screen."""
        seen = {}

        def shown():
            seen["names"] = sorted(node.name for node in self.reader.find(role))
            return all(name in seen["names"] for name in names)
        try:
            self.wait(shown, what)
        except Failure as failure:
            raise Failure(f"{failure}: the {role} objects shown are named {seen.get('names')}, "
                          f"expected {names} among them")

    def expect_bars(self, names, what):
        """Progress bars named each name, then the seconds left."""
        left = re.compile(self.texts["seconds_left"])
        seen = {}

        def shown():
            seen["names"] = sorted(node.name for node in self.reader.find("progress bar"))
            return all(any(bar.startswith(name + " : ") and left.search(bar)
                           for bar in seen["names"]) for name in names)
        try:
            self.wait(shown, what)
        except Failure as failure:
            raise Failure(f"{failure}: the bars are named {seen.get('names')}, expected "
                          f"{names}, each with the seconds left")

    def expect_focus_telling(self, parts, what, timeout=10.0):
        """The focus is on a proposal edit, and a notification holding every
        part has been shown since the last call."""
        seen = {}

        def tells():
            focus = self.reader.focused()
            seen["focus"] = describe(focus)
            if focus is None or focus.getRoleName() != "text":
                return None
            return any(all(part in name for part in parts) for name in self.reader.announced)
        try:
            self.wait(tells, what, timeout)
        except Failure as failure:
            raise Failure(f"{failure}: the focus is on {seen.get('focus')}; expected "
                          f"{parts}, told by a notification (shown: "
                          f"{self.reader.announced[-3:]})")
        self.reader.announced.clear()
        log(f"{what}: {seen['focus']}")

    def language_dialog(self):
        seen = {}

        def dialog():
            found = [node for node in self.reader.showing() if node.name == "Version"]
            seen["roles"] = [node.getRoleName() for node in found]
            return "dialog" in seen["roles"]
        try:
            self.wait(dialog, "the language dialog to be read as a dialog", timeout=20)
        except Failure as failure:
            raise Failure(f"{failure}: objects named 'Version' have the roles {seen.get('roles')}")
        self.expect_names(None, FLAG_NAMES, "the flags to be named")
        log("language dialog: a dialog named 'Version', flags named")

    def title_window(self):
        self.expect_names(None, [self.texts["title_picture"]], "the title picture to be named")

    def name_dialog(self, names, what):
        self.expect_names("text", names, f"the edits of {what} to be named")
        shown = [node.name for node in self.reader.find("text")]
        if len(shown) != len(names) or sorted(shown) != sorted(names):
            raise Failure(f"{what}: edits named {shown}, expected exactly {names}")
        log(f"{what}: edits named {shown}")

    def training(self, lang):
        texts, game, s = self.texts, self.game, self.s
        dialog = game.open_name_dialog("training", (366, 145), "the one-player name dialog")
        self.name_dialog(texts["name"], "the one-player name dialog")
        s.type(lang.training_name)
        s.key("Return")
        s.wait_gone(dialog, "the name dialog to close on Enter")

        first = lang.hidden[0]
        self.expect_focus_telling([texts["new_word"].format(first), texts["points"].format(0)],
                                  "the edit at the start of the run")
        # The clock, once it has ticked: labelled by its caption, and named by
        # it and its value.
        clock = re.compile(re.escape(texts["clock"]) + r" \d\d:\d\d$")
        seen = {}

        def clock_read():
            labelled = [node for node in self.reader.find("label")
                        if texts["clock"] in self.reader.labels_of(node)]
            seen["clock"] = [node.name for node in labelled]
            return any(clock.match(name) for name in seen["clock"])
        try:
            self.wait(clock_read, "the clock to be labelled and named by its caption")
        except Failure as failure:
            raise Failure(f"{failure}: labelled objects named {seen.get('clock')}")
        self.expect_bars([texts["bar"]], "the training bar to be named")

        game.propose(lang.in_list)
        self.expect_focus_telling(
            [row_words(texts, 1, lang.in_list, lang.in_list_marks),
             texts["points"].format(lang.in_list_fresh)], "the edit after the first row")

        # The legend's samples are named by what they stand for.
        self.expect_names(None, texts["samples"], "the legend's samples to be named")
        # The board is a window to a reader (a frame, as Qt tells it), named
        # by its caption.
        self.expect_names("frame", [texts["training_window"]], "the board to be a window")

        game.propose(lang.wrong_initial)
        # The box's icon is named.
        self.expect_names(None, [texts["information"]], "the box's icon to be named")
        game.answer_box(["Return"], "reader-training-not-valid")
        self.expect_focus_telling([f"{texts['rows'][1]} {texts['refused']}"],
                                  "the edit after a rejected proposal")

        game.propose(lang.hidden)
        game.answer_box(["Return"], "reader-training-found")
        self.expect_focus_telling(
            [texts["new_word"].format(first),
             texts["points"].format(lang.in_list_fresh + lang.hidden_after_in_list)],
            "the edit at the next word")
        s.shot("reader-training")
        game.menu("alt+z", lang.menu["end_training"])

    def duel(self, lang):
        texts, game, s = self.texts, self.game, self.s
        dialog = game.open_name_dialog("duel", (363, 210), "the two-player names dialog")
        self.name_dialog(texts["names"], "the two-player names dialog")
        s.type(lang.player_names[0])
        s.key("Tab", "Tab")
        s.type(lang.player_names[1])
        s.key("Return")
        s.wait_gone(dialog, "the names dialog to close on Enter")
        names = [name.upper() for name in lang.player_names]
        self.expect_bars(texts["bars"], "the duel's bars to be named")

        self.reader.pump()
        changes_before = self.reader.sensitivity_changes
        game.propose(lang.in_list)
        # The turn passes: the other player's edit takes the focus and tells
        # the row the first player played.
        self.expect_focus_telling(
            [row_words(texts, 1, lang.in_list, lang.in_list_marks),
             texts["duel_points"].format(names[0], lang.in_list_fresh),
             texts["duel_points"].format(names[1], 0)], "player 2's edit after player 1's row")
        # The board is disabled around the look-up and the turn passes: a
        # reader that drops notifications once 100 events wait must not be
        # brought near that by the board's labels each telling of it.
        self.reader.pump()
        changes = self.reader.sensitivity_changes - changes_before
        log(f"a proposal told the reader of {changes} sensitivity changes")
        if changes > SENSITIVITY_CHANGES_PER_PROPOSAL:
            raise Failure(f"a proposal told the reader of {changes} sensitivity changes "
                          f"(at most {SENSITIVITY_CHANGES_PER_PROPOSAL})")
        s.shot("reader-duel")
        game.menu("alt+z", lang.menu["end_duel"])

    def score_tables(self):
        for keys, title in zip(self.texts["score_keys"], self.texts["tables"]):
            self.game.menu(*keys)
            self.expect_names("table", [title], f"the table {title!r} to be named")
            self.expect_names(None, [self.texts["trophy"]], "the trophy to be named")
            self.s.shot("reader-scores")
            self.s.key("Return")
            self.wait(lambda: not self.reader.find("table"), "the table to go on Enter")


def run(args):
    language = {"fr": FRENCH, "en": ENGLISH}[args.language]
    texts = TEXTS[args.language]
    with GameRun(args, language=language, prefix="uz-reader-",
                 env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as game_run:
        session = game_run.session
        # The listener is registered before the game starts, so that the
        # game knows of it from its first event on, however late a loaded
        # machine delivers the registration.
        reader = Reader()
        game = game_run.start_game()
        reader.pid = game.process.pid
        game.menu = paced_menu(session)
        run = ReaderRun(session, reader, game, texts)
        session.wait(reader.application, "the game on the accessibility bus", timeout=60)
        run.language_dialog()
        game.choose_language()
        run.title_window()
        run.training(language)
        run.duel(language)
        run.score_tables()


if __name__ == "__main__":
    sys.exit(main(run, __doc__, private_bus=reader_interpreter,
                  add_arguments=lambda parser: parser.add_argument(
                      "--language", choices=("fr", "en"), required=True)))
