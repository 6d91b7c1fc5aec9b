#pragma once

#include <QString>

class QSettings;
class QWidget;

// The password that switches cheat mode on. It may be set by hand in the
// settings store under this name; the program itself never writes it.
inline constexpr char CheatPasswordKey[] = "Schummelpasswort";
inline constexpr char DefaultCheatPassword[] = "WALDHUT";

// Turns the letters a-z into capitals and leaves every other character alone.
QString CapitalsAZ(const QString& text);

// Whether a typed text opens cheat mode. Both sides go through CapitalsAZ, so a
// configured password in small letters can be matched too; blanks count.
bool CheatPasswordMatches(const QString& typed, const QString& password);

// The configured password, or the default when none is set.
QString CheatPassword(QSettings& store);
// The same, read from the program's settings store.
QString CheatPassword();

// Asks the player for the password in a modal box over the parent; true when the
// typed text opens cheat mode. Cancelling gives false.
bool AskForCheatMode(QWidget* parent);
