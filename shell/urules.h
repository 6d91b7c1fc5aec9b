#pragma once

#include "rules/scoring.h"

#include <QDialog>

// The rules of the game at hand: a short text to read, select and copy, with
// the points the game is played with.
class TFRules : public QDialog {
    Q_OBJECT

public:
    explicit TFRules(const PointValues& points, QWidget* parent = nullptr);

    static QString RulesText(const PointValues& points);
};
