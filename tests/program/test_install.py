#!/usr/bin/env python3
"""What a staged `cmake --install` puts in place is what a desktop needs, and
the desktop's own validators accept it.

Usage: test_install.py BUILD_DIR
"""

import configparser
import gzip
import os
import re
import sqlite3
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

BUILD = None
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


class StagedInstall(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = cls.tmp.name
        env = dict(os.environ, DESTDIR=cls.root)
        subprocess.run(["cmake", "--install", BUILD, "--prefix", "/usr"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        cls.usr = os.path.join(cls.root, "usr")
        apps = os.path.join(cls.usr, "share", "applications")
        desktops = [f for f in os.listdir(apps) if f.endswith(".desktop")]
        assert len(desktops) == 1, desktops
        cls.desktop_name = desktops[0]
        cls.desktop_file = os.path.join(apps, cls.desktop_name)
        entry = configparser.ConfigParser(interpolation=None, strict=True)
        entry.optionxform = str
        entry.read(cls.desktop_file, encoding="utf-8")
        cls.entry = entry["Desktop Entry"]
        cls.metainfo_file = os.path.join(
            cls.usr, "share", "metainfo", cls.desktop_name[: -len(".desktop")] + ".metainfo.xml")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def run_tool(self, *command):
        result = subprocess.run(command, capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, f"{command}:\n{result.stdout}{result.stderr}")
        return result.stdout

    def test_validators_accept_the_desktop_entry_and_the_metainfo(self):
        self.run_tool("desktop-file-validate", self.desktop_file)
        self.run_tool("appstreamcli", "validate", "--no-net", self.metainfo_file)

    def test_the_menu_entry_starts_the_installed_program_in_the_games_menu(self):
        program = self.entry["Exec"].split()[0]
        binary = os.path.join(self.usr, "bin", program)
        self.assertTrue(os.access(binary, os.X_OK), binary)
        self.assertEqual(self.entry["Type"], "Application")
        self.assertIn("Game", self.entry["Categories"].split(";"))
        self.assertIn("BoardGame", self.entry["Categories"].split(";"))
        for key in ("Name", "Comment"):
            with self.subTest(key=key):
                self.assertTrue(self.entry.get(key))
                self.assertTrue(self.entry.get(f"{key}[de]"))
        self.assertNotEqual(self.entry["Comment"], self.entry["Comment[de]"])

    def test_the_icon_is_there_in_every_size_and_scalable(self):
        icon = self.entry["Icon"]
        self.assertFalse(os.path.isabs(icon), "a theme icon, found by name")
        hicolor = os.path.join(self.usr, "share", "icons", "hicolor")
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = os.path.join(hicolor, f"{size}x{size}", "apps", icon + ".png")
                self.assertEqual(png_size(path), (size, size))
        svg = ET.parse(os.path.join(hicolor, "scalable", "apps", icon + ".svg")).getroot()
        self.assertEqual(svg.tag, "{http://www.w3.org/2000/svg}svg")

    def test_the_metainfo_describes_this_program_and_release(self):
        root = ET.parse(self.metainfo_file).getroot()
        self.assertEqual(root.get("type"), "desktop-application")
        self.assertEqual(root.findtext("launchable[@type='desktop-id']"), self.desktop_name)
        self.assertEqual(root.findtext("provides/binary"), self.entry["Exec"].split()[0])
        version = subprocess.run([os.path.join(self.usr, "bin", "quintra"), "--version"],
                                 capture_output=True, text=True, env={}).stdout.split()[-1]
        releases = [r.get("version") for r in root.iter("release")]
        self.assertEqual(releases[0], version, "the newest release is the program's version")
        # Every release of NEWS, newest first, with its date and its notes in both languages.
        self.assertEqual([(r.get("version"), r.get("date")) for r in root.iter("release")],
                         [(v, d) for v, d, _ in NEWS])
        lang_key = "{http://www.w3.org/XML/1998/namespace}lang"
        for release, (_, _, paragraphs) in zip(root.iter("release"), NEWS):
            notes = [(p.get(lang_key), " ".join(p.text.split()))
                     for p in release.findall("description/p")]
            self.assertEqual(notes, paragraphs)
        self.assertTrue(root.find("content_rating") is not None)
        self.assertTrue(root.findtext("project_license"))
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        paragraphs = root.findall("description/p")
        self.assertTrue([p for p in paragraphs if p.get(lang) is None], "an English text")
        self.assertTrue([p for p in paragraphs if p.get(lang) == "de"], "a German text")
        # The screenshots are those of the README, on the project's pages.
        # The screenshots are the README's pictures that are wide enough for a
        # software centre (620 pixels and more), on the project's pages, with
        # their own sizes; the first, the default, is the main window.
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            readme_shots = re.findall(r"!\[[^]]*\]\((docs/[^)]+\.png)\)", f.read())
        self.assertTrue(readme_shots)
        wide = [s for s in readme_shots if png_size(os.path.join(SOURCE, s))[0] >= 620]
        screenshots = root.findall("screenshots/screenshot")
        shots = [s.findtext("image") for s in screenshots]
        self.assertEqual(sorted(os.path.basename(u) for u in shots),
                         sorted(os.path.basename(s) for s in wide))
        self.assertEqual(os.path.basename(shots[0]), "screenshot.png")
        self.assertEqual([s.get("type") for s in screenshots][:2], ["default", None])
        for image in root.iter("image"):
            with self.subTest(url=image.text):
                self.assertRegex(image.text, r"^https://[a-z.]*example\.org/docs/")
                size = png_size(os.path.join(SOURCE, "docs", os.path.basename(image.text)))
                self.assertEqual((int(image.get("width")), int(image.get("height"))), size)

    def test_the_manual_page_renders(self):
        page = os.path.join(self.usr, "share", "man", "man6", "quintra.6.gz")
        text = subprocess.run(["man", "-l", page], capture_output=True, text=True,
                              env=dict(os.environ, MANPAGER="cat", PAGER="cat", MANWIDTH="80",
                                       LANG="C.UTF-8"))
        self.assertEqual(text.returncode, 0, text.stderr)
        self.assertEqual(text.stderr, "")
        self.assertIn("QUINTRA(6)", text.stdout)
        self.assertIn("--version", text.stdout)
        self.assertIn("Würfelspiel", text.stdout)

    def test_the_debian_changelog_announces_the_newest_release(self):
        with open(os.path.join(SOURCE, "debian", "changelog"), encoding="utf-8") as f:
            first = f.readline()
        version = re.match(r"^quintra \(([^)]+)\) ", first).group(1)
        upstream = re.sub(r"-[^-]*$", "", version.split(":")[-1])
        self.assertEqual(upstream, NEWS[0][0])

    def test_the_manual_pages_carry_the_newest_release_and_its_date(self):
        newest, date, _ = NEWS[0]
        for page in ("quintra", "quintra-solve"):
            for folder in (("man6",), ("de", "man6")):
                with self.subTest(page=page, folder=folder):
                    path = os.path.join(self.usr, "share", "man", *folder, page + ".6.gz")
                    with gzip.open(path, "rt", encoding="utf-8") as f:
                        heading = f.readline()
                    self.assertRegex(heading, rf'^\.TH \S+ 6 "{date}" "Quintra {newest}" ')

    def test_the_solver_tool_is_installed_beside_the_game_with_its_manual_page(self):
        tool = os.path.join(self.usr, "bin", "quintra-solve")
        self.assertTrue(os.access(tool, os.X_OK), tool)
        self.assertIn("--points", self.run_tool(tool, "--help"))
        page = os.path.join(self.usr, "share", "man", "man6", "quintra-solve.6.gz")
        text = subprocess.run(["man", "-l", page], capture_output=True, text=True,
                              env=dict(os.environ, MANPAGER="cat", PAGER="cat", MANWIDTH="80",
                                       LANG="C.UTF-8"))
        self.assertEqual(text.returncode, 0, text.stderr)
        self.assertEqual(text.stderr, "")
        for option in ("--points", "--card", "--dice", "--roll", "--simulate", "XDG_CACHE_HOME"):
            self.assertIn(option, text.stdout)

    def test_the_installed_programs_hold_no_path_of_the_build(self):
        # Debugging data aside (a package strips it into its own), the programs
        # know only their installed paths: two builds in two folders are alike.
        for name in ("quintra", "quintra-solve"):
            with self.subTest(program=name), tempfile.TemporaryDirectory() as scratch:
                stripped = os.path.join(scratch, name)
                self.run_tool("strip", "-o", stripped, os.path.join(self.usr, "bin", name))
                with open(stripped, "rb") as f:
                    data = f.read()
                # As the C library writes text, and as Qt's string literals do.
                for path in (os.path.realpath(BUILD), SOURCE):
                    for encoding in ("utf-8", "utf-16-le"):
                        self.assertNotIn(path.encode(encoding), data, encoding)
                dynamic = self.run_tool("readelf", "-d", os.path.join(self.usr, "bin", name))
                self.assertNotIn("RUNPATH", dynamic)
                self.assertNotIn("RPATH", dynamic)

    def test_the_manual_page_speaks_english_and_german_under_de(self):
        def render(*path):
            page = os.path.join(self.usr, "share", "man", *path, "quintra.6.gz")
            result = subprocess.run(["man", "-l", page], capture_output=True, text=True,
                                    env=dict(os.environ, MANPAGER="cat", PAGER="cat",
                                             MANWIDTH="80", LANG="C.UTF-8"))
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")
            return result.stdout

        english, german = render("man6"), render("de", "man6")
        for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "LANGUAGE", "FILES"):
            self.assertRegex(english, rf"(?m)^{heading}$")
        for heading in ("BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG", "SPRACHE", "DATEIEN"):
            self.assertRegex(german, rf"(?m)^{heading}$")
        self.assertNotIn("BESCHREIBUNG", english)

    def test_the_program_starts_without_qt_sql_and_loads_its_database_module_when_needed(self):
        binary = os.path.join(self.usr, "bin", "quintra")
        needed = re.findall(r"\(NEEDED\).*\[([^]]+)\]", self.run_tool("readelf", "-d", binary))
        self.assertTrue([n for n in needed if n.startswith("libQt6Widgets")], needed)
        self.assertFalse([n for n in needed if n.startswith("libQt6Sql")], needed)
        modules = [os.path.join(folder, name) for folder, _, names in os.walk(self.usr)
                   for name in names if name.startswith("quintra_historysql")]
        self.assertEqual(len(modules), 1, modules)
        self.assertEqual(os.path.basename(os.path.dirname(modules[0])), "quintra")

        def export():
            with tempfile.TemporaryDirectory() as data:
                env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "XDG_DATA_HOME": data,
                       "TZ": "UTC"}
                # A history of one game, which only the module can read.
                folder = os.path.join(data, "Helvox", "Quintra")
                os.makedirs(folder)
                with sqlite3.connect(os.path.join(folder, "Spiele.sqlite")) as db:
                    db.execute("CREATE TABLE games (id INTEGER PRIMARY KEY, played_at, finished, "
                               "cheat, total, bonus, record)")
                    db.execute("INSERT INTO games VALUES (1, 0, 1, 0, 212, 35, '')")
                    db.execute("PRAGMA application_id = 1364087890")
                    db.execute("PRAGMA user_version = 2")
                # Started from another folder: the module is found from the program's own.
                result = subprocess.run([binary, "--export-csv", "-"], capture_output=True,
                                        text=True, env=env, cwd=data, timeout=60)
                read = "\n1,1970-01-01T00:00:00Z,212," in result.stdout
                return result, read

        result, read = export()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.startswith("Nummer,Datum,Gesamtpunkte,"), result.stdout)
        self.assertTrue(read, "the history was read through the installed module")
        # Without its module the program says so and ends in order.
        aside = modules[0] + ".aside"
        os.rename(modules[0], aside)
        self.addCleanup(os.rename, aside, modules[0])
        result, read = export()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("quintra_historysql", result.stderr)
        self.assertFalse(read)

    def test_the_licence_goes_along(self):
        copyright = os.path.join(self.usr, "share", "doc", "quintra", "copyright")
        with open(copyright, encoding="utf-8") as f:
            self.assertIn("Permission is hereby granted", f.read())


def read_news(path):
    """The releases of NEWS, newest first: (version, date, [(language, text)])."""
    releases = []
    paragraph = []

    def close():
        if paragraph:
            text = " ".join(paragraph)
            language = "de" if text.startswith("[de] ") else None
            releases[-1][2].append((language, text[5:] if language else text))
            paragraph.clear()

    with open(path, encoding="utf-8") as f:
        for line in f:
            head = re.match(r"^Quintra (\d+(?:\.\d+)+), (\d{4}-\d\d-\d\d)$", line.rstrip("\n"))
            if head:
                close()
                releases.append((head.group(1), head.group(2), []))
            elif releases and line.strip():
                paragraph.append(line.strip())
            elif releases:
                close()
    close()
    return releases


SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NEWS = read_news(os.path.join(SOURCE, "NEWS"))


if __name__ == "__main__":
    BUILD = sys.argv.pop(1)
    unittest.main(verbosity=2)
