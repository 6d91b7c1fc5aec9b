/*
 * Turns the stored games into CSV bytes and writes them to standard output or to a file.
 * ExportHistoryCsv opens the history and fetches every game. If opening or reading fails, it
 * writes a message to standard error and returns 1 before anything is built. Only then does CsvOf
 * build the whole table in memory, which goes either straight to standard output or through
 * WriteCsv into the file. Only the header fields are quoted; the data fields are numbers, ISO
 * dates and empty strings.
 */
#include "csvexport.h"

#include "history/historydatabase.h"
#include "rules/categorynames.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <sys/stat.h>
#include <utility>

namespace {

// Gives the free functions here a tr() under the translation context "Export".
struct Export {
    Q_DECLARE_TR_FUNCTIONS(Export)
};

// The sign is handled apart from the digits: −1205 becomes "-12.05" and 7 becomes "0.07". A
// missing value gives an empty field.
QByteArray CentsField(const std::optional<std::int64_t>& cents) {
    if (!cents) return {};
    const std::int64_t whole = std::llabs(*cents) / 100;
    const std::int64_t rest = std::llabs(*cents) % 100;
    return (*cents < 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(qint64(whole)) + '.' +
           QByteArray::number(qint64(rest)).rightJustified(2, '0');
}

// RFC 4180 quoting: a field with a comma, quote, CR or LF is enclosed in quotes with each inner
// quote doubled, so a"b becomes "a""b".
QByteArray Quoted(const QByteArray& field) {
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') &&
        !field.contains('\r'))
        return field;
    QByteArray quoted = field;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

void Fail(const QString& text) {
    // Prefixed with the program name, ended with a newline, and encoded for the terminal.
    const QByteArray bytes = (QStringLiteral("quintra: ") + text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// ISO 8601 with the offset in force at that moment, so that a table stays in
// order across a change of the clocks.
QByteArray DateField(std::int64_t secs) {
    // The offset in force at that instant, so a summer game carries a different offset from a
    // winter one.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secs);
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate).toUtf8();
}

// What the player's umask allows a new file, as for any file they write.
QFileDevice::Permissions NewFilePermissions() {
    // Used when neither source below yields a mask.
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    bool found = false;
    // The Umask line of /proc/self/status holds the mask in octal; a line that fails to parse
    // leaves `found` false.
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:"))
                mask = static_cast<mode_t>(line.mid(6).trimmed().toUInt(&found, 8));
    if (!found) {
        // umask() both sets a mask and returns the old one, so the mask is 022 only briefly before
        // the old value is put back.
        mask = ::umask(022);
        ::umask(mask);
    }
    // For example, a mask of 022 gives 0644: the owner may read and write, and the group and
    // others may read.
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    // Each owner bit sets both Qt's Owner and User flags.
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto& [bit, permission] : bits)
        if (mode & bit) permissions |= permission;
    return permissions;
}

} // namespace

// One header line, then one line per game in the order given.
QByteArray CsvOf(const std::vector<StoredGame>& games) {
    QList<QByteArray> header = {"Nummer", "Datum",   "Gesamtpunkte", "Verschenkt",
                                "Glück",  "Beendet", "Schummelmodus"};
    // The card's names in German, fixed like the settings store's: a table
    // reads the same in every language.
    for (int place = 1; place <= CategoryCount; ++place)
        header << QByteArray::fromStdString(German(CategoryPhrase(place)));
    header << "Bonus"
           << "Quintras gewürfelt"
           << "Punkte Fullhouse"
           << "Punkte Kleine Straße"
           << "Punkte Große Straße"
           << "Punkte Quintra"
           << "Punkte Bonus";
    QByteArray out;
    for (const QByteArray& field : header)
        out += Quoted(field) + ',';
    // Drops the comma after the last header field.
    out.chop(1);
    out += "\r\n"; // as RFC 4180 writes a line's end
    for (const StoredGame& game : games) {
        QList<QByteArray> row;
        row << QByteArray::number(qint64(game.id)) << DateField(game.playedAt);
        row << QByteArray::number(game.total) << CentsField(game.lossCents)
            << CentsField(game.luckCents) << (game.finished ? "1" : "0")
            << (game.cheat ? "1" : "0");
        // One field per entry of `points`, empty for a category not taken.
        for (const auto& points : game.points)
            row << (points ? QByteArray::number(*points) : QByteArray());
        row << QByteArray::number(game.bonus) << QByteArray::number(game.quintras)
            << QByteArray::number(game.values.fullHouse)
            << QByteArray::number(game.values.smallStraight)
            << QByteArray::number(game.values.largeStraight)
            << QByteArray::number(game.values.quintra) << QByteArray::number(game.values.bonus);
        out += row.join(',') + "\r\n";
    }
    return out;
}

bool WriteCsv(const QString& target, const QByteArray& csv, QString& error) {
    // QSaveFile writes to a temporary file and only replaces `target` on commit, so a failed or
    // short write leaves an existing file as it was.
    QSaveFile file(target);
    // Checked before opening, so that only a file that did not exist before gets the umask-based
    // permissions.
    const bool fresh = !QFileInfo::exists(target);
    if (!file.open(QIODevice::WriteOnly) || (fresh && !file.setPermissions(NewFilePermissions())) ||
        file.write(csv) != csv.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// Only reads: an export never creates, changes or sets aside the history,
// and one that cannot read it all writes nothing.
int ExportHistoryCsv(const QString& target) {
    HistoryDatabase database;
    database.SetThorough(false);
    const auto status = database.Open(true);
    // A history that cannot be opened stops the export with exit code 1 and nothing written.
    if (status == HistoryDatabase::Status::Failed ||
        status == HistoryDatabase::Status::Unavailable) {
        Fail(Export::tr("Die Spielchronik %1 kann nicht gelesen werden: %2")
                 .arg(database.FileName(), database.Error()));
        return 1;
    }
    std::vector<StoredGame> games;
    // With status Closed no games are read, and the table holds only its header line.
    if (status != HistoryDatabase::Status::Closed) games = database.Games();
    // An error while reading the games also stops the export before anything is written.
    if (!database.Error().isEmpty()) {
        Fail(Export::tr("Die Spielchronik %1 kann nicht gelesen werden: %2")
                 .arg(database.FileName(), database.Error()));
        return 1;
    }
    const QByteArray csv = CsvOf(games);
    if (target == QLatin1String("-")) {
        std::fwrite(csv.constData(), 1, static_cast<std::size_t>(csv.size()), stdout);
        // fflush reports a write to standard output that failed, such as one to a closed pipe,
        // through the exit code.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QString error;
    if (!WriteCsv(target, csv, error)) {
        Fail(Export::tr("%1 kann nicht geschrieben werden: %2").arg(target, error));
        return 1;
    }
    return 0;
}
