#pragma once

#include <QString>
#include <cstdint>

// Converts the whole text to a signed 32-bit number: leading blanks, an optional
// sign, then decimal digits or a hexadecimal number introduced by "$", "x" or "0x".
// Anything else, an empty text or a number out of range gives 0.
std::int32_t TextToInt(const QString& text);
