"""The game as the end-to-end runs play it: the two languages with the
fixture words each run plays, the game directory made from the fixture
lists, the game driven on a display with the keyboard (Game), and a duel's
turns and points as the rules give them (Duel, play_duel).

Every list of a language and length draws the same hidden word, so that the
boards and the points of each proposal are known in advance.
"""

import os
import struct
import subprocess
from dataclasses import dataclass

import board
from xsession import Failure, end_process, log

MAIN_TITLE = "^ ULTRAZORMI$"
GAME_TITLE = "^ULTRAZORMI$"   # name dialogs, message boxes, menus, pictures
NAME_DIALOG_SIZE = (366, 145)
NAMES_DIALOG_SIZE = (363, 210)
PICTURE_SIZES = {(116, 147), (125, 164)}

LIST_RANGES = {
    "fr": {5: ["ad", "el", "mr", "sz"],
           6: ["ab", "cd", "eg", "hm", "nq", "rs", "tz"],
           7: ["ab", "cd", "eg", "hl", "mo", "pr", "sz"]},
    "en": {5: ["ah", "ir", "sz"],
           6: ["ad", "em", "nr", "sz"],
           7: ["ac", "dh", "iq", "rz"]},
}
SCORE_FILES = {("fr", "training"): "sczormi.fen", ("en", "training"): "sczormi.aen",
               ("fr", "duel"): "sczormi.fpa", ("en", "duel"): "sczormi.apa"}


@dataclass
class Language:
    code: str
    version_keys: list          # keys that choose it in the language dialog
    length: int                 # the word length played
    length_keys: list           # menu keys that choose that length, if not the default 5
    yes_key: str                # the key that answers yes to the dictionary question
    menu: dict                  # access letters of the ZORMI menu's items
    hidden: str                 # what every list of that length draws
    in_list: str                # a wrong proposal that the list holds
    in_list_marks: str          # its row against the hidden word
    wrong_initial: str
    unknown_no: str             # no word (neither the list nor the valid words); refused
    unknown_yes: str            # no word; accepted into the list (sorts after the hidden word)
    unknown_yes_marks: str      # its row after in_list
    too_short: str
    # Points, worked out by hand from the scoring rules (10 a position newly
    # found in place, 5 a hidden position newly found misplaced, 50 a word):
    in_list_fresh: int          # in_list on a new word
    hidden_after_in_list: int   # the word found right after in_list, bonus included
    hidden_fresh: int           # the word found on a new word, bonus included
    training_name: str          # typed (lower case) in the one-player dialog
    player_names: tuple         # typed in the two-player dialog


FRENCH = Language(
    code="fr", yes_key="o", version_keys=["Return"], length=5, length_keys=[],
    menu={"training": "e", "end_training": "f", "duel": "p", "end_duel": "i", "quit": "q"},
    hidden="ARBRE",
    in_list="ARRET", in_list_marks="RRAAW",          # B B M M N: +10, +5, +5
    wrong_initial="BARRE", unknown_no="AXUVO",
    unknown_yes="AWVRE", unknown_yes_marks="RWWRR",  # B N N B B
    too_short="ARB",
    in_list_fresh=20, hidden_after_in_list=30 + 50, hidden_fresh=40 + 50,
    training_name="élodie",
    player_names=("élodie", "bruno de la fontaine-martel"),
)

ENGLISH = Language(
    code="en", yes_key="y", version_keys=["Tab", "Return"], length=6, length_keys=["alt+o", "6"],
    menu={"training": "t", "end_training": "r", "duel": "g", "end_duel": "n", "quit": "e"},
    hidden="BASKET",
    in_list="BREAST", in_list_marks="RWAAAR",        # B N M M M B: +10, +5 x 3
    wrong_initial="CASKET", unknown_no="BZZQXV",
    unknown_yes="BUTTEQ", unknown_yes_marks="RWAWRW",  # B N M N B N
    too_short="BASK",
    in_list_fresh=25, hidden_after_in_list=40 + 50, hidden_fresh=50 + 50,
    training_name="kim",
    player_names=("françois", "max"),
)


def stored_name(typed):
    """A name as the score file holds it: capitals, at most 20, Windows-1252."""
    return typed.upper()[:20].encode("cp1252")


def drawable_lines(size, length):
    # The draw counts lines in whole blocks of 128 bytes.
    return (size // 128) * 128 // (length + 2)


# --- The game directory ---------------------------------------------------

def encode(tool, words):
    out = subprocess.run([tool, "encode", *words], capture_output=True, text=True, check=True)
    codes = out.stdout.split()
    if len(codes) != len(words):
        raise Failure(f"ultrazormi-data encode gave {codes} for {words}")
    return dict(zip(words, codes))


def list_bytes(tool, words):
    codes = encode(tool, sorted(set(words)))
    return b"".join(codes[w].encode() + b"\r\n" for w in words)


def check_fixture(words, length, what):
    """Every line the draw can reach holds the first word of the fixture."""
    lines = drawable_lines(len(words) * (length + 2), length)
    if lines < 1 or any(w != words[0] for w in words[:lines]) or words != sorted(words):
        raise Failure(f"fixture {what}: the draw could give another word than {words[0]}")


def make_game_directory(tool, fixtures, directory, language):
    """Writes the 29 lists; returns their bytes by file name."""
    lists = {}
    for code, ranges in LIST_RANGES.items():
        for length, names in ranges.items():
            with open(os.path.join(fixtures, f"{code}{length}.txt"), encoding="ascii") as f:
                words = f.read().split()
            check_fixture(words, length, f"{code}{length}")
            if code == language.code and length == language.length:
                if words[0] != language.hidden or language.in_list not in words:
                    raise Failure(f"fixture {code}{length} does not fit the run's words")
                check_fixture(sorted(words + [language.unknown_yes]), length,
                              f"{code}{length} with {language.unknown_yes}")
            content = list_bytes(tool, words)
            for name in names:
                file_name = f"d{code[0] if code == 'fr' else 'a'}{length}_{name}.dct"
                with open(os.path.join(directory, file_name), "wb") as out:
                    out.write(content)
                lists[file_name] = content
    return lists


def read_all(directory, names):
    result = {}
    for name in names:
        with open(os.path.join(directory, name), "rb") as f:
            result[name] = f.read()
    return result


def score_records(blob):
    if len(blob) % 36:
        raise Failure(f"score file of {len(blob)} bytes, not whole 36-byte records")
    records = []
    for i in range(0, len(blob), 36):
        record = blob[i:i + 36]
        length = record[0]
        if length > 20:
            raise Failure(f"record {i // 36 + 1}: name length {length}")
        letters, points, words = struct.unpack("<iii", record[24:36])
        records.append((record[1:1 + length], letters, points, words))
    return records


# --- The game on the display ----------------------------------------------

class Game:
    def __init__(self, session, args, directory, language):
        self.s = session
        self.language = language
        self.directory = directory
        self.tool = args.tool
        self.fixtures = args.fixtures
        self._log = open(os.path.join(session.artefacts, "game.log"), "wb")
        self.process = subprocess.Popen([args.game], cwd=directory, env=session.env,
                                        stdout=self._log, stderr=subprocess.STDOUT)
        self.main = None

    def stop(self):
        end_process(self.process)
        self._log.close()

    def window_type(self, window):
        out = subprocess.run(["xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE"],
                             env=self.s.env, capture_output=True, text=True).stdout
        return out

    def boxes(self):
        """The message boxes on screen: dialog windows of the game that are
        neither a name dialog nor a picture window."""
        found = []
        for window in self.s.visible(GAME_TITLE):
            size = self.s.geometry(window)[2:]
            if size in PICTURE_SIZES or size in (NAME_DIALOG_SIZE, NAMES_DIALOG_SIZE):
                continue
            if "_NET_WM_WINDOW_TYPE_DIALOG" in self.window_type(window):
                found.append(window)
        return found

    def answer_box(self, keys, what, back_to_main=True):
        """Waits for one message box to hold the keyboard, keeps its picture,
        answers it with keys and waits for it to close (and the keyboard to
        come back to the main window, unless another box follows). Returns
        the screenshot and the box's rectangle."""
        box = self.s.wait(lambda: (self.boxes() or [None])[0], f"the box {what}")
        self.s.wait_focus(box, f"the box {what}")
        rect = self.s.geometry(box)
        image = self.s.shot(what)
        self.s.answer(box, keys, f"the box {what} to close after {' '.join(keys)}")
        if back_to_main:
            self.s.wait_focus(self.main, f"the main window after the box {what}")
        return image, rect

    def wait_board(self, layout, rows, what, player=0, covered=None, image=None):
        """Waits until the board in front shows rows (and, in a duel, the
        player's panel in the turn's colour); keeps that screenshot."""
        seen = {}

        def shows():
            picture = image or self.s.grab()
            place = board.origin(picture, layout)
            if place is None:
                seen["rows"] = "no board in front"
                return None
            cells = board.read_rows(picture, place, layout, covered)
            panel = board.active_panel(picture, place, layout) if player else 0
            seen["rows"] = f"{cells}, turn of player {panel}" if player else cells
            if board.matches(cells, rows) and panel == player:
                return picture
            return None

        try:
            picture = self.s.wait(shows, what, timeout=0.01 if image else 10)
        except Failure as failure:
            raise Failure(f"{failure}: the board shows {seen.get('rows')}, "
                          f"expected {rows}" + (f", turn of player {player}" if player else ""))
        if not image:
            self.s.shot(what, picture)

    def menu(self, *keys):
        self.s.key(*keys)

    def choose_language(self):
        self.main = self.s.wait_window(MAIN_TITLE, "the main window")
        version = self.s.wait_window("^Version$", "the language dialog")
        self.s.wait_focus(version, "the language dialog")
        self.s.shot("language-dialog")
        self.s.key(*self.language.version_keys)
        self.s.wait_gone(version, "the language dialog to close")
        self.s.wait_focus(self.main, "the main window after the language choice")
        if self.language.length_keys:
            self.menu(*self.language.length_keys)

    def open_name_dialog(self, item, size, what):
        self.menu("alt+z", self.language.menu[item])
        dialog = self.s.wait(
            lambda: next((w for w in self.s.visible(GAME_TITLE) if self.s.geometry(w)[2:] == size),
                         None), what)
        self.s.wait_focus(dialog, what)
        # The server gives the dialog the focus before the game has handled
        # its own focus event, and a key sent in between is lost: typing
        # waits until the game has put its focus in the name edit.
        self.s.wait(lambda: board.edit_has_focus(self.s.region(self.s.geometry(dialog))),
                    f"the name edit of {what} to take the keys")
        return dialog

    def start_duel(self, names, shot=None):
        """Opens the two-player names dialog, types the names (player 1's,
        Tab to OK and again to player 2's edit), keeps the screenshot shot
        if named, and starts the duel with Enter."""
        dialog = self.open_name_dialog("duel", NAMES_DIALOG_SIZE, "the two-player names dialog")
        self.s.type(names[0])
        self.s.key("Tab", "Tab")
        self.s.type(names[1])
        if shot:
            self.s.shot(shot)
        self.s.key("Return")
        self.s.wait_gone(dialog, "the names dialog to close on Enter")
        self.s.wait_focus(self.main, "the main window after the names dialog")

    def propose(self, word):
        self.s.type(word.lower())
        self.s.key("Return")

    def quit(self):
        """Quits from the menu; the game must end with status 0."""
        self.menu("alt+z", self.language.menu["quit"])
        try:
            code = self.process.wait(20)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end after the quit item")
        if code != 0:
            raise Failure(f"the game ended with code {code} (see game.log)")


class Duel:
    """The players' turns, points and words as the rules give them, and the
    board as it must look after each proposal."""

    def __init__(self, game):
        self.game = game
        self.n = game.language.length
        self.rows = board.fresh_word(self.n)
        self.row = 1
        self.player = 1
        self.points = [0, 0]
        self.words = [0, 0]
        self.word = 1

    def other(self):
        return 3 - self.player

    def propose(self, word, kind, gain=0, marks=None):
        """kind: rejected (its box passes the turn), evaluated (a wrong word
        of the list), lost (the same on the sixth row: the word is revealed)
        or found (the finder keeps the turn)."""
        game, n = self.game, self.n
        tag = f"duel-w{self.word:02d}-p{self.player}-{kind}"
        game.propose(word)
        self.points[self.player - 1] += gain
        if kind == "rejected":
            game.answer_box(["Return"], tag + "-box")
            self.rows[self.row - 1] = board.given(n)
        elif kind == "evaluated":
            self.rows[self.row - 1] = board.painted(marks, n)
        if kind in ("rejected", "evaluated"):
            self.row += 1
            self.rows[self.row - 1] = board.given(n)
            self.player = self.other()
            game.wait_board(board.DUEL, self.rows, tag, player=self.player)
            return
        if self.row != 6 and kind == "lost":
            raise Failure("a word is lost on the sixth row only")
        if kind == "found":
            self.words[self.player - 1] += 1
        self.rows[self.row - 1] = board.painted("R" * n if kind == "found" else marks, n)
        last = self.word == 10
        image, rect = game.answer_box(["Return"], tag + "-box", back_to_main=not last)
        game.wait_board(board.DUEL, self.rows, tag, player=self.player, covered=rect, image=image)
        if last:
            return
        if kind == "lost":
            self.player = self.other()
        self.word += 1
        self.row = 1
        self.rows = board.fresh_word(n)
        game.wait_board(board.DUEL, self.rows, f"duel-w{self.word:02d}-start", player=self.player)


def play_duel(game):
    s, lang = game.s, game.language
    game.start_duel(lang.player_names, shot="duel-names")
    duel = Duel(game)
    game.wait_board(board.DUEL, duel.rows, "duel-start", player=1)

    # Word 1, lost: player 1's proposal is rejected and passes the turn;
    # then each player plays the same word of the list in turn, which earns
    # points only the first time, until player 2's sixth proposal reveals
    # the word. Player 1 starts the next word.
    duel.propose(lang.wrong_initial, "rejected")
    duel.propose(lang.in_list, "evaluated", lang.in_list_fresh, lang.in_list_marks)
    for _ in range(3):
        duel.propose(lang.in_list, "evaluated", 0, lang.in_list_marks)
    duel.propose(lang.in_list, "lost", 0, lang.in_list_marks)
    # Words 2 to 9: the starter plays a word of the list, the other player
    # finds the word and starts the next one.
    while duel.word < 10:
        duel.propose(lang.in_list, "evaluated", lang.in_list_fresh, lang.in_list_marks)
        duel.propose(lang.hidden, "found", lang.hidden_after_in_list)
    # Word 10: the starter's proposal is rejected; the other player finds
    # the word at once, which ends the duel.
    duel.propose(lang.wrong_initial, "rejected")
    duel.propose(lang.hidden, "found", lang.hidden_fresh)

    winner = 1 if duel.points[1] < duel.points[0] else 2
    log(f"duel over: points {duel.points}, words {duel.words}, winner player {winner}")
    game.answer_box(["Return"], f"duel-box-end-winner-{winner}", back_to_main=False)
    s.wait(lambda: board.score_table_shown(s.grab()), "the duel's high scores after its end")
    s.shot("duel-scores")
    return duel


def check_duel_scores(game, duel):
    lang = game.language
    path = os.path.join(game.directory, SCORE_FILES[(lang.code, "duel")])
    game.s.wait(lambda: os.path.getsize(path) == 72, "the duel score file to hold two records")
    with open(path, "rb") as f:
        records = score_records(f.read())
    players = [(stored_name(lang.player_names[p]), lang.length, duel.points[p], duel.words[p])
               for p in (0, 1)]
    # Best first; with equal points player 1, recorded first, stays ahead.
    expected = sorted(players, key=lambda record: -record[2])
    if records != expected:
        raise Failure(f"duel score file: {records}, expected {expected}")
    log(f"duel score file: {records}")
