/*
 * Shows the hint window for one position. The constructor lays out five labels over a moves table
 * and an OK button, and ShowPosition fills them from the solver's table and the game state. A full
 * card and a turn before its first roll get lines only. After a roll the moves are ranked and the
 * best is named with every move equally good to it. Up to six moves are listed with their totals
 * and costs, all rounded to hundredths before they are subtracted.
 */
#include "uprofitipp.h"

#include "analysis/cells.h"
#include "analysis/gamerecord.h"
#include "analysis/movewords.h"
#include "analysis/numbers.h"
#include "platform/palette.h"
#include "platform/readabletable.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The table lists at most this many rows. The equally-good line names all such moves, even beyond
// this limit.
constexpr int ShownMoves = 6;

} // namespace

TFProfiTipp::TFProfiTipp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FProfiTipp"));
    setWindowTitle(tr("Profi-Tipp"));
    auto* layout = new QVBoxLayout(this);
    // The window's minimum size follows the layout, so wrapped labels are not cut off.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    l_lage = new QLabel(this);
    l_lage->setObjectName(QStringLiteral("l_lage"));
    l_bestzug = new QLabel(this);
    l_bestzug->setObjectName(QStringLiteral("l_bestzug"));
    QFont bold = l_bestzug->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    l_bestzug->setFont(bold);
    l_gleichgut = new QLabel(this);
    l_gleichgut->setObjectName(QStringLiteral("l_gleichgut"));
    l_gleichgut->setWordWrap(true);
    l_endsumme = new QLabel(this);
    l_endsumme->setObjectName(QStringLiteral("l_endsumme"));
    // ShowPosition makes this note visible only in cheat mode.
    l_schummel = new QLabel(
        tr("Schummelmodus: Der Tipp rät wie im normalen Spiel, mit höchstens drei Würfen je Zug."),
        this);
    l_schummel->setObjectName(QStringLiteral("l_schummel"));
    l_schummel->setWordWrap(true);
    SetPaletteColor(l_schummel, QPalette::WindowText, MarkRed);
    // The columns hold the move, its expected final total, and its cost against the best.
    t_zuege = new QTableWidget(0, 3, this);
    t_zuege->setObjectName(QStringLiteral("t_zuege"));
    t_zuege->setHorizontalHeaderLabels({tr("Zug"), tr("Im Schnitt erreichbar"), tr("Kostet")});
    t_zuege->verticalHeader()->setVisible(false);
    // Tab reaches the table and the arrows go through its rows, so every row can
    // be read by keys and by a screen reader, also those below the window's edge.
    t_zuege->setFocusPolicy(Qt::StrongFocus);
    t_zuege->setSelectionMode(QAbstractItemView::SingleSelection);
    t_zuege->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t_zuege->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReadFromFirstRow(t_zuege);
    t_zuege->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t_zuege->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    t_zuege->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("b_ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    for (QWidget* widget : {static_cast<QWidget*>(l_lage), static_cast<QWidget*>(l_bestzug),
                            static_cast<QWidget*>(l_gleichgut), static_cast<QWidget*>(l_endsumme),
                            static_cast<QWidget*>(l_schummel)})
        layout->addWidget(widget);
    layout->addWidget(t_zuege, 1);
    layout->addWidget(buttons);
}

// Without moves to list (before the first roll, on a full card) the window
// holds its few lines only; with them it has room for the table.
void TFProfiTipp::ShowTable(bool shown) {
    t_zuege->setVisible(shown);
    if (shown) {
        // With the table shown, the window takes a fixed size of 520 by 340.
        resize(520, 340);
    } else {
        // adjustSize first shrinks the window to its lines. The width then stays at least 360, so
        // a short line does not make a narrow window.
        adjustSize();
        resize(std::max(minimumSizeHint().width(), 360), minimumSizeHint().height());
    }
}

void TFProfiTipp::ShowPosition(const solver::Solution& solution, const GameState& state,
                               bool cheatMode) {
    // Each call resets what an earlier call may have shown: the equally-good line and the table
    // rows.
    l_schummel->setVisible(cheatMode);
    l_gleichgut->setVisible(false);
    t_zuege->setRowCount(0);
    // On a full card the game is over, and the final total is shown in whole points.
    if (solver::TakenOf(state.Card) == solver::FullCard) {
        l_lage->setText(tr("Das Blatt ist voll."));
        l_bestzug->setText(tr("Das Spiel ist zu Ende."));
        l_endsumme->setText(tr("Endsumme: %1").arg(MoveWords::WholePoints(FinalTotal(state.Card))));
        ShowTable(false);
        return;
    }
    // Before the first roll the only move is to roll, so only the expectation for the card is
    // given.
    if (state.RollCount == 0) {
        l_lage->setText(tr("Vor dem ersten Wurf dieses Zuges."));
        l_bestzug->setText(tr("Bester Zug: würfeln"));
        l_endsumme->setText(
            tr("Im Schnitt erreichbar bei bestem Spiel: %1")
                .arg(MoveWords::Points(Cents(solver::ExpectedFinalTotal(solution, state.Card)))));
        ShowTable(false);
        return;
    }
    // Moves come ranked best first, which makes front() the best move.
    const auto moves = solver::RankMoves(solution, {state.Card, state.Dice, state.RollCount});
    const PointValues& points = solution.GamePoints();
    const auto text = [&](const solver::Move& move) {
        return MoveWords::Move(move, state.Dice, points);
    };
    // For example: "Nach dem 2. Wurf: 6 6 4 2 1".
    l_lage->setText(tr("Nach dem %1. Wurf: %2").arg(state.RollCount).arg(DiceLine(state.Dice)));
    const solver::Move& best = moves.front();
    l_bestzug->setText(tr("Bester Zug: %1").arg(text(best)));
    QStringList equal;
    // The loop runs over all ranked moves, not only the rows shown.
    for (std::size_t i = 1; i < moves.size(); ++i)
        if (solver::EquallyGood(moves[i].expectedFinalTotal, best.expectedFinalTotal))
            equal << text(moves[i]);
    if (!equal.isEmpty()) {
        l_gleichgut->setText(tr("Gleich gut: %1").arg(equal.join(QStringLiteral("; "))));
        l_gleichgut->setVisible(true);
    }
    // The best total is rounded once, and each row's cost comes from rounded totals.
    const std::int64_t bestCents = Cents(best.expectedFinalTotal);
    l_endsumme->setText(
        tr("Im Schnitt erreichbar bei bestem Spiel: %1").arg(MoveWords::Points(bestCents)));
    const int rows = std::min<int>(ShownMoves, static_cast<int>(moves.size()));
    t_zuege->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const solver::Move& move = moves[static_cast<std::size_t>(row)];
        // Equally good moves show the same total; the others cost the
        // difference of the totals as shown.
        const bool equallyGood =
            solver::EquallyGood(move.expectedFinalTotal, best.expectedFinalTotal);
        // An equally good move shows the best's rounded total, so its row reads the same.
        // Otherwise best 251.24 and a move at 249.99 cost 1,25 Punkte.
        const std::int64_t cents = equallyGood ? bestCents : Cents(move.expectedFinalTotal);
        t_zuege->setItem(row, 0, Cell(text(move), false));
        t_zuege->setItem(row, 1, Cell(CentsText(cents), true));
        // The first row is the best move and shows a dash instead of a cost.
        t_zuege->setItem(row, 2,
                         Cell(row == 0      ? QStringLiteral("–")
                              : equallyGood ? tr("gleich gut")
                                            : MoveWords::Points(bestCents - cents),
                              true));
    }
    ShowTable(true);
}
