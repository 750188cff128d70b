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

usage: play_wayland.py --game BIN --tool BIN --fixtures DIR --app-id ID --artefacts DIR
"""

import argparse
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from play_game import FRENCH, make_game_directory  # noqa: E402
from xsession import Failure, end_process, log, require_tools  # noqa: E402

SOCKET = "uz-wayland"
SCREEN = (1024, 768)
TOPLEVEL = re.compile(r'-> xdg_toplevel@(\d+)\.(set_title|set_app_id)\("(.*)"\)')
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
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(0.05)


def run(args):
    shutil.rmtree(args.artefacts, ignore_errors=True)
    os.makedirs(args.artefacts)
    runtime = tempfile.mkdtemp(prefix="uz-wayland-")
    os.chmod(runtime, 0o700)
    directory = tempfile.TemporaryDirectory(prefix="uz-e2e-")
    make_game_directory(args.tool, args.fixtures, directory.name, FRENCH)
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_IM_MODULE")}
    env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=SOCKET)
    weston_log = open(os.path.join(args.artefacts, "weston.log"), "wb")
    game_log_path = os.path.join(args.artefacts, "game.log")
    game_log = open(game_log_path, "wb")
    weston = game = None
    try:
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--width={SCREEN[0]}",
             f"--height={SCREEN[1]}", f"--socket={SOCKET}", "--idle-time=0", "--debug"],
            env=env, stdout=weston_log, stderr=subprocess.STDOUT)
        wait(lambda: os.path.exists(os.path.join(runtime, SOCKET)) or weston.poll() is not None,
             "weston's socket")
        if weston.poll() is not None:
            raise Failure("weston ended at once (see weston.log)")
        log(f"weston on {SOCKET}")

        game = subprocess.Popen(
            [args.game], cwd=directory.name, stdout=game_log, stderr=subprocess.STDOUT,
            env=dict(env, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="1", QT_IM_MODULE="compose"))

        def toplevels():
            """Title and app_id of each toplevel the game has set up so far."""
            with open(game_log_path, errors="replace") as text:
                found = {}
                for number, request, value in TOPLEVEL.findall(text.read()):
                    found.setdefault(number, {})[request] = value
            if game.poll() is not None:
                raise Failure(f"the game ended with status {game.returncode} (see game.log)")
            return found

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
    finally:
        for process in (game, weston):
            if process:
                end_process(process)
        game_log.close()
        weston_log.close()
        directory.cleanup()
        shutil.rmtree(runtime, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("game", "tool", "fixtures", "app-id", "artefacts"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    for name in ("game", "tool", "fixtures", "artefacts"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    require_tools("weston", "weston-screenshooter")
    started = time.monotonic()
    try:
        run(args)
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    log(f"passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
