#!/usr/bin/env python3
"""--help and --version answer in German without a display; everything else
starts the game as before.

Usage: test_commandline.py PATH_TO_QUINTRA
"""

import subprocess
import sys
import unittest

BINARY = None
# Neither a display nor a settings store: the answers must need neither.
BARE_ENV = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}


def run(*args, env=None):
    return subprocess.run([BINARY, *args], capture_output=True, text=True,
                          env=env or BARE_ENV, timeout=30)


class CommandLineTest(unittest.TestCase):
    def test_version(self):
        for option in ("--version", "-v"):
            with self.subTest(option=option):
                result = run(option)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertRegex(result.stdout, r"^Quintra \d+\.\d+(\.\d+)*\n$")
                self.assertEqual(result.stderr, "")

    def test_help_in_german(self):
        for option in ("--help", "-h"):
            with self.subTest(option=option):
                result = run(option)
                self.assertEqual(result.returncode, 0, result.stderr)
                text = result.stdout
                self.assertTrue(text.startswith("Aufruf: "), text)
                self.assertIn("[Optionen]", text)
                self.assertIn("Würfelspiel", text)
                self.assertRegex(text, r"-h, --help +Zeigt diese Hilfe an\.")
                self.assertRegex(text, r"-v, --version +Zeigt die Versionsnummer an\.")
                self.assertNotIn("Usage", text)

    def test_help_follows_the_desktop_language(self):
        for language, first, description in (
                ({"LANG": "en_US.UTF-8"}, "Usage: ", "a game with five dice"),
                ({"LANG": "fr_FR.UTF-8"}, "Usage: ", "a game with five dice"),
                ({"LANG": "de_AT.UTF-8"}, "Aufruf: ", "Würfelspiel"),
                ({"LANG": "C.UTF-8", "LANGUAGE": "en"}, "Usage: ", "a game with five dice"),
                ({"LANG": "en_GB.UTF-8", "LC_ALL": "POSIX"}, "Aufruf: ", "Würfelspiel")):
            with self.subTest(language=language):
                text = run("--help", env=dict(BARE_ENV, **language)).stdout
                self.assertTrue(text.startswith(first), text)
                self.assertIn(description, text)
                if first == "Usage: ":
                    self.assertRegex(text, r"-h, --help +Displays this help\.")
                    self.assertNotIn("Zeigt", text)

    def test_help_wins_over_version(self):
        self.assertTrue(run("--version", "--help").stdout.startswith("Aufruf: "))

    def test_other_arguments_start_the_game_as_before(self):
        # The toolkit's own options are single-dash words, not bundles of
        # letters: -reverse holds a "v" but asks for no version. Without a
        # display the game says so instead of starting.
        for args in (["-reverse"], ["-style", "Fusion"], ["spielstand.txt"]):
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, "")
                self.assertIn("Kein Bildschirm gefunden", result.stderr)

    def test_without_a_display_the_player_is_told_in_the_desktop_language(self):
        # How to start it names the program as it was started, installed or not.
        for language, told in (({"LANG": "C.UTF-8"}, "Kein Bildschirm gefunden"),
                               ({"LANG": "de_DE.UTF-8"}, "Kein Bildschirm gefunden"),
                               ({"LANG": "en_US.UTF-8"}, "No display found")):
            with self.subTest(language=language):
                result = run(env=dict(BARE_ENV, **language))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, "")
                self.assertTrue(result.stderr.startswith("quintra: " + told), result.stderr)
                self.assertTrue(result.stderr.endswith(f"xvfb-run {BINARY}\n"), result.stderr)
                self.assertNotIn("./build/", result.stderr.replace(BINARY, ""))


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main(verbosity=2)
