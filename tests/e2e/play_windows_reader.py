#!/usr/bin/env python3
"""Moves through the high-score windows and the help window with the keyboard
while an AT-SPI client (pyatspi) follows the focus, as a screen reader does.

On a private D-Bus session with the game's accessibility on, in French: each
high-score window, opened from the SCORES menu, puts the focus in a window
named by its title (what a reader speaks on entering it); Tab goes from OK
to the table and on to OK again (the table does not keep it); Esc closes the
window. F1 opens the help with the focus on its list of topics, at the topic
of the proposals; Down moves to the next topic, whose page the page object
is then named after; Esc closes the help.

usage: play_windows_reader.py --game BIN --tool BIN --fixtures DIR --artefacts DIR
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atspiclient import Reader, describe, paced_menu, reader_interpreter  # noqa: E402
from harness import GameRun, main  # noqa: E402
from xsession import Failure, log  # noqa: E402

TABLES = [(["alt+s", "e"], "Les meilleurs joueurs à l'entrainement"),
          (["alt+s", "p"], "Les meilleurs joueurs en partie")]


class Focus:
    """The objects given the focus, in order, each with the names of its
    ancestors."""

    def __init__(self, reader):
        self.reader = reader
        self.events = []
        self.seen = 0           # every focus event since the start
        reader.pyatspi.Registry.registerEventListener(self._changed,
                                                      "object:state-changed:focused")

    def _changed(self, event):
        if not event.detail1:
            return
        try:
            node, names = event.source, []
            role = node.getRoleName()
            while node is not None and len(names) < 12:
                names.append(node.name)
                node = node.parent
            self.events.append((role, names))
            self.seen += 1
        except Exception:  # an object gone meanwhile
            pass

    def wait(self, session, test, what):
        """Waits for a focus event that test accepts; returns it."""
        def seen():
            self.reader.pump()
            return next((event for event in self.events if test(*event)), None)
        try:
            return session.wait(seen, what)
        except Failure as failure:
            frames = [(node.name, node.getState().contains(self.reader.pyatspi.STATE_ACTIVE))
                      for node in self.reader.find("frame")]
            raise Failure(f"{failure}; the focus went to {self.events[-4:]} ({self.seen} focus "
                          f"events since the start); the object "
                          f"focused is {describe(self.reader.focused())}; the frames "
                          f"(name, active) are {frames}; the keyboard is on "
                          f"{session.describe(session.focus())}")

    def clear(self):
        self.reader.pump()
        self.events.clear()


def run(args):
    with GameRun(args, prefix="uz-windows-",
                 env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as game_run:
        s = game_run.session
        # The listeners are registered before the game starts: the game
        # learns of a listener registered while it starts up only as
        # late as a loaded machine delivers that, and until then sends
        # no focus event at all.
        reader = Reader()
        focus = Focus(reader)
        game = game_run.start_game()
        reader.pid = game.process.pid
        game.menu = paced_menu(s)
        s.wait(reader.application, "the game on the accessibility bus", timeout=20)
        game.choose_language()

        for keys, title in TABLES:
            focus.clear()
            game.menu(*keys)
            focus.wait(s, lambda role, names: role == "push button" and title in names[1:],
                       f"the focus in the window named {title!r}")
            focus.clear()
            s.key("Tab")
            focus.wait(s, lambda role, names: role == "table" and names[0] == title,
                       "Tab to move from OK to the table")
            focus.clear()
            s.key("Tab")
            focus.wait(s, lambda role, names: role == "push button" and names[0] == "OK",
                       "Tab to leave the table for OK")
            s.shot("table-ok-again")
            s.key("Escape")
            s.wait(lambda: (reader.pump(), not reader.find("table"))[1],
                   f"Esc to close the window {title!r}")
            log(f"{title}: named on entry, Tab leaves the table, Esc closes it")

        focus.clear()
        s.key("F1")
        focus.wait(s, lambda role, names: role == "list item" and names[0] == "Proposer un mot"
                   and "Sujets de l'aide" in names, "F1 to put the focus on the topic")
        focus.clear()
        s.key("Down")
        focus.wait(s, lambda role, names: role == "list item"
                   and names[0].startswith("Un mot que le dictionnaire"),
                   "Down to move to the next topic")
        s.wait(lambda: (reader.pump(), any(node.name.startswith("Un mot que le dictionnaire")
                                           for node in reader.find(None)
                                           if node.getRoleName() != "list item"))[1],
               "the page to be named by its topic")
        s.shot("help-next-topic")
        s.key("Escape")
        s.wait(lambda: len(s.visible("^ULTRAZORMI$")) == 0, "Esc to close the help")
        log("help: the focus in the topics, Down moves to the next, Esc closes it")


if __name__ == "__main__":
    sys.exit(main(run, __doc__, private_bus=reader_interpreter))
