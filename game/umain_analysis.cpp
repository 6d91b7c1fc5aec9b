// The main window's part in the professional's hint and the game analysis:
// the menu, the record of every decision, and the table of optimal play,
// solved in the background for the current points.

#include "umain.h"

#include "ui_umain.h"

#include "analysis/solverservice.h"
#include "analysis/uprofitipp.h"
#include "analysis/uspielanalyse.h"
#include "records/unituser.h"

#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTimer>

void TFmain::SetUpAnalysis() {
    Solver = new SolverService(this);
    Solver->setObjectName(QStringLiteral("SolverService"));
    auto* menu = new QMenu(QStringLiteral("&Analyse"), ui->MainMenu);
    menu->setObjectName(QStringLiteral("m_Analyse"));
    QAction* tip = menu->addAction(QStringLiteral("&Profi-Tipp"));
    tip->setObjectName(QStringLiteral("m_ProfiTipp"));
    tip->setShortcut(QKeySequence(Qt::Key_F5));
    QAction* analysis = menu->addAction(QStringLiteral("&Spielanalyse"));
    analysis->setObjectName(QStringLiteral("m_Spielanalyse"));
    ui->MainMenu->insertMenu(ui->m_Hilfe->menuAction(), menu);
    connect(tip, &QAction::triggered, this, &TFmain::m_ProfiTippClick);
    connect(analysis, &QAction::triggered, this, &TFmain::m_SpielanalyseClick);
}

solver::Points TFmain::CurrentPoints() const {
    solver::Points points;
    points.quintra = GameSettings.QuintraPoints;
    points.bonus = GameSettings.BonusPoints;
    points.smallStraight = GameSettings.SmallStraightPoints;
    points.largeStraight = GameSettings.LargeStraightPoints;
    points.fullHouse = GameSettings.FullHousePoints;
    return points;
}

// Asked for at start and whenever the settings may have changed the points.
// The solve begins a moment later, once the window has painted and settled:
// on a small machine its threads would otherwise compete with the start-up.
// A hint asked for meanwhile starts it at once.
void TFmain::RequestSolve() {
    if (!Solver) return;
    if (!solveDelay) {
        solveDelay = new QTimer(this);
        solveDelay->setSingleShot(true);
        solveDelay->setInterval(1000);
        connect(solveDelay, &QTimer::timeout, this, [this] { Solver->Request(CurrentPoints()); });
    }
    solveDelay->start();
}

void TFmain::RecordNewGame() {
    Record = GameRecord{State.Card, {}};
}

void TFmain::RecordRoll() {
    if (State.RollCount == 0) return; // the turn's first roll decides nothing
    Decision decision = DecisionNow();
    decision.hold = State.Held;
    // In cheat mode the count stands still after the turn's first roll.
    decision.freeRoll = CheatMode();
    Record.decisions.push_back(decision);
}

void TFmain::RecordEntry(int place) {
    Decision decision = DecisionNow();
    decision.enter = true;
    decision.place = place;
    decision.points = ScoreCategory(place);
    Record.decisions.push_back(decision);
}

// After the entry, the card shows its bonus.
void TFmain::RecordBonus() {
    if (!Record.decisions.empty() && Record.decisions.back().enter)
        Record.decisions.back().bonus = State.Card.Bonus;
}

Decision TFmain::DecisionNow() const {
    const solver::Points points = CurrentPoints();
    Decision decision;
    decision.card = State.Card;
    decision.dice = State.Dice;
    decision.rollCount = State.RollCount;
    decision.pointValues = points.Card();
    decision.bonusPoints = points.bonus;
    return decision;
}

// The table for the current points; while it is being solved, a progress
// window shows how far it is and closes by itself when it is done.
std::shared_ptr<const solver::Solution> TFmain::WaitForSolution(const solver::Points& points) {
    Solver->Request(points);
    if (auto solution = Solver->Solution(points)) return solution;
    QProgressDialog progress(tr("Der Profi rechnet die beste Strategie aus …"), tr("Abbrechen"), 0,
                             100, this);
    progress.setObjectName(QStringLiteral("ProfiRechnet"));
    progress.setWindowTitle(tr("Profi-Tipp"));
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setValue(Solver->Percent());
    connect(Solver, &SolverService::progressChanged, &progress, &QProgressDialog::setValue);
    connect(Solver, &SolverService::ready, &progress, &QProgressDialog::accept);
    progress.exec();
    return Solver->Solution(points);
}

// What is still open scores with the points in force, so the hint weighs the
// rest of the game with them; the card's own points stand as entered.
void TFmain::m_ProfiTippClick() {
    const auto solution = WaitForSolution(CurrentPoints());
    if (!solution) return;
    TFProfiTipp tip(this);
    tip.ShowPosition(*solution, State, CheatMode());
    tip.exec();
}

// The game is judged by the points it was played with, which need a table of
// their own when the settings have changed since.
void TFmain::m_SpielanalyseClick() {
    const solver::Points now = CurrentPoints();
    const auto solution = WaitForSolution(PlayedPoints(Record, State.Card, now));
    if (!solution) return;
    TFSpielanalyse analysis(this);
    analysis.ShowReview(ReviewGame(*solution, Record, State.Card),
                        PointsChanged(Record, State.Card, now));
    analysis.exec();
}
