#!/usr/bin/env python3
"""A process writing games into the history, killed with SIGKILL at random
moments over many rounds: every game it had reported as written is still
there, with its total, and the file passes SQLite's integrity check.

With --game, the game itself is played by keys and killed at random moments:
each start continues the game at the last move the window had answered, or
the one before, and never at a state the game never had.

Usage: test_history_kill.py PATH_TO_HISTORYWRITER [ROUNDS]
       test_history_kill.py --game PATH_TO_KEYPLAYER [ROUNDS]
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
PLAYER = None
ROUNDS = 40
GAME_ROUNDS = 100


class KilledGameTest(unittest.TestCase):
    def test_a_killed_game_goes_on_at_its_last_move_answered(self):
        if not PLAYER:
            self.skipTest("no player given")
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder.name, "data"),
                   XDG_CONFIG_HOME=os.path.join(folder.name, "config"),
                   XDG_CACHE_HOME=os.path.join(folder.name, "cache"),
                   XDG_RUNTIME_DIR=folder.name, QT_QPA_PLATFORM="offscreen",
                   SDL_AUDIODRIVER="dummy", LANGUAGE="de")
        rng = random.Random(34)
        states = [""]  # what the window showed, move by move; "" a game not begun
        resumed = fresh = killed_playing = 0
        deadline = time.monotonic() + 240
        previous = ""
        for round_ in range(GAME_ROUNDS):
            self.assertLess(time.monotonic(), deadline, f"only {round_} rounds in the time")
            player = subprocess.Popen([PLAYER, str(round_ + 1)], stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, text=True, env=env)
            first = player.stdout.readline()
            time.sleep(rng.uniform(0.0, 0.6))
            player.send_signal(signal.SIGKILL)
            out, err = player.communicate()
            self.assertEqual(player.returncode, -signal.SIGKILL, err)
            self.assertTrue(first, f"round {round_}: the player said nothing: {err}")
            if first.startswith("resumed "):
                found = first[len("resumed "):].rstrip("\n")
                if found not in states[-2:]:
                    # The kill came after the window took a key and kept its move,
                    # before the player could print it: one move more, no other.
                    last = states[-1].split("|")[0].split()
                    more = found.split("|")[0].split()
                    self.assertEqual(more[:len(last)], last,
                                     f"round {round_}: continued at a state the game never had:"
                                     f" {found!r} after {states[-3:]!r}")
                    self.assertEqual(len([t for t in more[len(last):] if t[0] != "p"]), 1,
                                     f"round {round_}: continued at a state the game never had"
                                     f" (the round before said: {previous[-300:]!r})")
                    states.append(found)
                elif found != states[-1]:
                    states.pop()  # the last move was being written
                resumed += 1
            else:
                self.assertEqual(first, "fresh\n", err)
                # Nothing left: the game had not begun, or its first roll was being
                # written, or it ended (a new game) as the kill came.
                self.assertTrue(not states[-1].split("|")[0] or len(states) < 2 or
                                not states[-2].split("|")[0],
                                f"round {round_}: the game left was not offered: {err}")
                fresh += 1
                states = [""]
            previous = out
            lines = out.splitlines()
            complete = lines[:-1] if out and not out.endswith("\n") else lines
            for line in complete:
                self.assertTrue(line.startswith("state "), line)
                states.append(line[len("state "):])
            killed_playing += bool(complete)
        print(f"{GAME_ROUNDS} rounds: {resumed} continued, {fresh} fresh, "
              f"{killed_playing} killed while playing", file=sys.stderr)
        self.assertGreater(resumed, GAME_ROUNDS // 2, "hardly a game was continued")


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
    if sys.argv[1] == "--game":
        sys.argv.pop(1)
        PLAYER = sys.argv.pop(1)
        if len(sys.argv) > 1 and sys.argv[1].isdigit():
            GAME_ROUNDS = int(sys.argv.pop(1))
        sys.argv.append("KilledGameTest")
    else:
        WRITER = sys.argv.pop(1)
        if len(sys.argv) > 1 and sys.argv[1].isdigit():
            ROUNDS = int(sys.argv.pop(1))
        sys.argv.append("KilledWriterTest")
    unittest.main(verbosity=2)
