#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Converts the whole text to a signed 32-bit number: leading blanks, an optional
// sign, then decimal digits or a hexadecimal number introduced by "$", "x" or "0x".
// Anything else, an empty text or a number out of range gives 0.
std::int32_t TextToInt(const QString& text);
// The same conversion, telling a text that is no whole number apart from "0".
std::optional<std::int32_t> TryTextToInt(const QString& text);

// Blanks added up to the width; a text already as long or longer comes back whole.
QString PadRight(const QString& text, quint8 width); // text, then blanks
QString PadLeft(const QString& text, quint8 width);  // blanks, then text
