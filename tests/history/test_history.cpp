// The history of every game: its figures as plain functions, the record kept as
// text, the file with its faults, and a game played through the window that
// arrives in the statistics.
#include "recordsfixture.h"

#include "analysis/gamerecord.h"
#include "history/charts.h"
#include "history/gamelist.h"
#include "history/history.h"
#include "history/historydatabase.h"
#include "history/statistics.h"
#include "history/ustatistik.h"
#include "randomgames.h"
#include "rules/game.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// ---------------------------------------------------------------- figures

StoredGame Played(std::int32_t total, std::int64_t at, bool finished = true, bool cheat = false) {
    // Only the total, the time of play and the two flags are set here; every other field keeps
    // StoredGame's own default, so WithCard and Judged add what a case needs on top.
    StoredGame game;
    game.total = total;
    game.playedAt = at;
    game.finished = finished;
    game.cheat = cheat;
    return game;
}

// The points array counts from zero while the category constants count from one, hence each "- 1".
// Only three of the fourteen places and the bonus are filled; the rest stay at the default.
StoredGame WithCard(StoredGame game, std::int32_t ones, std::int32_t quintra, std::int32_t chance,
                    std::int32_t bonus) {
    game.points[Einer - 1] = ones;
    game.points[Quintra - 1] = quintra;
    game.points[Chance - 1] = chance;
    game.bonus = bonus;
    return game;
}

// Both values are in cents, so 1500 is 15,00 points. For the four judged games of Table the loss
// averages (1500 + 800 + 1200 + 800) / 4 = 1075 cents, the 10,75 expected below.
StoredGame Judged(StoredGame game, std::int64_t loss, std::int64_t luck) {
    game.lossCents = loss;
    game.luckCents = luck;
    return game;
}

// Four finished games of 200, 250, 300 and 150, one given up and one cheated.
std::vector<StoredGame> Table() {
    // Only the first four count as finished non-cheat games, so the average is (200 + 250 + 300 +
    // 150) / 4 = 225. The second and third reach the bonus, so two of four reach it.
    std::vector<StoredGame> games = {
        Judged(WithCard(Played(200, 100), 3, 0, 20, 0), 1500, -2000),
        Judged(WithCard(Played(250, 200), 0, 75, 25, 25), 800, 1000),
        Judged(WithCard(Played(300, 300), 4, 0, 30, 25), 1200, 3500),
        Judged(WithCard(Played(150, 400), 1, 0, 15, 0), 800, -6000),
        WithCard(Played(80, 500, false), 0, 0, 0, 0),
        WithCard(Played(400, 600, true, true), 5, 75, 30, 25),
    };
    // quintrasRolled counts the first and the fifth game, 1 + 1 = 2. The cheat game's 3 stay out
    // because the selection below asks for games without cheat mode.
    games[1].quintras = 1;
    games[4].quintras = 1; // a Quintra rolled counts in a game given up too
    games[5].quintras = 3;
    return games;
}

TEST(HistoryFigures, AreThoseWorkedOutByHand) {
    // false selects games without cheat mode and 1000 is "now", later than every game's time, so
    // Period::All keeps all five non-cheat games.
    const Figures f = Compute(Select(Table(), Period::All, false, 1000));
    EXPECT_EQ(f.finished, 4);
    // The game at time 500, given up, is counted apart and adds nothing to the other figures.
    EXPECT_EQ(f.unfinished, 1);
    EXPECT_DOUBLE_EQ(f.average, 225);
    EXPECT_DOUBLE_EQ(f.median, 225); // (200 + 250) / 2
    EXPECT_EQ(f.best, 300);
    EXPECT_EQ(f.worst, 150);
    // Deviations from 225 are −25, 25, 75 and −75: squared they sum to 12500, divided by n − 1 =
    // 3, the sample deviation.
    EXPECT_NEAR(f.deviation, std::sqrt(12500.0 / 3), 1e-9); // 25² + 25² + 75² + 75², n − 1
    EXPECT_EQ(f.bonusReached, 2);
    EXPECT_DOUBLE_EQ(f.bonusRate, 0.5);
    // Ones were 3, 0, 4 and 1: 8 / 4 = 2, one of them zero. Quintra 75 / 4 = 18,75 with three
    // zeros; Chance 90 / 4 = 22,5.
    EXPECT_DOUBLE_EQ(f.categoryAverage[Einer - 1], 2.0);
    EXPECT_EQ(f.categoryZero[Einer - 1], 1);
    EXPECT_DOUBLE_EQ(f.categoryAverage[Quintra - 1], 18.75);
    EXPECT_EQ(f.categoryZero[Quintra - 1], 3);
    EXPECT_DOUBLE_EQ(f.categoryAverage[Chance - 1], 22.5);
    EXPECT_EQ(f.categoryZero[Chance - 1], 0);
    EXPECT_EQ(f.categoryZero[Zweier - 1], 4); // never filled: 0 in every game
    EXPECT_EQ(f.quintrasRolled, 2);
    // In order of play the totals are 200, 250, 300 and 150; only the middle two lie above 225,
    // one run of two.
    EXPECT_EQ(f.longestRunAboveAverage, 2); // 250, 300
    EXPECT_EQ(f.judged, 4);
    EXPECT_DOUBLE_EQ(f.averageLoss, 10.75);
    // Luck (−2000 + 1000 + 3500 − 6000) / 4 = −875 cents.
    EXPECT_DOUBLE_EQ(f.averageLuck, -8.75);
    ASSERT_TRUE(f.bestPlayed);
    EXPECT_EQ(f.bestPlayed->total, 250); // 8,00 given away, as the 150, but more points
}

TEST(HistoryFigures, CheatGamesAndPeriodsStayApart) {
    const std::int64_t day = 24 * 60 * 60;
    // Game i is played (149 − i) half days before now: the first 74,5 days back, the last at now
    // itself, beside the cheat game.
    const std::int64_t now = 100 * day;
    std::vector<StoredGame> games;
    for (int i = 0; i < 150; ++i)
        games.push_back(Played(100 + i, now - (149 - i) * day / 2)); // two a day
    games.push_back(Played(999, now, true, true));

    const auto all = Select(games, Period::All, false, now);
    EXPECT_EQ(all.size(), 150u);
    // Among the non-cheat games the best is game 149, 100 + 149 = 249.
    EXPECT_EQ(Compute(all).best, 249); // the cheat game's 999 is not among them
    // With true only cheat games are chosen, so even Last100Games finds just the one.
    const auto cheat = Select(games, Period::Last100Games, true, now);
    ASSERT_EQ(cheat.size(), 1u);
    EXPECT_EQ(cheat[0].total, 999);
    // The last hundred in order of play are games 50 to 149, whose totals begin at 150.
    const auto last100 = Select(games, Period::Last100Games, false, now);
    ASSERT_EQ(last100.size(), 100u);
    EXPECT_EQ(last100.front().total, 150);
    // A game lies within 30 days when (149 − i) / 2 ≤ 30, that is i ≥ 89: games 89 to 149, 61 of
    // them, the first exactly 30 days back.
    const auto month = Select(games, Period::Last30Days, false, now);
    ASSERT_EQ(month.size(), 61u); // the games of the last 30 days, both ends included
    EXPECT_EQ(month.front().playedAt, now - 30 * day);
}

TEST(HistoryFigures, NoFinishedGameGivesNoFigures) {
    // With nothing finished the average comes out as 0 and bestPlayed stays empty rather than
    // being worked out from no game.
    const Figures f = Compute({Played(80, 1, false)});
    EXPECT_EQ(f.finished, 0);
    EXPECT_EQ(f.unfinished, 1);
    EXPECT_EQ(f.average, 0);
    EXPECT_FALSE(f.bestPlayed);
}

TEST(HistoryFigures, MovingAverageAndHistogram) {
    // An average begins once its window is full: no spike from the first few games.
    EXPECT_EQ(MovingAverage({1, 2, 3, 4}, 2), (std::vector<double>{1.5, 2.5, 3.5}));
    EXPECT_EQ(MovingAverage({4, 8, 6}, 3), (std::vector<double>{6}));
    EXPECT_EQ(MovingAverage({4, 8, 6}, 10), std::vector<double>{});
    EXPECT_EQ(MovingAverage({4, 8}, 0), std::vector<double>{});
    // Bins are 10 wide and start at the lowest value's multiple of ten: 195 and 199 fall in 190,
    // 200 and 209 in 200, 231 in 230. The empty bins between stay in the list.
    const auto bins = Histogram({195, 200, 209, 231, 199}, 10);
    std::vector<std::pair<int, int>> shown;
    for (const Bin& bin : bins)
        shown.emplace_back(bin.from, bin.count);
    EXPECT_EQ(shown,
              (std::vector<std::pair<int, int>>{{190, 2}, {200, 2}, {210, 0}, {220, 0}, {230, 1}}));
    EXPECT_TRUE(Histogram({}, 10).empty());
}

TEST(HistoryGameList, EachColumnSortsByItsValueAndTiesKeepTheOrderOfPlay) {
    // Game 3 has the earliest time, 5, yet counts as the latest: the default order and the date
    // column follow the ids, the order of play, not playedAt.
    GameListModel list;
    std::vector<StoredGame> games = {Judged(Played(90, 10), 150, -300), Played(250, 10, false),
                                     Judged(Played(1000, 5), 2000, 700)};
    // No database gives ids here, so they are set by hand to 1, 2 and 3 in the order of the
    // vector.
    for (std::size_t i = 0; i < games.size(); ++i)
        games[i].id = static_cast<std::int64_t>(i + 1);
    std::vector<GameRow> rows;
    for (const StoredGame& game : games)
        rows.push_back(RowOf(game));
    list.SetGames(rows);
    const auto ids = [&list] {
        std::vector<std::int64_t> order;
        for (int row = 0; row < list.rowCount(); ++row)
            order.push_back(list.Game(row).id);
        return order;
    };
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{3, 2, 1})); // the latest first
    // Game 2 is not judged: it comes first when the loss ascends and last when the luck descends,
    // so a game without judgement sorts as below every judged value.
    const struct {
        int column;
        Qt::SortOrder order;
        std::vector<std::int64_t> ids;
    } cases[] = {
        {GameListModel::TotalColumn, Qt::AscendingOrder, {1, 2, 3}}, // 90 before 250, not "1000"
        {GameListModel::TotalColumn, Qt::DescendingOrder, {3, 2, 1}},
        {GameListModel::LossColumn, Qt::AscendingOrder, {2, 1, 3}}, // not judged first
        {GameListModel::LuckColumn, Qt::DescendingOrder, {3, 1, 2}},
        {GameListModel::DateColumn, Qt::AscendingOrder, {1, 2, 3}}, // by the order of play
    };
    for (const auto& c : cases) {
        // Each sort starts from the order the previous case left, so the cases also check that a
        // tie does not keep an earlier column's order.
        list.sort(c.column, c.order);
        EXPECT_EQ(ids(), c.ids) << "column " << c.column;
    }
    // After the last case, by date ascending, row 0 is game 1: its loss of 150 cents shows with a
    // German decimal comma.
    EXPECT_EQ(list.index(0, GameListModel::TotalColumn).data().toString(), "90");
    EXPECT_EQ(list.index(0, GameListModel::LossColumn).data().toString(), "1,50");
}

TEST(HistoryFigures, TheCalendarsPeriodsBeginAtMidnightOfTheDayTheWeekAndTheMonth) {
    // A Thursday afternoon; the German week begins on Monday.
    const std::int64_t now = QDateTime(QDate(2026, 12, 17), QTime(15, 30)).toSecsSinceEpoch();
    // A QDateTime made of date and time alone is in local time, so these midnights follow the
    // machine's time zone, and ChoiceFor is expected to agree.
    const auto midnight = [](int day) {
        return QDateTime(QDate(2026, 12, day), QTime(0, 0)).toSecsSinceEpoch();
    };
    // since is the earliest time a period takes and last the number of latest games it keeps, 0
    // meaning no limit; All and Last100Games have no lower time bound.
    const struct {
        Period period;
        std::int64_t since;
        int last;
    } cases[] = {{Period::All, std::numeric_limits<std::int64_t>::min(), 0},
                 {Period::Today, midnight(17), 0},
                 {Period::ThisWeek, midnight(14), 0},
                 {Period::ThisMonth, midnight(1), 0},
                 {Period::Last30Days, now - 30 * 86400, 0},
                 {Period::Last100Games, std::numeric_limits<std::int64_t>::min(), 100}};
    for (const auto& c : cases) {
        // 17 December 2026 is a Thursday, so the week begins at midnight of Monday the 14th. true
        // asks for cheat games, which the choice carries through unchanged.
        const Choice choice = ChoiceFor(c.period, true, now);
        EXPECT_EQ(choice.since, c.since) << static_cast<int>(c.period);
        EXPECT_EQ(choice.last, c.last) << static_cast<int>(c.period);
        EXPECT_TRUE(choice.cheat);
    }
    // On a Monday the week begins that very day.
    const std::int64_t monday = QDateTime(QDate(2026, 12, 14), QTime(0, 5)).toSecsSinceEpoch();
    // Five minutes past midnight on the Monday still gives that Monday's midnight, not the week
    // before.
    EXPECT_EQ(ChoiceFor(Period::ThisWeek, false, monday).since, midnight(14));
}

TEST(HistoryFigures, TheStreakGoesOnToTheLatestGameAndTheBestGameKeepsItsDay) {
    // Average 200: 150, 250, 260, 100, 220, 230 -> runs of 2, then the latest 2.
    std::vector<StoredGame> games;
    std::int64_t at = 1000;
    // Times start at 1100 and step by 100. The seven finished totals sum to 1400, an average of
    // 200: runs above it are 260, 250 and 220, 230, two each.
    for (std::int32_t total : {150, 260, 250, 100, 220, 230, 190})
        games.push_back(Played(total, at += 100));
    games.back().total = 190;
    // A given-up game at the end neither ends nor extends the current run.
    games.push_back(Played(400, at += 100, false)); // given up: no part of a run
    Figures f = Compute(games);
    EXPECT_EQ(f.longestRunAboveAverage, 2);
    EXPECT_EQ(f.currentRunAboveAverage, 0); // 190 ended it
    // With the second 260 the average becomes 1660 / 8 = 207,5 and a new run of one begins at the
    // latest game.
    games.push_back(Played(260, at += 100));
    f = Compute(games);
    EXPECT_EQ(f.currentRunAboveAverage, 1);
    EXPECT_EQ(f.best, 260);
    // Of two equal best totals the earlier, at 1200, keeps the day.
    EXPECT_EQ(f.bestPlayedAt, 1200); // the first of the two 260s
}

TEST(HistoryCharts, AxesStepInRoundNumbersAndCountsInWholeOnes) {
    const struct {
        const char* name;
        double low, high;
        bool whole;
        double step;
        int decimals;
    } cases[] = {{"totals", 143, 318, false, 50, 0},
                 {"a loss of a few points", 0.3, 1.4, false, 0.5, 1},
                 {"counts of one or two games", 0, 2, true, 1, 0},
                 {"counts of many games", 0, 1234, true, 500, 0}};
    for (const auto& c : cases) {
        // The axis may widen the range but must hold both ends; whole counts never get a step
        // below one, so 0 to 2 games steps by 1.
        const ChartAxis axis = AxisFor(c.low, c.high, 5, c.whole);
        EXPECT_DOUBLE_EQ(axis.step, c.step) << c.name;
        EXPECT_EQ(axis.decimals, c.decimals) << c.name;
        EXPECT_LE(axis.low, c.low) << c.name;
        EXPECT_GE(axis.high, c.high) << c.name;
    }
    // One game: an axis of whole points around it, not 186 to 186.4.
    const ChartAxis one = AxisFor(186, 186, 5);
    EXPECT_LT(one.low, 186);
    EXPECT_GT(one.high, 186);
    EXPECT_GE(one.high - one.low, 10);
    EXPECT_EQ(one.decimals, 0);

    // One game gives only its own tick; four games with room for eight tick each game; a thousand
    // with five steps by 200 and also marks the first.
    EXPECT_EQ(GameTicks(1, 5), (std::vector<std::size_t>{1}));
    EXPECT_EQ(GameTicks(4, 8), (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(GameTicks(1000, 5), (std::vector<std::size_t>{1, 200, 400, 600, 800, 1000}));
    // A step too near the last game is left out rather than printed over it.
    EXPECT_EQ(GameTicks(1090, 10), (std::vector<std::size_t>{1, 200, 400, 600, 800, 1090}));
}

// ---------------------------------------------------------------- the record as text

void ExpectSameDecisions(const GameRecord& a, const GameRecord& b) {
    // An ASSERT in a void helper returns from the helper only, so the calling test goes on after a
    // size mismatch.
    ASSERT_EQ(a.decisions.size(), b.decisions.size());
    for (std::size_t i = 0; i < a.decisions.size(); ++i) {
        // Names the failing decision's index in every message of the loop.
        SCOPED_TRACE(i);
        const Decision& x = a.decisions[i];
        const Decision& y = b.decisions[i];
        for (int place = 1; place <= CategoryCount; ++place) {
            EXPECT_EQ(x.card.Slot(place).Taken, y.card.Slot(place).Taken);
            EXPECT_EQ(x.card.Slot(place).Points, y.card.Slot(place).Points);
        }
        EXPECT_EQ(x.card.Bonus, y.card.Bonus);
        EXPECT_EQ(x.dice, y.dice);
        EXPECT_EQ(x.rollCount, y.rollCount);
        EXPECT_EQ(x.enter, y.enter);
        EXPECT_EQ(x.place, y.place);
        EXPECT_EQ(x.hold, y.hold);
        EXPECT_EQ(x.freeRoll, y.freeRoll);
        EXPECT_EQ(x.values, y.values);
        EXPECT_EQ(x.points, y.points);
        EXPECT_EQ(x.bonus, y.bonus);
    }
}

// A whole game with holds, cheat mode's free rolls and points changed halfway.
GameRecord PlayedRecord() {
    Game game;
    game.NewGame();
    int next = 0;
    // Since 7 leaves 1 over six, the draws cycle 3, 4, 5, 0, 1, 2, all within Random(6)'s range.
    // The same sequence each call makes PlayedRecord return the same record every time.
    const auto draw = [&next](int) { return (next++ * 7 + 3) % 6; };
    PointValues values;
    for (int place = 1; place <= CategoryCount; ++place) {
        // Cheat mode is on for places 5, 6 and 7 only; at place 8 it goes off and the quintra and
        // bonus values change, so the record carries both sets.
        if (place == 5) game.SetCheatMode(true);
        if (place == 8) {
            game.SetCheatMode(false);
            values.quintra = 50;
            values.bonus = 35;
        }
        game.Roll(draw, values);
        // The held die cycles through 1 to 5 as the place goes on.
        game.ToggleHold(1 + place % 5);
        game.Roll(draw, values);
        // Places 3, 6, 9 and 12 get a third roll: with 14 entries and 14 second rolls that makes
        // the 32 decisions counted below; the first roll of a turn is no decision.
        if (place % 3 == 0) game.Roll(draw, values);
        game.Enter(place, values);
    }
    return game.Record();
}

TEST(HistoryRecordText, AGameReadsBackDecisionForDecision) {
    const GameRecord played = PlayedRecord();
    ASSERT_EQ(played.decisions.size(), 14u + 14u + 4u); // entries, second and third rolls
    EXPECT_EQ(std::count_if(played.decisions.begin(), played.decisions.end(),
                            [](const Decision& d) { return d.freeRoll; }),
              4); // the second rolls of places 5 to 7 and the third of place 6
    const auto text = RecordText(played);
    // An empty result means the text was refused; any difference after reading back shows in the
    // field-by-field comparison.
    const auto back = RecordFromText(text);
    ASSERT_TRUE(back) << text;
    ExpectSameDecisions(played, *back);
    EXPECT_TRUE(IsCardFull(CardAfter(*back)));
    EXPECT_LT(text.size(), 600u) << "a game's record stays short";
}

TEST(HistoryRecordText, ATextThatIsNoRecordGivesNothing) {
    // Each text breaks one rule, even a single extra blank between two good tokens; a refused text
    // must give nothing at all rather than part of a record.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"unknown token", "x1"},
                 {"dice cut short", "r1666"},
                 {"roll zero", "r0666661111"},
                 {"die of seven", "r1766661111"},
                 {"hold of two", "r1666661112"},
                 {"place fifteen", "e166666,15,0,0"},
                 {"entry without bonus", "e166666,1,6"},
                 {"a place taken twice", "e166666,1,6,0 e266666,1,6,0"},
                 {"values cut short", "p75,30"},
                 {"two blanks", "r1666661111  r1666661111"}};
    for (const auto& c : cases)
        EXPECT_FALSE(RecordFromText(c.text)) << c.name;
    // The empty text is a valid record of no decisions, not a refusal.
    EXPECT_TRUE(RecordFromText("")); // nothing played yet
}

// ---------------------------------------------------------------- the file

class HistoryFileTest : public ::testing::Test {
protected:
    // The subfolder does not exist at first, so opening must make it; the first file test checks
    // its mode.
    QString Path() const { return folder.path() + QStringLiteral("/daten/Spiele.sqlite"); }
    // An empty array stands for a file that could not be opened.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Parent folders are made first; an empty array leaves an empty file, which SQLite then opens
    // as a new database.
    static void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs statements on the file through a connection of its own.
    static void Sql(const QString& path, const QStringList& statements) {
        {
            // The inner block destroys the connection and its query before removeDatabase, which
            // Qt needs to drop a connection without warning that it is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "test");
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString& statement : statements)
                ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        }
        QSqlDatabase::removeDatabase("test");
    }
    static StoredGame Game() {
        // Both calls give the same record because PlayedRecord draws deterministically; loss and
        // luck get fixed cents so the read-back can be compared exactly.
        StoredGame game = Summarise(PlayedRecord(), CardAfter(PlayedRecord()), true, true, 1234567);
        game.lossCents = 1234;
        game.luckCents = -567;
        return game;
    }

    // QTemporaryDir removes itself and all it holds when the fixture ends, so each test begins
    // with no file.
    QTemporaryDir folder;
};

TEST_F(HistoryFileTest, AGameReadsBackWithEveryFigureAndTheFileIsThePlayersOwn) {
    HistoryDatabase db(Path());
    ASSERT_EQ(db.Open(), HistoryDatabase::Status::Ready) << db.Error().toStdString();
    StoredGame unfinished = Played(42, 1234600, false);
    unfinished.points[Chance - 1] = 42;
    const std::int64_t first = db.Add(Game(), PlayedRecord());
    ASSERT_GT(first, 0) << db.Error().toStdString();
    // A given-up game with an empty record is stored too, and ids grow with each game added.
    ASSERT_GT(db.Add(unfinished, GameRecord{}), first);

    const auto games = db.Games();
    ASSERT_EQ(games.size(), 2u);
    const StoredGame& g = games[0];
    const StoredGame want = Game();
    EXPECT_EQ(g.id, first);
    EXPECT_EQ(g.playedAt, 1234567);
    EXPECT_TRUE(g.finished);
    EXPECT_TRUE(g.cheat);
    EXPECT_EQ(g.total, want.total);
    EXPECT_EQ(g.points, want.points);
    EXPECT_EQ(g.bonus, want.bonus);
    EXPECT_EQ(g.values.quintra, 50);
    EXPECT_EQ(g.values.bonus, 35);
    EXPECT_EQ(g.quintras, want.quintras);
    EXPECT_EQ(g.lossCents, 1234);
    EXPECT_EQ(g.luckCents, -567);
    EXPECT_FALSE(games[1].finished);
    // A category not taken reads back as empty, not as 0 points.
    EXPECT_FALSE(games[1].points[Einer - 1]); // not taken: nothing, not 0
    EXPECT_EQ(games[1].points[Chance - 1], 42);
    EXPECT_FALSE(games[1].lossCents);
    const auto record = db.Record(first);
    ASSERT_TRUE(record);
    ExpectSameDecisions(PlayedRecord(), *record);

    struct stat file {};
    struct stat dir {};
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &file), 0);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(Path()).absolutePath()).constData(), &dir), 0);
    // Only the owner may read or write the file, and only the owner may enter its folder.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.st_mode & 0777, 0700u);
}

TEST_F(HistoryFileTest, AFileOfTheFirstVersionIsBroughtUpToDateWithItsGames) {
    // The first version's table has no columns for loss or luck; opening must add them while
    // keeping the game and its id.
    const QString v1 = QStringLiteral(
        "CREATE TABLE games (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL, finished "
        "INTEGER NOT NULL, cheat INTEGER NOT NULL, total INTEGER NOT NULL, c1 INTEGER, c2 "
        "INTEGER, c3 INTEGER, c4 INTEGER, c5 INTEGER, c6 INTEGER, c7 INTEGER, c8 INTEGER, c9 "
        "INTEGER, c10 INTEGER, c11 INTEGER, c12 INTEGER, c13 INTEGER, c14 INTEGER, bonus INTEGER "
        "NOT NULL, quintra_points INTEGER NOT NULL, fullhouse_points INTEGER NOT NULL, "
        "small_points INTEGER NOT NULL, large_points INTEGER NOT NULL, bonus_points INTEGER NOT "
        "NULL, quintras INTEGER NOT NULL, record TEXT NOT NULL)");
    Write(Path(), {});
    // The application id and user version 1 mark the file as this program's first version, so it
    // is upgraded rather than set aside as foreign.
    Sql(Path(), {v1, "PRAGMA application_id = 1364087890", "PRAGMA user_version = 1",
                 "INSERT INTO games VALUES (7, 99, 1, 0, 212, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, "
                 "12, 13, 14, 0, 75, 30, 35, 45, 25, 0, 'e111111,1,5,0')"});
    HistoryDatabase db(Path());
    ASSERT_EQ(db.Open(), HistoryDatabase::Status::Ready) << db.Error().toStdString();
    const auto games = db.Games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].id, 7);
    EXPECT_EQ(games[0].total, 212);
    EXPECT_EQ(games[0].points[Chance - 1], 14);
    EXPECT_FALSE(games[0].lossCents);
    // A judgement can be written after the upgrade, so the new columns exist.
    EXPECT_TRUE(db.SetJudgement(7, 300, -100));
    EXPECT_EQ(db.Games()[0].lossCents, 300);
}

TEST_F(HistoryFileTest, ADamagedOrForeignFileIsSetAsideUnchangedAndANewOneBegun) {
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"random bytes", [](const QString& p) { Write(p, QByteArray(5000, '\x5a')); }},
        {"a database cut short",
         [](const QString& p) {
             Write(p, {});
             Sql(p, {"CREATE TABLE t (x)", "INSERT INTO t VALUES (randomblob(50000))"});
             QFile file(p);
             ASSERT_TRUE(file.resize(3000));
         }},
        {"another program's database",
         [](const QString& p) {
             Write(p, {});
             Sql(p, {"CREATE TABLE notes (text)", "INSERT INTO notes VALUES ('mine')"});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so an earlier case's set-aside file cannot push
        // the name on to "-2".
        QDir(QFileInfo(Path()).absolutePath()).removeRecursively();
        c.make(Path());
        const QByteArray before = Bytes(Path());
        HistoryDatabase db(Path());
        // The damaged file keeps its bytes under the new name, and a fresh database is begun at
        // the old path.
        ASSERT_EQ(db.Open(), HistoryDatabase::Status::SetAside) << db.Error().toStdString();
        EXPECT_EQ(db.SetAsideName(), Path() + ".beschaedigt");
        EXPECT_EQ(Bytes(Path() + ".beschaedigt"), before);
        EXPECT_GT(db.Add(Game(), PlayedRecord()), 0);
        EXPECT_EQ(db.Games().size(), 1u);
    }
    // A second damaged file goes beside the first, never over it.
    Write(Path() + "2", {});
    // The last case left a working database; its log files are removed before the file is
    // overwritten, so the bad bytes are not joined with an old log.
    HistoryDatabase again(Path());
    QFile::remove(Path() + "-wal");
    QFile::remove(Path() + "-shm");
    Write(Path(), "kaputt");
    ASSERT_EQ(again.Open(), HistoryDatabase::Status::SetAside);
    EXPECT_EQ(again.SetAsideName(), Path() + ".beschaedigt-2");
    EXPECT_EQ(Bytes(Path() + ".beschaedigt-2"), "kaputt");
}

TEST_F(HistoryFileTest, AFileOfANewerVersionIsReadButNeverChanged) {
    {
        HistoryDatabase db(Path());
        ASSERT_EQ(db.Open(), HistoryDatabase::Status::Ready);
        ASSERT_GT(db.Add(Game(), PlayedRecord()), 0);
    }
    // Switching the journal to DELETE folds the log into the file, so the bytes compared below
    // hold everything; user version 99 marks a newer file.
    Sql(Path(), {"PRAGMA journal_mode = DELETE", "PRAGMA user_version = 99"});
    const QByteArray before = Bytes(Path());
    HistoryDatabase db(Path());
    EXPECT_EQ(db.Open(), HistoryDatabase::Status::Newer);
    EXPECT_EQ(db.Games().size(), 1u);
    // A newer file is only read: adding returns 0 as the id, judging fails and no byte changes.
    EXPECT_EQ(db.Add(Game(), PlayedRecord()), 0);
    EXPECT_FALSE(db.SetJudgement(db.Games()[0].id, 1, 1));
    EXPECT_EQ(Bytes(Path()), before);
    EXPECT_FALSE(QFileInfo::exists(Path() + ".beschaedigt"));
}

TEST_F(HistoryFileTest, AFolderThatCannotBeMadeIsToldOnceAndPlayGoesOn) {
    // A plain file where the folder should be means the folder cannot be made.
    Write(folder.path() + "/daten", "a file where the folder should be");
    History history(nullptr, nullptr, Path());
    ModalAnswers answers;
    answers.Then(ModalAnswers::Ok());
    const GameRecord record = PlayedRecord();
    history.Keep(record, CardAfter(record), false, true);
    history.Keep(record, CardAfter(record), false, true);
    history.Flush();
    // The message comes through the event loop, so a short wait lets it show; two games kept still
    // give one message.
    QTest::qWait(100); // the message, once
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_TRUE(answers.Shown()[0].text.contains("kann nicht geöffnet werden"))
        << answers.Shown()[0].text.toStdString();
}

TEST_F(HistoryFileTest, BetweenGamesTheLogIsCopiedIntoTheFileAndStaysSmall) {
    constexpr int Games = 150;
    {
        History history(nullptr, nullptr, Path());
        const GameRecord record = PlayedRecord();
        qint64 largest = 0;
        for (int i = 0; i < Games; ++i) {
            history.Keep(record, CardAfter(record), false, true);
            history.Flush();
            // After each game the log's size is taken; the largest must stay small because it is
            // copied into the file between games.
            largest = std::max(largest, QFileInfo(Path() + "-wal").size());
        }
        // A game's commit appends a few pages; without the copies the log grew by those each game.
        EXPECT_LT(largest, 64 * 1024);
        // The file alone, without its log, already holds every game.
        const QString copy = folder.path() + "/kopie.sqlite";
        // The file is copied without its log and read through a connection of its own, so only
        // what the checkpoints copied is counted.
        ASSERT_TRUE(QFile::copy(Path(), copy));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "copy");
            db.setDatabaseName(copy);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec("SELECT count(*) FROM games") && query.next());
            EXPECT_EQ(query.value(0).toInt(), Games);
        }
        QSqlDatabase::removeDatabase("copy");
    }
    EXPECT_FALSE(QFileInfo::exists(Path() + "-wal")) << "the log is left behind at the close";
}

TEST_F(HistoryFileTest, AMissingOrBrokenDatabaseModuleIsToldOnceAndPlayGoesOn) {
    // A file with a library's name but no library in it.
    Write(folder.path() + "/kein-modul.so", "not a library");
    const struct {
        const char* name;
        QString module;
    } cases[] = {{"missing", folder.path() + "/fehlt/quintra_historysql.so"},
                 {"not a library", folder.path() + "/kein-modul.so"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryDatabase::SetModuleForTests(c.module);
        {
            History history(nullptr, nullptr, Path());
            ModalAnswers answers;
            answers.Then(ModalAnswers::Ok());
            const GameRecord record = PlayedRecord();
            history.Keep(record, CardAfter(record), false, true);
            history.Keep(record, CardAfter(record), false, true);
            std::optional<std::size_t> read;
            history.ReadGames(&history,
                              [&read](std::vector<StoredGame> games) { read = games.size(); });
            history.Flush();
            QTest::qWait(100); // the message, once
            ASSERT_EQ(answers.Shown().size(), 1u);
            EXPECT_TRUE(answers.Shown()[0].text.contains("nicht zur Verfügung"))
                << answers.Shown()[0].text.toStdString();
            EXPECT_EQ(read, 0u); // the window shows an empty history
        }
        // Without the module no database file is made at all.
        EXPECT_FALSE(QFileInfo::exists(Path()));
    }
    // An empty path brings the default module back, so the same path then opens normally and later
    // tests are not affected.
    HistoryDatabase::SetModuleForTests({});
    HistoryDatabase db(Path());
    EXPECT_EQ(db.Open(), HistoryDatabase::Status::Ready) << db.Error().toStdString();
}

// ---------------------------------------------------------------- skill and luck

// Every category but the chance taken: part 1 with its bonus, so only the
// chance is still to play.
ScoreCard ChanceOpen() {
    ScoreCard card;
    // Places 1 to 6 hold three of their number, 63 in all, the others 10 each; only the chance is
    // left.
    for (int place = 1; place < Chance; ++place)
        card.Slot(place) = {true, place <= Sechser ? place * 3 : 10};
    card.Bonus = 25;
    return card;
}

TEST(HistoryJudgement, AKnownGameIsJudgedAsWorkedOutByHand) {
    solver::SolveOptions options;
    // The solver works only from the card where the chance alone is open.
    options.from = solver::TakenOf(ChanceOpen());
    const auto table = std::make_shared<const solver::Solution>(*solver::Solve({}, options));
    // Five ones after the first roll, put in the chance at once. Rolling all
    // again was worth 5 × 4,25 = 21,25 (a die kept from 4 on, then 3,5); the
    // chance with three rolls is worth 5 × 4,6667 = 23,33 at the start.
    GameRecord record{ChanceOpen(), {}};
    Decision entry;
    entry.card = ChanceOpen();
    entry.dice = {1, 1, 1, 1, 1};
    entry.rollCount = 1;
    entry.enter = true;
    entry.place = Chance;
    entry.points = 5;
    entry.bonus = 25;
    entry.values.bonus = 25;
    record.decisions.push_back(entry);

    QTemporaryDir folder;
    const QString path = folder.path() + "/Spiele.sqlite";
    {
        History history(nullptr, nullptr, path);
        // The table is given only for the point values it was solved with; other values get none
        // and their game stays unjudged.
        history.SetTables([table](const PointValues& points) {
            return points == table->GamePoints() ? table : nullptr;
        });
        history.Keep(record, CardAfter(record), false, true);
        history.Flush();
    }
    HistoryDatabase db(path);
    ASSERT_EQ(db.Open(), HistoryDatabase::Status::Ready);
    const auto games = db.Games();
    ASSERT_EQ(games.size(), 1u);
    // 2125 − 500 = 1625 cents given away: rolling again was worth 21,25, the five ones brought
    // 5,00.
    EXPECT_EQ(games[0].lossCents, 2125 - 500);
    // 500 − 2333 + 1625 = −208 cents of luck.
    EXPECT_EQ(games[0].luckCents, 500 - 2333 + 1625); // result − expectation + skill
}

// Games of both kinds over five weeks, two to a second now and then, judged
// and not, with two sets of point values: the database's sums agree with the
// plain functions' for every period.
TEST_F(HistoryFileTest, TheDatabaseSumsUpEveryPeriodAsThePlainFunctionsDo) {
    HistoryDatabase db(Path());
    ASSERT_EQ(db.Open(), HistoryDatabase::Status::Ready) << db.Error().toStdString();
    std::mt19937 random(33);
    const std::int64_t now = QDateTime(QDate(2026, 12, 17), QTime(15, 30)).toSecsSinceEpoch();
    std::vector<StoredGame> games;
    for (int i = 0; i < 300; ++i) {
        const GameRecord record = RandomGame(random);
        StoredGame game = Summarise(record, CardAfter(record), i % 7 == 3, i % 5 != 2,
                                    now - (300 - i / 2 * 2) * 3 * 3600);
        // Every fourth game stays unjudged, the rest get loss and luck at random.
        if (i % 4 != 0) {
            game.lossCents = static_cast<std::int64_t>(random() % 3000);
            game.luckCents = static_cast<std::int64_t>(random() % 6000) - 3000;
        }
        // Every eleventh game has a quintra worth 50, a second set of point values.
        if (i % 11 == 0) game.values.quintra = 50;
        if (i % 3 == 0) game.bonus = game.values.bonus; // random play seldom reaches it
        // The id is kept so the database's rows compare equal to the plain function's, ids
        // included.
        game.id = db.Add(game, record);
        ASSERT_GT(game.id, 0) << db.Error().toStdString();
        games.push_back(game);
    }
    for (Period period : {Period::All, Period::Today, Period::ThisWeek, Period::ThisMonth,
                          Period::Last30Days, Period::Last100Games})
        for (bool cheat : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "period " << static_cast<int>(period) << ", cheat " << cheat);
            const Choice choice = ChoiceFor(period, cheat, now);
            const StatisticsRead sql = db.Statistics(choice);
            const StatisticsRead plain = Gather(games, choice);
            ASSERT_TRUE(sql.readable) << sql.error.toStdString();
            EXPECT_EQ(sql.rows.size(), plain.rows.size());
            EXPECT_TRUE(sql.rows == plain.rows);
            EXPECT_EQ(sql.figures.finished, plain.figures.finished);
            EXPECT_EQ(sql.figures.judged, plain.figures.judged);
            EXPECT_DOUBLE_EQ(sql.figures.average, plain.figures.average);
            EXPECT_EQ(sql.figures.categoryZero, plain.figures.categoryZero);
            EXPECT_TRUE(sql.figures == plain.figures);
            EXPECT_TRUE(sql.bins == plain.bins);
            EXPECT_TRUE(sql.judgedValues == plain.judgedValues);
        }
    // 60 of the 300 games have i % 5 == 2 and are given up; the finished games with and without
    // cheat mode must add up to the other 240.
    EXPECT_EQ(db.Statistics(ChoiceFor(Period::All, false, now)).figures.finished +
                  db.Statistics(ChoiceFor(Period::All, true, now)).figures.finished,
              240);
}

TEST_F(HistoryFileTest, AFileThatCannotBeReadIsToldInTheStatisticsNotAnEmptyHistory) {
    // A folder at the file's path cannot be opened as a database, so the history cannot be read.
    QDir().mkpath(Path()); // a folder where the file should be
    History history(nullptr, nullptr, Path());
    ModalAnswers answers;
    answers.Then(ModalAnswers::Ok());
    TFStatistik window(&history, {});
    window.Reload();
    // The statistics load asynchronously, so the check waits until loading has ended.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Loaded(); }));
    auto* empty = window.findChild<QLabel*>("l_leer");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isHidden());
    EXPECT_TRUE(empty->text().startsWith("Die Spielchronik kann nicht gelesen werden"))
        << empty->text().toStdString();
    EXPECT_FALSE(empty->text().contains("noch kein Spiel"));
}

// ---------------------------------------------------------------- through the window

class HistoryWindowTest : public RecordsTest {};

// Figures as the window shows them, "name=value".
QStringList Shown(const TFStatistik& window, const char* table) {
    QStringList shown;
    auto* figures = window.findChild<QTableWidget*>(table);
    // A missing table gives an empty list instead of a crash.
    for (int row = 0; figures && row < figures->rowCount(); ++row)
        shown << figures->item(row, 0)->text() + "=" + figures->item(row, 1)->text();
    return shown;
}

TEST_F(HistoryWindowTest, SkillLuckAndTheAverageAreOfTheSameJudgedGamesAndAddUp) {
    std::vector<StoredGame> games = Table();
    // A finished game without judgement counts in the average but in neither skill nor luck.
    games.push_back(Played(390, 700)); // finished, not judged yet
    TFStatistik window(nullptr, {});
    window.SetGames(games, 1000);
    const QStringList skill = Shown(window, "t_geschick");
    // 225 on average in the four judged games, 10,75 given away, luck −8,75:
    // 225 + 10,75 − 8,75 at best play; the game waiting for judgement is in none.
    EXPECT_TRUE(skill.contains("Dein Durchschnitt=225,00")) << skill.join(", ").toStdString();
    // 244,50 is 225 + 10,75 − (−8,75): the loss is added back and the luck, negative here, taken
    // away.
    EXPECT_TRUE(skill.contains("Im Schnitt bei bestem Spiel=244,50"))
        << skill.join(", ").toStdString();
    EXPECT_TRUE(skill.contains("Noch nicht bewertet=1")) << skill.join(", ").toStdString();
    const QStringList overview = Shown(window, "t_kennzahlen");
    // The overview takes all five finished games, judged or not: (900 + 390) / 5 = 258.
    EXPECT_TRUE(overview.contains("Durchschnitt=258,00")) << overview.join(", ").toStdString();
    // Fewer games than the moving average's window: no moving average yet.
    EXPECT_TRUE(overview.contains("Gleitender Durchschnitt zuletzt=–"))
        << overview.join(", ").toStdString();
}

TEST_F(HistoryWindowTest, EachLineChartIsReachedByTabAndReadAsItsTrend) {
    TFStatistik window(nullptr, {});
    window.SetGames(Table(), 1000);
    auto* totals = window.findChild<QWidget*>("w_punkteverlauf");
    auto* losses = window.findChild<QWidget*>("w_verschenkt");
    ASSERT_TRUE(totals && losses);
    for (QWidget* chart : {totals, losses})
        EXPECT_TRUE(chart->focusPolicy() & Qt::TabFocus) << chart->objectName().toStdString();
    const QString day = PlayedDay(100);
    EXPECT_EQ(totals->accessibleName(),
              QString("Verlauf der Gesamtpunkte: 4 Spiele vom %1 bis %2; höchster Wert 300,00, "
                      "niedrigster 150,00.")
                  .arg(day, PlayedDay(400)));
    // The judged losses are 1500, 800, 1200 and 800 cents, so the highest is 15,00 and the lowest
    // 8,00.
    EXPECT_TRUE(losses->accessibleName().contains("höchster Wert 15,00, niedrigster 8,00"))
        << losses->accessibleName().toStdString();
}

TEST_F(HistoryWindowTest, ThePeriodIsNamedWithItsValueAndANewChoiceSaysItsHeadline) {
    QStringList said;
    StatisticsHooks hooks;
    hooks.announce = [&said](const QString& text) { said << text; };
    TFStatistik window(nullptr, hooks);
    std::vector<StoredGame> games = Table();
    const std::int64_t now = 100 * 86400;
    // The other games' times of 100 to 600 seconds lie about a hundred days back, well outside the
    // last 30 days.
    games[3].playedAt = now - 86400; // the 150 is the only game of the last 30 days
    window.SetGames(games, now);
    EXPECT_TRUE(said.isEmpty()); // the window's opening is not the player's choice
    auto* period = window.findChild<QComboBox*>("c_zeitraum");
    EXPECT_EQ(period->accessibleName(), "Zeitraum: Alle Spiele");
    period->setCurrentIndex(period->findText("Die letzten 30 Tage"));
    EXPECT_EQ(period->accessibleName(), "Zeitraum: Die letzten 30 Tage");
    EXPECT_EQ(said, QStringList{"Die letzten 30 Tage: 1 Spiel, Durchschnitt 150,00"});
    // The only cheat game, at 600 seconds, is outside the period, so the headline says none.
    window.findChild<QCheckBox*>("c_schummelspiele")->setChecked(true);
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1], "In diesem Zeitraum wurde kein Spiel im Schummelmodus beendet.");
}

TEST_F(HistoryWindowTest, EnterOnAGameInTheListOpensItsAnalysisOnce) {
    QTemporaryDir folder;
    History history(nullptr, nullptr, folder.path() + "/Spiele.sqlite");
    const GameRecord record = PlayedRecord();
    history.Keep(record, CardAfter(record), false, true);
    history.Flush();
    int opened = 0;
    StatisticsHooks hooks;
    hooks.showAnalysis = [&opened](const GameRecord&, const ScoreCard&) { ++opened; };
    TFStatistik window(&history, hooks);
    window.show();
    window.Reload();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Loaded(); }));
    // The list of games is on the fifth tab.
    window.findChild<QTabWidget*>("p_seiten")->setCurrentIndex(4);
    auto* list = window.findChild<QTableView*>("t_spiele");
    ASSERT_EQ(list->model()->rowCount(), 1);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    // Both the main Return key and the keypad's Enter must open the analysis exactly once.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        opened = 0;
        QTest::keyClick(list, static_cast<Qt::Key>(key));
        EXPECT_EQ(opened, 1) << "key " << key;
    }
}

TEST_F(HistoryWindowTest, AGamePlayedToTheEndAppearsInTheStatisticsAndTheList) {
    const struct {
        std::vector<int> dice;
        const char* category;
    } turns[] = {{{1, 1, 1, 4, 5}, "Einer"},       {{2, 2, 2, 2, 5}, "Zweier"},
                 {{3, 3, 3, 1, 1}, "Dreier"},      {{4, 4, 4, 1, 1}, "Vierer"},
                 {{5, 5, 1, 1, 2}, "Funfer"},      {{6, 6, 6, 1, 1}, "Sechser"},
                 {{2, 2, 3, 3, 4}, "Paar"},        {{5, 5, 5, 2, 1}, "DreierPasch"},
                 {{1, 2, 3, 4, 6}, "ViererPasch"}, {{1, 2, 3, 4, 6}, "Fullhouse"},
                 {{1, 1, 2, 2, 6}, "KlStr"},       {{1, 2, 3, 4, 6}, "GrStr"},
                 {{1, 1, 1, 1, 1}, "Quintra"},     {{1, 1, 1, 1, 1}, "Chance"}};
    // A game given up after one entry comes first.
    Roll({6, 6, 6, 6, 6});
    // The given-up game keeps its 30 in the chance and shows as "30 abgebrochen" in the list.
    Enter("Chance");
    Click(Control("b_neues_spiel"));
    for (const auto& turn : turns) {
        Roll(turn.dice);
        if (std::string(turn.category) != "Chance") {
            Enter(turn.category);
            continue;
        }
        ModalAnswers answers;
        // The last entry fills the card: the name dialog is answered with a name and then closed.
        answers.Then(ModalAnswers::Type("Spielerin")).Then(ModalAnswers::Close());
        Enter(turn.category);
    }
    ASSERT_EQ(Text("GesPunkte"), "172"); // 60 in part 1, 112 in part 2
    auto* history = window->findChild<History*>("History");
    ASSERT_NE(history, nullptr);
    // Flush waits until the writer has kept both games before the statistics read them.
    history->Flush();

    QStringList figures;
    QStringList rows;
    ModalAnswers answers;
    // The statistics open modally, so they are read from within the answer and closed to let the
    // trigger return.
    answers.Then([&](QWidget* statistics) {
        EXPECT_TRUE(QTest::qWaitFor(
            [statistics] { return static_cast<TFStatistik*>(statistics)->Loaded(); }));
        auto* table = Find<QTableWidget>(statistics, "t_kennzahlen");
        for (int row = 0; row < table->rowCount(); ++row)
            figures << table->item(row, 0)->text() + "=" + table->item(row, 1)->text();
        auto* list = Find<QTableView>(statistics, "t_spiele");
        for (int row = 0; row < list->model()->rowCount(); ++row)
            rows << list->model()->index(row, 1).data().toString() + " " +
                        list->model()->index(row, 4).data().toString();
        statistics->close();
    });
    window->findChild<QAction*>("m_Statistik")->trigger();
    EXPECT_TRUE(figures.contains("Beendete Spiele=1")) << figures.join(", ").toStdString();
    EXPECT_TRUE(figures.contains("Abgebrochene Spiele=1")) << figures.join(", ").toStdString();
    EXPECT_TRUE(figures.contains("Durchschnitt=172,00")) << figures.join(", ").toStdString();
    // Two rolls of five ones in this game and the five sixes of the given-up game make three.
    EXPECT_TRUE(figures.contains("Gewürfelte Quintras=3")) << figures.join(", ").toStdString();
    EXPECT_EQ(rows, (QStringList{"172 beendet", "30 abgebrochen"})); // the latest first
}

} // namespace
