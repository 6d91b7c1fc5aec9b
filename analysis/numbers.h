#pragma once

#include "platform/language.h"

#include <QString>

// Expected totals as the window writes them in its language: 292,01 or 292.01.
inline QString Points2(double value) {
    return NumberLocale().toString(value, 'f', 2);
}

// A difference with its sign: +1,50 or −2,25.
inline QString SignedPoints2(double value) {
    const QString digits = Points2(std::abs(value));
    if (digits == Points2(0)) return digits;
    return (value < 0 ? QStringLiteral("−") : QStringLiteral("+")) + digits;
}
