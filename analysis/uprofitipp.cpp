#include "uprofitipp.h"

#include "analysis/cells.h"
#include "analysis/gamerecord.h"
#include "analysis/numbers.h"
#include "platform/palette.h"
#include "platform/translatedphrase.h"
#include "solver/movetext.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int ShownMoves = 6;

} // namespace

TFProfiTipp::TFProfiTipp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FProfiTipp"));
    setWindowTitle(tr("Profi-Tipp"));
    auto* layout = new QVBoxLayout(this);
    l_lage = new QLabel(this);
    l_lage->setObjectName(QStringLiteral("l_lage"));
    l_bestzug = new QLabel(this);
    l_bestzug->setObjectName(QStringLiteral("l_bestzug"));
    QFont bold = l_bestzug->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    l_bestzug->setFont(bold);
    l_endsumme = new QLabel(this);
    l_endsumme->setObjectName(QStringLiteral("l_endsumme"));
    l_schummel =
        new QLabel(tr("Schummelmodus: Der Tipp rät wie im normalen Spiel, mit höchstens drei "
                      "Würfen je Zug."),
                   this);
    l_schummel->setObjectName(QStringLiteral("l_schummel"));
    l_schummel->setWordWrap(true);
    SetPaletteColor(l_schummel, QPalette::WindowText, QColor(255, 0, 0));
    t_zuege = new QTableWidget(0, 3, this);
    t_zuege->setObjectName(QStringLiteral("t_zuege"));
    t_zuege->setHorizontalHeaderLabels({tr("Zug"), tr("Erwartete Endsumme"), tr("Kostet")});
    t_zuege->verticalHeader()->setVisible(false);
    t_zuege->setFocusPolicy(Qt::NoFocus);
    t_zuege->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t_zuege->setSelectionMode(QAbstractItemView::NoSelection);
    t_zuege->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t_zuege->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    t_zuege->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("b_ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    for (QWidget* widget : {static_cast<QWidget*>(l_lage), static_cast<QWidget*>(l_bestzug),
                            static_cast<QWidget*>(l_endsumme), static_cast<QWidget*>(l_schummel)})
        layout->addWidget(widget);
    // Without moves to list (before the first roll) the lines stay together.
    layout->addWidget(t_zuege, 100);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(440, 330);
}

void TFProfiTipp::ShowPosition(const solver::Solution& solution, const GameState& state,
                               bool cheatMode) {
    l_schummel->setVisible(cheatMode);
    t_zuege->setRowCount(0);
    if (solver::TakenOf(state.Card) == solver::FullCard) {
        l_lage->setText(tr("Das Blatt ist voll."));
        l_bestzug->setText(tr("Das Spiel ist zu Ende."));
        l_endsumme->setText(
            tr("Endsumme: %1").arg(Points2(FinalTotal(state.Card, solution.GamePoints()))));
        t_zuege->setVisible(false);
        return;
    }
    if (state.RollCount == 0) {
        l_lage->setText(tr("Vor dem ersten Wurf dieses Zuges."));
        l_bestzug->setText(tr("Bester Zug: würfeln"));
        l_endsumme->setText(tr("Erwartete Endsumme: %1")
                                .arg(Points2(solver::ExpectedFinalTotal(solution, state.Card))));
        t_zuege->setVisible(false);
        return;
    }
    const auto moves = solver::RankMoves(solution, {state.Card, state.Dice, state.RollCount});
    l_lage->setText(tr("Nach dem %1. Wurf: %2").arg(state.RollCount).arg(DiceLine(state.Dice)));
    const solver::Move& best = moves.front();
    l_bestzug->setText(tr("Bester Zug: %1").arg(Translated(solver::MovePhrase(best, state.Dice))));
    l_endsumme->setText(tr("Erwartete Endsumme: %1").arg(Points2(best.expectedFinalTotal)));
    t_zuege->setVisible(true);
    const int rows = std::min<int>(ShownMoves, static_cast<int>(moves.size()));
    t_zuege->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const solver::Move& move = moves[static_cast<std::size_t>(row)];
        t_zuege->setItem(row, 0, Cell(Translated(solver::MovePhrase(move, state.Dice)), false));
        t_zuege->setItem(row, 1, Cell(Points2(move.expectedFinalTotal), true));
        t_zuege->setItem(row, 2,
                         Cell(row == 0 ? QStringLiteral("–")
                                       : Points2(best.expectedFinalTotal - move.expectedFinalTotal),
                              true));
    }
}
