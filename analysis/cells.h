#pragma once

#include "rules/scoring.h"

#include <QStringList>
#include <QTableWidgetItem>

// Five dice as the analysis windows write them: "6 6 4 2 1".
inline QString DiceLine(const DiceValues& dice) {
    QStringList faces;
    for (int die : dice)
        faces << QString::number(die);
    return faces.join(QLatin1Char(' '));
}

// A table cell of the analysis windows: numbers to the right, text to the left.
inline QTableWidgetItem* Cell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                  : Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}
