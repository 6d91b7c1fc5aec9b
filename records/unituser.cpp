#include "unituser.h"

#include "platform/characters.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "quintraversion.h"
#include "records/inifile.h"
#include "records/storefile.h"
#include "records/storejudge.h"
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
        if (stored.kind == TStoreBytes::TKind::Regular && IsReadOnly(fileName)) {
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

// The game's own values as texts, in the order they are read and written.
QList<std::pair<QString, QString>> OwnStoreValues() {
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

// The old store's contents that the save carries over, every line that is not
// one of the game's own values exactly as it was written. A file that no longer
// reads cleanly is set aside instead, so that it cannot keep the save from
// happening and loses nothing.
QByteArray CarriedOver(const QString& target) {
    const TStoreBytes old = ReadStoreBytes(target);
    if (old.kind == TStoreBytes::TKind::Absent) return {};
    if (old.kind == TStoreBytes::TKind::Regular && !StoreFileDamage(old.bytes)) return old.bytes;
    if (!KeepAside(target, true))
        throw SaveFailure(target, Store::tr("Die beschädigte Datei kann nicht beiseitegelegt "
                                            "werden; sie wird nicht überschrieben."));
    return {};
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
// class sorts them (each with the comments above it), so that a store cut at
// any line end lacks some of the game's values and is seen to be cut. The
// other sections follow. Every line that is not the game's stays as written.
QByteArray StoreContents(const QByteArray& carried) {
    QList<std::pair<QString, QByteArray>> general; // name, lines
    for (const auto& [name, text] : OwnStoreValues())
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
    QByteArray contents = "[General]\n";
    for (const auto& [name, lines] : general)
        contents += lines;
    return contents + pending + others;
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
    storeLeftAlone.clear();
    readOnlyStore.clear();
    folderUnavailable = false;
    const QString fileName = StoreFileName();
    StoreReader nothing(nullptr);
    if (!fileName.isEmpty() && !QDir().mkpath(StoreFolder())) {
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
            throw EStoreError(text.toStdString());
        }
    } else {
        ReadRecords(nothing);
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
    if (struct stat info{}; ::stat(targetPath.constData(), &info) == 0) {
        mode = info.st_mode & 07777;
        if ((mode & S_IWUSR) == 0) {
            if (readOnlyStore == fileName) return; // the player was told at the start
            throw SaveFailure(target,
                              Store::tr("Sie ist schreibgeschützt und wird nicht ersetzt."));
        }
    }
    RemoveLeftovers(target);
    const QByteArray contents = StoreContents(CarriedOver(target));
    const QString temporary = target + TemporarySuffix;
    if (const auto reason = WriteBeside(temporary, contents, mode)) {
        RemoveLeftovers(target);
        throw SaveFailure(target, *reason);
    }
    if (::rename(QFile::encodeName(temporary).constData(), targetPath.constData()) != 0) {
        const QString reason = SystemReason(errno);
        RemoveLeftovers(target);
        throw SaveFailure(target, reason);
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
}
