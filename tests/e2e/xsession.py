"""A private X server with the keyboard, window and screen helpers the
end-to-end tests drive the game with.

Only the Python standard library and the X tools xdotool (windows, focus,
keys) are used; screenshots are read straight from the server through the X
library (ImageMagick's import where it cannot be loaded), fast enough to poll
a few pixels every few milliseconds. Every wait polls a condition against a
deadline; nothing sleeps for a fixed time to let the game catch up.
"""

import ctypes
import ctypes.util
import os
import select
import shutil
import struct
import subprocess
import sys
import time
import zlib

# CTest's code for a test that cannot run here (a tool missing).
SKIP = 77

SCREEN = (1024, 768)


class Failure(Exception):
    """A check of the test failed; the message says what was seen."""


def require_tools(*names):
    missing = [name for name in names if shutil.which(name) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing), file=sys.stderr)
        sys.exit(SKIP)


def end_process(process):
    """Ends a process this test started (by its id), at once if it ignores
    the request to terminate."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def wait_until(condition, what, timeout=10.0, interval=0.05, on_timeout=None):
    """Polls condition() until it returns something true; returns it. At the
    deadline, on_timeout() (if given) runs before the failure."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            if on_timeout:
                on_timeout()
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


class XServer:
    """Xvfb on a display number it picks itself (-displayfd), so that tests
    running side by side never race for one. It never resets (-noreset):
    by default a server resets when its last client leaves, and refuses
    connections meanwhile, so a client that connects just as another one
    leaves (the window manager while the readiness check's xprop ends)
    could not open the display."""

    def __init__(self, log_path, screen=SCREEN):
        read_end, write_end = os.pipe()
        self._log = open(log_path, "wb")
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{screen[0]}x{screen[1]}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=self._log, stderr=subprocess.STDOUT)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(left, 0))
            if not ready:
                self.stop()
                raise Failure("Xvfb did not report its display within 20 s")
            chunk = os.read(read_end, 16)
            if not chunk:
                self.stop()
                raise Failure("Xvfb ended before reporting its display (see xvfb.log)")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def stop(self):
        end_process(self.process)
        self._log.close()


class Image:
    """An RGB screenshot: width, height and packed rows of 3 bytes a pixel."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    @classmethod
    def from_ppm(cls, blob):
        # P6 header: magic, width, height, maximum, each after white space.
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos)
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure(f"unexpected screenshot format {fields[0]!r} {fields[3]!r}")
        width, height = int(fields[1]), int(fields[2])
        data = blob[pos + 1:pos + 1 + 3 * width * height]
        if len(data) != 3 * width * height:
            raise Failure("truncated screenshot")
        return cls(width, height, data)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def row(self, y):
        return self.data[3 * y * self.width:3 * (y + 1) * self.width]

    def runs(self, y, colour, length):
        """Left ends of the runs of exactly length pixels of colour on row y."""
        row = self.row(y)
        needle = bytes(colour) * length
        found = []
        start = row.find(needle)
        while start >= 0:
            if start % 3 == 0:
                x = start // 3
                before = x == 0 or self.pixel(x - 1, y) != colour
                after = x + length >= self.width or self.pixel(x + length, y) != colour
                if before and after:
                    found.append(x)
            start = row.find(needle, start + 3)
        return found

    def save_png(self, path):
        raw = b"".join(b"\0" + self.row(y) for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                      + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the pixel layout.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class ScreenReader:
    """Reads rectangles of the root window through its own connection to the
    server (one reader a thread): a few pixels in well under a millisecond."""

    Z_PIXMAP = 2

    def __init__(self, display):
        name = ctypes.util.find_library("X11") or "libX11.so.6"
        x11 = ctypes.CDLL(name)
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x11 = x11
        self._display = x11.XOpenDisplay(display.encode())
        if not self._display:
            raise Failure(f"cannot open display {display} through the X library")
        self._root = x11.XDefaultRootWindow(self._display)

    def read(self, x=0, y=0, width=SCREEN[0], height=SCREEN[1]):
        image = self._x11.XGetImage(self._display, self._root, x, y, width, height,
                                    ctypes.c_ulong(-1).value, self.Z_PIXMAP)
        if not image:
            raise Failure(f"XGetImage of {width}x{height}+{x}+{y} failed")
        try:
            info = image.contents
            if info.bits_per_pixel != 32 or info.byte_order != 0:
                raise Failure(f"unexpected pixel layout: {info.bits_per_pixel} bits, "
                              f"byte order {info.byte_order}")
            raw = ctypes.string_at(info.data, info.bytes_per_line * height)
        finally:
            self._x11.XDestroyImage(image)
        if info.bytes_per_line != 4 * width:
            raw = b"".join(raw[y * info.bytes_per_line:y * info.bytes_per_line + 4 * width]
                           for y in range(height))
        rgb = bytearray(3 * width * height)
        rgb[0::3] = raw[2::4]
        rgb[1::3] = raw[1::4]
        rgb[2::3] = raw[0::4]
        return Image(width, height, bytes(rgb))

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None


class WindowManager:
    """openbox on the display, for the runs that need a window manager:
    started, and waited for until it has taken the screen."""

    def __init__(self, display, log_path):
        self._log = open(log_path, "wb")
        env = dict(os.environ, DISPLAY=display)
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=self._log,
                                        stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 20
        while True:
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                 capture_output=True, text=True).stdout
            if "window id" in out:
                break
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise Failure("the window manager did not take the screen (see its log)")
            time.sleep(0.05)

    def stop(self):
        end_process(self.process)
        self._log.close()


class Session:
    """xdotool and screenshots on one display; screenshots are numbered in
    the order taken and kept in the artefacts directory."""

    def __init__(self, display, artefacts):
        self.display = display
        self.artefacts = artefacts
        # The game's remembered options live in a configuration directory of
        # the run's own: a run never reads or changes the user's.
        self.config = os.path.join(artefacts, "config")
        shutil.rmtree(self.config, ignore_errors=True)
        os.makedirs(self.config)
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                        XDG_CONFIG_HOME=self.config)
        self._shots = 0
        os.makedirs(artefacts, exist_ok=True)
        try:
            self._reader = ScreenReader(display)
        except (OSError, Failure):
            self._reader = None

    def region(self, rect):
        """The pixels of rect (x, y, width, height) on the screen, now."""
        if self._reader is None:
            raise Failure("reading the screen fast needs the X library")
        return self._reader.read(*rect)

    def keyboard_layout(self, layout):
        """Sets the server's keyboard layout, so that every character typed
        has a key of its own: xdotool otherwise maps a spare key for a
        character the layout lacks and takes it back at once, and a game
        that reads the keyboard map after that misses the character."""
        subprocess.run(["setxkbmap", "-layout", layout], env=self.env, check=True, timeout=30)

    def xdotool(self, *args, timeout=10, check=True):
        try:
            done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                                  text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        if check and done.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)} failed: {done.stderr.strip()}")
        return done.stdout

    def key(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def visible(self, pattern):
        """Ids of the mapped windows whose name matches the regex pattern."""
        out = self.xdotool("search", "--onlyvisible", "--name", pattern, check=False)
        return [int(line) for line in (out or "").split()]

    def focus(self):
        out = self.xdotool("getwindowfocus", check=False)
        try:
            return int(out)
        except (TypeError, ValueError):
            return None

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", str(window), check=False) or ""
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return tuple(int(values.get(k, -1)) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def wait(self, condition, what, timeout=10.0, interval=0.05):
        """Polls condition() until it returns something true; returns it. A
        screenshot is kept of a wait that times out."""
        return wait_until(condition, what, timeout, interval, lambda: self.shot("timeout"))

    def wait_window(self, pattern, what, exclude=(), timeout=10.0):
        """The first window matching pattern that is not in exclude."""
        # --sync blocks until a match exists; the timeout bounds it.
        self.xdotool("search", "--sync", "--onlyvisible", "--name", pattern,
                     timeout=timeout, check=False)

        def fresh():
            ids = [w for w in self.visible(pattern) if w not in exclude]
            return ids[0] if ids else None

        return self.wait(fresh, what, timeout)

    def answer(self, box, keys, what, timeout=10.0):
        """Presses keys in a message box until it closes: a box takes no key
        in its first moments on screen, so that keys typed ahead of it do not
        answer it."""
        deadline = time.monotonic() + timeout
        while True:
            self.key(*keys)
            retry = time.monotonic() + 0.4
            while time.monotonic() < retry:
                if box not in self.visible("."):
                    return
                time.sleep(0.05)
            if time.monotonic() > deadline:
                self.shot("timeout")
                raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")

    def wait_gone(self, window, what, timeout=10.0):
        self.wait(lambda: window not in self.visible("."), what, timeout)

    def describe(self, window):
        if window is None:
            return "no window"
        name = self.xdotool("getwindowname", str(window), check=False)
        return f"window {window} ({(name or '').rstrip(chr(10))!r})" if name is not None else f"window {window}"

    def wait_focus(self, window, what, timeout=10.0):
        try:
            self.wait(lambda: self.focus() == window, f"{what} to get the keyboard", timeout)
        except Failure as failure:
            raise Failure(f"{failure}; the keyboard is on {self.describe(self.focus())}")

    def grab(self):
        if self._reader is not None:
            return self._reader.read()
        done = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, timeout=30)
        if done.returncode != 0:
            raise Failure("screenshot failed: " + done.stderr.decode(errors="replace"))
        return Image.from_ppm(done.stdout)

    def shot(self, name, image=None):
        """Takes (or keeps the given) screenshot as the next numbered artefact."""
        image = image or self.grab()
        self._shots += 1
        path = os.path.join(self.artefacts, f"{self._shots:02d}-{name}.png")
        image.save_png(path)
        return image
