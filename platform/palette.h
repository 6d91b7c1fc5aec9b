#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// One colour of a widget's palette; a widget that has it already is left alone
// (and is not repainted for nothing).
inline void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    if (widget->palette().color(role) == color) return;
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
