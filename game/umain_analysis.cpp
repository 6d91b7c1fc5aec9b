// The main window's part in the professional's hint and the game analysis: the
// menu, and the points in force that the table of optimal play is solved for.

#include "umain.h"

#include "ui_umain.h"

#include "analysis/advisor.h"
#include "analysis/solverservice.h"
#include "records/unituser.h"

#include <QMenu>
#include <QMenuBar>

void TFmain::SetUpAnalysis() {
    Solver = new SolverService(this);
    Solver->setObjectName(QStringLiteral("SolverService"));
    advisor = new TAdvisor(this, Solver, [this] { return CurrentPoints(); });
    auto* menu = new QMenu(tr("&Analyse"), ui->MainMenu);
    menu->setObjectName(QStringLiteral("m_Analyse"));
    QAction* tip = menu->addAction(tr("&Profi-Tipp"));
    tip->setObjectName(QStringLiteral("m_ProfiTipp"));
    tip->setShortcut(QKeySequence(Qt::Key_F5));
    QAction* analysis = menu->addAction(tr("&Spielanalyse"));
    analysis->setObjectName(QStringLiteral("m_Spielanalyse"));
    analysis->setShortcut(QKeySequence(Qt::Key_F6));
    ui->MainMenu->insertMenu(ui->m_Hilfe->menuAction(), menu);
    connect(tip, &QAction::triggered, this, &TFmain::m_ProfiTippClick);
    connect(analysis, &QAction::triggered, this, &TFmain::m_SpielanalyseClick);
}

void TFmain::RequestSolve() {
    if (advisor) advisor->RequestSolve();
}

// What is still open scores with the points in force, so the hint weighs the
// rest of the game with them; the card's own points stand as entered.
void TFmain::m_ProfiTippClick() {
    advisor->ShowHint(game.State(), game.CheatMode());
}

// The game is judged by the points it was played with, which need a table of
// their own when the settings have changed since.
void TFmain::m_SpielanalyseClick() {
    advisor->ShowReview(game.Record(), game.State().Card);
}
