#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>
#include <sys/types.h>
#include <utility>

// The store file on disk, as its reader, its writer and its judge share it.

// The store's messages to the player.
struct Store {
    Q_DECLARE_TR_FUNCTIONS(Store)
};

namespace storefile {

// A store is about 1.5 KB; anything near this size is not one, and reading a
// link to an endless device must stop somewhere.
inline constexpr qint64 StoreSizeCap = 1 << 20;

// The save writes here first, then renames; leftovers of a save that was cut
// short carry this name and nothing else does.
inline const QString TemporarySuffix = QStringLiteral(".speichern");

// The system's reason for a failed file operation, in words for the player.
QString SystemReason(int error);

struct TStoreBytes {
    enum class TKind { Absent, Regular, NotAFile, Unreadable } kind = TKind::Absent;
    QByteArray bytes; // Regular: at most StoreSizeCap + 1 bytes
    QString reason;   // Unreadable
};

// Reads the store only where its name leads to a plain file, without waiting on
// a pipe and without reading more than a store can hold.
TStoreBytes ReadStoreBytes(const QString& fileName);

// Whether the file the store's name leads to (through a link, too) belongs to
// the user running the game. A missing one is the player's to create.
bool OwnedByPlayer(const QString& fileName);

// A store without its owner's write permission was made read-only on purpose;
// even root, who could write it, leaves it so.
bool IsReadOnly(const QString& fileName);

// Whether a save could put a new store in this one's place: its folder and the
// file itself can be written (not so on a read-only file system).
bool CanBeReplaced(const QString& fileName);

// Keeps a damaged or unreadable store file beside the new one. Moving works even
// without read permission; copying is the fallback. Gives the kept file's name,
// or nothing when neither worked.
std::optional<QString> KeepAside(const QString& fileName, bool move);

// What a save cut short by a crash or kill left beside the store.
void RemoveLeftovers(const QString& target);

// Writes the whole store beside the target with the given mode and group (that
// of the store it replaces), ready to be renamed over it. Where the group
// cannot be kept, the group has no rights on it. Gives the system's reason
// when that fails.
std::optional<QString> WriteBeside(const QString& temporary, const QByteArray& contents,
                                   mode_t mode, std::optional<gid_t> group = std::nullopt);

} // namespace storefile
