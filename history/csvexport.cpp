#include "csvexport.h"

#include "history/historydatabase.h"
#include "rules/categorynames.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSaveFile>
#include <cstdio>

namespace {

struct Export {
    Q_DECLARE_TR_FUNCTIONS(Export)
};

QByteArray CentsField(const std::optional<std::int64_t>& cents) {
    if (!cents) return {};
    const std::int64_t whole = std::llabs(*cents) / 100;
    const std::int64_t rest = std::llabs(*cents) % 100;
    return (*cents < 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(qint64(whole)) + '.' +
           QByteArray::number(qint64(rest)).rightJustified(2, '0');
}

QByteArray Quoted(const QByteArray& field) {
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n')) return field;
    QByteArray quoted = field;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

void Fail(const QString& text) {
    const QByteArray bytes = (QStringLiteral("quintra: ") + text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

} // namespace

QByteArray CsvOf(const std::vector<StoredGame>& games) {
    QList<QByteArray> header = {"Datum", "Gesamtpunkte", "Verschenkt",
                                "Glück", "Beendet",      "Schummelmodus"};
    // The card's names in German, fixed like the settings store's: a table
    // reads the same in every language.
    for (int place = 1; place <= CategoryCount; ++place)
        header << QByteArray::fromStdString(German(CategoryPhrase(place)));
    header << "Bonus";
    QByteArray out;
    for (const QByteArray& field : header)
        out += Quoted(field) + ',';
    out.back() = '\n';
    for (const StoredGame& game : games) {
        QList<QByteArray> row;
        row << QDateTime::fromSecsSinceEpoch(game.playedAt)
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                   .toUtf8();
        row << QByteArray::number(game.total) << CentsField(game.lossCents)
            << CentsField(game.luckCents) << (game.finished ? "1" : "0")
            << (game.cheat ? "1" : "0");
        for (const auto& points : game.points)
            row << (points ? QByteArray::number(*points) : QByteArray());
        row << QByteArray::number(game.bonus);
        out += row.join(',') + '\n';
    }
    return out;
}

int ExportHistoryCsv(const QString& target) {
    HistoryDatabase database;
    // An older file is brought up to date; where it cannot be written, it is read.
    auto status = database.Open();
    if (status == HistoryDatabase::Status::Failed) status = database.Open(true);
    if (status == HistoryDatabase::Status::Failed ||
        status == HistoryDatabase::Status::Unavailable) {
        Fail(Export::tr("Die Spielchronik %1 kann nicht gelesen werden: %2")
                 .arg(database.FileName(), database.Error()));
        return 1;
    }
    const QByteArray csv = CsvOf(database.Games());
    if (target == QLatin1String("-")) {
        std::fwrite(csv.constData(), 1, static_cast<std::size_t>(csv.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        Fail(Export::tr("%1 kann nicht geschrieben werden: %2").arg(target, file.errorString()));
        return 1;
    }
    return 0;
}
