#!/usr/bin/env python3
"""The real game as a running program: one copy per store, and an orderly end
whatever ends it.

Usage: test_running_game.py PATH_TO_QUINTRA
"""

import os
import signal
import stat
import subprocess
import sys
import time
import unittest

import gameprocess as game

BINARY = None


class RunningGameTest(unittest.TestCase):
    def setUp(self):
        self.folders = game.Folders()
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()
            process.stdout.close()
            process.stderr.close()
        self.folders.cleanup()

    def start(self, folders=None):
        process = game.start(BINARY, folders or self.folders)
        self.processes.append(process)
        return process

    def start_running(self, folders=None):
        process = self.start(folders)
        game.wait_until_running(process, folders or self.folders)
        return process

    def test_a_second_start_brings_the_running_game_to_the_front_and_ends(self):
        first = self.start_running()
        second = self.start()
        self.assertEqual(second.wait(15), 0, second.stderr.read())
        self.assertIsNone(first.poll(), "the first copy plays on")
        # The first copy answers once it has shown its window; a second start
        # ends with 0 only on that answer.
        (socket_path,) = self.folders.sockets()
        self.assertEqual(game.ask_to_show(socket_path), b"shown\n")
        self.assertEqual(game.stop(first), 0)

    def test_copies_on_different_stores_do_not_meet(self):
        other = game.Folders()
        self.addCleanup(other.cleanup)
        first = self.start_running()
        second = self.start_running(other)
        self.assertIsNone(first.poll())
        self.assertIsNone(second.poll())
        self.assertEqual(game.stop(second), 0)
        self.assertEqual(game.stop(first), 0)

    def test_the_lock_of_a_crashed_copy_does_not_keep_the_game_from_starting(self):
        crashed = self.start_running()
        crashed.kill()
        crashed.wait()
        self.assertTrue(self.folders.sockets(), "the crash leaves its socket")
        self.assertTrue(self.folders.lock_is_free(), "but not its lock")

        again = self.start_running()
        later = self.start()
        self.assertEqual(later.wait(15), 0, "the new copy answers later starts")
        self.assertIsNone(again.poll())
        self.assertEqual(game.stop(again), 0)

    def test_without_a_runtime_folder_the_handshake_stays_in_a_folder_of_the_players_own(self):
        # A console login or a container: no runtime folder, and a temporary
        # folder that every user shares.
        shared = os.path.join(self.folders.config_home, "..", "shared-tmp")
        os.makedirs(shared)
        os.chmod(shared, 0o1777)
        env = self.folders.env()
        del env["XDG_RUNTIME_DIR"]
        env["TMPDIR"] = shared
        start = lambda: subprocess.Popen([BINARY], env=env, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, text=True)
        first = start()
        self.processes.append(first)
        own = os.path.join(shared, f"quintra-{os.geteuid()}")
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and not (os.path.isdir(own) and os.listdir(own)):
            self.assertIsNone(first.poll(), first.stderr.read() if first.poll() else "")
            time.sleep(0.1)
        self.assertEqual([n for n in os.listdir(shared) if n.startswith("quintra")],
                         [f"quintra-{os.geteuid()}"],
                         "nothing of the game lies open in the shared folder")
        info = os.lstat(own)
        self.assertTrue(stat.S_ISDIR(info.st_mode))
        self.assertEqual(info.st_uid, os.geteuid())
        self.assertEqual(stat.S_IMODE(info.st_mode), 0o700)
        (name,) = os.listdir(own)
        # Its event loop runs once it answers.
        deadline = time.monotonic() + 20
        answer = b""
        while answer != b"shown\n" and time.monotonic() < deadline:
            try:
                answer = game.ask_to_show(os.path.join(own, name), 2.0)
            except OSError:
                time.sleep(0.1)
        self.assertEqual(answer, b"shown\n")
        second = start()
        self.processes.append(second)
        self.assertEqual(second.wait(15), 0, second.stderr.read())
        self.assertIsNone(first.poll(), "the first copy plays on")
        self.assertEqual(game.stop(first), 0)

    def test_a_store_and_a_solver_cache_that_are_pipes_hold_nothing_up(self):
        os.makedirs(self.folders.store_folder)
        os.mkfifo(self.folders.store)
        cache_home = os.path.join(self.folders.config_home, "..", "cache")
        cache = os.path.join(cache_home, "Helvox", "Quintra")
        os.makedirs(cache)
        table = os.path.join(cache, "solution_75_25_35_45_30.bin")
        os.mkfifo(table)
        env = self.folders.env()
        env["XDG_CACHE_HOME"] = cache_home
        process = subprocess.Popen([BINARY], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        self.processes.append(process)
        # Up and answering while it tells the player about the store, and still
        # so once the background solve has come to the cache.
        game.wait_until_running(process, self.folders)
        time.sleep(1.5)
        game.wait_until_running(process, self.folders)
        self.assertEqual(game.stop(process), 0)
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.folders.store).st_mode))
        self.assertTrue(stat.S_ISFIFO(os.lstat(table).st_mode))
        self.assertEqual(sorted(os.listdir(self.folders.store_folder)),
                         ["Quintra.conf", "Quintra.lock"])

    def test_signals_and_ctrl_c_close_the_game_like_the_close_box(self):
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=sig.name):
                # A list with a first place of the player's own, from an earlier run.
                os.makedirs(self.folders.store_folder, exist_ok=True)
                with open(self.folders.store, "w", encoding="utf-8") as f:
                    f.write("[General]\nName_1=Testerin\nScore_1=321\nDate_1=16.12.2026\n")
                process = self.start_running()
                writes = game.FileWrites(self.folders.store_folder, "Quintra.conf")
                self.addCleanup(writes.close)
                writes.collect(0)
                time.sleep(0.2)
                self.assertEqual(game.stop(process, sig), 0, process.stderr.read())
                self.assertEqual(writes.collect(), 1, "the store is written exactly once")
                with open(self.folders.store, encoding="utf-8") as f:
                    stored = f.read()
                # What was loaded is what was kept, the settings along with it.
                self.assertRegex(stored, r"(?m)^Name_1=Testerin$")
                self.assertRegex(stored, r"(?m)^Score_1=321$")
                self.assertRegex(stored, r"(?m)^Quintra=75$")
                # An orderly end: the socket went with the program.
                self.assertEqual(self.folders.sockets(), [])
                self.assertTrue(self.folders.lock_is_free())


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main(verbosity=2)
