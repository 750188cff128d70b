"""A real assistive-technology client (AT-SPI through pyatspi) reading the
game, as a screen reader would: its accessible tree, the objects shown, the
focus, the notifications it shows (which a reader speaks); and the menu
keys paced for a game that such a client follows.
"""

import os
import shutil
import subprocess
import sys

from harness import Skip
from xsession import Failure, log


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


def reader_interpreter(args=None):
    """For main()'s private_bus: the interpreter with pyatspi."""
    python = interpreter_with_pyatspi()
    if python is None:
        raise Skip("pyatspi (python3-pyatspi) cannot be imported")
    return python


class Reader:
    """The assistive-technology side: the game's accessible tree, and the
    notifications it shows."""

    def __init__(self, pid=None):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self._context = GLib.MainContext.default()
        self.announced = []     # the name of each notification shown
        self.sensitivity_changes = 0
        pyatspi.Registry.registerEventListener(self._shown, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self._sensitivity_changed,
                                               "object:state-changed:sensitive")
        self.pid = pid
        self.app = None

    def _shown(self, event):
        try:
            source = event.source
            if event.detail1 and source.getRole() == self.pyatspi.ROLE_NOTIFICATION:
                self.announced.append(source.name)
        except Exception:  # an object gone meanwhile
            pass

    def _sensitivity_changed(self, event):
        self.sensitivity_changes += 1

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
