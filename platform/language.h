#pragma once

#include <QLocale>
#include <QStringList>

// The game speaks German, its own language, where the desktop speaks German or
// names no language at all, and English everywhere else.
enum class TLanguage { German, English };

// The first of the desktop's languages, in its order of preference, that the
// game can speak; the C locale counts as German. No such language: English.
TLanguage ChooseLanguage(const QStringList& uiLanguages);

// The language chosen from the desktop's settings, as the toolkit reads them
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
TLanguage DesktopLanguage();

// Puts the game's texts and the toolkit's own (the standard buttons, the
// headings of --help) into the language, replacing any installed before.
// Needs an application object.
void InstallLanguage(TLanguage language);

// How numbers are written in the current language: 292,01 or 292.01.
QLocale NumberLocale();
