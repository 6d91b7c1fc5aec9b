#include "unituser.h"

#include "platform/dialogs.h"
#include "platform/random.h"
#include "tools/RuvoTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>

TGameSettings GameSettings;
THighScores HighScores;
bool WindowHidden = false;

namespace {

// The store's messages to the player.
struct Store {
    Q_DECLARE_TR_FUNCTIONS(Store)
};

const QString Organisation = QStringLiteral("Helvox");
const QString Application = QStringLiteral("Quintra");
const QString DefaultDate = QStringLiteral("01.01.2002");

// Set while a damaged store file could not be moved out of the way: saving over
// it would destroy the only copy.
QString damagedFileInPlace;

struct BoolValue {
    const char* name;
    bool TGameSettings::*field;
};
struct IntValue {
    const char* name;
    std::int32_t TGameSettings::*field;
    std::int32_t fallback;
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
constexpr std::array<IntValue, 5> Points = {{{"Quintra", &TGameSettings::QuintraPoints, 75},
                                             {"Bonus", &TGameSettings::BonusPoints, 25},
                                             {"KlStr", &TGameSettings::SmallStraightPoints, 35},
                                             {"GrStr", &TGameSettings::LargeStraightPoints, 45},
                                             {"Fullhouse", &TGameSettings::FullHousePoints, 30}}};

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

// Judges the store file before the settings class reads it (that class takes
// random bytes as a few odd keys and would quietly write over them). Returns
// false when the file was damaged: the run then starts from the defaults.
bool TakeStoreFile(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return true;
    QFile file(fileName);
    std::optional<QString> problem;
    if (!file.open(QIODevice::ReadOnly))
        problem = Store::tr("Sie kann nicht gelesen werden (%1).").arg(file.errorString());
    else
        problem = StoreFileDamage(file.readAll());
    file.close();
    if (!problem) return true;

    QString text = Store::tr("Die gespeicherten Einstellungen und die Bestenliste in der "
                             "Datei\n%1\nsind nicht lesbar: %2\n\n"
                             "Das Spiel startet mit den Standardwerten. ")
                       .arg(QDir::toNativeSeparators(fileName), *problem);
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
    for (const IntValue& value : Points)
        GameSettings.*value.field = store.Number(QString::fromLatin1(value.name), value.fallback);
    for (int n = 1; n <= HighScoreCount; ++n) {
        auto& entry = HighScores[static_cast<std::size_t>(n - 1)];
        entry.Name = store.Text(NameKey(n)).value_or(DefaultName).left(NameCapacity);
        entry.Score = store.Number(ScoreKey(n), 110 - 10 * n);
        entry.Date = store.Text(DateKey(n)).value_or(DefaultDate).left(DateCapacity);
    }
}

QString WriteFailureReason(const QSettings& settings) {
    const QString fileName = settings.fileName();
    QSaveFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly)) return probe.errorString();
    probe.cancelWriting();
    return settings.status() == QSettings::FormatError ? Store::tr("Formatfehler")
                                                       : Store::tr("Zugriff verweigert");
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
    if (contents.contains('\0')) return Store::tr("Sie enthält Binärdaten.");
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(contents);
    if (decoder.hasError()) return Store::tr("Sie enthält ungültige Zeichen.");
    // Every save ends the file with a line break; without one it was cut off.
    if (!contents.isEmpty() && !contents.endsWith('\n'))
        return Store::tr("Sie ist unvollständig (mitten in einer Zeile abgeschnitten).");
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const bool fine = line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') ||
                          (line.startsWith(u'[') && line.endsWith(u']')) || line.indexOf(u'=') > 0;
        if (!fine) return Store::tr("Zeile %1 ist keine Einstellung.").arg(i + 1);
    }
    return std::nullopt;
}

void LoadSettings() {
    ResetRecords();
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
    if (!fileName.isEmpty() && !QDir().mkpath(StoreFolder()))
        throw EStoreError(Store::tr("Der Ordner %1 kann nicht angelegt werden.")
                              .arg(QDir::toNativeSeparators(StoreFolder()))
                              .toStdString());
    if (!damagedFileInPlace.isEmpty()) {
        if (QFileInfo::exists(damagedFileInPlace) && !KeepAside(damagedFileInPlace, true))
            throw EStoreError(Store::tr("Die beschädigte Datei %1 kann nicht beiseitegelegt "
                                        "werden; sie wird nicht überschrieben.")
                                  .arg(QDir::toNativeSeparators(damagedFileInPlace))
                                  .toStdString());
        damagedFileInPlace.clear();
    }

    QSettings settings(Organisation, Application);
    const auto write = [&settings](const QString& name, const QString& text) {
        settings.setValue(name, text);
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const BoolValue& value : Switches)
        write(QString::fromLatin1(value.name), flag(GameSettings.*value.field));
    for (const IntValue& value : Points)
        write(QString::fromLatin1(value.name), QString::number(GameSettings.*value.field));
    for (int n = 1; n <= HighScoreCount; ++n) {
        const auto& entry = HighScores[static_cast<std::size_t>(n - 1)];
        write(NameKey(n), entry.Name);
        write(ScoreKey(n), QString::number(entry.Score));
        write(DateKey(n), entry.Date);
    }
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw EStoreError(
            Store::tr("Die Einstellungen und die Bestenliste konnten nicht in\n%1\n"
                      "gespeichert werden: %2")
                .arg(QDir::toNativeSeparators(settings.fileName()), WriteFailureReason(settings))
                .toStdString());
}

void ResetHighScores() {
    ShowMessage(Store::tr("Highscore wurde gelöscht!"));
    for (auto& entry : HighScores)
        entry = THighScoreEntry{DefaultName, 0, QStringLiteral("01.01.00")};
}
