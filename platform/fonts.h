#pragma once

#include <QFont>
#include <QString>

// A font sized in pixels, as the windows are laid out in pixels: the same text
// size on every screen density setting of the desktop.
inline QFont PixelFont(const QString& family, int pixelSize, bool bold, bool italic = false) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
