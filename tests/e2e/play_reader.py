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
language given; the words are those of the fixture lists (play_game.py).

usage: play_reader.py --game BIN --tool BIN --fixtures DIR --language fr|en --artefacts DIR
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xsession import SKIP, Failure, Session, XServer, log, require_tools  # noqa: E402

# Set in the environment of the copy of this script that runs on its own
# D-Bus session.
PRIVATE_BUS = "UZ_READER_PRIVATE_BUS"


def interpreter_with_pyatspi():
    """An interpreter that can import pyatspi: this one, or the system's, into
    which the distribution's package (python3-pyatspi) installs it."""
    candidates = [sys.executable]
    system = shutil.which("python3", path=os.defpath)
    if system and os.path.realpath(system) != os.path.realpath(sys.executable):
        candidates.append(system)
    for candidate in candidates:
        if subprocess.run([candidate, "-c", "import pyatspi"], capture_output=True).returncode == 0:
            return candidate
    return None


def on_private_bus(script=os.path.abspath(__file__)):
    """Runs script (this one unless told) again on a private D-Bus session
    with an interpreter that has pyatspi; returns its exit code."""
    require_tools("Xvfb", "xdotool", "xprop", "setxkbmap", "dbus-run-session")
    python = interpreter_with_pyatspi()
    if python is None:
        print("skipped: pyatspi (python3-pyatspi) cannot be imported", file=sys.stderr)
        return SKIP
    # No session bus or accessibility bus of the user's desktop is reached,
    # and the accessibility bus's socket goes into a runtime directory of
    # this run's own: without one, every run's bus launcher takes the same
    # socket in the user's cache, and two runs at once cut each other off.
    with tempfile.TemporaryDirectory(prefix="uz-reader-runtime-") as runtime:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{PRIVATE_BUS: "1"})
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        return subprocess.run(["dbus-run-session", "--", python, script, *sys.argv[1:]],
                              env=env).returncode


def private_bus_main(script, description, run, add_arguments=None, cannot_run=None):
    """The main() of a script that plays the game on a private D-Bus session
    with an AT-SPI client: --game, --tool, --fixtures and --artefacts (and
    what add_arguments adds); outside the session it runs script again
    inside one, unless cannot_run(args) gives a reason to skip."""
    parser = argparse.ArgumentParser(description=description)
    for name in ("game", "tool", "fixtures", "artefacts"):
        parser.add_argument("--" + name, required=True)
    if add_arguments:
        add_arguments(parser)
    args = parser.parse_args()
    if os.environ.get(PRIVATE_BUS) != "1":
        reason = cannot_run(args) if cannot_run else None
        if reason:
            print(f"skipped: {reason}", file=sys.stderr)
            return SKIP
        return on_private_bus(script)
    for name in ("game", "tool", "fixtures", "artefacts"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    try:
        run(args)
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    return 0


# What each language's reader is told. Marks as in play_game.py: R well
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
FLAG_NAMES = ["Drapeau français (French flag)", "Drapeau britannique (British flag)"]


def row_words(texts, row, word, marks):
    """A painted row as the reader is to be told it."""
    letters = ", ".join(f"{letter} {texts['marks'][mark]}" for letter, mark in zip(word, marks))
    return f"{texts['rows'][row - 1]} {letters}"


class Reader:
    """The assistive-technology side: the game's accessible tree, and the
    notifications it shows."""

    def __init__(self, pid=None):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self._context = GLib.MainContext.default()
        self.announced = []     # the name of each notification shown
        pyatspi.Registry.registerEventListener(self._shown, "object:state-changed:showing")
        self.pid = pid
        self.app = None

    def _shown(self, event):
        try:
            source = event.source
            if event.detail1 and source.getRole() == self.pyatspi.ROLE_NOTIFICATION:
                self.announced.append(source.name)
        except Exception:  # an object gone meanwhile
            pass

    def pump(self):
        while self._context.pending():
            self._context.iteration(False)

    def application(self):
        if self.app is None:
            desktop = self.pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                try:
                    if app is not None and app.get_process_id() == self.pid:
                        self.app = app
                except Exception:
                    continue
        return self.app

    def showing(self):
        """Every object shown on screen, depth first: hidden windows and
        minimised child windows are not walked."""
        app = self.application()
        if app is None:
            return []
        found = []
        stack = [app.getChildAtIndex(i) for i in reversed(range(app.childCount))]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            try:
                state = node.getState()
                if not state.contains(self.pyatspi.STATE_SHOWING):
                    continue
                found.append(node)
                stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
            except Exception:
                continue
        return found

    def find(self, role=None, name=None):
        return [node for node in self.showing()
                if (role is None or node.getRoleName() == role)
                and (name is None or node.name == name)]

    def focused(self):
        """The object with the keyboard focus: the deepest one that says it
        is focused (a box's button row says so with its button)."""
        found = None
        for node in self.showing():
            try:
                if node.getState().contains(self.pyatspi.STATE_FOCUSED):
                    found = node
            except Exception:
                continue
        return found

    def labels_of(self, node):
        """The names of the objects that label node, without their blanks."""
        names = []
        for relation in node.getRelationSet():
            if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY:
                names += [relation.getTarget(i).name.strip()
                          for i in range(relation.getNTargets())]
        return names


def describe(node):
    if node is None:
        return "nothing"
    return f"{node.getRoleName()} {node.name!r} (description {node.description!r})"


def paced_menu(session):
    """A game's menu(opener, *keys) for a game that an AT-SPI client reads:
    the item's keys go once the menu's popup is on screen. With a client on
    the bus, the game holds each key until the accessibility registry has
    seen it, and a key that arrives meanwhile goes to the widget that had
    the focus when it came: an item's letter typed ahead of its menu, on a
    loaded machine, lands in the board's edit instead."""
    def mapped():
        # Every mapped window: the popup's own name is not always found by
        # a search on names.
        out = session.xdotool("search", "--onlyvisible", "--name", "", check=False)
        return set((out or "").split())

    def menu(opener, *keys):
        if not keys:
            session.key(opener)
            return
        # The opener itself can be lost while the window's activation is
        # still on its way to the game: a menu that does not open is asked
        # for again, as a player would.
        for attempt in range(3):
            shown = mapped()
            session.key(opener)
            try:
                session.wait(lambda: mapped() - shown, f"the menu of {opener} to open",
                             timeout=5.0)
                break
            except Failure:
                if attempt == 2:
                    raise
                log(f"the menu of {opener} did not open: asked for again")
        session.key(*keys)
    return menu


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

        game.propose(lang.in_list)
        # The turn passes: the other player's edit takes the focus and tells
        # the row the first player played.
        self.expect_focus_telling(
            [row_words(texts, 1, lang.in_list, lang.in_list_marks),
             texts["duel_points"].format(names[0], lang.in_list_fresh),
             texts["duel_points"].format(names[1], 0)], "player 2's edit after player 1's row")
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
    import play_game
    language = {"fr": play_game.FRENCH, "en": play_game.ENGLISH}[args.language]
    texts = TEXTS[args.language]
    shutil.rmtree(args.artefacts, ignore_errors=True)
    os.makedirs(args.artefacts)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="uz-reader-") as directory:
        play_game.make_game_directory(args.tool, args.fixtures, directory, language)
        server = XServer(os.path.join(args.artefacts, "xvfb.log"))
        game = None
        try:
            session = Session(server.display, args.artefacts)
            session.keyboard_layout("fr")
            session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            log(f"display {server.display}, game directory {directory}")
            # The listener is registered before the game starts, so that the
            # game knows of it from its first event on, however late a
            # loaded machine delivers the registration.
            reader = Reader()
            game = play_game.Game(session, args, directory, language)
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
        finally:
            if game:
                game.stop()
            server.stop()
    log(f"passed in {time.monotonic() - started:.1f} s; screenshots in {args.artefacts}")


def main():
    return private_bus_main(
        os.path.abspath(__file__), __doc__.splitlines()[0], run,
        lambda parser: parser.add_argument("--language", choices=("fr", "en"), required=True))


if __name__ == "__main__":
    sys.exit(main())
