#!/usr/bin/env python3
"""quintra --export-csv FILE (and - for the standard output) writes every game
of the history without a display; Python's csv module reads back the values the
file holds.

Usage: test_history_export.py PATH_TO_QUINTRA PATH_TO_HISTORYWRITER
"""

import csv
import io
import os
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
from datetime import datetime

QUINTRA = None
WRITER = None
CATEGORIES = ["1 er", "2 er", "3 er", "4 er", "5 er", "6 er", "2 Paar", "3 er Pasch",
              "4 er Pasch", "Fullhouse", "Kleine Straße", "Große Straße", "Quintra", "Chance"]


def cents(value):
    return "" if value is None else "%s%d.%02d" % ("-" if value < 0 else "", abs(value) // 100,
                                                    abs(value) % 100)


class ExportTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        data = os.path.join(self.folder.name, "data")
        self.file = os.path.join(data, "Helvox", "Quintra", "Spiele.sqlite")
        os.makedirs(os.path.dirname(self.file))
        subprocess.run([WRITER, self.file, "60", "7"], check=True, capture_output=True)
        self.env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "XDG_DATA_HOME": data,
                    "TZ": "Europe/Berlin"}

    def expected_rows(self):
        with sqlite3.connect(self.file) as db:
            rows = db.execute(
                "SELECT id, played_at, total, loss_cents, luck_cents, finished, cheat, c1, c2, "
                "c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, bonus, quintras, "
                "fullhouse_points, small_points, large_points, quintra_points, bonus_points "
                "FROM games ORDER BY played_at, id").fetchall()
        os.environ["TZ"] = "Europe/Berlin"  # the date as the game writes it, in local time
        time.tzset()
        expected = []
        for r in rows:
            date = datetime.fromtimestamp(r[1]).astimezone().isoformat()
            expected.append([str(r[0]), date, str(r[2]), cents(r[3]), cents(r[4]), str(r[5]),
                             str(r[6])] + ["" if v is None else str(v) for v in r[7:21]]
                            + [str(v) for v in r[21:]])
        return expected

    def export(self, target, umask=0o022):
        return subprocess.run([QUINTRA, "--export-csv", target], env=self.env,
                              capture_output=True, timeout=60,
                              preexec_fn=lambda: os.umask(umask))

    def test_the_table_reads_back_with_the_files_values(self):
        target = os.path.join(self.folder.name, "spiele.csv")
        result = subprocess.run([QUINTRA, "--export-csv", target], env=self.env,
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(target, newline="", encoding="utf-8") as f:
            table = list(csv.reader(f))
        self.assertEqual(table[0], ["Nummer", "Datum", "Gesamtpunkte", "Verschenkt", "Glück",
                                    "Beendet", "Schummelmodus"] + CATEGORIES
                         + ["Bonus", "Quintras gewürfelt", "Punkte Fullhouse",
                            "Punkte Kleine Straße", "Punkte Große Straße", "Punkte Quintra",
                            "Punkte Bonus"])
        self.assertEqual(table[1:], self.expected_rows())
        self.assertEqual(len(table), 61)
        # The same bytes on the standard output.
        shown = subprocess.run([QUINTRA, "--export-csv", "-"], env=self.env,
                               capture_output=True, timeout=60)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        with open(target, "rb") as f:
            self.assertEqual(shown.stdout, f.read())
        rows = list(csv.reader(io.StringIO(shown.stdout.decode("utf-8"))))
        self.assertEqual(rows, table)

    def test_lines_end_in_crlf_and_dates_keep_their_order_across_the_clock_change(self):
        # 02:30 in Berlin twice on 29 October 2023: first in summer time, then in winter time.
        with sqlite3.connect(self.file) as db:
            db.execute("UPDATE games SET played_at = 1698539400 WHERE id = 1")
            db.execute("UPDATE games SET played_at = 1698543000 WHERE id = 2")
        target = os.path.join(self.folder.name, "spiele.csv")
        self.assertEqual(self.export(target).returncode, 0)
        with open(target, "rb") as f:
            data = f.read()
        self.assertTrue(data.endswith(b"\r\n"))
        self.assertEqual(data.count(b"\n"), data.count(b"\r\n"))
        self.assertEqual(data.count(b"\r\n"), 61)
        table = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
        self.assertEqual(table[1][1], "2023-10-29T02:30:00+02:00")
        self.assertEqual(table[2][1], "2023-10-29T02:30:00+01:00")
        instants = [datetime.fromisoformat(row[1]) for row in table[1:]]
        self.assertEqual(instants, sorted(instants))
        self.assertLess(instants[0], instants[1])

    def test_a_new_file_gets_the_players_umask(self):
        for umask, mode in ((0o022, 0o644), (0o077, 0o600), (0o002, 0o664)):
            target = os.path.join(self.folder.name, "spiele-%o.csv" % umask)
            self.assertEqual(self.export(target, umask).returncode, 0)
            self.assertEqual(os.stat(target).st_mode & 0o777, mode, "umask %o" % umask)

    def test_an_export_never_creates_changes_or_sets_aside_the_history(self):
        target = os.path.join(self.folder.name, "spiele.csv")
        # No history: a table of no games, and no file or folder made for one.
        empty = os.path.join(self.folder.name, "leer")
        env = dict(self.env, XDG_DATA_HOME=empty)
        result = subprocess.run([QUINTRA, "--export-csv", target], env=env,
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(os.path.exists(empty))
        with open(target, "rb") as f:
            self.assertEqual(f.read().count(b"\r\n"), 1)
        # A file it cannot read is told, nothing is written, and the file stays where it is.
        os.remove(target)
        with open(self.file, "wb") as f:
            f.write(b"SQLite format 3\0" + bytes(range(256)) * 20)
        before = sorted(os.listdir(os.path.dirname(self.file)))
        result = subprocess.run([QUINTRA, "--export-csv", target], env=self.env,
                                capture_output=True, text=True, timeout=60)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("kann nicht gelesen werden", result.stderr)
        self.assertFalse(os.path.exists(target))
        self.assertEqual(sorted(os.listdir(os.path.dirname(self.file))), before)

    def test_a_target_that_cannot_be_written_is_told_and_fails(self):
        target = os.path.join(self.folder.name, "kein", "ordner", "spiele.csv")
        result = subprocess.run([QUINTRA, "--export-csv", target], env=self.env,
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertIn("kann nicht geschrieben werden", result.stderr)
        self.assertEqual(result.stdout, "")

    def test_help_names_the_export(self):
        result = subprocess.run([QUINTRA, "--help"], env=self.env, capture_output=True,
                                text=True, timeout=60)
        self.assertRegex(result.stdout, r"--export-csv <Datei>")


if __name__ == "__main__":
    QUINTRA = sys.argv.pop(1)
    WRITER = sys.argv.pop(1)
    unittest.main(verbosity=2)
