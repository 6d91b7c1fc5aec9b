#pragma once

#include "platform/language.h"

#include <QString>
#include <cmath>
#include <cstdint>

// Numbers as the windows write them in their language. Every value shown with
// decimals goes through its hundredths, so that a difference of two shown
// values is the shown difference.

inline std::int64_t Cents(double value) {
    return std::llround(value * 100);
}

// 292,01 in German, 292.01 in English (from hundredths).
inline QString CentsText(std::int64_t cents) {
    const QLocale local = NumberLocale();
    const std::int64_t whole = std::llabs(cents) / 100;
    const auto rest = static_cast<int>(std::llabs(cents) % 100);
    return (cents < 0 ? QStringLiteral("-") : QString()) + local.toString(qlonglong(whole)) +
           local.decimalPoint() + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

// A difference with its sign: +1,50 or −2,25.
inline QString SignedCents(std::int64_t cents) {
    const QString digits = CentsText(std::llabs(cents));
    if (cents == 0) return digits;
    return (cents < 0 ? QStringLiteral("−") : QStringLiteral("+")) + digits;
}

// A whole number of points: 242.
inline QString WholeText(std::int64_t value) {
    return NumberLocale().toString(qlonglong(value));
}
