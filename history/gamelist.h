#pragma once

#include "history/statistics.h"

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <vector>

// When a game was played, as the window's language writes a date: 18.12.2026 14:05
// or 12/18/2026 2:05 PM; and the day alone.
QString PlayedText(std::int64_t secs);
QString PlayedDay(std::int64_t secs);

// The list of games: date, total, points given away, luck and how it ended.
// Each column sorts by its value, not by its text.
class GameListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { DateColumn, TotalColumn, LossColumn, LuckColumn, EndColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    void SetGames(std::vector<GameRow> games);
    const GameRow& Game(int row) const { return games.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorted on the rows themselves: a hundred thousand of them at once.
    void sort(int column, Qt::SortOrder order) override;

private:
    std::vector<GameRow> games; // a few numbers each: the card and the record stay in the file
    int sortColumn = DateColumn;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;
};
