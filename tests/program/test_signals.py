#!/usr/bin/env python3
"""Signals against the real game at awkward moments: a second signal while it
closes, a signal while the start-up message about a damaged store waits for the
player, and signals at any moment of the start. Whatever the moment, the game
ends, and nothing of the store is lost: the records are written exactly once
and whole, or the store stays as it was.

Usage: test_signals.py PATH_TO_QUINTRA [ROUNDS]

ROUNDS (default 1) repeats every case with the same gaps of 0 to 10 ms; a few
hundred rounds make a probe of it that is too long for the ordinary tests.
"""

import glob
import os
import signal
import sys
import time
import unittest

import gameprocess as game

BINARY = None
ROUNDS = 1

SIGNALS = (signal.SIGTERM, signal.SIGHUP, signal.SIGINT)
GAPS_MS = (0, 1, 2, 4, 6, 8, 10)
OWN_LIST = "[General]\nName_1=Testerin\nScore_1=321\nDate_1=16.12.2026\n"
DAMAGED = b"[General]\nName_1=Testerin\nSchummelpasswort=\"eins, zwei\nScore_1=321\n"


class SignalTest(unittest.TestCase):
    def setUp(self):
        self.folders = game.Folders()
        self.addCleanup(self.folders.cleanup)

    def fresh_store(self, contents):
        """The store with these contents and nothing that an earlier case left."""
        for old in glob.glob(self.folders.store + "*"):
            os.remove(old)
        os.makedirs(self.folders.store_folder, exist_ok=True)
        with open(self.folders.store, "wb") as f:
            f.write(contents.encode() if isinstance(contents, str) else contents)

    def read_store(self):
        with open(self.folders.store, encoding="utf-8") as f:
            return f.read()

    def start(self):
        process = game.start(BINARY, self.folders)
        self.addCleanup(self.finish, process)
        return process

    @staticmethod
    def finish(process):
        if process.poll() is None:
            process.kill()
        process.wait()
        process.stdout.close()
        process.stderr.close()

    def assert_whole_store(self, what):
        stored = self.read_store()
        self.assertTrue(stored.endswith("\n"), what)
        self.assertEqual(stored.count("\n"), 44, f"{what}: the section and 43 values")
        self.assertEqual(glob.glob(self.folders.store + ".speichern*"), [], what)
        return stored

    def close_with_two_signals(self, process, first, gap, second, what):
        """Sends first, then second gap ms later; the game must end in order,
        having written its store exactly once and whole. Gives the store."""
        writes = game.FileWrites(self.folders.store_folder, "Quintra.conf")
        self.addCleanup(writes.close)
        writes.collect(0)
        process.send_signal(first)
        time.sleep(gap / 1000)
        if process.poll() is None:
            process.send_signal(second)
        self.assertEqual(process.wait(20), 0, what)
        self.assertEqual(writes.collect(), 1, f"{what}: written exactly once")
        return self.assert_whole_store(what)

    def test_a_second_signal_while_the_game_closes_does_not_end_it_before_its_save(self):
        for _ in range(ROUNDS):
            for n, gap in enumerate(GAPS_MS):
                first = SIGNALS[n % 3]
                second = SIGNALS[(n + 1) % 3]
                what = f"{first.name} then {second.name} after {gap} ms"
                with self.subTest(what):
                    self.fresh_store(OWN_LIST)
                    process = self.start()
                    game.wait_until_running(process, self.folders)
                    stored = self.close_with_two_signals(process, first, gap, second, what)
                    self.assertRegex(stored, r"(?m)^Name_1=Testerin$")
                    self.assertRegex(stored, r"(?m)^Score_1=321$")

    def test_a_signal_while_the_start_up_message_waits_ends_the_game_with_its_save(self):
        for _ in range(ROUNDS):
            for n, gap in enumerate(GAPS_MS):
                sig = SIGNALS[n % 3]
                what = f"{sig.name}, another after {gap} ms"
                with self.subTest(what):
                    self.fresh_store(DAMAGED)
                    process = self.start()
                    # The copy answers later starts while its message waits.
                    game.wait_until_running(process, self.folders)
                    self.assertIsNone(process.poll())
                    stored = self.close_with_two_signals(process, sig, gap, signal.SIGTERM, what)
                    self.assertRegex(stored, r"(?m)^Name_1=Unbekannt$")
                    (aside,) = glob.glob(self.folders.store + ".beschaedigt*")
                    with open(aside, "rb") as f:
                        self.assertEqual(f.read(), DAMAGED, what)

    def test_a_signal_at_any_moment_of_the_start_ends_the_game_and_loses_nothing(self):
        # The first moments: before the program can catch a signal it ends by
        # the signal's default, later it closes and saves; either way it ends.
        gaps = [ms / 1000 for ms in GAPS_MS] + [0.05, 0.1, 0.2, 0.4]
        for _ in range(ROUNDS):
            for n, gap in enumerate(gaps):
                sig = SIGNALS[n % 3]
                what = f"{sig.name} {gap * 1000:.0f} ms after the start"
                with self.subTest(what):
                    self.fresh_store(DAMAGED if n % 2 else OWN_LIST)
                    process = self.start()
                    time.sleep(gap)
                    process.send_signal(sig)
                    try:
                        code = process.wait(20)
                    except Exception:
                        self.fail(f"{what}: the game played on")
                    self.assertIn(code, (0, -sig), what)
                    kept = [self.folders.store] + glob.glob(self.folders.store + ".beschaedigt*")
                    contents = []
                    for name in kept:
                        if os.path.exists(name):
                            with open(name, "rb") as f:
                                contents.append(f.read())
                    if n % 2:
                        self.assertIn(DAMAGED, contents, f"{what}: the damaged store is kept")
                    # The store: as it was, or saved whole.
                    if os.path.exists(self.folders.store):
                        with open(self.folders.store, "rb") as f:
                            if f.read() not in (OWN_LIST.encode(), DAMAGED):
                                stored = self.assert_whole_store(what)
                                if not n % 2:
                                    self.assertRegex(stored, r"(?m)^Name_1=Testerin$")


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    if len(sys.argv) > 1 and sys.argv[1].isdigit():
        ROUNDS = int(sys.argv.pop(1))
    unittest.main(verbosity=2)
