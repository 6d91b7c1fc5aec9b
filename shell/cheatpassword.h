#pragma once

#include <QString>

class QWidget;

// Turns the letters a-z into capitals and leaves every other character alone.
QString CapitalsAZ(const QString& text);

// Whether a typed text opens cheat mode. Both sides go through CapitalsAZ, so a
// configured password in small letters can be matched too; blanks count. An
// empty typed text never matches.
bool CheatPasswordMatches(const QString& typed, const QString& password);

// Asks the player for the password in a modal box over the parent; true when the
// typed text opens cheat mode against the given password. Cancelling gives false.
bool AskForCheatMode(QWidget* parent, const QString& password);
