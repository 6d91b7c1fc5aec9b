#include "gamelist.h"

#include "analysis/numbers.h"

#include <QDateTime>
#include <algorithm>

void GameListModel::SetGames(std::vector<GameRow> newGames) {
    beginResetModel();
    games = std::move(newGames);
    endResetModel();
    sort(sortColumn, sortOrder);
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(games.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const GameRow& game = Game(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == DateColumn || index.column() == EndColumn
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case DateColumn:
        return NumberLocale().toString(QDateTime::fromSecsSinceEpoch(game.playedAt),
                                       QStringLiteral("yyyy-MM-dd HH:mm"));
    case TotalColumn:
        return WholeText(game.total);
    case LossColumn:
    case LuckColumn: {
        const auto& cents = index.column() == LossColumn ? game.lossCents : game.luckCents;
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
            return g.lossCents.value_or(INT64_MIN);
        case LuckColumn:
            return g.luckCents.value_or(INT64_MIN);
        case EndColumn:
            return (g.finished ? 0 : 1) + (g.cheat ? 2 : 0);
        default:
            return g.id; // the order of play, also within a second or across a changed clock
        }
    };
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(games.begin(), games.end(), [&](const GameRow& a, const GameRow& b) {
        const auto x = key(a);
        const auto y = key(b);
        if (x != y) return order == Qt::AscendingOrder ? x < y : x > y;
        return order == Qt::AscendingOrder ? a.id < b.id : a.id > b.id;
    });
    sortColumn = column;
    sortOrder = order;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
