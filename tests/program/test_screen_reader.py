#!/usr/bin/python3
"""A game played by keys under the real screen reader, heard only through what
it says: Orca with speech through speech-dispatcher and espeak-ng (into an ALSA
null device), on a virtual display of its own. Each line Orca logs as
"SPEECH OUTPUT:" is what a player hears.

Run inside a session bus of its own:
    dbus-run-session -- /usr/bin/python3 test_screen_reader.py PATH_TO_QUINTRA
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_keyboard_game import VirtualDesktop  # noqa: E402

BINARY = None
# Orca and the game start slowly on a busy machine; what is said after a key
# comes within a second when it comes at all.
START_TIMEOUT = 90.0
TIMEOUT = 30.0
DIE = r"([1-6])"
# "6 6 2 3 1. Passt: 6 er. 1. Versuch.": the dice first, what they fit, the roll.
ROLL = r"{0} {0} {0} {0} {0}\.(?: Passt: [^.]*\.)? (\d)\. Versuch\.".format(DIE)
# Orca's "where am I" in its desktop layout.
WHERE_AM_I = "KP_Enter"


class Speech:
    """What Orca says, read line by line from its debug output."""

    def __init__(self, stream, log=None):
        self.log = log
        self.lines = []
        self.lock = threading.Condition()
        self.reader = threading.Thread(target=self.read, args=(stream,), daemon=True)
        self.reader.start()

    def read(self, stream):
        for raw in stream:
            text = raw.decode("utf-8", "replace").rstrip("\r\n")
            if self.log:
                self.log.write(text + "\n")
                self.log.flush()
            # The text in quotes, then the voice it is spoken in, if any.
            found = re.search(r"SPEECH OUTPUT: '(.*)'(?:\s*\{.*\})?$", text)
            if found:
                with self.lock:
                    self.lines.append(found.group(1))
                    self.lock.notify_all()

    def mark(self):
        with self.lock:
            return len(self.lines)

    def since(self, mark):
        with self.lock:
            return self.lines[mark:]

    def wait(self, what, pattern, mark, timeout=TIMEOUT):
        """The first line said since `mark` that matches, or a failure that
        quotes what was said instead."""
        deadline = time.monotonic() + timeout
        with self.lock:
            while True:
                for line in self.lines[mark:]:
                    found = re.search(pattern, line)
                    if found:
                        return found
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError("not heard: %s\nheard instead:\n  %s" % (
                        what, "\n  ".join(self.lines[mark:]) or "(nothing)"))
                self.lock.wait(min(left, 0.5))


class ScreenReaderGameTest(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.home, True)
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        bin_dir = os.path.join(self.home, "bin")
        os.makedirs(bin_dir)
        # Orca refuses to start beside another copy of the same user; this one
        # has a display and buses of its own, so it is told there is none.
        with open(os.path.join(bin_dir, "pgrep"), "w") as shim:
            shim.write('#!/bin/sh\n[ "$*" = "-u %d -x orca" ] && exit 1\n'
                       'exec /usr/bin/pgrep "$@"\n' % os.getuid())
        os.chmod(os.path.join(bin_dir, "pgrep"), 0o755)
        with open(os.path.join(self.home, ".asoundrc"), "w") as sound:
            sound.write("pcm.!default { type null }\n")

        self.desktop = VirtualDesktop()
        self.addCleanup(self.desktop.close)
        self.env = dict(os.environ, HOME=self.home, DISPLAY=self.desktop.display,
                        XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_DATA_HOME=os.path.join(self.home, "data"),
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                        PATH=bin_dir + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
                        LANG="C.UTF-8", LANGUAGE="de", QT_QPA_PLATFORM="xcb",
                        SDL_AUDIODRIVER="dummy")
        self.env.pop("LC_ALL", None)
        self.env.pop("LC_MESSAGES", None)
        # A sanitizer build: the toolkit's own leaks under a reader are not ours.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                    "support", "lsan-toolkit.supp")
        self.env["LSAN_OPTIONS"] = ":".join(
            part for part in (os.environ.get("LSAN_OPTIONS", ""),
                              "suppressions=" + suppressions, "print_suppressions=0") if part)
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # speech-dispatcher's own audio tries PulseAudio first and, where none
        # runs, waits for it at the second line it speaks: ALSA straight away.
        speechd = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd)
        with open("/etc/speech-dispatcher/speechd.conf", encoding="utf-8") as system, \
                open(os.path.join(speechd, "speechd.conf"), "w", encoding="utf-8") as own:
            own.write(system.read() + '\nAudioOutputMethod "alsa"\n')
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0"])
        settings = os.path.join(self.home, "orca")
        os.makedirs(settings)
        orca = self.start(["script", "-qfc",
                           "exec orca -u %s --debug-file /dev/tty" % settings, "/dev/null"],
                          stdout=subprocess.PIPE)
        # QUINTRA_ORCA_LOG=file keeps all Orca logged, to see what it did.
        log = os.environ.get("QUINTRA_ORCA_LOG")
        self.speech = Speech(orca.stdout, open(log, "w", encoding="utf-8") if log else None)
        self.speech.wait("Orca started", r".", 0, START_TIMEOUT)

    def start(self, command, **pipes):
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=pipes.get("stdout", subprocess.DEVNULL),
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(self.stop, process)
        return process

    @staticmethod
    def stop(process):
        if process.poll() is None:
            try:
                os.killpg(process.pid, 15)
                process.wait(10)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                process.kill()
                process.wait()
        if process.stdout:
            process.stdout.close()

    def key(self, key, what, pattern):
        """Presses a key and waits until Orca says what it should."""
        mark = self.speech.mark()
        self.desktop.keys(key)
        return self.speech.wait(what, pattern, mark)

    def test_every_change_of_a_turn_is_heard_without_moving(self):
        mark = self.speech.mark()
        game = self.start([BINARY])
        self.speech.wait("the main window with the focus on Start", r"\bStart\b", mark,
                         START_TIMEOUT)
        # The keys pressed for the game's moves and, beside them, the clicks a
        # mouse player needs for the same moves (a roll, a hold, an entry).
        keys = clicks = 0

        # A roll says the five dice, a hold the die and its state; the repeat
        # key says the roll in full, Sammy's remark too.
        roll = self.key("0", "the first roll", ROLL)
        keys += 1
        clicks += 1
        self.assertEqual(roll.group(6), "1")
        self.key("w", "the roll again in full", r"1\. Versuch: .* Sammy: \S")
        self.key("1", "die 1 held", r"^Würfel 1 gehalten\.$")
        second = self.key("KP_0", "the second roll with die 1 held", ROLL)
        self.assertEqual(second.group(6), "2")
        self.assertEqual(second.group(1), roll.group(1), "the held die keeps its value")
        self.key("1", "die 1 released", r"^Würfel 1 nicht gehalten\.$")
        keys += 3
        clicks += 3

        # Tab leads over the five dice to the card's first field, read with
        # its key: the entry says its points, the total and the next turn.
        mark = self.speech.mark()
        self.desktop.keys(*["Tab"] * 6)
        keys += 6
        self.speech.wait("the focus on the first field", r"1 er, Taste A: frei", mark)
        ones = sum(1 for n in second.groups()[:5] if n == "1")
        self.key("Return", "the entry in 1 er and the next turn",
                 r"1 er: %d Punkte? eingetragen, Gesamtpunkte %d\. Runde 2 von 14\." % (ones, ones))
        keys += 1
        clicks += 1

        # A refused key answers: no hold before the turn's first roll.
        self.key("3", "the refused hold", r"Erst würfeln\.")

        # The focus on the free Chance; each roll of the rest is followed at
        # once by the reader's own "where am I", which must never enter it.
        # Each category by its letter, from B to N.
        # (Shift+N is the test's own move, for the where-am-I tries below.)
        self.key("shift+n", "the focus on Chance", r"Chance, Taste N: frei")
        tries = 0
        for turn in range(2, 15):
            for attempt in range(1, 4):
                mark = self.speech.mark()
                self.desktop.keys("0", WHERE_AM_I)
                keys += 1
                clicks += 1
                tries += 1
                self.speech.wait("roll %d of turn %d" % (attempt, turn), ROLL, mark)
            mark = self.speech.mark()
            self.desktop.keys("0", WHERE_AM_I)
            tries += 1
            self.speech.wait("the fourth roll refused", r"Kein Wurf mehr in dieser Runde\.", mark)
            letter = "abcdefghijklmn"[turn - 1]
            if turn < 14:
                self.key(letter, "the entry of turn %d" % turn,
                         r"Punkte? eingetragen, Gesamtpunkte \d+\. Runde %d von 14\." % (turn + 1))
                keys += 1
                clicks += 1
        mark = self.speech.mark()
        end = self.key("n", "the game's end",
                       r"Chance: \d+ Punkte? eingetragen, Gesamtpunkte (\d+)\. "
                       r"Spielende: (\d+) Punkte?, (\d+)\. Platz\. F2 beginnt ein neues Spiel\.")
        keys += 1
        clicks += 1
        self.assertEqual(end.group(1), end.group(2))
        entered = [line for line in self.speech.lines if "eingetragen" in line]
        self.assertEqual(len(entered), 14, "where am I entered a roll: %s" % entered)
        # The six Tabs only walk to the first field; the letters need none.
        self.assertLessEqual(keys - 6, clicks, "a blind game takes more keys than clicks")
        print("keys of the game: %d (6 of them Tab), a mouse game's clicks: %d; where-am-I "
              "tries: %d, entries by them: %d" % (keys, clicks, tries, len(entered) - 14),
              file=sys.stderr)
        self.speech.wait("the name box", r"Gib Deinen Namen ein", mark)
        # The name it offers is read whole, not without its last letter.
        self.speech.wait("the name offered, whole", r"^Unbekannt ausgewählt\.$", mark)
        cut = [line for line in self.speech.since(mark) if re.search(r"\bUnbekann\b", line)]
        self.assertFalse(cut, "the name heard cut short")
        # The list opens with all ten places read, the new one among them.
        listed = self.key("Return", "the list", r"Bestenliste.* 1\. Platz: .* 10\. Platz: ")
        self.assertIn("%s. Platz: Unbekannt, %s Punkte" % (end.group(3), end.group(1)),
                      listed.string)
        self.key("Escape", "the main window again", r"Quintra - von Helvox")
        self.key("0", "a roll after the end", r"Das Spiel ist vorbei: F2 beginnt ein neues\.")
        self.desktop.keys("F10")
        self.assertEqual(game.wait(TIMEOUT), 0)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
