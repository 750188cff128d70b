#!/usr/bin/env python3
"""Plays the real game while Orca, the screen reader, listens, and checks
what Orca says: its own speech, as speech-dispatcher was asked to speak it
(speech.py logs it to a file instead of a sound card).

On a private X server and a private D-Bus session, with accessibility
switched on as a desktop does it, in the language given:
- the menus: the word lengths told as a choice of one, an option as a check
  box, the "?" menu by what it holds;
- a training run: the start (the given letter, 0 points), a row of the list
  (its marks, then the points), a wrong first letter (the row refused, after
  its box), the word found (its row, the new word and the points with the
  bonus, after its box), then "End training": the focus is on the title
  window, and nothing of the hidden board is read again;
- a duel: a row of each player, a word lost on its sixth row (its marks and
  the points, after the reveal box), then words found to the tenth: the end
  of play and the final score are spoken, and the focus is on the table;
- with --full-run, a training run left to its five minutes: the final score
  is spoken.
After each proposal the row's marks are spoken once, and before the points.
What Orca said at each step is kept in the artefacts (spoken.txt).

usage: play_orca.py --game BIN --tool BIN --fixtures DIR --language fr|en --artefacts DIR
       [--full-run]
"""

import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game import ENGLISH, FRENCH  # noqa: E402
from harness import GameRun, Skip, main  # noqa: E402
from xsession import Failure, log  # noqa: E402

SYSTEM_PYTHON = "/usr/bin/python3"

TEXTS = {
    "fr": {
        "marks": {"R": "bien placée", "A": "mal placée", "W": "absente"},
        "rows": ["Première proposition :", "Deuxième proposition :", "Troisième proposition :",
                 "Quatrième proposition :", "Cinquième proposition :", "Sixième proposition :"],
        "refused": "refusée",
        "new_word": "Nouveau mot, première lettre {}",
        "points": "Nombre de points : {}",
        "duel_points": "{} : {} points",
        "edit": "Mot proposé",
        "training_over": "Entraînement terminé : {} points, {} mots trouvés sur {}",
        "duel_over": "Partie terminée. {} : {} points, {} : {} points. Le gagnant est {}",
        "title": "ULTRAZORMI, image du titre",
        "scores": "Table des scores",
        "lengths": "{} lettres, longueur des mots : un choix parmi trois",
        "option": "Résumé des lettres, case à cocher",
        "help_menu": "Aide",
        "name": "Entrez votre nom :",
        "player1": "Joueur 1, entrez votre nom :",
        "player2": "Joueur 2, entrez votre nom :",
    },
    "en": {
        "marks": {"R": "well-positioned", "A": "poorly-positioned", "W": "absent"},
        "rows": ["First suggestion :", "Second suggestion :", "Third suggestion :",
                 "Fourth suggestion :", "Fifth suggestion :", "Sixth suggestion :"],
        "refused": "refused",
        "new_word": "New word, first letter {}",
        "points": "Points : {}",
        "duel_points": "{}: {} points",
        "edit": "Suggested word",
        "training_over": "Training over: {} points, {} words found out of {}",
        "duel_over": "Game over. {}: {} points, {}: {} points. The winner is {}",
        "title": "ULTRAZORMI, title picture",
        "scores": "High scores",
        "lengths": "{} letters, word length: one choice of three",
        "option": "Letter summary, check box",
        "help_menu": "Help",
        "name": "Enter your name :",
        "player1": "Enter your name, player 1 :",
        "player2": "Enter your name, player 2 :",
    },
}


def interpreter_ready():
    """The system's interpreter, with what Orca and the bus need."""
    if not os.path.exists(SYSTEM_PYTHON):
        return False
    # Found, not imported: Orca's modules reach for the bus as they load.
    probe = ("import importlib.util, speechd; from gi.repository import Gio; "
             "assert importlib.util.find_spec('orca.orca')")
    return subprocess.run([SYSTEM_PYTHON, "-c", probe], capture_output=True).returncode == 0


def orca_interpreter(args):
    """For main()'s private_bus: the system's interpreter, with Orca."""
    if not interpreter_ready():
        raise Skip("Orca (orca, python3-speechd, python3-pyatspi) is not installed")
    return SYSTEM_PYTHON


def row_words(texts, row, word, marks):
    letters = ", ".join(f"{letter} {texts['marks'][mark]}" for letter, mark in zip(word, marks))
    return f"{texts['rows'][row - 1]} {letters}"


class Listener:
    """What Orca says from one step to the next."""

    # How long Orca must have been quiet before a step is over: after a
    # step that waits for nothing in particular (a player listening before
    # the next key), and after one whose texts have all been said. A text
    # of a step said again after that moment is still caught: the next step
    # checks that it does not come again.
    LISTENING = 1.2
    SAID = 0.5

    def __init__(self, reader, transcript):
        self.reader = reader
        self.mark = len(reader.speech.utterances())
        self.transcript = open(transcript, "w", encoding="utf-8")
        # What the previous step said or must not say: not to be said in
        # this one, unless this one expects it too.
        self.carried = ()

    def close(self):
        self.transcript.close()

    def step(self, what, expected, timeout=15.0, quiet=None, absent=(), focus=False):
        """Waits until Orca has said every text of expected, in that order,
        then until it has been quiet for a moment; each text of expected is
        said once, and none of absent, nor again a text of play of the step
        before. With focus, expected is what Orca presents of the focus,
        which it presents again whenever the window comes back to the front:
        the next step may hear it again. Returns what was said."""
        if quiet is None:
            quiet = self.SAID if expected else self.LISTENING
        deadline = time.monotonic() + timeout
        said = []
        while True:
            said = self.reader.speech.utterances()[self.mark:]
            joined = " ".join(said)
            if all(text in joined for text in expected):
                break
            if time.monotonic() > deadline:
                self._record(what, said)
                raise Failure(f"{what}: Orca did not say {expected!r}; it said {said!r}")
            time.sleep(0.1)
        # Until nothing new for a moment (the bar's percentages aside).
        settle = time.monotonic() + 6
        count = len(said)
        quiet_since = time.monotonic()
        while time.monotonic() < settle and time.monotonic() - quiet_since < quiet:
            time.sleep(0.1)
            now = len(self.reader.speech.utterances()) - self.mark
            if now != count:
                count = now
                quiet_since = time.monotonic()
        said = self.reader.speech.utterances()[self.mark:]
        self.mark += len(said)
        self._record(what, said)
        joined = " ".join(said)
        position = 0
        for text in expected:
            found = joined.count(text)
            if found != 1:
                raise Failure(f"{what}: Orca said {text!r} {found} times: {said!r}")
            at = joined.find(text)
            if at < position:
                raise Failure(f"{what}: Orca said {expected!r} out of order: {said!r}")
            position = at
        for text in absent:
            if text in joined:
                raise Failure(f"{what}: Orca said {text!r}: {said!r}")
        self._check_carried(what, joined, said, expected)
        self.carried = tuple(absent) if focus else (*expected, *absent)
        log(f"{what}: {said}")
        return said

    def finish(self):
        """After the last step: a moment of quiet, in which nothing of that
        step comes again."""
        self.step("the end", [], quiet=self.LISTENING)

    def _check_carried(self, what, joined, said, expected):
        for text in self.carried:
            if text in joined and not any(text in wanted for wanted in expected):
                raise Failure(f"{what}: Orca said {text!r} again, after its step: {said!r}")

    def _record(self, what, said):
        self.transcript.write(f"{what}:\n")
        for utterance in said:
            self.transcript.write(f"    {utterance}\n")
        self.transcript.flush()


class OrcaRun:
    def __init__(self, session, game, listener, texts, language):
        self.s = session
        self.game = game
        self.said = listener
        self.texts = texts
        self.lang = language

    def menus(self):
        """The word lengths told as a choice of one, the options as check
        boxes (also when off), the "?" menu by what it holds."""
        texts, s = self.texts, self.s
        for _ in range(3):
            s.key("alt+o")
            said = self.said.step("the OPTIONS menu", [])
            # The first item has the keyboard.
            if texts["lengths"].format(5) in " ".join(said):
                break
            s.key("Escape")
            self.said.step("the menu asked for again", [])
        else:
            raise Failure("the OPTIONS menu was never read out")
        for item in ("6", "7"):
            s.key("Down")
            self.said.step(f"the item of {item} letters", [])
        s.key("Down")
        self.said.step("the first option", [texts["option"]], focus=True)
        s.key("Right")
        self.said.step("the SCORES menu", [])
        s.key("Right")
        self.said.step("the ? menu", [])
        # Its one item closed, the menu's own title in the bar is read.
        s.key("Escape")
        self.said.step("the ? menu closed", [texts["help_menu"]], focus=True)
        s.key("Escape")
        self.said.step("the menu bar left", [])

    def training(self):
        texts, game, s, lang = self.texts, self.game, self.s, self.lang
        dialog = game.open_name_dialog("training", (366, 145), "the one-player name dialog")
        # A player listens before typing.
        self.said.step("the name dialog", [texts["name"]], focus=True)
        s.type(lang.training_name)
        self.said.step("the name typed", [])
        s.key("Return")
        s.wait_gone(dialog, "the name dialog to close on Enter")
        first = lang.hidden[0]
        self.said.step("the start of the run",
                       [texts["new_word"].format(first), texts["points"].format(0)])

        game.propose(lang.in_list)
        self.said.step("row 1, a word of the list",
                       [row_words(texts, 1, lang.in_list, lang.in_list_marks),
                        texts["points"].format(lang.in_list_fresh)])

        game.propose(lang.wrong_initial)
        game.answer_box(["Return"], "orca-training-not-valid")
        self.said.step("row 2, a wrong first letter, after its box",
                       [f"{texts['rows'][1]} {texts['refused']}",
                        texts["points"].format(lang.in_list_fresh)])

        game.propose(lang.hidden)
        game.answer_box(["Return"], "orca-training-found")
        total = lang.in_list_fresh + lang.hidden_after_in_list
        self.said.step("row 3, the word found, after its box",
                       [row_words(texts, 3, lang.hidden, "R" * lang.length),
                        texts["new_word"].format(first), texts["points"].format(total)])
        s.shot("orca-training")

    def end_training(self):
        self.game.menu("alt+z", self.lang.menu["end_training"])
        # The focus leaves the hidden board for the title window.
        self.said.step("End training", [self.texts["title"]], absent=[self.texts["edit"]],
                       focus=True)

    def full_run(self):
        """Proposals until the five minutes are over: the end box, then the
        final score."""
        texts, game, lang = self.texts, self.game, self.lang
        found, played, points = 1, 1, lang.in_list_fresh + lang.hidden_after_in_list
        started = time.monotonic()
        while time.monotonic() - started < 280:
            game.propose(lang.hidden)
            game.answer_box(["Return"], "orca-full-run-found")
            found, played, points = found + 1, played + 1, points + lang.hidden_fresh
            self.said.step(f"word {played} found",
                           [texts["new_word"].format(lang.hidden[0]),
                            texts["points"].format(points)])
        # The run ends by its clock, while the next word waits.
        s = self.s
        s.wait(lambda: game.boxes(), "the box at the end of the run", timeout=60)
        game.answer_box(["Return"], "orca-full-run-over", back_to_main=False)
        self.said.step("the end of the run",
                       [texts["training_over"].format(points, found, played)],
                       absent=[texts["edit"]])

    def duel(self):
        texts, game, s, lang = self.texts, self.game, self.s, self.lang
        dialog = game.open_name_dialog("duel", (363, 210), "the two-player names dialog")
        self.said.step("the names dialog", [texts["player1"]], focus=True)
        s.type(lang.player_names[0])
        self.said.step("player 1's name typed", [])
        s.key("Tab")
        self.said.step("the move to OK", ["OK"], focus=True)
        s.key("Tab")
        self.said.step("the move to player 2's edit", [texts["player2"]], focus=True)
        s.type(lang.player_names[1])
        s.key("Return")
        s.wait_gone(dialog, "the names dialog to close on Enter")
        names = [name.upper() for name in lang.player_names]
        scores = [0, 0]

        def score_texts():
            return [texts["duel_points"].format(names[0], scores[0]),
                    texts["duel_points"].format(names[1], scores[1])]

        self.said.step("the start of the duel", [texts["new_word"].format(lang.hidden[0])])
        for row in range(1, 6):
            game.propose(lang.in_list)
            if row == 1:
                scores[0] += lang.in_list_fresh
            self.said.step(f"row {row} of player {2 - row % 2}",
                           [row_words(texts, row, lang.in_list, lang.in_list_marks),
                            *score_texts()])
        game.propose(lang.in_list)
        game.answer_box(["Return"], "orca-duel-sixth-row")
        self.said.step("row 6, the word lost, after the reveal",
                       [row_words(texts, 6, lang.in_list, lang.in_list_marks),
                        texts["new_word"].format(lang.hidden[0]), *score_texts()])
        # Player 1 is on turn again and finds the nine words left.
        for word in range(2, 11):
            game.propose(lang.hidden)
            scores[0] += lang.hidden_fresh
            last = word == 10
            game.answer_box(["Return"], f"orca-duel-found-{word}", back_to_main=not last)
            if not last:
                self.said.step(f"word {word} found",
                               [row_words(texts, 1, lang.hidden, "R" * lang.length),
                                texts["new_word"].format(lang.hidden[0]), *score_texts()])
        game.answer_box(["Return"], "orca-duel-over", back_to_main=False)
        self.said.step("the end of the duel",
                       [texts["duel_over"].format(names[0], scores[0], names[1], scores[1],
                                                  names[0])],
                       absent=[texts["edit"]])
        s.shot("orca-duel-over")
        s.key("Return")
        self.said.step("the table closed", [texts["title"]], absent=[texts["edit"]], focus=True)


def run(args):
    from speech import ScreenReader, set_accessibility
    language = {"fr": FRENCH, "en": ENGLISH}[args.language]
    texts = TEXTS[args.language]
    with GameRun(args, language=language, prefix="uz-orca-", game_dir="game") as game_run:
        session = game_run.session
        reader = ScreenReader(os.path.join(game_run.scratch, "reader"), session.env,
                              args.language)

        def keep_logs():
            for name in ("orca-debug.txt", "speechd-output.txt", "orca-output.txt"):
                if os.path.exists(os.path.join(reader.directory, name)):
                    shutil.copy(os.path.join(reader.directory, name), args.artefacts)
        # Orca's logs are kept once it has stopped.
        game_run.callback(keep_logs)
        game_run.own(reader)
        set_accessibility(reader.env)
        reader.start(SYSTEM_PYTHON)
        listener = Listener(reader, os.path.join(args.artefacts, "spoken.txt"))
        game_run.callback(listener.close)
        # The game finds accessibility on through the bus, as on a
        # desktop: no variable forces it.
        session.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        game = game_run.start_game()

        # Menu keys one at a time, each once Orca has spoken, as a player
        # who listens types them. A key pressed while Orca is busy can
        # be lost between the game and Orca's key listener (the game
        # logs a key event error): a menu that Orca does not read out
        # is asked for again, as a player would.
        def paced_menu(opener, *keys):
            for _ in range(3):
                session.key(opener)
                said = listener.step(f"the key {opener}", [])
                # A key's echo is not the menu; when Orca tells the
                # window again (its frame, then its caption and focus),
                # the window has just come back to the front and took
                # the key: the menu is asked for again.
                if any(utterance.endswith(" frame.") for utterance in said):
                    pass
                elif any(utterance not in ("left alt", "left shift", "escape")
                         for utterance in said):
                    break
                session.key("Escape")
                listener.step("the menu asked for again", [])
            for key in keys:
                session.key(key)
        game.menu = paced_menu
        # The word length is chosen once Orca has read the menu, as a
        # player who listens does.
        length_keys, language.length_keys = language.length_keys, []
        game.choose_language()
        # The focus on the title, not on a hidden score table.
        listener.step("the language chosen", [texts["title"]], absent=[texts["scores"]],
                      focus=True)
        if length_keys:
            # Down and Enter: the length's digit takes Shift on the
            # keyboard of the run, which Orca's key handling can leave
            # held for the next key.
            game.menu(length_keys[0])
            session.key(*["Down"] * (language.length - 5))
            listener.step(f"the item of {language.length} letters", [])
            session.key("Return")
            listener.step(f"{language.length} letters chosen", [])
        run_ = OrcaRun(session, game, listener, texts, language)
        run_.menus()
        run_.training()
        if args.full_run:
            run_.full_run()
        else:
            run_.end_training()
            run_.duel()
        listener.finish()
    log(f"what Orca said is in {os.path.join(args.artefacts, 'spoken.txt')}")


if __name__ == "__main__":
    sys.exit(main(
        run, __doc__, private_bus=orca_interpreter,
        tools=["Xvfb", "xdotool", "xprop", "setxkbmap", "dbus-run-session", "speech-dispatcher"],
        add_arguments=lambda parser: (
            parser.add_argument("--language", choices=("fr", "en"), required=True),
            parser.add_argument("--full-run", action="store_true"))))
