#pragma once

#include "analysis/gamerecord.h"

#include <QDialog>

class CourseChart;
class QLabel;
class QTableWidget;

// The analysis of a game, finished or in progress: every decision beside the
// best alternative with the points it gave away, their sum (skill), what the
// dice gave beyond expectation (luck), and the course of the total that best
// play reaches on average. Cheat mode's free rolls count as neither.
class TFSpielanalyse : public QDialog {
    Q_OBJECT

public:
    explicit TFSpielanalyse(QWidget* parent = nullptr);

    // `pointsChanged`: the point values changed during the game, and the
    // window says which it judged by.
    void ShowReview(const GameReview& review, bool pointsChanged = false);

private:
    QLabel* l_punkte;
    QLabel* l_schummel;
    QTableWidget* t_entscheidungen;
    QLabel* l_erwartung;
    QLabel* l_ergebnis;
    QLabel* l_geschick;
    QLabel* l_glueck;
    CourseChart* w_verlauf;
};
