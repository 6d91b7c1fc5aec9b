#pragma once

#include "analysis/gamerecord.h"

#include <QDialog>

class CourseChart;
class QLabel;
class QTableWidget;

// The analysis of a game, finished or in progress: every decision beside the
// best alternative with what it cost, the sum of those costs (skill), what the
// dice gave beyond expectation (luck), and the course of the expected total.
class TFSpielanalyse : public QDialog {
    Q_OBJECT

public:
    explicit TFSpielanalyse(QWidget* parent = nullptr);

    void ShowReview(const GameReview& review);

private:
    QTableWidget* t_entscheidungen;
    QLabel* l_erwartung;
    QLabel* l_ergebnis;
    QLabel* l_geschick;
    QLabel* l_glueck;
    CourseChart* w_verlauf;
};
