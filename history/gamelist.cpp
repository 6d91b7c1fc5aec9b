/*
 * Formats play times in the window's language and serves a list of games to views as a flat,
 * five-column table model. SetGames replaces all rows and keeps the current sort. sort orders the
 * rows by one column's key, with the game id as the tie-breaker, so rows with equal keys keep the
 * order of play. data gives display text and alignment for each cell.
 */
#include "gamelist.h"

#include "analysis/numbers.h"

#include <QDateTime>
#include <algorithm>

namespace {

// The language's short form with the year in full.
QString DayFormat(const QLocale& locale) {
    // If the short format writes the year in two digits, it is widened to four: "dd.MM.yy" becomes
    // "dd.MM.yyyy".
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

QString PlayedText(std::int64_t secs) {
    const QLocale locale = NumberLocale();
    const QDateTime at = QDateTime::fromSecsSinceEpoch(secs);
    return locale.toString(at.date(), DayFormat(locale)) + QLatin1Char(' ') +
           locale.toString(at.time(), QLocale::ShortFormat);
}

QString PlayedDay(std::int64_t secs) {
    const QLocale locale = NumberLocale();
    return locale.toString(QDateTime::fromSecsSinceEpoch(secs).date(), DayFormat(locale));
}

// The incoming rows are checked for ascending id order. If the view sorts by date newest first,
// reversing them is enough; in every other case the full sort runs after the reset.
void GameListModel::SetGames(std::vector<GameRow> newGames) {
    beginResetModel();
    games = std::move(newGames);
    // The rows come in the order of play: by date they need only be turned round.
    const bool played = std::is_sorted(
        games.begin(), games.end(), [](const GameRow& a, const GameRow& b) { return a.id < b.id; });
    if (played && sortColumn == DateColumn && sortOrder == Qt::DescendingOrder)
        std::reverse(games.begin(), games.end());
    endResetModel();
    if (!played || sortColumn != DateColumn || sortOrder != Qt::DescendingOrder)
        sort(sortColumn, sortOrder);
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no cell has child rows.
    return parent.isValid() ? 0 : static_cast<int>(games.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const GameRow& game = Game(index.row());
    // Dates and status are left-aligned, while the numbers are right-aligned so their digits line
    // up.
    if (role == Qt::TextAlignmentRole)
        return index.column() == DateColumn || index.column() == EndColumn
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case DateColumn:
        return PlayedText(game.playedAt);
    case TotalColumn:
        return WholeText(game.total);
    case LossColumn:
    case LuckColumn: {
        const auto& cents = index.column() == LossColumn ? game.lossCents : game.luckCents;
        // A game without this value shows an empty cell. Loss and luck go through different
        // formatters.
        if (!cents) return QString();
        return index.column() == LossColumn ? CentsText(*cents) : SignedCents(*cents);
    }
    case EndColumn:
        if (!game.finished) return tr("abgebrochen");
        return game.cheat ? tr("Schummelmodus") : tr("beendet");
    default:
        return {};
    }
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case DateColumn:
        return tr("Datum");
    case TotalColumn:
        return tr("Punkte");
    case LossColumn:
        return tr("Verschenkt");
    case LuckColumn:
        return tr("Glück");
    case EndColumn:
        return tr("Stand");
    default:
        return {};
    }
}

void GameListModel::sort(int column, Qt::SortOrder order) {
    const auto key = [column](const GameRow& g) -> std::int64_t {
        switch (column) {
        case TotalColumn:
            return g.total;
        case LossColumn:
            // Missing values sort as INT64_MIN, so they come first in ascending order and last in
            // descending order.
            return g.lossCents.value_or(INT64_MIN);
        case LuckColumn:
            return g.luckCents.value_or(INT64_MIN);
        case EndColumn:
            // Finished games get 0, aborted ones 1, finished in cheat mode 2, and aborted in cheat
            // mode 3.
            return (g.finished ? 0 : 1) + (g.cheat ? 2 : 0);
        default:
            return g.id; // the order of play, also within a second or across a changed clock
        }
    };
    // The layout signals around the sort let views keep their selection and other persistent
    // indexes across the new order.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(games.begin(), games.end(), [&](const GameRow& a, const GameRow& b) {
        const auto x = key(a);
        const auto y = key(b);
        if (x != y) return order == Qt::AscendingOrder ? x < y : x > y;
        // Equal keys fall back to the id in the same direction, so the order is fully fixed.
        return order == Qt::AscendingOrder ? a.id < b.id : a.id > b.id;
    });
    // Stored so that SetGames can keep this order for the next set of rows.
    sortColumn = column;
    sortOrder = order;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
