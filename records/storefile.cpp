#include "storefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storefile {

namespace {

QString FreeNameBeside(const QString& fileName) {
    QString candidate = fileName + QStringLiteral(".beschaedigt");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = fileName + QStringLiteral(".beschaedigt-%1").arg(n);
    return candidate;
}

} // namespace

// The system's reason for a failed file operation, in words for the player.
QString SystemReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Store::tr("Auf dem Datenträger ist kein Platz mehr frei.");
    case EROFS:
        return Store::tr("Der Datenträger ist schreibgeschützt.");
    case EACCES:
    case EPERM:
        return Store::tr("Zugriff verweigert");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Reads the store only where its name leads to a plain file, without waiting on
// a pipe and without reading more than a store can hold.
TStoreBytes ReadStoreBytes(const QString& fileName) {
    using TKind = TStoreBytes::TKind;
    const QByteArray path = QFile::encodeName(fileName);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return errno == ENOENT ? TStoreBytes{}
                               : TStoreBytes{TKind::Unreadable, {}, SystemReason(errno)};
    if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {TKind::NotAFile, {}, {}};
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {TKind::Unreadable, {}, SystemReason(errno)};
    TStoreBytes result{TKind::Regular, {}, {}};
    // Swapped for something else since the look above: still not read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) result.kind = TKind::NotAFile;
    char buffer[16384];
    while (result.kind == TKind::Regular && result.bytes.size() <= StoreSizeCap) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result = {TKind::Unreadable, {}, SystemReason(errno)};
        if (got <= 0) break;
        result.bytes.append(buffer, got);
    }
    ::close(fd);
    return result;
}

// Whether the file the store's name leads to (through a link, too) belongs to
// the user running the game. A missing one is the player's to create.
bool OwnedByPlayer(const QString& fileName) {
    struct stat info {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0) return true;
    return info.st_uid == ::geteuid();
}

// A store without its owner's write permission was made read-only on purpose;
// even root, who could write it, leaves it so.
bool IsReadOnly(const QString& fileName) {
    struct stat info {};
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 &&
           (info.st_mode & S_IWUSR) == 0;
}

bool CanBeReplaced(const QString& fileName) {
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const QByteArray path = QFile::encodeName(fileName);
    return ::access(folder.constData(), W_OK) == 0 &&
           (::access(path.constData(), F_OK) != 0 || ::access(path.constData(), W_OK) == 0);
}

// Keeps a damaged or unreadable store file beside the new one. Moving works even
// without read permission; copying is the fallback. Gives the kept file's name,
// or nothing when neither worked.
std::optional<QString> KeepAside(const QString& fileName, bool move) {
    const QString aside = FreeNameBeside(fileName);
    if (move && QFile::rename(fileName, aside)) return aside;
    if (QFile::copy(fileName, aside)) return aside;
    return std::nullopt;
}

// What a save cut short by a crash or kill left beside the store.
void RemoveLeftovers(const QString& target) {
    const QFileInfo info(target);
    QDir folder = info.absoluteDir();
    const QStringList names =
        folder.entryList({info.fileName() + TemporarySuffix + u'*'},
                         QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        ::unlink(QFile::encodeName(folder.filePath(name)).constData());
}

// Writes the whole store beside the target with the given mode, ready to be
// renamed over it. Gives the system's reason when that fails.
std::optional<QString> WriteBeside(const QString& temporary, const QByteArray& contents,
                                   mode_t mode, std::optional<gid_t> group) {
    const QByteArray path = QFile::encodeName(temporary);
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return SystemReason(errno);
    struct stat made {};
    if (group && ::fstat(fd, &made) == 0 && made.st_gid != *group &&
        ::fchown(fd, static_cast<uid_t>(-1), *group) != 0)
        mode &= ~static_cast<mode_t>(070); // not for a group the old store was not shared with
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno; // not narrowed by the umask
    for (qsizetype done = 0; !error && done < contents.size();) {
        const ssize_t wrote =
            ::write(fd, contents.constData() + done, static_cast<size_t>(contents.size() - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0)
            error = wrote < 0 ? errno : EIO;
        else
            done += wrote;
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) return std::nullopt;
    ::unlink(path.constData());
    return SystemReason(error);
}

} // namespace storefile
