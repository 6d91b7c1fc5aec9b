#!/usr/bin/python3
"""A whole game with the keys alone, followed through the accessibility bus
only, as a player with a screen reader meets it: a virtual display with a
window manager, the desktop's accessibility bus, and the real program.

Run inside a session bus of its own:
    dbus-run-session -- /usr/bin/python3 test_keyboard_game.py PATH_TO_QUINTRA
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi
from gi.repository import GLib

BINARY = None
TIMEOUT = 20.0

CATEGORIES = ["1 er", "2 er", "3 er", "4 er", "5 er", "6 er", "2 Paar", "3 er Pasch",
              "4 er Pasch", "Fullhouse", "Kleine Straße", "Große Straße", "Quintra", "Chance"]


def wait_for(what, check, timeout=TIMEOUT):
    """Asks the bus again and again until `check` gives something true."""
    deadline = time.monotonic() + timeout
    while True:
        # Events from the bus arrive through the main loop's queue.
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            result = check()
        except Exception:  # an object that went away while it was asked
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def fresh(accessible):
    """Its name and states as the program says them now, not as cached."""
    accessible.clear_cache()
    return accessible


def name(accessible):
    return fresh(accessible).name


def has_state(accessible, state):
    return fresh(accessible).getState().contains(state)


def descendants(root):
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


class VirtualDesktop:
    """Xvfb with openbox: a display and a window manager that gives new windows
    the keyboard."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        env = dict(os.environ, DISPLAY=self.display)
        self.manager = None

        def managed():
            # A window manager that gave up while the machine was busy is started again.
            if self.manager is None or self.manager.poll() is not None:
                self.manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL)
            return subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                  capture_output=True, text=True).stdout.count("window id")

        wait_for("the window manager", managed, timeout=60.0)

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "30", *keys],
                       env=dict(os.environ, DISPLAY=self.display), check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text],
                       env=dict(os.environ, DISPLAY=self.display), check=True)

    def close(self):
        for process in (self.manager, self.server):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


class KeyboardGameTest(unittest.TestCase):
    def setUp(self):
        self.desktop = VirtualDesktop()
        self.addCleanup(self.desktop.close)
        self.home = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.home, True)
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, DISPLAY=self.desktop.display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy",
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"), XDG_RUNTIME_DIR=runtime,
                   XDG_DATA_HOME=os.path.join(self.home, "data"))
        self.game = subprocess.Popen([BINARY], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True)
        self.addCleanup(self.end_game)

    def end_game(self):
        if self.game.poll() is None:
            self.game.kill()
        self.game.wait()
        self.game.stderr.close()

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.game.pid:
                return app
        return None

    def window(self, app, pattern):
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and re.search(pattern, name(window)) and \
                    has_state(window, pyatspi.STATE_ACTIVE):
                return window
        return None

    def listen(self):
        """Records what the program announces without being asked."""
        heard = []

        def hear(event):
            heard.append((event.type, event.source, event.detail1))

        kinds = ("object:property-change:accessible-name", "object:state-changed:checked")
        pyatspi.Registry.registerEventListener(hear, *kinds)
        self.addCleanup(pyatspi.Registry.deregisterEventListener, hear, *kinds)
        return heard

    def test_a_whole_game_by_keys_to_the_name_box(self):
        heard = self.listen()
        app = wait_for("the game on the accessibility bus", self.application)
        main = wait_for("the main window, active", lambda: self.window(app, "Quintra"))
        controls = list(descendants(main))

        def by_role(role):
            return [c for c in controls if c.getRole() == role]

        dice = [c for c in by_role(pyatspi.ROLE_CHECK_BOX) if name(c).startswith("Würfel")]
        self.assertEqual([name(d).split(":")[0] for d in dice],
                         ["Würfel %d" % n for n in range(1, 6)])
        fields = {}
        for button in by_role(pyatspi.ROLE_PUSH_BUTTON):
            # "3 er, Taste C: frei": the category, then the key that enters it.
            category = re.sub(r", Taste [A-N]$", "", name(button).split(":")[0])
            if category in CATEGORIES:
                fields[category] = button
        self.assertEqual(sorted(fields), sorted(CATEGORIES), "the card's 14 fields by category")
        start = next(b for b in by_role(pyatspi.ROLE_PUSH_BUTTON) if name(b) == "Start")
        wait_for("the focus on Start", lambda: has_state(start, pyatspi.STATE_FOCUSED))

        def rolled():
            values = [re.fullmatch(r"Würfel %d: ([1-6])" % (i + 1), name(d))
                      for i, d in enumerate(dice)]
            return [int(v.group(1)) for v in values] if all(values) else None

        # The first turn: roll, hold die 1 with the key 1 and hear it held, roll again.
        self.desktop.keys("alt+s")
        first = wait_for("five dice with their values", rolled)
        wait_for("Sammy's remark announced", lambda: any(
            kind.endswith("accessible-name") and fresh(source).description == "Sammy sagt"
            for kind, source, _ in heard))
        self.assertFalse(has_state(dice[0], pyatspi.STATE_CHECKED))
        heard.clear()
        self.desktop.keys("1")
        wait_for("die 1 heard held", lambda: any(
            kind.endswith("checked") and source == dice[0] and on == 1
            for kind, source, on in heard))
        self.assertTrue(has_state(dice[0], pyatspi.STATE_CHECKED))
        # Later rolls by 0, which rolls wherever the focus is: an Alt pressed on
        # a busy desktop may reach the window alone and open the menu bar.
        self.desktop.keys("0")
        wait_for("the second roll", lambda: re.match(r"2\. Versuch", self.roll_counter(controls)))
        self.assertEqual(rolled()[0], first[0], "the held die keeps its value")
        self.assertTrue(has_state(dice[0], pyatspi.STATE_CHECKED))

        # Tab from Start passes the five dice to the card's first field.
        wait_for("the focus on Start", lambda: has_state(start, pyatspi.STATE_FOCUSED))
        for number, die in enumerate(dice, start=1):
            self.desktop.keys("Tab")
            wait_for("die %d focused" % number, lambda: has_state(die, pyatspi.STATE_FOCUSED))
        self.desktop.keys("Tab")
        for number, category in enumerate(CATEGORIES, start=1):
            field = fields[category]
            if number > 1:
                self.desktop.keys("0")
                wait_for("the roll of turn %d" % number, rolled)
                self.desktop.keys("Tab")
            wait_for(category + " focused", lambda: has_state(field, pyatspi.STATE_FOCUSED))
            self.assertRegex(name(field), r"^%s, Taste [A-N]: frei, (passt, )?jetzt \d+ Punkte?$" % category)
            self.desktop.keys("Return")
            if number < len(CATEGORIES):
                wait_for(category + " entered",
                         lambda: re.fullmatch(r"%s, Taste [A-N]: \d+ Punkte?" % category, name(field)))
                self.assertFalse(has_state(dice[0], pyatspi.STATE_CHECKED),
                                 "the next turn frees the dice")

        # The last entry ends the game: the default list has room for any total.
        box = wait_for("the name box", lambda: self.window(app, r"Herzlichen Glückwunsch! - \d+\. Platz"))
        entry = next(c for c in descendants(box) if c.getRole() == pyatspi.ROLE_TEXT)
        self.assertEqual(name(entry), "Gib Deinen Namen ein:")
        wait_for("the focus in the name field", lambda: has_state(entry, pyatspi.STATE_FOCUSED))
        self.desktop.keys("ctrl+a")
        self.desktop.type("Tastenspieler")
        self.desktop.keys("Return")
        ranking = wait_for("the list", lambda: self.window(app, "Bestenliste"))
        wait_for("the new name in the list", lambda: any(
            "Tastenspieler" in name(c) for c in descendants(ranking)))
        self.desktop.keys("Escape")
        wait_for("the main window again", lambda: self.window(app, "Quintra"))
        self.desktop.keys("F10")
        self.assertEqual(self.game.wait(TIMEOUT), 0)
        with open(os.path.join(self.home, "config", "Helvox", "Quintra.conf"), encoding="utf-8") as f:
            self.assertIn("Tastenspieler", f.read(), "the list was kept")

    @staticmethod
    def roll_counter(controls):
        for control in controls:
            text = name(control)
            if text.endswith(". Versuch"):
                return text
        return ""


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
