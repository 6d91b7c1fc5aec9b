// The main window's part in the history of every game: the game end hands each
// game over, finished or given up, and the menu opens the statistics.

#include "umain.h"

#include "ui_umain.h"

#include "analysis/advisor.h"
#include "analysis/solverservice.h"
#include "game/announcer.h"
#include "history/history.h"
#include "history/ustatistik.h"

#include <algorithm>

void TFmain::SetUpHistory() {
    history = new History(Solver, this);
    history->setObjectName(QStringLiteral("History"));
    auto* statistics = new QAction(tr("&Statistik …"), this);
    statistics->setObjectName(QStringLiteral("m_Statistik"));
    statistics->setShortcut(QKeySequence(Qt::Key_F7));
    ui->Datei1->insertAction(ui->N1, statistics);
    connect(statistics, &QAction::triggered, this, &TFmain::m_StatistikClick);
}

// A game is kept once: when its card is full, or when it is given up with
// something played (a new game, the close).
void TFmain::KeepGame() {
    if (gameKept) return;
    gameKept = true;
    const auto& decisions = game.Record().decisions;
    const bool cheated =
        game.CheatMode() || std::any_of(decisions.begin(), decisions.end(),
                                        [](const Decision& d) { return d.freeRoll; });
    history->Keep(game.Record(), game.State().Card, cheated, game.IsOver());
}

void TFmain::m_StatistikClick() {
    StatisticsHooks hooks;
    hooks.perfectExpectation = [this]() -> std::optional<double> {
        const auto solution = Solver->Solution(CurrentPoints());
        if (!solution) return std::nullopt;
        return solver::ExpectedFinalTotal(*solution, ScoreCard{});
    };
    hooks.showAnalysis = [this](const GameRecord& record, const ScoreCard& card) {
        advisor->ShowReview(record, card);
    };
    hooks.announce = [this](const QString& text) { announcer->Say(text); };
    TFStatistik window(history, std::move(hooks), this);
    window.Reload();
    // The expectation of perfect play, and the reviews, once the table is there.
    connect(Solver, &SolverService::ready, &window, &TFStatistik::Reload);
    history->ReviewWaiting();
    window.exec();
}
