#include "advisor.h"

#include "analysis/gamerecord.h"
#include "analysis/solverservice.h"
#include "analysis/uprofitipp.h"
#include "analysis/uspielanalyse.h"

#include <QProgressDialog>
#include <QTimer>

TAdvisor::TAdvisor(QWidget* window, SolverService* solver, std::function<PointValues()> points)
    : QObject(window), window(window), solver(solver), points(std::move(points)) {}

// The solve begins a moment later, once the window has painted and settled:
// on a small machine its threads would otherwise compete with the start-up.
// A hint asked for meanwhile starts it at once.
void TAdvisor::RequestSolve() {
    if (!solveDelay) {
        solveDelay = new QTimer(this);
        solveDelay->setObjectName(QStringLiteral("solveDelay"));
        solveDelay->setSingleShot(true);
        solveDelay->setInterval(1000);
        connect(solveDelay, &QTimer::timeout, this, [this] { solver->Request(points()); });
    }
    solveDelay->start();
}

// The table for these points; while it is being solved, a progress window
// shows how far it is and closes by itself when it is done. A delayed solve
// of the points in force waits meanwhile: it would take the solver away from
// the table waited for, and the window would close without it.
std::shared_ptr<const solver::Solution> TAdvisor::WaitForSolution(const PointValues& wanted) {
    const bool delayed = solveDelay && solveDelay->isActive();
    if (delayed) solveDelay->stop();
    auto solution = WaitWithProgress(wanted);
    if (delayed) solveDelay->start();
    return solution;
}

std::shared_ptr<const solver::Solution> TAdvisor::WaitWithProgress(const PointValues& wanted) {
    solver->Request(wanted);
    if (auto solution = solver->Solution(wanted)) return solution;
    QProgressDialog progress(tr("Der Profi rechnet die beste Strategie aus …"), tr("Abbrechen"), 0,
                             100, window);
    progress.setObjectName(QStringLiteral("ProfiRechnet"));
    progress.setWindowTitle(tr("Profi-Tipp"));
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setValue(solver->Percent());
    connect(solver, &SolverService::progressChanged, &progress, &QProgressDialog::setValue);
    connect(solver, &SolverService::ready, &progress, &QProgressDialog::accept);
    progress.exec();
    return solver->Solution(wanted);
}

// What is still open scores with the points in force, so the hint weighs the
// rest of the game with them; the card's own points stand as entered.
void TAdvisor::ShowHint(const GameState& state, bool cheatMode) {
    const auto solution = WaitForSolution(points());
    if (!solution) return;
    TFProfiTipp tip(window);
    tip.ShowPosition(*solution, state, cheatMode);
    tip.exec();
}

// The game is judged by the points it was played with, which need a table of
// their own when the settings have changed since.
void TAdvisor::ShowReview(const GameRecord& record, const ScoreCard& now) {
    const PointValues inForce = points();
    const auto solution = WaitForSolution(PlayedPoints(record, now, inForce));
    if (!solution) return;
    TFSpielanalyse analysis(window);
    analysis.ShowReview(ReviewGame(*solution, record, now), PointsChanged(record, now, inForce));
    analysis.exec();
}
