#!/usr/bin/env python3
"""The history while the game runs: other programs read it (sqlite3, the game's
own --export-csv, many at once) while the game keeps writing and has shown its
statistics twice. Each sees every game the game had kept before it began, the
game's log (-wal) is never deleted under it, and nothing is set aside.

Usage: test_history_locks.py PATH_TO_QUINTRA PATH_TO_HISTORYWRITER [EXPORTS]
"""

import csv
import io
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

QUINTRA = None
WRITER = None
EXPORTS = 100


def posix_locks(pid, path):
    """The POSIX locks the process holds on the file, from /proc/locks."""
    info = os.stat(path)
    inode = "%02x:%02x:%d" % (os.major(info.st_dev), os.minor(info.st_dev), info.st_ino)
    with open("/proc/locks") as f:
        return [line for line in f
                if " POSIX " in line and line.split()[4] == str(pid)
                and line.split()[5] == inode]


class RunningGameTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        data = os.path.join(self.folder.name, "data")
        self.file = os.path.join(data, "Helvox", "Quintra", "Spiele.sqlite")
        self.env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "XDG_DATA_HOME": data,
                    "TZ": "UTC"}
        self.kept = 0
        self.game = subprocess.Popen([WRITER, "--game", self.file, "1000000", "15"],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(self.stop)
        self.reading = threading.Thread(target=self.read_kept, daemon=True)
        self.reading.start()

    def read_kept(self):
        for line in self.game.stdout:
            if line.startswith("kept "):
                self.kept = int(line.split()[1])

    def stop(self):
        if self.game.poll() is None:
            self.game.send_signal(signal.SIGKILL)
        self.game.wait()

    def wait_for(self, games):
        deadline = time.monotonic() + 60
        while self.kept < games:
            self.assertIsNone(self.game.poll(), "the game ended")
            self.assertLess(time.monotonic(), deadline, "the game keeps no games")
            time.sleep(0.01)

    def export(self, number):
        before = self.kept
        if number % 10 == 0 and shutil.which("sqlite3"):
            result = subprocess.run(["sqlite3", self.file, "SELECT count(*) FROM games"],
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, 0, result.stderr)
            return before, int(result.stdout)
        result = subprocess.run([QUINTRA, "--export-csv", "-"], env=self.env,
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = list(csv.reader(io.StringIO(result.stdout.decode("utf-8"))))
        return before, len(rows) - 1

    def test_outside_readers_see_every_game_and_the_log_stays(self):
        self.wait_for(3)  # the statistics were read twice after the first game
        self.assertTrue(os.path.exists(self.file + "-wal"))
        self.assertTrue(posix_locks(self.game.pid, self.file),
                        "the running game holds no lock on its file")
        log_gone = []
        watching = True

        def watch_log():
            while watching:
                if not os.path.exists(self.file + "-wal"):
                    log_gone.append(time.monotonic())
                time.sleep(0.002)

        watcher = threading.Thread(target=watch_log, daemon=True)
        watcher.start()
        with ThreadPoolExecutor(max_workers=3) as pool:
            seen = list(pool.map(self.export, range(EXPORTS)))
        watching = False
        watcher.join()
        for number, (before, rows) in enumerate(seen):
            self.assertGreaterEqual(rows, before, f"reader {number} missed games")
        self.assertEqual(log_gone, [], "the game's log was deleted under it")
        self.assertTrue(posix_locks(self.game.pid, self.file), "the game gave its locks away")
        self.assertIsNone(self.game.poll())
        self.stop()
        with sqlite3.connect(self.file) as db:
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
            self.assertGreaterEqual(db.execute("SELECT count(*) FROM games").fetchone()[0],
                                    self.kept)
        self.assertEqual([n for n in os.listdir(os.path.dirname(self.file))
                          if "beschaedigt" in n], [])


if __name__ == "__main__":
    QUINTRA = sys.argv.pop(1)
    WRITER = sys.argv.pop(1)
    if len(sys.argv) > 1 and sys.argv[1].isdigit():
        EXPORTS = int(sys.argv.pop(1))
    unittest.main(verbosity=2)
