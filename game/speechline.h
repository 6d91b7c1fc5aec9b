#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;

// Sets a line of speech inside a box without cutting it: at `home` if it fits
// on one line from there; otherwise wrapped within `area`, at the largest
// pixel size down to `smallestSize` whose lines fit, resting on the area's
// bottom edge.
void FitSpeechLine(QLabel* line, QPoint home, const QRect& area, int pixelSize, int smallestSize);

// The text with the letters of each word written spaced out in capitals
// ("Q U I N T R A!", three letters or more) joined by no-break spaces, so that a wrapped line
// breaks between words only, never inside such a word.
QString KeepSpacedWordsWhole(const QString& text);
