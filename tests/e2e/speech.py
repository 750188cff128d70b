"""A real screen reader listening to the game: Orca, its speech sent through
speech-dispatcher to an output module that writes each utterance to a file
instead of a sound card.

Everything lives in a private directory: the home, the XDG directories, the
speech server's configuration and socket, Orca's settings and its debug log.
It runs on the D-Bus session of the caller (a dbus-run-session of its own),
on which accessibility is switched on as a desktop does it: the properties
IsEnabled and ScreenReaderEnabled of org.a11y.Status on the bus's launcher.

Orca is started through its own Python modules rather than its launcher,
which refuses to start while another Orca of the same user runs (another
test, or another run on the machine) and is otherwise the same.
"""

import json
import os
import subprocess
import sys
import time

from xsession import Failure, end_process, log

# Each utterance the module is asked to speak, on its own lines, then this.
UTTERANCE_END = "\x1e"

SPEECHD_CONF = """\
LogLevel 3
LogDir "{logs}"
DefaultModule uzlog
AddModule "uzlog" "sd_generic" "uzlog.conf"
DefaultLanguage "{language}"
DefaultVolume 100
AudioOutputMethod "alsa"
AudioALSADevice "null"
"""

# The generic module runs this for each utterance, $DATA replaced by its
# text (quotes escaped for the shell), and treats the end of the command as
# the end of speaking. Backslashes are doubled for the configuration's
# parser. No sound is played: the audio goes to ALSA's null device.
MODULE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n\\\\036\\\\n' \\'$DATA\\' >> {spoken}"
GenericCmdDependency "printf"
AddVoice "fr" "MALE1" "log"
AddVoice "en" "MALE1" "log"
GenericLanguage "fr" "fr" "utf-8"
GenericLanguage "en" "en" "utf-8"
DefaultVoice "log"
GenericRateAdd 0
GenericPitchAdd 0
GenericRateMultiply 1
GenericPitchMultiply 1
"""

# Orca as it is run from its launcher, without the launcher's check for
# another Orca of this user. Its debug log holds its warnings, or everything
# with UZ_ORCA_DEBUG=1 in the environment: a full log slows Orca down so much
# that the game's keys, which wait for Orca's key listener, can time out.
ORCA_MAIN = """\
import os, sys
sys.argv = ["orca"]
from orca import debug
full = os.environ.get("UZ_ORCA_DEBUG") == "1"
debug.debugLevel = debug.LEVEL_ALL if full else debug.LEVEL_WARNING
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(%r, "w")
from orca import orca
manager = orca.getSettingsManager()
manager.activate(%r, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""


def set_accessibility(env, enabled=True):
    """Switches accessibility on the session bus on, as a desktop does when
    the user turns the screen reader on."""
    from gi.repository import Gio, GLib
    bus = Gio.DBusConnection.new_for_address_sync(
        env["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    for name in ("IsEnabled", "ScreenReaderEnabled"):
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", name,
                                             GLib.Variant("b", enabled))),
                      None, Gio.DBusCallFlags.NONE, 10000, None)
    bus.close_sync(None)


class SpeechLog:
    """What the module was asked to say, in order."""

    def __init__(self, path):
        self.path = path
        open(path, "w").close()

    def utterances(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        parts = text.split("\n" + UTTERANCE_END + "\n")
        return [" ".join(part.split()) for part in parts[:-1]]


class ScreenReader:
    """Orca with its logging speech, for the display given, on the D-Bus
    session of env; language is the speech's ("fr" or "en")."""

    def __init__(self, directory, env, language):
        self.directory = directory
        self.env = dict(env)
        home = os.path.join(directory, "home")
        paths = {
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(directory, "runtime"),
        }
        for path in paths.values():
            os.makedirs(path, mode=0o700, exist_ok=True)
        self.env.update(paths)
        self.env["LANG"] = "C.UTF-8"
        self.env.pop("SPEECHD_ADDRESS", None)
        speechd_dir = os.path.join(paths["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(speechd_dir, "modules"), exist_ok=True)
        logs = os.path.join(directory, "speechd-logs")
        os.makedirs(logs, exist_ok=True)
        self.speech = SpeechLog(os.path.join(directory, "spoken.txt"))
        with open(os.path.join(speechd_dir, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logs=logs, language=language))
        with open(os.path.join(speechd_dir, "modules", "uzlog.conf"), "w") as f:
            f.write(MODULE_CONF.format(spoken=self.speech.path))
        self.socket = os.path.join(paths["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + self.socket
        self.prefs = os.path.join(directory, "orca")
        os.makedirs(self.prefs, exist_ok=True)
        self.debug_log = os.path.join(directory, "orca-debug.txt")
        self.speechd = None
        self.orca = None
        self._orca_log = None
        self._speechd_log = None

    def start(self, python):
        """Starts the speech server and Orca; returns once Orca has spoken."""
        os.makedirs(os.path.dirname(self.socket), mode=0o700, exist_ok=True)
        self._speechd_log = open(os.path.join(self.directory, "speechd-output.txt"), "wb")
        self.speechd = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0",
             "--communication-method", "unix_socket", "--socket-path", self.socket,
             "--config-dir", os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")],
            env=self.env, stdout=self._speechd_log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 10
        while not os.path.exists(self.socket):
            if self.speechd.poll() is not None or time.monotonic() > deadline:
                raise Failure("the speech server did not start")
            time.sleep(0.05)
        self._orca_log = open(os.path.join(self.directory, "orca-output.txt"), "wb")
        self.orca = subprocess.Popen(
            [python, "-c", ORCA_MAIN % (self.debug_log, self.prefs)], env=self.env,
            stdout=self._orca_log, stderr=subprocess.STDOUT)
        # A bound for a loaded machine, not a measure: Orca speaks as soon
        # as it has registered with the accessibility bus.
        deadline = time.monotonic() + 60
        while not self.speech.utterances():
            if self.orca.poll() is not None:
                raise Failure(f"Orca ended with status {self.orca.returncode}")
            if time.monotonic() > deadline:
                raise Failure("Orca said nothing at its start")
            time.sleep(0.1)
        log(f"Orca started: {self.speech.utterances()}")

    def stop(self):
        for process in (self.orca, self.speechd):
            if process is not None:
                end_process(process)
        for output in (self._orca_log, self._speechd_log):
            if output:
                output.close()
