/*
 * Shows the review of a game. The constructor builds two hidden notes, a six-column table of
 * decisions, four summary labels and the course chart. ShowReview fills them from a GameReview.
 * Each row gives the turn and roll, the dice, the move made with its expected final total, the
 * best alternative and the points given away. Turns and rolls are counted from the decisions
 * themselves, with a new turn after each entry. The notes appear only when the point values
 * changed during the game or free rolls were used.
 */
#include "uspielanalyse.h"

#include "analysis/cells.h"
#include "analysis/coursechart.h"
#include "analysis/movewords.h"
#include "analysis/numbers.h"
#include "platform/palette.h"
#include "platform/readabletable.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column order of the decisions table; the header labels follow the same order.
enum Column { TurnColumn, RollColumn, DiceColumn, MadeColumn, AlternativeColumn, LossColumn };

} // namespace

TFSpielanalyse::TFSpielanalyse(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FSpielanalyse"));
    setWindowTitle(tr("Spielanalyse"));
    auto* layout = new QVBoxLayout(this);

    // The notes share the loss colour and wrap their text. They stay hidden until ShowReview
    // decides to show them, and sit above the table.
    const auto note = [this, layout](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        SetPaletteColor(l, QPalette::WindowText, LossRed);
        l->setVisible(false);
        layout->addWidget(l);
        return l;
    };
    l_punkte = note("l_punkte");
    l_schummel = note("l_schummel");

    t_entscheidungen = new QTableWidget(0, 6, this);
    t_entscheidungen->setObjectName(QStringLiteral("t_entscheidungen"));
    t_entscheidungen->setHorizontalHeaderLabels({tr("Zug"), tr("Wurf"), tr("Würfel"),
                                                 tr("Entscheidung"), tr("Beste Alternative"),
                                                 tr("Verschenkt")});
    t_entscheidungen->verticalHeader()->setVisible(false);
    // Tab reaches the table and the arrows go through its rows, so every row can
    // be read by keys and by a screen reader, also those below the window's edge.
    t_entscheidungen->setFocusPolicy(Qt::StrongFocus);
    t_entscheidungen->setSelectionMode(QAbstractItemView::SingleSelection);
    t_entscheidungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t_entscheidungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReadFromFirstRow(t_entscheidungen);
    auto* header = t_entscheidungen->horizontalHeader();
    // Every column fits its contents except the alternative, which takes the width left over.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(AlternativeColumn, QHeaderView::Stretch);
    // Table and chart share the extra height 3 to 2.
    layout->addWidget(t_entscheidungen, 3);

    // The four sums sit in a two-by-two grid: expectation and result above, skill and luck below.
    auto* sums = new QGridLayout;
    const auto label = [this, sums](const char* name, int row, int column) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        sums->addWidget(l, row, column);
        return l;
    };
    l_erwartung = label("l_erwartung", 0, 0);
    l_ergebnis = label("l_ergebnis", 0, 1);
    l_geschick = label("l_geschick", 1, 0);
    l_glueck = label("l_glueck", 1, 1);
    layout->addLayout(sums);

    auto* chartTitle = new QLabel(
        tr("Im Schnitt erreichbare Endsumme im Lauf des Spiels (unten die Züge):"), this);
    layout->addWidget(chartTitle);
    w_verlauf = new CourseChart(this);
    w_verlauf->setObjectName(QStringLiteral("w_verlauf"));
    layout->addWidget(w_verlauf, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("b_ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(800, 620);
}

void TFSpielanalyse::ShowReview(const GameReview& review, bool pointsChanged) {
    const PointValues& points = review.points;
    // There is one row per reviewed decision. Positions without moves were left out by ReviewGame,
    // so rows and course values stay in step.
    t_entscheidungen->setRowCount(static_cast<int>(review.decisions.size()));
    int turn = 1;
    int roll = 1; // the roll of the turn, free rolls of cheat mode counted too
    std::vector<bool> entries;
    for (int row = 0; row < static_cast<int>(review.decisions.size()); ++row) {
        const DecisionReview& d = review.decisions[static_cast<std::size_t>(row)];
        const Decision& decision = d.decision;
        // The move made is shown at its rounded total, the same hundredths its loss is taken from.
        const std::int64_t chosen = Cents(d.chosen);
        QString made = decision.enter ? MoveWords::Entry(decision.place, decision.points)
                                      : MoveWords::Hold(decision.hold, decision.dice);
        QString alternative;
        QString loss;
        // A free roll row shows neither a total nor an alternative, only its mark in the loss
        // column.
        if (decision.freeRoll) {
            loss = tr("Freiwurf");
        } else {
            made = tr("%1 (%2)").arg(made, CentsText(chosen));
            // A best move is compared with the runner-up, if there is one, and any other move with
            // the best. The loss then reads as the difference of the two totals shown.
            const solver::Move* other = d.madeBest ? (d.hasSecond ? &d.second : nullptr) : &d.best;
            if (other) {
                // An equally good alternative shows the same total as the move made.
                const std::int64_t cents =
                    d.equallyGood ? chosen : Cents(other->expectedFinalTotal);
                alternative = tr("%1 (%2)").arg(MoveWords::Move(*other, decision.dice, points),
                                                CentsText(cents));
                // An equally good alternative also gets the words saying so after its total.
                if (d.equallyGood) alternative = tr("%1, gleich gut").arg(alternative);
            }
            // Each row that is not a free roll shows its loss, 0,00 for a best move. Only a
            // positive loss is red.
            loss = CentsText(d.lossCents);
        }
        t_entscheidungen->setItem(row, TurnColumn, Cell(QString::number(turn), true));
        t_entscheidungen->setItem(row, RollColumn, Cell(tr("%1.").arg(roll), true));
        t_entscheidungen->setItem(row, DiceColumn, Cell(DiceLine(decision.dice)));
        t_entscheidungen->setItem(row, MadeColumn, Cell(made));
        t_entscheidungen->setItem(row, AlternativeColumn, Cell(alternative));
        QTableWidgetItem* lossCell = Cell(loss, true);
        if (d.lossCents > 0) lossCell->setForeground(LossRed);
        t_entscheidungen->setItem(row, LossColumn, lossCell);
        // entries[i] belongs to course value i+1, the value after decision i, and marks where the
        // chart draws a turn tick.
        entries.push_back(decision.enter);
        // After an entry the next decision is roll 1 of the next turn; any other decision, a free
        // roll too, advances the roll. For example, hold, hold, enter gives rolls 1, 2, 3, and
        // then turn 2 starts at roll 1.
        roll = decision.enter ? 1 : roll + 1;
        if (decision.enter) ++turn;
    }

    // The note names the values the game was judged by, taken from review.points.
    l_punkte->setVisible(pointsChanged);
    l_punkte->setText(tr("Die Punktwerte wurden während des Spiels geändert. Bewertet wird mit "
                         "den Punkten des Blatts: Quintra %1, Kleine Straße %2, Große Straße %3, "
                         "Fullhouse %4, Bonus %5.")
                          .arg(points.quintra)
                          .arg(points.smallStraight)
                          .arg(points.largeStraight)
                          .arg(points.fullHouse)
                          .arg(points.bonus));
    l_schummel->setVisible(review.freeRolls > 0);
    // One free roll gets the singular sentence, more get the plural with their count.
    l_schummel->setText(
        review.freeRolls == 1
            ? tr("Schummelmodus: Der freie Wurf (markiert als „Freiwurf“) zählt weder zum "
                 "Geschick noch zum Glück.")
            : tr("Schummelmodus: %1 freie Würfe (markiert als „Freiwurf“) zählen weder zum "
                 "Geschick noch zum Glück.")
                  .arg(review.freeRolls));

    l_erwartung->setText(tr("Zu Beginn im Schnitt erreichbar bei bestem Spiel: %1")
                             .arg(MoveWords::Points(Cents(review.expectedAtStart))));
    // A finished result is whole points. An unfinished one is the expectation after the last
    // decision, in hundredths.
    l_ergebnis->setText(
        review.finished
            ? tr("Ergebnis: %1").arg(MoveWords::WholePoints(std::llround(review.result)))
            : tr("Jetzt im Schnitt erreichbar: %1 (Spiel läuft)")
                  .arg(MoveWords::Points(Cents(review.result))));
    l_geschick->setText(tr("Verschenkte Punkte: %1").arg(CentsText(review.skillLossCents)));
    // Luck can be either sign and so shows one; the skill loss is a sum of non-negative losses.
    l_glueck->setText(tr("Glück der Würfel: %1").arg(SignedCents(review.luckCents)));
    // The course has one value more than the entries, and the chart pairs entries[i] with value
    // i+1.
    w_verlauf->SetCourse(review.course, entries);
}
