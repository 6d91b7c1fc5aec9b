// The professional's hint and the game analysis, driven through the window.

#include "analysis/coursechart.h"
#include "analysis/solverservice.h"
#include "analysis/uprofitipp.h"
#include "analysis/uspielanalyse.h"
#include "mainwindowfixture.h"
#include "solver/solver.h"
#include "solvertestsupport.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLocale>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <numeric>

namespace {

// Generous: a sanitizer build solves many times slower.
constexpr int SolveTimeoutMs = 280000;

class AnalysisTest : public MainWindowTest {
protected:
    void WaitForTable() {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->Solver->Solution(window->CurrentPoints()) != nullptr; },
            SolveTimeoutMs))
            << "the table was not solved in time";
    }

    QAction* Action(const QString& name) { return window->findChild<QAction*>(name); }

    // Triggers the command and hands the modal window of type T that it opens
    // to `inspect` (once any progress window has made way), then closes it.
    // Returns whether the window came.
    template <typename T>
    bool Inspect(const QString& command, const std::function<void(T*)>& inspect) {
        bool came = false;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<QProgressDialog*>(modal)) {
                sawProgress = true;
                if (clock.elapsed() > SolveTimeoutMs) static_cast<QDialog*>(modal)->reject();
                return;
            }
            if (auto* wanted = qobject_cast<T*>(modal)) {
                poll.stop();
                came = true;
                inspect(wanted);
                wanted->accept();
            } else if (auto* other = qobject_cast<QDialog*>(modal)) {
                ADD_FAILURE() << "unexpected window " << other->objectName().toStdString();
                other->reject();
            }
        });
        poll.start();
        QAction* action = Action(command);
        EXPECT_NE(action, nullptr) << command.toStdString();
        if (action) action->trigger();
        poll.stop();
        return came;
    }

    static QString Cell(QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    }

    static double Number(QString text) {
        // "Verschenkte Punkte: 12,34", "1,46 Punkte" or "−3,50": the number at the end.
        text.remove(QRegularExpression(QStringLiteral(" Punkte?$")));
        text = text.section(QLatin1Char(' '), -1).replace(QStringLiteral("−"), QStringLiteral("-"));
        bool ok = false;
        const double value = QLocale(QLocale::German).toDouble(text.remove(QLatin1Char('+')), &ok);
        EXPECT_TRUE(ok) << text.toStdString();
        return value;
    }

    // A shown number in hundredths, to add and subtract shown numbers exactly.
    static long long Hundredths(const QString& text) { return std::llround(Number(text) * 100); }

    bool sawProgress = false;
};

} // namespace

TEST_F(AnalysisTest, MenuSitsBetweenOptionsAndHelpAndAHintWaitsForTheSolve) {
    QStringList menus;
    for (QAction* menu : Find<QMenuBar>(window, "MainMenu")->actions())
        menus << menu->text();
    const auto options = menus.indexOf("&Optionen");
    ASSERT_GE(options, 0) << menus.join(", ").toStdString();
    EXPECT_EQ(menus.value(options + 1), "&Analyse");
    EXPECT_EQ(menus.value(options + 2), "&Hilfe");
    ASSERT_NE(Action("m_ProfiTipp"), nullptr);
    EXPECT_EQ(Action("m_ProfiTipp")->text(), "&Profi-Tipp");
    EXPECT_EQ(Action("m_ProfiTipp")->shortcut(), QKeySequence(Qt::Key_F5));
    ASSERT_NE(Action("m_Spielanalyse"), nullptr);
    EXPECT_EQ(Action("m_Spielanalyse")->text(), "&Spielanalyse");

    // Asked for at once, before the table exists: progress first, then the hint.
    Roll({6, 6, 6, 6, 2});
    ASSERT_EQ(window->Solver->Solution(window->CurrentPoints()), nullptr);
    EXPECT_TRUE(Inspect<TFProfiTipp>("m_ProfiTipp", [](TFProfiTipp* tip) {
        EXPECT_EQ(Find<QLabel>(tip, "l_bestzug")->text(), "Bester Zug: 6 6 6 6 halten");
    }));
    EXPECT_TRUE(sawProgress);
}

TEST_F(AnalysisTest, HintShowsTheBestMoveAndTheCostOfTheOthersWithoutTouchingTheGame) {
    WaitForTable();
    Roll({6, 6, 6, 6, 2});
    const GameState before = window->State;
    const auto solution = window->Solver->Solution(window->CurrentPoints());
    const auto moves = solver::RankMoves(*solution, {before.Card, before.Dice, 1});

    EXPECT_TRUE(Inspect<TFProfiTipp>("m_ProfiTipp", [&](TFProfiTipp* tip) {
        EXPECT_EQ(Find<QLabel>(tip, "l_lage")->text(), "Nach dem 1. Wurf: 6 6 6 6 2");
        EXPECT_EQ(Find<QLabel>(tip, "l_bestzug")->text(), "Bester Zug: 6 6 6 6 halten");
        EXPECT_NEAR(Number(Find<QLabel>(tip, "l_endsumme")->text()), moves[0].expectedFinalTotal,
                    0.005);
        EXPECT_FALSE(Find<QLabel>(tip, "l_schummel")->isVisibleTo(tip));
        EXPECT_TRUE(Find<QLabel>(tip, "l_endsumme")
                        ->text()
                        .startsWith("Im Schnitt erreichbar bei bestem Spiel: "));
        auto* table = Find<QTableWidget>(tip, "t_zuege");
        ASSERT_GE(table->rowCount(), 3);
        EXPECT_EQ(Cell(table, 0, 0), "6 6 6 6 halten");
        EXPECT_EQ(Hundredths(Cell(table, 0, 1)),
                  Hundredths(Find<QLabel>(tip, "l_endsumme")->text()));
        // Each cost is the difference of the totals as shown, in points; an
        // entry says what it gives now.
        bool sawEntry = false;
        for (int row = 1; row < table->rowCount(); ++row) {
            const QString move = Cell(table, row, 0);
            EXPECT_TRUE(Cell(table, row, 2).endsWith(" Punkte")) << move.toStdString();
            EXPECT_EQ(Hundredths(Cell(table, row, 2)),
                      Hundredths(Cell(table, 0, 1)) - Hundredths(Cell(table, row, 1)))
                << move.toStdString();
            EXPECT_NEAR(Number(Cell(table, row, 1)),
                        moves[static_cast<std::size_t>(row)].expectedFinalTotal, 0.005);
            if (move == "„6 er“ eintragen (24 Punkte)") sawEntry = true;
        }
        EXPECT_TRUE(sawEntry);
    }));
    EXPECT_EQ(window->State.Dice, before.Dice);
    EXPECT_EQ(window->State.Held, before.Held);
    EXPECT_EQ(window->State.RollCount, before.RollCount);
    EXPECT_EQ(solver::TakenOf(window->State.Card), solver::TakenOf(before.Card));
    EXPECT_EQ(Faces(), (std::vector<int>{6, 6, 6, 6, 2}));
}

TEST_F(AnalysisTest, HintInCheatModeAdvisesAsInANormalGameAndSaysSo) {
    WaitForTable();
    SetCheatMode(true);
    Roll({6, 6, 6, 6, 2});
    Roll({1, 2, 3, 4, 5}); // cheat mode: still the "first" roll
    EXPECT_TRUE(Inspect<TFProfiTipp>("m_ProfiTipp", [](TFProfiTipp* tip) {
        EXPECT_TRUE(Find<QLabel>(tip, "l_schummel")->isVisibleTo(tip));
        EXPECT_EQ(Find<QLabel>(tip, "l_lage")->text(), "Nach dem 1. Wurf: 1 2 3 4 5");
    }));
    EXPECT_TRUE(Action("m_Schummelmodus")->isChecked());
}

TEST_F(AnalysisTest, AnalysisOfAShortGameWeighsEveryDecision) {
    WaitForTable();
    const auto solution = window->Solver->Solution(window->CurrentPoints());
    // Turn 1: four sixes held, five of a kind rolled and thrown away on the ones.
    Roll({6, 6, 6, 6, 2});
    for (const char* die : {"W1", "W2", "W3", "W4"})
        Click(Control(die));
    Roll({6});
    Enter("Einer");
    // Turn 2: a large straight at once, entered.
    Roll({1, 2, 3, 4, 5});
    Enter("GrStr");

    ScoreCard empty;
    const auto firstRoll = solver::RankMoves(*solution, {empty, {6, 6, 6, 6, 2}, 1});
    const auto quintra = solver::RankMoves(*solution, {empty, {6, 6, 6, 6, 6}, 2});
    const auto ones = std::find_if(quintra.begin(), quintra.end(), [](const solver::Move& m) {
        return m.enter && m.place == Einer;
    });
    ASSERT_NE(ones, quintra.end());
    EXPECT_TRUE(quintra[0].enter && quintra[0].place == Quintra);
    const double lostOnOnes = quintra[0].expectedFinalTotal - ones->expectedFinalTotal;

    EXPECT_TRUE(Inspect<TFSpielanalyse>("m_Spielanalyse", [&](TFSpielanalyse* analysis) {
        auto* table = Find<QTableWidget>(analysis, "t_entscheidungen");
        ASSERT_EQ(table->rowCount(), 3);
        EXPECT_EQ(Cell(table, 0, 0), "1");
        EXPECT_EQ(Cell(table, 0, 1), "1.");
        EXPECT_EQ(Cell(table, 0, 2), "6 6 6 6 2");
        EXPECT_TRUE(Cell(table, 0, 3).startsWith("6 6 6 6 halten"));
        EXPECT_EQ(Number(Cell(table, 0, 5)), 0.0);
        EXPECT_EQ(Cell(table, 1, 1), "2.");
        EXPECT_TRUE(Cell(table, 1, 3).startsWith("„1 er“ streichen ("))
            << Cell(table, 1, 3).toStdString();
        EXPECT_TRUE(Cell(table, 1, 4).startsWith("„Quintra“ eintragen (75 Punkte) ("));
        EXPECT_NEAR(Number(Cell(table, 1, 5)), lostOnOnes, 0.005);
        EXPECT_EQ(Cell(table, 2, 0), "2");
        EXPECT_TRUE(Cell(table, 2, 3).startsWith("„Große Straße“ eintragen (45 Punkte)"));

        // The shown numbers add up to the hundredth.
        long long losses = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            losses += Hundredths(Cell(table, row, 5));
        const QString skillText = Find<QLabel>(analysis, "l_geschick")->text();
        EXPECT_TRUE(skillText.startsWith("Verschenkte Punkte: ")) << skillText.toStdString();
        EXPECT_EQ(Hundredths(skillText), losses);
        EXPECT_EQ(Hundredths(Cell(table, 1, 5)),
                  Hundredths(Cell(table, 1, 4).section("(", -1).chopped(1)) -
                      Hundredths(Cell(table, 1, 3).section("(", -1).chopped(1)));
        const double skill = Number(skillText);
        const double start = Number(Find<QLabel>(analysis, "l_erwartung")->text());
        EXPECT_NEAR(start, solver::ExpectedFinalTotal(*solution, empty), 0.005);
        const QString result = Find<QLabel>(analysis, "l_ergebnis")->text();
        EXPECT_TRUE(result.contains("Spiel läuft")) << result.toStdString();
        const double now = Number(result.section(" (", 0, 0));
        EXPECT_NEAR(now, solver::ExpectedFinalTotal(*solution, window->State.Card), 0.005);
        // What the dice gave is what is left when skill is taken out.
        EXPECT_EQ(Hundredths(Find<QLabel>(analysis, "l_glueck")->text()),
                  std::llround(now * 100) - std::llround(start * 100) + std::llround(skill * 100));
        EXPECT_FALSE(Find<QLabel>(analysis, "l_schummel")->isVisibleTo(analysis));
        EXPECT_FALSE(Find<QLabel>(analysis, "l_punkte")->isVisibleTo(analysis));

        const auto& course = Find<CourseChart>(analysis, "w_verlauf")->Course();
        ASSERT_EQ(course.size(), 4u);
        EXPECT_NEAR(course[0], start, 0.005);
        EXPECT_NEAR(course[1], firstRoll[0].expectedFinalTotal, 1e-9);
        EXPECT_NEAR(course[2], ones->expectedFinalTotal, 1e-9);
        EXPECT_NEAR(course[3], now, 0.005);
    }));

    // A new game starts a new record.
    Click(Control("b_neues_spiel"));
    EXPECT_TRUE(Inspect<TFSpielanalyse>("m_Spielanalyse", [](TFSpielanalyse* analysis) {
        EXPECT_EQ(Find<QTableWidget>(analysis, "t_entscheidungen")->rowCount(), 0);
        EXPECT_EQ(Find<CourseChart>(analysis, "w_verlauf")->Course().size(), 1u);
    }));
}

// A full house entered at 30, then the setting raised to 50: the game was
// played at 30, and the analysis judges it so, and says why.
TEST_F(AnalysisTest, PointsChangedDuringTheGameAreJudgedByTheCard) {
    WaitForTable();
    const auto played = window->Solver->Solution(window->CurrentPoints());
    Roll({2, 2, 3, 3, 3});
    Enter("Fullhouse");
    GameSettings.Points.fullHouse = 50;
    Roll({6, 6, 6, 6, 2});

    EXPECT_TRUE(Inspect<TFSpielanalyse>("m_Spielanalyse", [&](TFSpielanalyse* analysis) {
        auto* note = Find<QLabel>(analysis, "l_punkte");
        EXPECT_TRUE(note->isVisibleTo(analysis));
        EXPECT_TRUE(note->text().contains("Fullhouse 30")) << note->text().toStdString();
        EXPECT_NEAR(Number(Find<QLabel>(analysis, "l_erwartung")->text()),
                    solver::ExpectedFinalTotal(*played, ScoreCard{}), 0.005);
        auto* table = Find<QTableWidget>(analysis, "t_entscheidungen");
        ASSERT_EQ(table->rowCount(), 1);
        EXPECT_TRUE(Cell(table, 0, 3).startsWith("„Fullhouse“ eintragen (30 Punkte) ("));
        // The entry is worth what it was at 30, not at 50.
        ScoreCard card;
        card.Slot(Fullhouse).Taken = true;
        card.Slot(Fullhouse).Points = 30;
        EXPECT_NEAR(Number(Cell(table, 0, 3).section("(", -1).chopped(1)),
                    solver::ExpectedFinalTotal(*played, card), 0.005);
    }));
    // The hint weighs the rest of the game with the points in force now; the
    // table of the points played stays at hand beside it.
    EXPECT_TRUE(Inspect<TFProfiTipp>("m_ProfiTipp", [](TFProfiTipp*) {}));
    EXPECT_NE(window->Solver->Solution(window->CurrentPoints()), nullptr);
    EXPECT_EQ(window->Solver->Solution(played->GamePoints()), played);
    GameSettings.Points.fullHouse = 30;
}

// The solve of the points in force, due a moment after the start or a change
// of the settings, must not take the solver away from the table an analysis
// waits for: time passes at once while the progress window is up.
TEST_F(AnalysisTest, ADelayedSolveWaitsWhileTheAnalysisWaitsForItsTable) {
    // Points of this test alone, so no earlier solve has their table.
    GameSettings.Points.fullHouse = 31;
    Roll({2, 2, 3, 3, 3});
    Enter("Fullhouse");
    GameSettings.Points.fullHouse = 32;
    Roll({6, 6, 6, 6, 2});

    auto* delay = window->findChild<QTimer*>("solveDelay");
    ASSERT_NE(delay, nullptr);
    bool hurried = false;
    QTimer hurry;
    hurry.setInterval(5);
    QObject::connect(&hurry, &QTimer::timeout, [&] {
        if (!qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()) || hurried) return;
        hurried = true;
        if (delay->isActive()) delay->start(0);
    });
    hurry.start();
    EXPECT_TRUE(Inspect<TFSpielanalyse>("m_Spielanalyse", [](TFSpielanalyse* analysis) {
        EXPECT_TRUE(Find<QLabel>(analysis, "l_punkte")->text().contains("Fullhouse 31"));
    }));
    hurry.stop();
    EXPECT_TRUE(hurried) << "the analysis did not wait for its table";
    // The points in force are solved all the same, once the wait is over.
    WaitForTable();
    GameSettings.Points.fullHouse = 30;
}

// In cheat mode the dice are thrown again for free until five sixes show:
// that is neither skill nor luck. Luck is what the turn's first roll gave.
TEST_F(AnalysisTest, CheatModesFreeRollsAreNotLuck) {
    WaitForTable();
    const auto solution = window->Solver->Solution(window->CurrentPoints());
    SetCheatMode(true);
    Roll({1, 2, 3, 4, 6});
    Roll({2, 2, 5, 1, 3});
    Roll({6, 6, 6, 6, 6});
    Enter("Quintra");

    const ScoreCard empty;
    const double start = solver::ExpectedFinalTotal(*solution, empty);
    const double firstRoll =
        solver::RankMoves(*solution, {empty, {1, 2, 3, 4, 6}, 1}).front().expectedFinalTotal;
    EXPECT_TRUE(Inspect<TFSpielanalyse>("m_Spielanalyse", [&](TFSpielanalyse* analysis) {
        auto* table = Find<QTableWidget>(analysis, "t_entscheidungen");
        ASSERT_EQ(table->rowCount(), 3);
        // Each roll with its number; a free roll is marked once, where the
        // points given away would stand.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Cell(table, row, 1), QStringLiteral("%1.").arg(row + 1));
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(Cell(table, row, 5), "Freiwurf");
            EXPECT_FALSE(Cell(table, row, 3).contains("frei")) << Cell(table, row, 3).toStdString();
        }
        EXPECT_TRUE(Cell(table, 2, 3).startsWith("„Quintra“ eintragen (75 Punkte)"));
        EXPECT_EQ(Number(Find<QLabel>(analysis, "l_geschick")->text()), 0.0);
        EXPECT_EQ(Hundredths(Find<QLabel>(analysis, "l_glueck")->text()),
                  std::llround(firstRoll * 100) - std::llround(start * 100));
        auto* note = Find<QLabel>(analysis, "l_schummel");
        EXPECT_TRUE(note->isVisibleTo(analysis));
        EXPECT_TRUE(note->text().startsWith("Schummelmodus: 2 freie Würfe"))
            << note->text().toStdString();
    }));
}

namespace {

solver::Solution SolveAfter(const ScoreCard& card, const PointValues& points = {}) {
    solver::SolveOptions options;
    options.from = solver::TakenOf(card);
    return std::move(*solver::Solve(points, options));
}

} // namespace

TEST(AnalysisReview, EquallyGoodMovesAreNoLossEitherWay) {
    const ScoreCard card = CardWithEqualMoves();
    const solver::Solution solution = SolveAfter(card);
    for (const bool enter : {false, true}) {
        Decision decision;
        decision.card = card;
        decision.dice = {3, 6, 6, 4, 5};
        decision.rollCount = 2;
        decision.enter = enter;
        decision.place = enter ? KlStr : 0;
        decision.points = enter ? 35 : 0;
        decision.hold = {true, true, false, true, true};
        const GameReview review = ReviewGame(solution, {card, {decision}}, card);
        ASSERT_EQ(review.decisions.size(), 1u);
        const DecisionReview& d = review.decisions.front();
        EXPECT_TRUE(d.madeBest) << enter;
        EXPECT_TRUE(d.equallyGood) << enter;
        EXPECT_EQ(d.lossCents, 0) << enter;
        EXPECT_EQ(review.skillLossCents, 0) << enter;

        TFSpielanalyse window;
        window.ShowReview(review);
        auto* table = window.findChild<QTableWidget*>("t_entscheidungen");
        EXPECT_EQ(table->item(0, 5)->text(), "0,00");
        EXPECT_EQ(table->item(0, 5)->foreground().color(), table->palette().color(QPalette::Text))
            << "no red for an equally good move";
        const QString alternative = table->item(0, 4)->text();
        EXPECT_TRUE(alternative.endsWith("gleich gut")) << alternative.toStdString();
        EXPECT_TRUE(alternative.startsWith(enter ? "3 6 4 5 halten"
                                                 : "„Kleine Straße“ eintragen (35 Punkte)"))
            << alternative.toStdString();
    }
}

TEST(AnalysisReview, PlayedPointsAreThoseEachCategoryWasEnteredAt) {
    PointValues now;
    now.quintra = 50;
    now.fullHouse = 40;
    now.bonus = 35;
    GameRecord record;
    Decision fullHouse;
    fullHouse.enter = true;
    fullHouse.place = Fullhouse;
    fullHouse.values = {75, 25, 35, 45, 30};
    record.decisions.push_back(fullHouse);

    ScoreCard card;
    card.Slot(Fullhouse).Taken = true;
    const PointValues played = PlayedPoints(record, card, now);
    EXPECT_EQ(played.fullHouse, 30); // as entered
    EXPECT_EQ(played.quintra, 50);   // still open: as it will count
    EXPECT_EQ(played.bonus, 35);     // the next entry sets the card's bonus
    EXPECT_TRUE(PointsChanged(record, card, now));
    EXPECT_FALSE(PointsChanged(record, card, PointValues{75, 25, 35, 45, 30}));

    // On a full card the last entry set the bonus.
    for (auto& slot : card.Slots)
        slot.Taken = true;
    EXPECT_EQ(PlayedPoints(record, card, now).bonus, 25);
}

TEST(AnalysisHint, BeforeTheFirstRollTheWindowIsSmallAndAFullCardCountsItsOwnBonus) {
    const solver::Solution solution = SolveAfter(CardWithEqualMoves());
    GameState state;
    state.Card = CardWithEqualMoves();
    TFProfiTipp tip;
    tip.ShowPosition(solution, state, false);
    const QSize before = tip.size();
    EXPECT_FALSE(tip.findChild<QTableWidget*>("t_zuege")->isVisibleTo(&tip));
    EXPECT_EQ(tip.findChild<QLabel*>("l_bestzug")->text(), "Bester Zug: würfeln");
    EXPECT_TRUE(tip.findChild<QLabel*>("l_endsumme")
                    ->text()
                    .startsWith("Im Schnitt erreichbar bei bestem Spiel: "));

    state.Dice = {3, 6, 6, 4, 5};
    state.RollCount = 2;
    tip.ShowPosition(solution, state, false);
    EXPECT_GT(tip.height(), before.height() + 100) << "the table makes the window grow";
    EXPECT_EQ(tip.findChild<QLabel*>("l_bestzug")->text(),
              "Bester Zug: „Kleine Straße“ eintragen (35 Punkte)");
    EXPECT_EQ(tip.findChild<QLabel*>("l_gleichgut")->text(), "Gleich gut: 3 6 4 5 halten");
    auto* table = tip.findChild<QTableWidget*>("t_zuege");
    EXPECT_EQ(table->item(1, 2)->text(), "gleich gut");
    EXPECT_EQ(table->item(1, 1)->text(), table->item(0, 1)->text());

    // A full card: its points and the bonus it shows, whatever the table's bonus.
    ScoreCard full;
    for (int place = 1; place <= CategoryCount; ++place) {
        full.Slot(place).Taken = true;
        full.Slot(place).Points = place <= Sechser ? 12 : 20;
    }
    full.Bonus = 25;
    PointValues other;
    other.bonus = 50;
    state = GameState{};
    state.Card = full;
    tip.ShowPosition(SolveAfter(full, other), state, false);
    EXPECT_EQ(tip.findChild<QLabel*>("l_endsumme")->text(), "Endsumme: 257 Punkte");
}

namespace {

// Shows the window active, Tabs from its OK button on until the table has the
// focus, then presses Down once for each further row. Returns the rows the
// table's current row went through; each of them is checked to be in view
// when it becomes the current one.
std::vector<int> WalkByKeys(QDialog& window, const QString& tableName) {
    std::vector<int> rows;
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* table = window.findChild<QTableWidget*>(tableName);
    auto* ok = window.findChild<QDialogButtonBox*>("b_ok");
    if (!table || !ok) {
        ADD_FAILURE() << "no table or no OK button";
        return rows;
    }
    ok->buttons().front()->setFocus(Qt::TabFocusReason);
    for (int tab = 0; tab < 10 && QApplication::focusWidget() != table; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() != table) {
        ADD_FAILURE() << "Tab does not reach the table";
        return rows;
    }
    const auto current = [&] {
        const QModelIndex index = table->currentIndex();
        EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(index)))
            << "row " << index.row() << " is out of view";
        return index.row();
    };
    rows.push_back(current());
    for (int row = 1; row < table->rowCount(); ++row) {
        QTest::keyClick(table, Qt::Key_Down);
        rows.push_back(current());
    }
    return rows;
}

std::vector<int> AllRows(int count) {
    std::vector<int> rows(static_cast<std::size_t>(count));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

} // namespace

// Every turn of a whole game can be read by keys: the rows below the
// window's edge scroll into view as Down reaches them, down to the last entry.
TEST(AnalysisKeys, DownWalksTheTurnsOfAWholeGameIntoView) {
    GameReview review;
    review.finished = true;
    review.course.push_back(200);
    for (int place = 1; place <= CategoryCount; ++place) {
        Decision hold;
        hold.dice = {1, 2, 3, 4, 5};
        hold.rollCount = 1;
        hold.hold = {true, true, false, false, false};
        Decision entry = hold;
        entry.rollCount = 2;
        entry.enter = true;
        entry.place = place;
        for (const Decision& decision : {hold, entry}) {
            DecisionReview d;
            d.decision = decision;
            d.chosen = 200;
            d.madeBest = true;
            review.decisions.push_back(d);
            review.course.push_back(200);
        }
    }
    TFSpielanalyse window;
    window.ShowReview(review);
    auto* table = window.findChild<QTableWidget*>("t_entscheidungen");
    ASSERT_EQ(table->rowCount(), 2 * CategoryCount);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int last = table->rowCount() - 1;
    ASSERT_FALSE(
        table->viewport()->rect().intersects(table->visualRect(table->model()->index(last, 0))))
        << "the last turn should start below the window's edge";

    EXPECT_EQ(WalkByKeys(window, "t_entscheidungen"), AllRows(table->rowCount()));
    EXPECT_EQ(table->item(last, 0)->text(), QString::number(CategoryCount));
    EXPECT_TRUE(table->selectionModel()->isRowSelected(last, {})) << "the row at hand is marked";
}

TEST(AnalysisKeys, DownWalksTheHintsMoves) {
    GameState state;
    state.Card = CardWithEqualMoves();
    state.Dice = {3, 6, 6, 4, 5};
    state.RollCount = 2;
    TFProfiTipp tip;
    tip.ShowPosition(SolveAfter(state.Card), state, false);
    const int rows = tip.findChild<QTableWidget*>("t_zuege")->rowCount();
    ASSERT_GT(rows, 3);
    EXPECT_EQ(WalkByKeys(tip, "t_zuege"), AllRows(rows));
}
