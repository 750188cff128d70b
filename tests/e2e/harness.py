"""What every end-to-end script shares: its command line and its verdict
(main), and a run of the game with all that it starts (GameRun).

A GameRun empties its artefacts directory, makes a temporary game directory
with the fixture lists, starts a private X server (with a window manager if
asked) and a session on it, or no display at all for a run that brings its
own (Wayland), and starts the game when asked. On every way out, each
process it started is stopped, the last started first, and the game
directory is removed.

A script that an assistive-technology client or a screen reader follows
runs on a private D-Bus session: main() runs it again inside one.
"""

import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

from game import FRENCH, Game, make_game_directory
from xsession import SKIP, Failure, Session, WindowManager, XServer, log, require_tools

# Set in the environment of the copy of a script that runs on its own D-Bus
# session.
PRIVATE_BUS = "UZ_E2E_PRIVATE_BUS"
GAME_ARGUMENTS = ("game", "tool", "fixtures", "artefacts")
PATH_ARGUMENTS = ("game", "tool", "fixtures", "artefacts", "source")


class Skip(Exception):
    """The script cannot run here (a package or a right is missing); the
    message says what."""


def fresh_directory(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)


class GameRun:
    """A run of the game; use it as a context manager.

    args: the script's arguments (--game, --tool, --fixtures, --artefacts);
    artefacts: the directory of the run's screenshots and logs (by default
    --artefacts), emptied first; language: the fixture lists written into
    the game directory (None: an empty directory); game_dir: the game
    directory's name inside the temporary directory (by default that
    directory itself); x_server: False for a run without an X server;
    screen, wm, env (added to the session's environment) and layout (the
    server's keyboard) for the display.

    Inside: directory, lists (the bytes of each list written), scratch (the
    temporary directory), server and session; start_game() starts the game,
    own() and callback() add what is to be stopped on the way out."""

    def __init__(self, args, artefacts=None, language=FRENCH, game_dir=None, prefix="uz-e2e-",
                 x_server=True, screen=None, wm=False, env=None, layout="fr"):
        self.args = args
        self.artefacts = artefacts or args.artefacts
        self.language = language
        self._game_dir = game_dir
        self._prefix = prefix
        self._x_server = x_server
        self._screen = screen
        self._wm = wm
        self._env = env or {}
        self._layout = layout
        self._stack = contextlib.ExitStack()
        self.scratch = self.directory = self.server = self.session = None
        self.lists = {}

    def __enter__(self):
        with self._stack as stack:
            fresh_directory(self.artefacts)
            self.scratch = stack.enter_context(tempfile.TemporaryDirectory(prefix=self._prefix))
            self.directory = self.scratch
            if self._game_dir:
                self.directory = os.path.join(self.scratch, self._game_dir)
                os.mkdir(self.directory)
            if self.language:
                self.lists = make_game_directory(self.args.tool, self.args.fixtures,
                                                 self.directory, self.language)
            if self._x_server:
                self.server = self.own(XServer(os.path.join(self.artefacts, "xvfb.log"),
                                               *([self._screen] if self._screen else [])))
                if self._wm:
                    self.own(WindowManager(self.server.display,
                                           os.path.join(self.artefacts, "wm.log")))
                self.session = Session(self.server.display, self.artefacts)
                self.session.env.update(self._env)
                if self._layout:
                    self.session.keyboard_layout(self._layout)
                log(f"{os.path.basename(self.artefacts)}: display {self.server.display}"
                    + (" with a window manager" if self._wm else "")
                    + f", game directory {self.directory!r}")
            # Everything started is now the run's to stop at its end.
            self._stack = stack.pop_all()
        return self

    def __exit__(self, *exc):
        return self._stack.__exit__(*exc)

    def own(self, thing):
        """thing (anything with a stop()) is stopped on the way out; returns it."""
        self._stack.callback(thing.stop)
        return thing

    def callback(self, function, *args):
        """function(*args) is called on the way out, before what was started
        before it is stopped."""
        self._stack.callback(function, *args)

    def start_game(self, game_class=Game, session=None, language=None):
        """Starts the game in the game directory, on the run's session
        unless told; it is stopped on the way out if it still runs."""
        return self.own(game_class(session or self.session, self.args, self.directory,
                                   language or self.language))


def on_private_bus(python):
    """Runs this script again with python on a private D-Bus session (which
    starts the accessibility bus and its registry on demand); returns its
    exit code. No bus of the user's desktop is reached, and the
    accessibility bus's socket goes into a runtime directory of this run's
    own: without one, every run's bus launcher takes the same socket in the
    user's cache, and two runs at once cut each other off."""
    with tempfile.TemporaryDirectory(prefix="uz-bus-runtime-") as runtime:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{PRIVATE_BUS: "1"})
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "SPEECHD_ADDRESS"):
            env.pop(name, None)
        return subprocess.run(["dbus-run-session", "--", python, os.path.abspath(sys.argv[0]),
                               *sys.argv[1:]], env=env).returncode


def main(run, doc, arguments=GAME_ARGUMENTS, add_arguments=None, tools=(), cannot_run=None,
         private_bus=None):
    """The main() of an end-to-end script whose docstring is doc: the
    arguments named (each required, a path made absolute) and those
    add_arguments(parser) adds; the tools it needs (a list, or tools(args));
    cannot_run(args), a reason to skip or None. With private_bus(args)
    giving an interpreter (it raises Skip when there is none), the script
    runs again with it on a private D-Bus session. Then run(args): 0 once
    it returns, 1 when a check fails, 77 (skipped) when it cannot run."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    for name in arguments:
        parser.add_argument("--" + name, required=True)
    if add_arguments:
        add_arguments(parser)
    args = parser.parse_args()
    for name in PATH_ARGUMENTS:
        if getattr(args, name, None):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    try:
        require_tools(*(tools(args) if callable(tools) else tools))
        reason = cannot_run(args) if cannot_run else None
        if reason:
            raise Skip(reason)
        if private_bus and os.environ.get(PRIVATE_BUS) != "1":
            python = private_bus(args)
            if python:
                require_tools("dbus-run-session")
                return on_private_bus(python)
        started = time.monotonic()
        run(args)
    except Skip as skip:
        print(f"skipped: {skip}", file=sys.stderr)
        return SKIP
    except (Failure, subprocess.CalledProcessError) as failure:
        log(f"FAILED: {failure}")
        return 1
    log(f"passed in {time.monotonic() - started:.1f} s; screenshots and logs in {args.artefacts}")
    return 0
