#pragma once

#include <QString>

// Characters as a reader sees them: a letter with its accents, an emoji with its
// modifiers, a flag, each one character however many UTF-16 units it takes.

// How many such characters the text holds.
int CharacterCount(const QString& text);

// The first `count` characters of the text, never cut inside one.
QString LeftCharacters(const QString& text, int count);

// The text on one line: every line break, tab or other control character
// becomes a blank, so that a pasted line break cannot split the text.
QString OneLine(const QString& text);
