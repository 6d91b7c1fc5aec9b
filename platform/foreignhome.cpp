/*
 * Only when running as root, compares a path's local bytes with HOME, provided HOME belongs to
 * another user.
 */
#include "foreignhome.h"

#include <QByteArray>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

bool InAnotherUsersHome(const QString& path) {
    if (::geteuid() != 0) return false;
    QByteArray home = qgetenv("HOME");
    // Trailing slashes are dropped, but a lone "/" stays whole.
    while (home.size() > 1 && home.endsWith('/'))
        home.chop(1);
    struct stat info {};
    if (home.isEmpty() || ::stat(home.constData(), &info) != 0 || info.st_uid == 0) return false;
    const QByteArray name = QFile::encodeName(path);
    return name == home || name.startsWith(home + '/');
}
