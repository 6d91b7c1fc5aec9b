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
                "SELECT played_at, total, loss_cents, luck_cents, finished, cheat, c1, c2, c3, "
                "c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, bonus FROM games "
                "ORDER BY played_at, id").fetchall()
        os.environ["TZ"] = "Europe/Berlin"  # the date as the game writes it, in local time
        time.tzset()
        expected = []
        for r in rows:
            date = datetime.fromtimestamp(r[0]).strftime("%Y-%m-%d %H:%M:%S")
            expected.append([date, str(r[1]), cents(r[2]), cents(r[3]), str(r[4]), str(r[5])]
                            + ["" if v is None else str(v) for v in r[6:20]] + [str(r[20])])
        return expected

    def test_the_table_reads_back_with_the_files_values(self):
        target = os.path.join(self.folder.name, "spiele.csv")
        result = subprocess.run([QUINTRA, "--export-csv", target], env=self.env,
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(target, newline="", encoding="utf-8") as f:
            table = list(csv.reader(f))
        self.assertEqual(table[0], ["Datum", "Gesamtpunkte", "Verschenkt", "Glück", "Beendet",
                                    "Schummelmodus"] + CATEGORIES + ["Bonus"])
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
