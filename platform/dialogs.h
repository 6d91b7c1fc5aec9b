#pragma once

#include <QString>
#include <functional>

class QWidget;

// Plain modal message with an OK button, titled with the application's name.
void ShowMessage(const QString& text);

// The standard error box: a modal critical message with the error's text.
void ShowErrorBox(const QString& text);

// One-line input box: the typed text on OK, the default text when cancelled.
// A maximum length above 0 keeps the player from typing or pasting more than
// that many characters (as a reader counts them, see characters.h); a pasted
// line break becomes a blank. Edited,
// if given, hears every change of the text while the box is open.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 int maxLength = 0, const std::function<void(const QString&)>& edited = {});

// The width a window needs so that the window manager can show its whole title
// beside its buttons.
int TitleWidth(const QString& title);
// Makes the window at least that wide.
void FitTitle(QWidget* window);

// Tells the player that an address could not be opened, and shows it to copy.
void ShowAddressNotOpened(const QString& address);

// Asks whether to try a failed action again (true) or to go on without it (false).
bool AskRetryOrGoOn(const QString& text, const QString& retryText, const QString& goOnText);
