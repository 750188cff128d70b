#!/usr/bin/env python3
"""Starts the real game natively on Wayland, in a headless weston of its own,
and checks what a Wayland shell sees of it: every window's app_id is the
desktop entry's name (read from the client's protocol log, WAYLAND_DEBUG),
and weston's own screenshot shows the game's windows painted.

weston runs with its headless backend and the pixman renderer (the default
renderer of the headless backend paints nothing), on a socket in a runtime
directory made for this run, with --debug so that weston-screenshooter may
take the screen. The headless backend has no seat: no keyboard, no pointer.
Qt's Wayland input context (chosen because weston offers text-input) works
through the seat's input device, so the run selects Qt's client-side
compose input context (QT_IM_MODULE=compose), which needs no seat. No
DISPLAY is passed, so that the game cannot fall back to X.

With --dialogs, on a private D-Bus session, an AT-SPI client drives the
game instead (the headless backend has no seat) and checks that each dialog
and box is mapped with the main window as its parent: a box shown while the
windows are made (a score file that cannot be created), the language dialog
and both name dialogs.

usage: play_wayland.py [--dialogs] --game BIN --tool BIN --fixtures DIR --app-id ID --artefacts DIR
"""

import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atspiclient import reader_interpreter  # noqa: E402
from harness import GameRun, main  # noqa: E402
from xsession import Failure, end_process, log, wait_until  # noqa: E402

SOCKET = "uz-wayland"
SCREEN = (1024, 768)
TOPLEVEL = re.compile(r'-> xdg_toplevel@(\d+)\.(set_title|set_app_id|set_parent)\("?(.*?)"?\)$',
                      re.MULTILINE)
YELLOW = (255, 255, 0)   # the language dialog's two caption panels


def read_png(path):
    """Width, height and RGB rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as png:
        blob = png.read()
    if blob[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(blob):
        length, kind = struct.unpack(">I4s", blob[pos:pos + 8])
        body = blob[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise Failure(f"{path}: unexpected PNG layout {header}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(b for i, b in enumerate(line) if i % channels < 3))
        previous = line
    return width, height, rows


def longest_run(row, colour):
    needle, best, run = bytes(colour), 0, 0
    for x in range(0, len(row), 3):
        run = run + 1 if row[x:x + 3] == needle else 0
        best = max(best, run)
    return best


def wait(condition, what, timeout=20.0):
    return wait_until(condition, what, timeout)


class Weston:
    """A headless weston of the run's own, and the game started natively on
    it with its protocol log (WAYLAND_DEBUG) in game.log."""

    def __init__(self, args, directory, extra_env=None):
        self.runtime = tempfile.mkdtemp(prefix="uz-wayland-")
        os.chmod(self.runtime, 0o700)
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_IM_MODULE")}
        env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=SOCKET)
        self.env = env
        self._weston_log = open(os.path.join(args.artefacts, "weston.log"), "wb")
        self.game_log_path = os.path.join(args.artefacts, "game.log")
        self._game_log = open(self.game_log_path, "wb")
        self.weston = self.game = None
        try:
            self.weston = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman",
                 f"--width={SCREEN[0]}", f"--height={SCREEN[1]}", f"--socket={SOCKET}",
                 "--idle-time=0", "--debug"],
                env=env, stdout=self._weston_log, stderr=subprocess.STDOUT)
            wait(lambda: os.path.exists(os.path.join(self.runtime, SOCKET))
                 or self.weston.poll() is not None, "weston's socket")
            if self.weston.poll() is not None:
                raise Failure("weston ended at once (see weston.log)")
            log(f"weston on {SOCKET}")
            self.game = subprocess.Popen(
                [args.game], cwd=directory, stdout=self._game_log, stderr=subprocess.STDOUT,
                env=dict(env, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="1",
                         QT_IM_MODULE="compose", **(extra_env or {})))
        except BaseException:
            self.stop()
            raise

    def protocol(self):
        if self.game.poll() is not None:
            raise Failure(f"the game ended with status {self.game.returncode} (see game.log)")
        with open(self.game_log_path, errors="replace") as text:
            return text.read()

    def toplevels(self):
        """Title, app_id and parent of each toplevel the game has set up so
        far, by its number."""
        found = {}
        for number, request, value in TOPLEVEL.findall(self.protocol()):
            found.setdefault(number, {})[request] = value
        return found

    def stop(self):
        for process in (self.game, self.weston):
            if process:
                end_process(process)
        self._game_log.close()
        self._weston_log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def run(args):
    with GameRun(args, x_server=False) as game_run:
        session = game_run.own(Weston(args, game_run.directory))
        env, toplevels = session.env, session.toplevels

        def both_windows():
            titles = {t.get("set_title") for t in toplevels().values() if "set_app_id" in t}
            return {" ULTRAZORMI", "Version"} <= titles

        wait(both_windows, "the main window and the language dialog on Wayland")
        for number, toplevel in sorted(toplevels().items()):
            log(f"toplevel {number}: title {toplevel.get('set_title')!r}, "
                f"app_id {toplevel.get('set_app_id')!r}")
            if toplevel.get("set_app_id") != args.app_id:
                raise Failure(f"the window {toplevel.get('set_title')!r} has the app_id "
                              f"{toplevel.get('set_app_id')!r}, not the desktop entry's {args.app_id!r}")

        # weston's screenshot of its whole output: the language dialog's
        # yellow captions, once painted, are the sign that the game drew.
        def painted():
            for old in glob.glob(os.path.join(args.artefacts, "wayland-screenshot-*.png")):
                os.remove(old)
            subprocess.run(["weston-screenshooter"], cwd=args.artefacts, env=env,
                           capture_output=True, timeout=30)
            shots = glob.glob(os.path.join(args.artefacts, "wayland-screenshot-*.png"))
            if not shots:
                return None
            width, height, rows = read_png(shots[0])
            if (width, height) != SCREEN:
                raise Failure(f"the screenshot is {width}x{height}")
            if max(longest_run(row, YELLOW) for row in rows) >= 300:
                return shots[0]
            return None

        shot = wait(painted, "weston's screenshot to show the language dialog")
        os.replace(shot, os.path.join(args.artefacts, "01-language-dialog.png"))
        log(f"the game runs natively on Wayland as {args.app_id}; screenshot in {args.artefacts}")


PARENT = re.compile(r'-> xdg_toplevel@(\d+)\.(set_parent|set_title)\((?:xdg_toplevel@(\d+)|nil|"(.*)")\)$',
                    re.MULTILINE)


def new_toplevels(text):
    """(title, parent number or None) of each toplevel set up in text, in
    order: a window shown again gets a new toplevel."""
    found, pending = [], {}
    for number, request, parent, title in PARENT.findall(text):
        if request == "set_parent":
            pending[number] = parent or None
        else:
            found.append((number, title, pending.pop(number, None)))
    return found


def run_dialogs(args):
    """The dialogs and boxes over the main window: each is mapped with the
    main window's toplevel as its parent. The game is driven through its
    accessibility (AT-SPI), since the headless backend has no seat."""
    from atspiclient import Reader
    with GameRun(args, x_server=False) as game_run:
        # A score file that cannot be created: a box while the windows are made.
        os.symlink(os.path.join(game_run.directory, "nowhere", "file"),
                   os.path.join(game_run.directory, "sczormi.fen"))
        session = game_run.own(Weston(args, game_run.directory,
                                      {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}))
        reader = Reader(session.game.pid)
        seen = {"log": 0}

        def main_toplevel():
            return next((number for number, title, _ in new_toplevels(session.protocol())
                         if title == " ULTRAZORMI"), None)

        def expect_parented(title, what, act):
            """Does act, then waits for a new toplevel named title whose
            parent is the main window's."""
            start = seen["log"]
            act()

            def mapped():
                text = session.protocol()[start:]
                found = [t for t in new_toplevels(text) if t[1] == title]
                return found[-1] if found else None
            _, _, parent = wait(mapped, f"{what} to be mapped")
            main = main_toplevel()
            if parent is None or parent != main:
                raise Failure(f"{what} was mapped with the parent {parent}, not the main "
                              f"window's toplevel {main} (no xdg_toplevel.set_parent)")
            seen["log"] = len(session.protocol())
            log(f"{what}: mapped with the main window as its parent")

        def anywhere(role, name):
            """The first object of role and name, shown or not (the items
            of a closed menu are not)."""
            app = reader.application()
            stack = [app] if app is not None else []
            while stack:
                node = stack.pop()
                try:
                    if node.getRoleName() == role and node.name == name:
                        return node
                    stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
                except Exception:
                    continue
            return None

        def press(role, name):
            def found():
                reader.pump()
                if role == "menu item":
                    return anywhere(role, name)
                return next(iter(reader.find(role, name)), None)
            node = wait(found, f"the {role} {name!r} on the accessibility bus")
            node.queryAction().doAction(0)

        wait(reader.application, "the game on the accessibility bus")
        expect_parented("ULTRAZORMI", "the box of the score file's failure", lambda: None)
        expect_parented("Version", "the language dialog", lambda: press("push button", "OK"))
        press("push button", "Française")
        expect_parented("ULTRAZORMI", "the one-player name dialog",
                        lambda: press("menu item", "Entrainement (1 joueur)"))
        press("push button", "Annuler")
        expect_parented("ULTRAZORMI", "the two-player name dialog",
                        lambda: press("menu item", "Nouvelle partie (2 joueurs)"))
        press("push button", "Annuler")



if __name__ == "__main__":
    sys.exit(main(
        lambda args: (run_dialogs if args.dialogs else run)(args), __doc__,
        arguments=("game", "tool", "fixtures", "app-id", "artefacts"),
        add_arguments=lambda parser: parser.add_argument("--dialogs", action="store_true"),
        tools=["weston", "weston-screenshooter"],
        private_bus=lambda args: reader_interpreter() if args.dialogs else None))
