#!/usr/bin/env python3
"""The English translation is complete: the source scanned anew leaves no
message unfinished or missing, and every translation keeps what the program
fills in or a keyboard needs (the %1 … %9 of its source, one mnemonic where
the source has one).

Usage: test_translations.py SOURCE_ROOT LUPDATE
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = None
LUPDATE = None
TS_FILES = ("quintra_en.ts",)


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def texts(message):
    """The translation's texts: one, or one per plural form."""
    translation = message.find("translation")
    forms = translation.findall("numerusform")
    return [f.text or "" for f in forms] if forms else [translation.text or ""]


def placeholders(text):
    return sorted(set(re.findall(r"%(?:n|[1-9])", text)))


def mnemonics(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


class TranslationTest(unittest.TestCase):
    def rescanned(self, name):
        """The committed file brought up to date with the source, in a copy."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        copy = os.path.join(folder, name)
        shutil.copy(os.path.join(ROOT, "translations", name), copy)
        env = dict(os.environ, LUPDATE=LUPDATE)
        subprocess.run([os.path.join(ROOT, "scripts", "update-translations.sh"), copy],
                       check=True, env=env, capture_output=True, timeout=120)
        return copy

    def test_no_message_unfinished_or_missing(self):
        for name in TS_FILES:
            with self.subTest(file=name):
                found = list(messages(self.rescanned(name)))
                self.assertGreater(len(found), 0)
                unfinished = [
                    f"{context}: {message.findtext('source')!r}"
                    for context, message in found
                    if message.find("translation").get("type") in ("unfinished", "vanished",
                                                                   "obsolete")
                    or not all(t.strip() for t in texts(message))]
                self.assertEqual(unfinished, [], "messages without a finished translation")

    def test_translations_keep_arguments_and_mnemonics(self):
        for name in TS_FILES:
            for context, message in messages(os.path.join(ROOT, "translations", name)):
                source = message.findtext("source")
                for text in texts(message):
                    with self.subTest(file=name, context=context, source=source):
                        expected = placeholders(source)
                        if message.get("numerus") == "yes":
                            expected = sorted(set(expected) | {"%n"})
                        self.assertEqual(placeholders(text), expected, text)
                        self.assertEqual(mnemonics(text), mnemonics(source), text)


if __name__ == "__main__":
    ROOT, LUPDATE = sys.argv[1], sys.argv[2]
    del sys.argv[1:3]
    unittest.main()
