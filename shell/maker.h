#pragma once

#include "quintraversion.h"

#include <QString>

// The maker's addresses, the one place that names them.

inline QString ProgramVersion() {
    return QStringLiteral(QUINTRA_VERSION);
}

inline QString MakerEmail() {
    return QStringLiteral("helvox@example.com");
}

inline QString MakerWebSite() {
    return QStringLiteral("https://www.example.com");
}

// The query names the game and the version the About box shows.
inline QString UpdatePage() {
    return MakerWebSite() + QStringLiteral("/index.php?id=quintra&checkversion=") +
           ProgramVersion();
}
