#include "uspielanalyse.h"

#include "analysis/cells.h"
#include "analysis/coursechart.h"
#include "analysis/numbers.h"
#include "platform/translatedphrase.h"
#include "solver/movetext.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { TurnColumn, RollColumn, DiceColumn, MadeColumn, AlternativeColumn, LossColumn };

QString MadeText(const Decision& decision) {
    solver::Move move;
    move.enter = decision.enter;
    move.place = decision.place;
    move.hold = decision.hold;
    if (!decision.enter &&
        std::all_of(decision.hold.begin(), decision.hold.end(), [](bool h) { return h; }))
        return TFSpielanalyse::tr("alle Würfel halten");
    return Translated(solver::MovePhrase(move, decision.dice));
}

} // namespace

TFSpielanalyse::TFSpielanalyse(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FSpielanalyse"));
    setWindowTitle(tr("Spielanalyse"));
    auto* layout = new QVBoxLayout(this);

    t_entscheidungen = new QTableWidget(0, 6, this);
    t_entscheidungen->setObjectName(QStringLiteral("t_entscheidungen"));
    t_entscheidungen->setHorizontalHeaderLabels({tr("Zug"), tr("Wurf"), tr("Würfel"),
                                                 tr("Entscheidung"), tr("Beste Alternative"),
                                                 tr("Verlust")});
    t_entscheidungen->verticalHeader()->setVisible(false);
    t_entscheidungen->setFocusPolicy(Qt::NoFocus);
    t_entscheidungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t_entscheidungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* header = t_entscheidungen->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(AlternativeColumn, QHeaderView::Stretch);
    layout->addWidget(t_entscheidungen, 3);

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

    auto* chartTitle = new QLabel(tr("Erwartete Endsumme im Lauf des Spiels "
                                     "(die Zahlen unten zählen die Züge):"),
                                  this);
    layout->addWidget(chartTitle);
    w_verlauf = new CourseChart(this);
    w_verlauf->setObjectName(QStringLiteral("w_verlauf"));
    layout->addWidget(w_verlauf, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("b_ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(760, 600);
}

void TFSpielanalyse::ShowReview(const GameReview& review) {
    t_entscheidungen->setRowCount(static_cast<int>(review.decisions.size()));
    int turn = 1;
    std::vector<bool> entries;
    for (int row = 0; row < static_cast<int>(review.decisions.size()); ++row) {
        const DecisionReview& d = review.decisions[static_cast<std::size_t>(row)];
        const bool wasBest = d.loss <= 0;
        const solver::Move& alternative = wasBest ? d.second : d.best;
        QString alternativeText;
        if (!wasBest || d.hasSecond)
            alternativeText = QStringLiteral("%1 (%2)").arg(
                Translated(solver::MovePhrase(alternative, d.decision.dice)),
                Points2(alternative.expectedFinalTotal));
        t_entscheidungen->setItem(row, TurnColumn, Cell(QString::number(turn), true));
        t_entscheidungen->setItem(row, RollColumn, Cell(tr("%1.").arg(d.decision.rollCount), true));
        t_entscheidungen->setItem(row, DiceColumn, Cell(DiceLine(d.decision.dice)));
        t_entscheidungen->setItem(
            row, MadeColumn,
            Cell(QStringLiteral("%1 (%2)").arg(MadeText(d.decision), Points2(d.chosen))));
        t_entscheidungen->setItem(row, AlternativeColumn, Cell(alternativeText));
        QTableWidgetItem* loss = Cell(Points2(d.loss), true);
        if (!wasBest) loss->setForeground(QColor(200, 0, 0));
        t_entscheidungen->setItem(row, LossColumn, loss);
        entries.push_back(d.decision.enter);
        if (d.decision.enter) ++turn;
    }
    l_erwartung->setText(
        tr("Erwartete Endsumme zu Beginn: %1").arg(Points2(review.expectedAtStart)));
    l_ergebnis->setText(
        review.finished
            ? tr("Ergebnis: %1").arg(Points2(review.result))
            : tr("Erwartete Endsumme jetzt: %1 (Spiel läuft)").arg(Points2(review.result)));
    l_geschick->setText(tr("Summe der Verluste (Geschick): %1").arg(Points2(review.skillLoss)));
    l_glueck->setText(tr("Glück der Würfel: %1").arg(SignedPoints2(review.luck)));
    w_verlauf->SetCourse(review.course, entries);
}
