#pragma once

#include "game/gamestate.h"
#include "solver/solver.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// The professional's hint: the best move for the dice and card on the table
// (and any equally good), with the total that best play reaches on average,
// and the next best moves with what each costs. It only reads the game.
class TFProfiTipp : public QDialog {
    Q_OBJECT

public:
    explicit TFProfiTipp(QWidget* parent = nullptr);

    void ShowPosition(const solver::Solution& solution, const GameState& state, bool cheatMode);

private:
    void ShowTable(bool shown);

    QLabel* l_lage;
    QLabel* l_bestzug;
    QLabel* l_gleichgut;
    QLabel* l_endsumme;
    QLabel* l_schummel;
    QTableWidget* t_zuege;
};
