#pragma once

#include <QString>

// Plain modal message with an OK button, titled with the application's name.
void ShowMessage(const QString& text);

// The standard error box: a modal critical message with the error's text.
void ShowErrorBox(const QString& text);
