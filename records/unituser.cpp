#include "unituser.h"

#include "platform/dialogs.h"
#include "platform/random.h"
#include "quintraversion.h"
#include "tools/RuvoTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TGameSettings GameSettings;
THighScores HighScores;
bool WindowHidden = false;

namespace {

// The store's messages to the player.
struct Store {
    Q_DECLARE_TR_FUNCTIONS(Store)
};

const QString Organisation = QStringLiteral(QUINTRA_MAKER);
const QString Application = QStringLiteral(QUINTRA_NAME);
const QString DefaultDate = QStringLiteral("01.01.2002");

// Set while a damaged store file could not be moved out of the way: saving over
// it would destroy the only copy.
QString damagedFileInPlace;
// Set when the store's name holds no plain file (a pipe, a device, a folder, a
// link to one of those): it is neither read nor replaced, and the player was told.
QString storeLeftAlone;

// A store is about 1.5 KB; anything near this size is not one, and reading a
// link to an endless device must stop somewhere.
constexpr qint64 StoreSizeCap = 1 << 20;

// The save writes here first, then renames; leftovers of a save that was cut
// short carry this name and nothing else does.
const QString TemporarySuffix = QStringLiteral(".speichern");

struct BoolValue {
    const char* name;
    bool TGameSettings::*field;
};

// The store's values in the order they are read and written.
constexpr std::array<BoolValue, 8> Switches = {{{"TaskIcon", &TGameSettings::ShowTrayIcon},
                                                {"Sammy", &TGameSettings::ShowSammy},
                                                {"Tipps", &TGameSettings::ShowTips},
                                                {"Bestenliste", &TGameSettings::ShowListAfterLoss},
                                                {"WuerfelnSnd", &TGameSettings::DiceSound},
                                                {"SpracheSnd", &TGameSettings::SpeechSound},
                                                {"SonstigeSnd", &TGameSettings::OtherSound},
                                                {"Ton an", &TGameSettings::SoundOn}}};
// The point values' names, in the order of PointValueOrder.
constexpr std::array<const char*, 5> PointNames = {"Quintra", "Bonus", "KlStr", "GrStr",
                                                   "Fullhouse"};
static_assert(PointNames.size() == PointValueOrder.size());

QString NameKey(int place) {
    return QStringLiteral("Name_%1").arg(place);
}
QString ScoreKey(int place) {
    return QStringLiteral("Score_%1").arg(place);
}
QString DateKey(int place) {
    return QStringLiteral("Date_%1").arg(place);
}

QString StoreFolder() {
    return QFileInfo(StoreFileName()).absolutePath();
}

// The values of the file's general section exactly as they stand after "=",
// for the texts that the settings class would split at their commas.
QHash<QString, QString> RawValues(const QString& fileName) {
    QHash<QString, QString> values;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return values;
    bool general = true;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            general = line.compare(QStringLiteral("[General]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!general || equals <= 0) continue;
        const QString key = QUrl::fromPercentEncoding(line.left(equals).trimmed().toUtf8());
        values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

// Reads the values of one store, telling a missing value from an empty one.
class StoreReader {
public:
    explicit StoreReader(QSettings* settings) : settings(settings) {}

    std::optional<QString> Text(const QString& name) {
        if (!settings) return std::nullopt;
        const QVariant value = settings->value(name);
        if (!value.isValid()) return std::nullopt;
        if (value.typeId() == QMetaType::QString) return value.toString();
        if (value.typeId() == QMetaType::QStringList) {
            // A hand-written "Meier, Hans" is one text, not a list.
            if (!raw) raw = RawValues(settings->fileName());
            if (const auto found = raw->constFind(name); found != raw->cend()) return *found;
        }
        throw EStoreError(
            Store::tr("Der Wert „%1“ in %2 ist kein Text und kann nicht gelesen werden.")
                .arg(name, QDir::toNativeSeparators(settings->fileName()))
                .toStdString());
    }

    std::int32_t Number(const QString& name, std::int32_t fallback) {
        const std::optional<QString> text = Text(name);
        if (!text) return fallback;
        return TryTextToInt(*text).value_or(fallback);
    }

private:
    QSettings* settings;
    std::optional<QHash<QString, QString>> raw;
};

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

struct TStoreBytes {
    enum class TKind { Absent, Regular, NotAFile, Unreadable } kind = TKind::Absent;
    QByteArray bytes; // Regular: at most StoreSizeCap + 1 bytes
    QString reason;   // Unreadable
};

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

QString FreeNameBeside(const QString& fileName) {
    QString candidate = fileName + QStringLiteral(".beschaedigt");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = fileName + QStringLiteral(".beschaedigt-%1").arg(n);
    return candidate;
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

QString UnreadableOpening(const QString& fileName, const QString& problem) {
    return Store::tr("Die gespeicherten Einstellungen und die Bestenliste in der "
                     "Datei\n%1\nsind nicht lesbar: %2\n\n"
                     "Das Spiel startet mit den Standardwerten. ")
        .arg(QDir::toNativeSeparators(fileName), problem);
}

// Judges the store file before the settings class reads it (that class takes
// random bytes as a few odd keys and would quietly write over them). Returns
// false when the file was damaged or is no file: the run then starts from the
// defaults.
bool TakeStoreFile(const QString& fileName) {
    if (fileName.isEmpty()) return true;
    const TStoreBytes stored = ReadStoreBytes(fileName);
    std::optional<QString> problem;
    switch (stored.kind) {
    case TStoreBytes::TKind::Absent:
        return true;
    case TStoreBytes::TKind::NotAFile:
        // Whoever put a pipe, a device or a link to one there meant it: it stays,
        // and nothing is written through it.
        storeLeftAlone = fileName;
        ShowMessage(UnreadableOpening(fileName, QCoreApplication::translate(
                                                    "Store", "Sie ist keine gewöhnliche Datei.")) +
                    QCoreApplication::translate(
                        "Store", "Sie bleibt unverändert an ihrem Platz; die Einstellungen und "
                                 "die Bestenliste dieser Sitzung werden nicht gespeichert."));
        return false;
    case TStoreBytes::TKind::Unreadable:
        problem = Store::tr("Sie kann nicht gelesen werden (%1).").arg(stored.reason);
        break;
    case TStoreBytes::TKind::Regular:
        problem = StoreFileDamage(stored.bytes);
        break;
    }
    if (!problem) return true;

    QString text = UnreadableOpening(fileName, *problem);
    if (const auto aside = KeepAside(fileName, true)) {
        text += Store::tr("Die alte Datei bleibt unverändert erhalten als\n%1")
                    .arg(QDir::toNativeSeparators(*aside));
    } else {
        damagedFileInPlace = fileName;
        text += Store::tr("Die alte Datei konnte nicht beiseitegelegt werden; sie wird beim "
                          "Beenden nicht überschrieben.");
    }
    ShowMessage(text);
    return false;
}

void ResetRecords() {
    GameSettings = TGameSettings{};
    HighScores = THighScores{};
}

void ReadRecords(StoreReader& store) {
    for (const BoolValue& value : Switches)
        GameSettings.*value.field = store.Number(QString::fromLatin1(value.name), 1) != 0;
    for (std::size_t i = 0; i < PointNames.size(); ++i) {
        const auto field = PointValueOrder[i];
        GameSettings.Points.*field =
            store.Number(QString::fromLatin1(PointNames[i]), PointValues{}.*field);
    }
    for (int n = 1; n <= HighScoreCount; ++n) {
        auto& entry = HighScores[static_cast<std::size_t>(n - 1)];
        entry.Name = store.Text(NameKey(n)).value_or(DefaultName).left(NameCapacity);
        entry.Score = store.Number(ScoreKey(n), 110 - 10 * n);
        entry.Date = store.Text(DateKey(n)).value_or(DefaultDate).left(DateCapacity);
    }
}

bool IsOwnValue(const QString& name) {
    for (const BoolValue& value : Switches)
        if (name == QLatin1String(value.name)) return true;
    for (const char* pointName : PointNames)
        if (name == QLatin1String(pointName)) return true;
    for (int n = 1; n <= HighScoreCount; ++n)
        if (name == NameKey(n) || name == ScoreKey(n) || name == DateKey(n)) return true;
    return false;
}

void WriteRecords(QSettings& settings) {
    const auto write = [&settings](const QString& name, const QString& text) {
        settings.setValue(name, text);
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const BoolValue& value : Switches)
        write(QString::fromLatin1(value.name), flag(GameSettings.*value.field));
    for (std::size_t i = 0; i < PointNames.size(); ++i)
        write(QString::fromLatin1(PointNames[i]),
              QString::number(GameSettings.Points.*PointValueOrder[i]));
    for (int n = 1; n <= HighScoreCount; ++n) {
        const auto& entry = HighScores[static_cast<std::size_t>(n - 1)];
        write(NameKey(n), entry.Name);
        write(ScoreKey(n), QString::number(entry.Score));
        write(DateKey(n), entry.Date);
    }
}

EStoreError SaveFailure(const QString& fileName, const QString& reason) {
    return EStoreError(Store::tr("Die Einstellungen und die Bestenliste konnten nicht in\n%1\n"
                                 "gespeichert werden: %2")
                           .arg(QDir::toNativeSeparators(fileName), reason)
                           .toStdString());
}

// The settings class says only that it could not write; a small write of our
// own in the same folder finds out why (a full disk, a read-only one, rights).
QString WriteFailureReason(const QString& target) {
    const QByteArray probe = QFile::encodeName(target + TemporarySuffix + QStringLiteral(".probe"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return SystemReason(errno);
    const QByteArray block(4096, ' ');
    int error = 0;
    if (::write(fd, block.constData(), block.size()) != block.size() || ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return error ? SystemReason(error) : SystemReason(EIO);
}

// The file a save replaces: the store, or the plain file a link of the store's
// name leads to. Never a device, pipe or folder, neither here nor behind a link.
QString ReplaceableStore(const QString& fileName) {
    struct stat info {};
    const QByteArray path = QFile::encodeName(fileName);
    if (::lstat(path.constData(), &info) != 0) return fileName;
    const QString target =
        S_ISLNK(info.st_mode) ? QFileInfo(fileName).canonicalFilePath() : fileName;
    if (target.isEmpty() || ::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        throw SaveFailure(fileName, QCoreApplication::translate(
                                        "Store", "Sie ist keine gewöhnliche Datei und wird nicht "
                                                 "überschrieben."));
    return target;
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

// The values of the old store that are not the game's own (a password written
// by hand, say), to be written again with the new records. A file that no
// longer reads cleanly is set aside instead, so that it cannot keep the save
// from happening and loses nothing.
QList<std::pair<QString, QVariant>> OtherValues(const QString& target) {
    QList<std::pair<QString, QVariant>> others;
    const TStoreBytes old = ReadStoreBytes(target);
    if (old.kind == TStoreBytes::TKind::Absent) return others;
    if (old.kind == TStoreBytes::TKind::Regular && !StoreFileDamage(old.bytes)) {
        QSettings previous(target, QSettings::IniFormat);
        if (previous.status() == QSettings::NoError) {
            for (const QString& key : previous.allKeys())
                if (!IsOwnValue(key)) others.append({key, previous.value(key)});
            return others;
        }
    }
    if (!KeepAside(target, true))
        throw SaveFailure(target, Store::tr("Die beschädigte Datei kann nicht beiseitegelegt "
                                            "werden; sie wird nicht überschrieben."));
    return others;
}

// Without the blanks and tabs at either end: the only white space the settings
// class skips there (a form feed, say, it takes for the start of a name).
QString IniTrimmed(const QString& line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    const auto blank = [&line](qsizetype at) { return line[at] == u' ' || line[at] == u'\t'; };
    while (begin < end && blank(begin))
        ++begin;
    while (end > begin && blank(end - 1))
        --end;
    return line.mid(begin, end - begin);
}

} // namespace

const QString DefaultName = QStringLiteral("Unbekannt");

QString ShownName(const QString& stored) {
    return stored == DefaultName ? Store::tr("Unbekannt") : stored;
}

QString StoredName(const QString& shown) {
    return shown == Store::tr("Unbekannt") ? DefaultName : shown;
}

QString StoreFileName() {
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return {}; // the platform's own store, not a file of ours
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           Organisation + u'/' + Application + QStringLiteral(".conf");
#endif
}

std::optional<QString> StoreFileDamage(const QByteArray& contents) {
    if (contents.size() > StoreSizeCap)
        return Store::tr("Sie ist viel zu groß für eine Einstellungsdatei.");
    if (contents.contains('\0')) return Store::tr("Sie enthält Binärdaten.");
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(contents);
    if (decoder.hasError()) return Store::tr("Sie enthält ungültige Zeichen.");
    // Every save ends the file with a line break; without one it was cut off.
    if (!contents.isEmpty() && !contents.endsWith('\n'))
        return Store::tr("Sie ist unvollständig (mitten in einer Zeile abgeschnitten).");
    // The settings class reads a line the way an INI file is read, and where its
    // reading and a person's differ, values vanish without a word: a carriage
    // return ends a line for it, a quotation mark carries a value on over line
    // ends, and a backslash at the end joins the next line.
    QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1); // written on another system
        const QString number = QString::number(i + 1);
        if (line.contains(u'\r'))
            return Store::tr("Zeile %1 enthält einen einzelnen Wagenrücklauf (CR).").arg(number);
        line = IniTrimmed(line);
        if (line.isEmpty() || line.startsWith(u';')) continue;
        bool quoted = false;
        qsizetype equals = -1;
        qsizetype end = line.size(); // where a comment begins
        for (qsizetype at = 0; at < end; ++at) {
            const QChar c = line[at];
            if (c == u'\\') {
                // In a name the settings class takes it for a "/", a section's separator.
                if (equals < 0)
                    return Store::tr("Zeile %1 enthält einen Rückstrich (\\) im Namen eines Werts.")
                        .arg(number);
                if (at + 1 == line.size())
                    return Store::tr("Zeile %1 endet mit einem Rückstrich (\\) und würde mit der "
                                     "nächsten verbunden.")
                        .arg(number);
                ++at; // the escaped character
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u';' && !quoted) {
                end = at; // the rest of the line is a comment
            } else if (c == u'=' && !quoted && equals < 0) {
                equals = at;
            }
        }
        if (quoted)
            return Store::tr("Zeile %1 enthält ein Anführungszeichen (\") ohne Gegenstück.")
                .arg(number);
        line = IniTrimmed(line.left(end));
        const bool section = line.startsWith(u'[');
        const QString name = section ? line.mid(1, line.size() - 2) : line.left(equals);
        if (section ? !line.endsWith(u']') || name.contains(u'[') || name.contains(u']')
                    : equals <= 0)
            return Store::tr("Zeile %1 ist keine Einstellung.").arg(i + 1);
        // A name's "%" begins a character code ("Ton%20an"); any other the
        // settings class drops.
        static const QRegularExpression stray(
            QStringLiteral("%(?![0-9A-Fa-f]{2}|U[0-9A-Fa-f]{4})"));
        if (name.contains(stray))
            return Store::
                tr("Zeile %1 enthält ein Prozentzeichen (%) im Namen, das kein Zeichencode ist.")
                    .arg(number);
    }
    return std::nullopt;
}

void LoadSettings() {
    ResetRecords();
    storeLeftAlone.clear();
    const QString fileName = StoreFileName();
    const bool keyExists = fileName.isEmpty() || QDir().mkpath(StoreFolder());
    if (keyExists) {
        if (TakeStoreFile(fileName)) {
            QSettings settings(Organisation, Application);
            StoreReader store(&settings);
            try {
                ReadRecords(store);
            } catch (const EStoreError& error) {
                // Keep the file as it is: the save at the end writes what was read so far.
                const auto aside = KeepAside(fileName, false);
                QString text = QString::fromStdString(error.what());
                if (aside)
                    text += Store::tr("\nDie Datei bleibt unverändert erhalten als\n%1")
                                .arg(QDir::toNativeSeparators(*aside));
                throw EStoreError(text.toStdString());
            }
        } else {
            StoreReader nothing(nullptr);
            ReadRecords(nothing);
        }
    }
    Randomize();
    WindowHidden = false;
}

void SaveSettings() {
    const QString fileName = StoreFileName();
    if (fileName.isEmpty()) {
        QSettings settings(Organisation, Application);
        WriteRecords(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw SaveFailure(settings.fileName(), SystemReason(EACCES));
        return;
    }
    if (!QDir().mkpath(StoreFolder()))
        throw EStoreError(Store::tr("Der Ordner %1 kann nicht angelegt werden.")
                              .arg(QDir::toNativeSeparators(StoreFolder()))
                              .toStdString());
    if (!storeLeftAlone.isEmpty()) return; // the player was told at the start
    if (!damagedFileInPlace.isEmpty()) {
        if (QFileInfo::exists(damagedFileInPlace) && !KeepAside(damagedFileInPlace, true))
            throw EStoreError(Store::tr("Die beschädigte Datei %1 kann nicht beiseitegelegt "
                                        "werden; sie wird nicht überschrieben.")
                                  .arg(QDir::toNativeSeparators(damagedFileInPlace))
                                  .toStdString());
        damagedFileInPlace.clear();
    }

    // Written afresh beside the store and put in its place in one step: what the
    // old file holds can neither spoil nor stop the save, and a save cut short
    // leaves the old store whole.
    const QString target = ReplaceableStore(fileName);
    RemoveLeftovers(target);
    const auto others = OtherValues(target);
    const QString temporary = target + TemporarySuffix;
    {
        QSettings settings(temporary, QSettings::IniFormat);
        for (const auto& [name, value] : others)
            settings.setValue(name, value);
        WriteRecords(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            const QString reason = WriteFailureReason(target);
            RemoveLeftovers(target);
            throw SaveFailure(target, reason);
        }
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) !=
        0) {
        const QString reason = SystemReason(errno);
        RemoveLeftovers(target);
        throw SaveFailure(target, reason);
    }
}

void ResetHighScores() {
    ShowMessage(Store::tr("Highscore wurde gelöscht!"));
    for (auto& entry : HighScores)
        entry = THighScoreEntry{DefaultName, 0, QStringLiteral("01.01.00")};
}
