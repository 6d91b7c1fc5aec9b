#pragma once

#include "platform/dialogs.h"
#include "quintraversion.h"
#include "tools/RuvoTools.h"

#include <QString>

// The maker's addresses, the one place that names them, and how they are opened.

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

// An address opened for the player; when nothing opens it, a message shows it
// to copy.
inline void MailTo(const QString& address) {
    if (!SendMail(address)) ShowAddressNotOpened(address);
}

inline void Visit(const QString& address) {
    if (!OpenWebPage(address)) ShowAddressNotOpened(address);
}
