#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The game's two colours of its own: the red of marks (held dice, tips, the new
// line of the list, cheat mode) and the navy of numbers and names.
inline const QColor MarkRed(255, 0, 0);
inline const QColor TextNavy(0, 0, 128);
// The darker red of what a decision gave away, readable as text on white.
inline const QColor LossRed(200, 0, 0);

// One colour of a widget's palette; a widget that has it already is left alone
// (and is not repainted for nothing).
inline void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    if (widget->palette().color(role) == color) return;
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
