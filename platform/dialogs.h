#pragma once

#include <QString>
#include <functional>

// Plain modal message with an OK button, titled with the application's name.
void ShowMessage(const QString& text);

// The standard error box: a modal critical message with the error's text.
void ShowErrorBox(const QString& text);

// One-line input box: the typed text on OK, the default text when cancelled.
// edited, if given, hears every change of the text while the box is open.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 const std::function<void(const QString&)>& edited = {});

// Asks whether to try a failed action again (true) or to go on without it (false).
bool AskRetryOrGoOn(const QString& text, const QString& retryText, const QString& goOnText);
