#include "advisor.h"

#include "analysis/gamerecord.h"
#include "analysis/solverservice.h"
#include "analysis/uprofitipp.h"
#include "analysis/uspielanalyse.h"

#include <QProgressDialog>
#include <QTimer>

TAdvisor::TAdvisor(QWidget* window, SolverService* solver, std::function<solver::Points()> points)
    : QObject(window), window(window), solver(solver), points(std::move(points)) {}

// The solve begins a moment later, once the window has painted and settled:
// on a small machine its threads would otherwise compete with the start-up.
// A hint asked for meanwhile starts it at once.
void TAdvisor::RequestSolve() {
    if (!solveDelay) {
        solveDelay = new QTimer(this);
        solveDelay->setSingleShot(true);
        solveDelay->setInterval(1000);
        connect(solveDelay, &QTimer::timeout, this, [this] { solver->Request(points()); });
    }
    solveDelay->start();
}

// The table for the current points; while it is being solved, a progress
// window shows how far it is and closes by itself when it is done.
std::shared_ptr<const solver::Solution> TAdvisor::WaitForSolution() {
    const solver::Points now = points();
    solver->Request(now);
    if (auto solution = solver->Solution(now)) return solution;
    QProgressDialog progress(QStringLiteral("Der Profi rechnet die beste Strategie aus …"),
                             QStringLiteral("Abbrechen"), 0, 100, window);
    progress.setObjectName(QStringLiteral("ProfiRechnet"));
    progress.setWindowTitle(QStringLiteral("Profi-Tipp"));
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setValue(solver->Percent());
    connect(solver, &SolverService::progressChanged, &progress, &QProgressDialog::setValue);
    connect(solver, &SolverService::ready, &progress, &QProgressDialog::accept);
    progress.exec();
    return solver->Solution(now);
}

void TAdvisor::ShowHint(const GameState& state, bool cheatMode) {
    const auto solution = WaitForSolution();
    if (!solution) return;
    TFProfiTipp tip(window);
    tip.ShowPosition(*solution, state, cheatMode);
    tip.exec();
}

void TAdvisor::ShowReview(const GameRecord& record, const ScoreCard& now) {
    const auto solution = WaitForSolution();
    if (!solution) return;
    TFSpielanalyse analysis(window);
    analysis.ShowReview(ReviewGame(*solution, record, now));
    analysis.exec();
}
