#include "unituser.h"

#include "platform/characters.h"
#include "platform/dialogs.h"
#include "platform/foreignhome.h"
#include "platform/logging.h"
#include "platform/random.h"
#include "quintraversion.h"
#include "records/inifile.h"
#include "records/storefile.h"
#include "records/storejudge.h"
#include "records/storemerge.h"
#include "tools/RuvoTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TGameSettings GameSettings;
THighScores HighScores;
bool WindowHidden = false;

using namespace storefile;

namespace {

const QString Organisation = QStringLiteral(QUINTRA_MAKER);
const QString Application = QStringLiteral(QUINTRA_NAME);
const QString DefaultDate = QStringLiteral("01.01.2002");

// Set while a damaged store file could not be moved out of the way: saving over
// it would destroy the only copy.
QString damagedFileInPlace;
// Set when the store's name holds no plain file (a pipe, a device, a folder, a
// link to one of those): it is neither read nor replaced, and the player was told.
QString storeLeftAlone;
// Set when the player was told at the start that the store is read-only, or
// that its folder cannot be made: the close then saves nothing, silently.
QString readOnlyStore;
bool folderUnavailable = false;
// Set when run as root in another user's home with no store there yet: nothing
// is made there, and the player was told at the start.
bool foreignHome = false;

// The game's values as this copy last read them from the store or wrote them
// there: a save tells from them what another copy (or a hand) changed since.
TStoredRecords lastStored;
// The store's lines as this copy last read or wrote them, whole and judged
// sound: what a save carries over when the file was spoilt in the meantime.
QByteArray lastSoundBytes;
// The player has been told that another copy writes the same store.
bool toldOfAnotherCopy = false;
// The list was emptied; the store keeps the old one until the close.
bool resetPending = false;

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
    for (const TIniLine& line : IniLines(file.readAll()))
        if (line.kind == TIniLine::TKind::Value && line.general)
            values.insert(line.key, IniText(line.text).value_or(line.text));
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
        if (!OwnedByPlayer(fileName)) {
            // Run as root over another user's file, a save would take it over.
            storeLeftAlone = fileName;
            ShowMessage(
                UnreadableOpening(fileName, Store::tr("Sie gehört einem anderen Benutzer.")) +
                Store::tr("Sie bleibt unverändert an ihrem Platz; die Einstellungen und "
                          "die Bestenliste dieser Sitzung werden nicht gespeichert."));
            return false;
        }
        problem = StoreFileDamage(stored.bytes);
        break;
    }
    if (!problem) {
        lastSoundBytes = stored.bytes;
        if (stored.kind == TStoreBytes::TKind::Regular &&
            (IsReadOnly(fileName) || !CanBeReplaced(fileName))) {
            readOnlyStore = fileName;
            ShowMessage(Store::tr("Die Datei\n%1\nist schreibgeschützt. Die Einstellungen und "
                                  "die Bestenliste werden aus ihr gelesen, aber die Änderungen "
                                  "dieser Sitzung werden nicht gespeichert.")
                            .arg(QDir::toNativeSeparators(fileName)));
        }
        return true;
    }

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

// Reads the values of a store file's contents that the judge found sound.
class BytesReader {
public:
    explicit BytesReader(const QByteArray& contents) : lines(IniLines(contents)) {}

    std::optional<QString> Text(const QString& name) {
        const std::optional<QString> written = IniRawValue(lines, name);
        if (!written) return std::nullopt;
        return IniText(*written).value_or(QString());
    }
    std::int32_t Number(const QString& name, std::int32_t fallback) {
        const std::optional<QString> text = Text(name);
        if (!text) return fallback;
        return TryTextToInt(*text).value_or(fallback);
    }

private:
    QList<TIniLine> lines;
};

template <typename Reader>
void ReadRecords(Reader& store, TGameSettings& settings = GameSettings,
                 THighScores& scores = HighScores) {
    for (const BoolValue& value : Switches)
        settings.*value.field = store.Number(QString::fromLatin1(value.name), 1) != 0;
    for (std::size_t i = 0; i < PointNames.size(); ++i) {
        const auto field = PointValueOrder[i];
        settings.Points.*field =
            store.Number(QString::fromLatin1(PointNames[i]), PointValues{}.*field);
    }
    for (int n = 1; n <= HighScoreCount; ++n) {
        auto& entry = scores[static_cast<std::size_t>(n - 1)];
        entry.Name = LeftCharacters(store.Text(NameKey(n)).value_or(DefaultName), NameCapacity);
        entry.Score = store.Number(ScoreKey(n), 110 - 10 * n);
        entry.Date = store.Text(DateKey(n)).value_or(DefaultDate).left(DateCapacity);
    }
}

} // namespace

bool IsOwnStoreValue(const QString& name) {
    for (const BoolValue& value : Switches)
        if (name == QLatin1String(value.name)) return true;
    for (const char* pointName : PointNames)
        if (name == QLatin1String(pointName)) return true;
    for (int n = 1; n <= HighScoreCount; ++n)
        if (name == NameKey(n) || name == ScoreKey(n) || name == DateKey(n)) return true;
    return false;
}

namespace {

QList<std::pair<QString, QString>> OwnStoreValuesOf(const TGameSettings& GameSettings,
                                                    const THighScores& HighScores) {
    QList<std::pair<QString, QString>> values;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const BoolValue& value : Switches)
        values.append({QString::fromLatin1(value.name), flag(GameSettings.*value.field)});
    for (std::size_t i = 0; i < PointNames.size(); ++i)
        values.append({QString::fromLatin1(PointNames[i]),
                       QString::number(GameSettings.Points.*PointValueOrder[i])});
    for (int n = 1; n <= HighScoreCount; ++n) {
        const auto& entry = HighScores[static_cast<std::size_t>(n - 1)];
        values.append({NameKey(n), entry.Name});
        values.append({ScoreKey(n), QString::number(entry.Score)});
        values.append({DateKey(n), entry.Date});
    }
    return values;
}

} // namespace

// The game's own values as texts, in the order they are read and written.
QList<std::pair<QString, QString>> OwnStoreValues() {
    return OwnStoreValuesOf(GameSettings, HighScores);
}

namespace {

void WriteRecords(QSettings& settings) {
    for (const auto& [name, text] : OwnStoreValues())
        settings.setValue(name, text);
}

EStoreError SaveFailure(const QString& fileName, const QString& reason) {
    return EStoreError(Store::tr("Die Einstellungen und die Bestenliste konnten nicht in\n%1\n"
                                 "gespeichert werden: %2")
                           .arg(QDir::toNativeSeparators(fileName), reason)
                           .toStdString());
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
    if (info.st_uid != ::geteuid())
        throw SaveFailure(fileName, Store::tr("Sie gehört einem anderen Benutzer und wird nicht "
                                              "überschrieben."));
    return target;
}

// The store as a save finds it: the lines it carries over (every line that is
// not one of the game's own values, exactly as written) and the game's values
// there. A file spoilt since this copy last read or wrote it is set aside, so
// that it can neither stop the save nor be lost; the save then carries over the
// lines as they were before, and the player is told.
struct TOnDisk {
    QByteArray carried;
    std::optional<TStoredRecords> records;
    std::optional<QString> spoilt; // what to tell the player
};

TOnDisk OnDisk(const QString& target) {
    const TStoreBytes old = ReadStoreBytes(target);
    if (old.kind == TStoreBytes::TKind::Absent) return {lastSoundBytes, std::nullopt, {}};
    std::optional<QString> problem =
        old.kind == TStoreBytes::TKind::Regular
            ? StoreFileDamage(old.bytes)
            : Store::tr("Sie kann nicht gelesen werden (%1).").arg(old.reason);
    if (!problem) {
        TStoredRecords records;
        BytesReader reader(old.bytes);
        ReadRecords(reader, records.settings, records.scores);
        return {old.bytes, records, {}};
    }
    const auto aside = KeepAside(target, true);
    if (!aside)
        throw SaveFailure(target, Store::tr("Die beschädigte Datei kann nicht beiseitegelegt "
                                            "werden; sie wird nicht überschrieben."));
    return {lastSoundBytes, std::nullopt,
            Store::tr("Die Datei\n%1\nwurde verändert, während das Spiel lief, und ist so nicht "
                      "lesbar: %2\n\nSie bleibt unverändert erhalten als\n%3\n\nDie "
                      "Einstellungen und die Bestenliste sind gespeichert, mit den übrigen "
                      "Zeilen der Datei, wie das Spiel sie zuletzt gelesen hatte.")
                .arg(QDir::toNativeSeparators(target), *problem, QDir::toNativeSeparators(*aside))};
}

// A name as the settings class writes it: "Ton an" as "Ton%20an".
QString EscapedKey(const QString& name) {
    QString key;
    for (const QChar c : name) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            key += c;
        else if (c == u'_' || c == u'-' || c == u'.')
            key += c;
        else
            key += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    }
    return key;
}

// The general section holds the game's values in the settings class's own
// order and form, with the section's other values sorted in among them as that
// class sorts them (each with the comments above it); the other sections
// follow. So that a store cut at any line end lacks some of the game's values
// and is seen to be cut, the file begins with the first of the game's values
// and ends with the last: what would sort before the first follows it, and
// what would come after the last (values, comments, other sections) comes
// before it: after other sections, in a general section of its own. Every
// line that is not the game's stays as written, a byte-order mark at the start
// of the file too.
QByteArray StoreContents(const QByteArray& carried, const TStoredRecords& records) {
    QList<std::pair<QString, QByteArray>> general; // name, lines
    for (const auto& [name, text] : OwnStoreValuesOf(records.settings, records.scores))
        // A leading "@" marks a value of another kind: a text's own is doubled.
        general.append({name, (EscapedKey(name) + u'=' +
                               IniEscaped(text.startsWith(u'@') ? u'@' + text : text))
                                      .toUtf8() +
                                  '\n'});
    QByteArray pending; // comments and blank lines waiting for their value
    QByteArray others;
    for (const TIniLine& line : IniLines(carried)) {
        if (!line.general) {
            others += line.bytes + '\n';
        } else if (line.kind == TIniLine::TKind::Other) {
            pending += line.bytes + '\n';
        } else if (line.kind == TIniLine::TKind::Value && !IsOwnStoreValue(line.key)) {
            general.append({line.key, pending + line.bytes + '\n'});
            pending.clear();
        }
    }
    std::stable_sort(general.begin(), general.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto own = [](const auto& value) { return IsOwnStoreValue(value.first); };
    const auto first = std::find_if(general.begin(), general.end(), own);
    std::rotate(general.begin(), first, std::next(first));
    const auto last = std::find_if(general.rbegin(), general.rend(), own).base() - 1;
    QByteArray contents = carried.startsWith(Utf8Bom) ? QByteArray(Utf8Bom) : QByteArray();
    contents += "[General]\n";
    for (auto value = general.begin(); value != general.end(); ++value)
        if (value != last) contents += value->second;
    contents += pending;
    if (!others.isEmpty()) contents += others + "[General]\n";
    return contents + last->second;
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

void LoadSettings() {
    ResetRecords();
    lastSoundBytes.clear();
    toldOfAnotherCopy = false;
    resetPending = false;
    storeLeftAlone.clear();
    readOnlyStore.clear();
    folderUnavailable = false;
    foreignHome = false;
    const QString fileName = StoreFileName();
    StoreReader nothing(nullptr);
    struct stat info {};
    if (!fileName.isEmpty() && InAnotherUsersHome(fileName) &&
        ::lstat(QFile::encodeName(fileName).constData(), &info) != 0 && errno == ENOENT) {
        foreignHome = true;
        ReadRecords(nothing);
        ShowMessage(Store::tr("Quintra läuft als Administrator (root) mit dem persönlichen Ordner "
                              "eines anderen Benutzers. Damit dort nichts entsteht, was diesem "
                              "Benutzer nicht gehört, legt das Spiel\n%1\nnicht an.\n\nDas "
                              "Spiel startet mit den Standardwerten; die Einstellungen und die "
                              "Bestenliste dieser Sitzung werden nicht gespeichert.")
                        .arg(QDir::toNativeSeparators(fileName)));
    } else if (!fileName.isEmpty() && !QDir().mkpath(StoreFolder())) {
        // A home that cannot be written: the game runs on the defaults, and
        // the player knows from the start that nothing is kept.
        folderUnavailable = true;
        ReadRecords(nothing);
        ShowMessage(Store::tr("Der Ordner\n%1\nfür die Einstellungen und die Bestenliste kann "
                              "nicht angelegt werden.\n\nDas Spiel startet mit den "
                              "Standardwerten; die Einstellungen und die Bestenliste dieser "
                              "Sitzung werden nicht gespeichert.")
                        .arg(QDir::toNativeSeparators(StoreFolder())));
    } else if (TakeStoreFile(fileName)) {
        QSettings settings(Organisation, Application);
        StoreReader store(&settings);
        try {
            ReadRecords(store);
        } catch (const EStoreError& error) {
            // As for any damaged store: the defaults, and the file kept as it is.
            ResetRecords();
            ReadRecords(nothing);
            QString text = QString::fromStdString(error.what());
            if (const auto aside = KeepAside(fileName, !fileName.isEmpty()))
                text += Store::tr("\nDie Datei bleibt unverändert erhalten als\n%1")
                            .arg(QDir::toNativeSeparators(*aside));
            Randomize();
            WindowHidden = false;
            lastStored = {GameSettings, HighScores};
            lastSoundBytes.clear();
            throw EStoreError(text.toStdString());
        }
    } else {
        ReadRecords(nothing);
    }
    lastStored = {GameSettings, HighScores};
    Randomize();
    WindowHidden = false;
}

void SaveChangedRecords(TChange change) {
    // The emptied list waits for the close, and with it the points that emptied it.
    if (change == TChange::Settings && resetPending) return;
    try {
        SaveSettings();
    } catch (const EStoreError& error) {
        // The close tries again and tells the player.
        qCWarning(lcStore) << "not saved now:" << error.what();
    }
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
    if (foreignHome) return; // the player was told at the start
    if (!QDir().mkpath(StoreFolder())) {
        if (folderUnavailable) return; // the player was told at the start
        throw EStoreError(Store::tr("Der Ordner %1 kann nicht angelegt werden.")
                              .arg(QDir::toNativeSeparators(StoreFolder()))
                              .toStdString());
    }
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
    const QByteArray targetPath = QFile::encodeName(target);
    mode_t mode = 0600; // a new store may hold the password: for the player's eyes only
    std::optional<gid_t> group;
    if (readOnlyStore == fileName && !CanBeReplaced(target)) return; // told at the start
    if (struct stat info{}; ::stat(targetPath.constData(), &info) == 0) {
        mode = info.st_mode & 07777;
        group = info.st_gid;
        if ((mode & S_IWUSR) == 0) {
            if (readOnlyStore == fileName) return; // the player was told at the start
            throw SaveFailure(target,
                              Store::tr("Sie ist schreibgeschützt und wird nicht ersetzt."));
        }
    }
    RemoveLeftovers(target);
    const TOnDisk disk = OnDisk(target);
    const TStoredRecords ours{GameSettings, HighScores};
    const bool changedElsewhere = disk.records && !(*disk.records == lastStored);
    const TStoredRecords written =
        changedElsewhere ? MergedRecords(lastStored, ours, *disk.records) : ours;
    const QByteArray contents = StoreContents(disk.carried, written);
    const QString temporary = target + TemporarySuffix;
    if (const auto reason = WriteBeside(temporary, contents, mode, group)) {
        RemoveLeftovers(target);
        throw SaveFailure(target, *reason);
    }
    if (::rename(QFile::encodeName(temporary).constData(), targetPath.constData()) != 0) {
        const QString reason = SystemReason(errno);
        RemoveLeftovers(target);
        throw SaveFailure(target, reason);
    }
    // This copy's settings stay as the player set them for this run; a value
    // that the other side changed is taken again by the next save.
    HighScores = written.scores;
    lastStored = {GameSettings, written.scores};
    lastSoundBytes = contents;
    resetPending = false;
    if (disk.spoilt) ShowMessage(*disk.spoilt);
    if (changedElsewhere && !toldOfAnotherCopy) {
        toldOfAnotherCopy = true;
        ShowMessage(Store::tr("Die Einstellungen und die Bestenliste in\n%1\nwurden geändert, "
                              "während dieses Spiel lief: Quintra läuft offenbar ein zweites Mal "
                              "mit denselben Einstellungen.\n\nBeim Speichern werden beide "
                              "zusammengeführt: die Bestenliste enthält die besten zehn "
                              "Einträge beider, und was nur dort geändert wurde, bleibt erhalten.")
                        .arg(QDir::toNativeSeparators(target)));
    }
}

QString StoredCheatPassword() {
    const QString key = QString::fromLatin1(CheatPasswordKey);
    const QString fallback = QString::fromLatin1(DefaultCheatPassword);
    const QString fileName = StoreFileName();
    if (fileName.isEmpty()) {
        QSettings store(Organisation, Application);
        const QVariant value = store.value(key);
        if (!value.isValid()) return fallback;
        return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                        : value.toString();
    }
    const TStoreBytes stored = ReadStoreBytes(fileName);
    if (stored.kind != TStoreBytes::TKind::Regular || StoreFileDamage(stored.bytes))
        return fallback;
    const std::optional<QString> written = IniRawValue(IniLines(stored.bytes), key);
    return written ? IniText(*written).value_or(fallback) : fallback;
}

void ResetHighScores() {
    ShowMessage(Store::tr("Highscore wurde gelöscht!"));
    for (auto& entry : HighScores)
        entry = THighScoreEntry{DefaultName, 0, QStringLiteral("01.01.00")};
    resetPending = true;
}
