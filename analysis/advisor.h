#pragma once

#include "rules/decisions.h"
#include "rules/gamestate.h"
#include "solver/solver.h"

#include <QObject>
#include <functional>
#include <memory>

class QTimer;
class QWidget;
class SolverService;

// The professional's hint and the analysis of the game, as a window asks for
// them: the table of optimal play for the points in force, solved in the
// background, and a progress window while a request has to wait for it.
class TAdvisor : public QObject {
    Q_OBJECT

public:
    // The windows open over `window`; `points` gives the point values in force.
    TAdvisor(QWidget* window, SolverService* solver, std::function<PointValues()> points);

    // Asked for at start and whenever the settings may have changed the points.
    void RequestSolve();
    void ShowHint(const GameState& state, bool cheatMode);
    void ShowReview(const GameRecord& record, const ScoreCard& now);

private:
    std::shared_ptr<const solver::Solution> WaitForSolution(const PointValues& points);
    std::shared_ptr<const solver::Solution> WaitWithProgress(const PointValues& points);

    QWidget* window;
    SolverService* solver;
    std::function<PointValues()> points;
    QTimer* solveDelay = nullptr;
};
