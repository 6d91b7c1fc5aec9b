#!/usr/bin/python3
"""The display goes away under a running game (a logout that ends the X server,
a dropped ssh -X link) right after a name was entered in the top ten: the
program ends without a crash, and the new entry is in the store.

Run inside a session bus of its own, so that the accessibility bridge is up:
    dbus-run-session -- /usr/bin/python3 test_display_loss.py PATH_TO_QUINTRA
"""

import os
import shutil
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameprocess  # noqa: E402

BINARY = None


def start_display():
    """A virtual display of its own; gives the server and its number."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=[write],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise AssertionError("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                          check=True, capture_output=True, text=True, timeout=30).stdout


def wait_for(what, check, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if check():
            return
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


class DisplayLossTest(unittest.TestCase):
    def setUp(self):
        if not shutil.which("Xvfb") or not shutil.which("xdotool"):
            self.skipTest("needs Xvfb and xdotool")
        self.folders = gameprocess.Folders()
        self.addCleanup(self.folders.cleanup)
        os.makedirs(self.folders.store_folder)
        # Every place below zero: the first game given up takes place 1.
        with open(self.folders.store, "w") as store:
            store.write("[General]\n" + "".join(f"Score_{n}=-{n}\n" for n in range(1, 11)))
        self.server, self.display = start_display()
        self.addCleanup(self.stop_display)

    def stop_display(self):
        if self.server.poll() is None:
            self.server.kill()
        self.server.wait()

    def store(self):
        with open(self.folders.store, encoding="utf-8") as store:
            return store.read()

    def test_a_fresh_entry_outlives_the_display(self):
        env = self.folders.env()
        del env["QT_QPA_PLATFORM"]
        env.update(DISPLAY=self.display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANGUAGE="de")
        game = subprocess.Popen([BINARY], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        self.addCleanup(lambda: game.poll() is None and game.kill())
        window = xdotool(self.display, "search", "--sync", "--onlyvisible", "--name",
                         "^Quintra").split()[0]
        xdotool(self.display, "windowfocus", "--sync", window)
        time.sleep(0.5)
        # Datei > Spiel abbrechen: the game ends with 0 points, good for place 1.
        xdotool(self.display, "key", "alt+d")
        time.sleep(0.5)
        xdotool(self.display, "key", "a")
        wait_for("the name box", lambda: xdotool(
            self.display, "search", "--onlyvisible", "--name", "Glückwunsch").strip())
        time.sleep(0.3)
        xdotool(self.display, "key", "ctrl+a")
        xdotool(self.display, "type", "Zoe")
        xdotool(self.display, "key", "Return")
        wait_for("the entry in the store", lambda: "\nName_1=Zoe\n" in self.store(), 10.0)
        time.sleep(0.5)  # the list is shown now

        self.server.send_signal(signal.SIGTERM)  # the display ends
        try:
            code = game.wait(20)
        except subprocess.TimeoutExpired:
            self.fail("the game outlived its display")
        stderr = game.stderr.read()
        self.assertGreaterEqual(code, 0, f"ended by signal {-code}: {stderr}")
        self.assertIn("\nName_1=Zoe\n", self.store())
        self.assertIn("\nScore_1=0\n", self.store())


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
