#!/usr/bin/env python3
"""A process writing games into the history, killed with SIGKILL at random
moments over many rounds: every game it had reported as written is still
there, with its total, and the file passes SQLite's integrity check.

Usage: test_history_kill.py PATH_TO_HISTORYWRITER [ROUNDS]
"""

import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

WRITER = None
ROUNDS = 40


class KilledWriterTest(unittest.TestCase):
    def test_every_committed_game_survives_a_kill(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "Spiele.sqlite")
        committed = {}
        rng = random.Random(25)
        for round_ in range(ROUNDS):
            writer = subprocess.Popen([WRITER, path, "1000000", str(round_ + 1)],
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      text=True)
            # Every other round from the very start (opening, migrating); the
            # others once the first game is in, so that a slow start (a
            # sanitizer build) still leaves games to lose.
            first = writer.stdout.readline() if round_ % 2 else ""
            time.sleep(rng.uniform(0.0, 0.25))
            writer.send_signal(signal.SIGKILL)
            out, err = writer.communicate()
            out = first + out
            self.assertEqual(writer.returncode, -signal.SIGKILL, err)
            for line in out.splitlines():
                parts = line.split()
                if len(parts) == 2:  # a line cut by the kill was never promised
                    committed[int(parts[0])] = int(parts[1])
            with sqlite3.connect(path) as db:
                self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok",
                                 f"round {round_}")
                # A writer killed before it made the table has promised nothing.
                made = db.execute("SELECT 1 FROM sqlite_master WHERE name = 'games'").fetchone()
                kept = dict(db.execute("SELECT id, total FROM games")) if made else {}
            missing = [i for i in committed if i not in kept]
            self.assertEqual(missing, [], f"round {round_}: games lost")
            for game_id, total in committed.items():
                self.assertEqual(kept[game_id], total, f"round {round_}: game {game_id}")
        self.assertGreater(len(committed), ROUNDS, "the writer hardly wrote")
        self.assertFalse(os.path.exists(path + ".beschaedigt"),
                         "a killed writer left a file the next one took for damaged")


if __name__ == "__main__":
    WRITER = sys.argv.pop(1)
    if len(sys.argv) > 1 and sys.argv[1].isdigit():
        ROUNDS = int(sys.argv.pop(1))
    unittest.main(verbosity=2)
