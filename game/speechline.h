#pragma once

#include <QPoint>
#include <QRect>

class QLabel;

// Sets a line of speech inside a box without cutting it: at `home` if it fits
// on one line from there; otherwise wrapped within `area`, at the largest
// pixel size down to `smallestSize` whose lines fit, resting on the area's
// bottom edge.
void FitSpeechLine(QLabel* line, QPoint home, const QRect& area, int pixelSize, int smallestSize);
