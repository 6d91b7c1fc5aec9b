#!/usr/bin/env python3
"""The Debian package, built as Debian builds it, is what a distribution's games
packager takes: lintian passes it, both programs are hardened, and it installs,
upgrades, downgrades, removes and purges on this machine without a trace; the
installed game starts from its menu entry on a virtual display, plays, and its
history is read.

Usage: test_package.py PACKAGE.deb | FOLDER
Given a folder, it builds the package into it first (scripts/build-package.sh,
several minutes; a folder that stays the same lets ccache help the next time).
Needs root, and a machine on which Quintra is not installed as a package.
"""

import configparser
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIP = 77  # told to ctest as SKIP_RETURN_CODE
PACKAGE = None
DESKTOP = "/usr/share/applications/org.example.quintra.desktop"
# The search path of a Debian session, in which /usr/games has its place.
SESSION_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def run(*command, check=True, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if check and result.returncode != 0:
        raise AssertionError(f"{command}: {result.returncode}\n{result.stdout}{result.stderr}")
    return result


def status():
    """dpkg's word for the package: 'ii' installed, '' when dpkg knows nothing of it."""
    result = run("dpkg-query", "-W", "-f=${db:Status-Abbrev}", "quintra", check=False)
    return result.stdout.strip() if result.returncode == 0 else ""


def field(deb, name):
    return run("dpkg-deb", "-f", deb, name).stdout.strip()


def wait_for(what, condition, timeout=60.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise AssertionError(f"timed out waiting for {what}")


class PackageTest(unittest.TestCase):
    def test_lintian_finds_nothing(self):
        # Every tag lintian shows, even at the pedantic level, is a fault: the
        # ones that are not carry an override with its reason in debian/.
        result = run("lintian", "--pedantic", "--display-info", "--display-experimental",
                     "--fail-on", "error,warning", PACKAGE, check=False)
        tags = [line for line in result.stdout.splitlines() if re.match(r"^[EWIPX]: ", line)]
        self.assertEqual(tags, [], result.stdout + result.stderr)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_the_programs_are_hardened_and_the_files_in_their_debian_places(self):
        with tempfile.TemporaryDirectory() as root:
            run("dpkg-deb", "-x", PACKAGE, root)
            for program in ("quintra", "quintra-solve"):
                with self.subTest(program=program):
                    path = os.path.join(root, "usr", "games", program)
                    report = run("hardening-check", path, check=False).stdout
                    self.assertRegex(report, r"Stack protected: yes")
                    # Both are built with _FORTIFY_SOURCE; the game calls no C
                    # function whose buffer size the compiler knows (its lintian
                    # override says so), the solver does.
                    fortified = "yes" if program == "quintra-solve" else \
                        "(yes|no, only unprotected functions found!)"
                    self.assertRegex(report, r"Fortify Source functions: " + fortified)
                    self.assertRegex(report, r"Read-only relocations: yes")
                    self.assertRegex(report, r"Immediate binding: yes")
                    self.assertRegex(report, r"Position Independent Executable: yes")
                    # Reproducible: nothing of the folder it was built in.
                    with open(path, "rb") as f:
                        data = f.read()
                    for text in ("obj-x86_64-linux-gnu", "/source/quintra-"):
                        for encoding in ("utf-8", "utf-16-le"):
                            self.assertNotIn(text.encode(encoding), data)
                    sections = run("readelf", "-S", "-W", path).stdout
                    self.assertNotIn(".comment", sections, "stripped to the last note")
                    self.assertNotIn(".debug_info", sections)
            self.assertFalse(os.path.exists(os.path.join(root, "usr", "bin")))
            doc = os.path.join(root, "usr", "share", "doc", "quintra")
            with open(os.path.join(doc, "copyright"), encoding="utf-8") as f:
                self.assertTrue(f.readline().startswith(
                    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
            for name in ("changelog.gz", "NEWS.gz"):
                self.assertTrue(os.path.exists(os.path.join(doc, name)), name)
            self.assertEqual(run("find", root, "-path", "*/DEBIAN", "-prune", "-o", "-name",
                                 "*ldconfig*", "-print").stdout, "")
        scripts = run("dpkg-deb", "--ctrl-tarfile", PACKAGE).stdout
        self.assertNotIn("ldconfig", scripts)

    def test_the_dependencies_name_what_the_game_loads_and_recommend_what_it_can_do_without(self):
        depends = field(PACKAGE, "Depends")
        recommends = [r.split()[0] for r in field(PACKAGE, "Recommends").split(", ")]
        for package in ("fonts-liberation2", "libqt6sql6-sqlite", "libqt6widgets6"):
            self.assertRegex(depends, rf"(^|, ){re.escape(package)}( |,|$)")
        for package in ("fonts-linuxlibertine", "libsdl2-2.0-0", "qt6-translations-l10n",
                        "qt6-wayland"):
            self.assertIn(package, recommends)
            self.assertNotRegex(depends, rf"(^|, ){re.escape(package)}( |,|$)")
        self.assertEqual(field(PACKAGE, "Section"), "games")
        description = field(PACKAGE, "Description")
        self.assertIn("German and English", description)
        # A debugging package of its own holds what the strip took away.
        debug = [f for f in os.listdir(os.path.dirname(PACKAGE)) if "-dbgsym_" in f]
        self.assertTrue(debug, os.listdir(os.path.dirname(PACKAGE)))

    def test_install_play_upgrade_downgrade_remove_and_purge(self):
        if status():
            self.skipTest("quintra is installed on this machine already")
        self.addCleanup(run, "dpkg", "--purge", "quintra", check=False)
        before = snapshot()
        run("dpkg", "-i", PACKAGE)
        self.assertEqual(status(), "ii")
        files = [f for f in run("dpkg", "-L", "quintra").stdout.splitlines() if os.path.isfile(f)]
        self.assertIn("/usr/games/quintra", files)
        self.play_from_the_menu()

        # The same package at a higher version, and back.
        with tempfile.TemporaryDirectory() as scratch:
            tree = os.path.join(scratch, "tree")
            run("dpkg-deb", "-R", PACKAGE, tree)
            control = os.path.join(tree, "DEBIAN", "control")
            with open(control, encoding="utf-8") as f:
                text = f.read()
            version = field(PACKAGE, "Version")
            with open(control, "w", encoding="utf-8") as f:
                f.write(text.replace(f"Version: {version}\n", f"Version: {version}+1\n"))
            newer = os.path.join(scratch, "newer.deb")
            run("dpkg-deb", "--root-owner-group", "-b", tree, newer)
            for deb, expected in ((newer, version + "+1"), (PACKAGE, version)):
                run("dpkg", "-i", deb)
                self.assertEqual(status(), "ii")
                self.assertEqual(run("dpkg-query", "-W", "-f=${Version}", "quintra").stdout,
                                 expected)
                self.assertEqual(run("dpkg", "--verify", "quintra").stdout, "")

        # Removed, nothing is left to purge; purged, dpkg forgets it.
        run("dpkg", "-r", "quintra")
        self.assertEqual(status(), "", "no configuration left behind")
        self.assertEqual([f for f in files if os.path.lexists(f)], [])
        run("dpkg", "-i", PACKAGE)
        run("dpkg", "--purge", "quintra")
        self.assertEqual(status(), "")
        self.assertEqual(snapshot(), before)

    def play_from_the_menu(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(DESKTOP, encoding="utf-8")
        command = entry["Desktop Entry"]["Exec"].split()
        self.assertEqual(shutil.which(command[0], path=SESSION_PATH), "/usr/games/quintra")
        home = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, home, True)
        env = {"PATH": SESSION_PATH, "HOME": home, "LANG": "C.UTF-8",
               "XDG_CONFIG_HOME": os.path.join(home, "config"),
               "XDG_DATA_HOME": os.path.join(home, "data"),
               "XDG_CACHE_HOME": os.path.join(home, "cache"),
               "XDG_RUNTIME_DIR": os.path.join(home, "runtime"), "SDL_AUDIODRIVER": "dummy"}
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        # From the menu, on a desktop with a window manager: roll, enter the
        # roll in "1 er" by its key, and quit.
        script = f"""
            openbox >/dev/null 2>&1 &
            {' '.join(command)} & game=$!
            window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quintra' | head -1)
            [ -n "$window" ] || {{ kill -9 $game; echo "no window" >&2; exit 3; }}
            xdotool windowactivate --sync "$window"
            sleep 2
            xdotool key --delay 300 0 a
            sleep 1
            xdotool key F10
            # A game still running after F10 would outlive the test: end it.
            for i in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.2; done
            kill -0 $game 2>/dev/null && {{ kill -9 $game; echo "F10 did not quit" >&2; exit 4; }}
            wait $game
        """
        played = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c",
                                 script], env=env, capture_output=True, text=True, timeout=120)
        self.assertEqual(played.returncode, 0, played.stdout + played.stderr)
        self.assertTrue(os.path.exists(os.path.join(env["XDG_CONFIG_HOME"], "Helvox",
                                                    "Quintra.conf")), "the close saved")
        history = run("quintra", "--export-csv", "-", env=env)
        games = list(csv.DictReader(io.StringIO(history.stdout)))
        self.assertEqual(len(games), 1, history.stdout)
        self.assertEqual(games[0]["Beendet"], "0", "given up at the close")
        self.assertRegex(games[0]["1 er"], r"^[0-5]$", "the roll entered as 1 er")
        self.assertEqual(games[0]["Gesamtpunkte"], games[0]["1 er"])


def snapshot():
    """What a package leaves in the system's places: dpkg's records and files."""
    found = []
    for folder in ("/var/lib/dpkg/info", "/usr/games", "/usr/share/doc", "/usr/share/applications",
                   "/usr/share/metainfo", "/usr/share/man", "/usr/lib", "/etc",
                   "/usr/share/icons/hicolor"):
        for where, _, names in os.walk(folder):
            found += [os.path.join(where, n) for n in names if "quintra" in n.lower()]
            if "quintra" in where.lower():
                found.append(where)
    return sorted(found)


def main():
    global PACKAGE
    if os.geteuid() != 0:
        print("skipped: installing a package needs root")
        return SKIP
    if status():
        print("skipped: quintra is installed on this machine already")
        return SKIP
    target = os.path.abspath(sys.argv.pop(1))
    if os.path.isdir(target) or not target.endswith(".deb"):
        built = subprocess.run([os.path.join(SOURCE, "scripts", "build-package.sh"), target],
                               capture_output=True, text=True)
        if built.returncode != 0:
            print(built.stdout[-20000:], built.stderr[-20000:])
            return 1
        target = [os.path.join(target, f) for f in sorted(os.listdir(target))
                  if f.endswith(".deb") and "-dbgsym_" not in f][0]
    PACKAGE = target
    return 0 if unittest.main(verbosity=2, exit=False).result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
