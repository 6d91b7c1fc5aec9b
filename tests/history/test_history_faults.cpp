// The history's file as players and other programs leave it: a pipe under its
// name, a link into another user's file, a file or folder made read-only, a
// column missing, a lock held by another program, a backlog of games never
// judged, and damage that leaves every game readable.
#include "modalanswers.h"
#include "testsupport.h"

#include "history/history.h"
#include "history/historydatabase.h"
#include "solver/solver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every category but the chance taken; the game puts five ones in the chance.
ScoreCard ChanceOpen() {
    // Sets places 1 up to the one before Chance, those up to Sechser at three times their number
    // (place 4 gets 12) and the rest at 10, with a bonus of 25.
    ScoreCard card;
    for (int place = 1; place < Chance; ++place)
        card.Slot(place) = {true, place <= Sechser ? place * 3 : 10};
    card.Bonus = 25;
    return card;
}

// One game whose single decision enters five ones into the open Chance for 5 points, keeping the
// bonus of 25; every test stores this same game.
GameRecord LastTurn() {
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
    return record;
}

// Each test gets a fresh temporary directory, and the history lives in its subfolder "daten",
// which is not created up front, so tests that need the folder before a History exists make it
// themselves.
class HistoryFaultTest : public ::testing::Test {
protected:
    QString Folder() const { return folder.path() + QStringLiteral("/daten"); }
    QString Path() const { return Folder() + QStringLiteral("/Spiele.sqlite"); }
    // An unreadable file gives an empty array, so a before/after comparison still runs instead of
    // stopping.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Only the permission bits are kept, because 07777 masks off the file type; a failed stat
    // gives 0, and stat follows links, so a link's path reports its target.
    static mode_t Mode(const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    // Runs statements through a connection of its own, as another program would.
    static void Sql(const QString& path, const QStringList& statements) {
        {
            // A connection named apart from the history's own, so the statements run as a separate
            // client.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "outside");
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString& statement : statements)
                ASSERT_TRUE(query.exec(statement))
                    << statement.toStdString() << query.lastError().text().toStdString();
        }
        // The database and query live in the inner block so they are gone before the connection is
        // removed; otherwise Qt reports the connection as still in use.
        QSqlDatabase::removeDatabase("outside");
    }
    // The default condition "1" counts every row; -1 means the file could not be opened or the
    // query failed, which keeps a missing table apart from an empty one.
    static int Count(const QString& path, const QString& where = QStringLiteral("1")) {
        int count = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "count");
            db.setDatabaseName(path);
            // Opened read-only so that counting never creates or alters the file it checks.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QSqlQuery query(db);
            if (db.open() && query.exec("SELECT count(*) FROM games WHERE " + where) &&
                query.next())
                count = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase("count");
        return count;
    }
    // A history with `games` finished games of the last turn, none judged.
    void Backlog(int games) {
        {
            // The first game goes through HistoryDatabase so that the schema and row are what the
            // program itself writes.
            HistoryDatabase db(Path());
            ASSERT_EQ(db.Open(), HistoryDatabase::Status::Ready);
            const GameRecord record = LastTurn();
            ASSERT_GT(db.Add(Summarise(record, CardAfter(record), false, true, 1000), record), 0);
        }
        // The recursive query copies that row games - 1 times, shifting played_at by x; with games
        // = 3, x runs 1 and 2, giving three rows. loss_cents is left out, so every copy stays
        // unjudged.
        Sql(Path(),
            {QStringLiteral(
                 "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < "
                 "%1) INSERT INTO games (played_at, finished, cheat, total, c1, c2, c3, c4, "
                 "c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, bonus, quintra_points, "
                 "fullhouse_points, small_points, large_points, bonus_points, quintras, "
                 "record) SELECT played_at + x, finished, cheat, total, c1, c2, c3, c4, "
                 "c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, bonus, quintra_points, "
                 "fullhouse_points, small_points, large_points, bonus_points, quintras, "
                 "record FROM games, n")
                 .arg(games - 1)});
        ASSERT_EQ(Count(Path(), "loss_cents IS NULL"), games);
    }
    // Hands one finished game to History, which only queues it; callers Flush before looking at
    // the disk.
    static void Keep(History& history) {
        const GameRecord record = LastTurn();
        history.Keep(record, CardAfter(record), false, true);
    }
    // The callback records how many games came back; after a Flush it waits up to five seconds and
    // yields 0 if no answer came, with the expectation failing.
    static std::size_t Read(History& history) {
        std::optional<std::size_t> read;
        history.ReadGames(&history,
                          [&read](std::vector<StoredGame> games) { read = games.size(); });
        history.Flush();
        EXPECT_TRUE(QTest::qWaitFor([&read] { return read.has_value(); }, 5000));
        return read.value_or(0);
    }

    QTemporaryDir folder;
};

TEST_F(HistoryFaultTest, APipeUnderTheNameIsToldAndNeverWaitedFor) {
    ASSERT_TRUE(QDir().mkpath(Folder()));
    // A FIFO under the history's name; opening one to read blocks until a writer appears, so the
    // time bound below catches a history that waits on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    ModalAnswers answers;
    // One OK is queued for the single message box the test expects; Shown collects every box that
    // appeared.
    answers.Then(ModalAnswers::Ok());
    QElapsedTimer clock;
    clock.start();
    {
        History history(nullptr, nullptr, Path());
        Keep(history);
        history.Flush();
        EXPECT_EQ(Read(history), 0u);
        QTest::qWait(100); // the message
    }
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_TRUE(answers.Shown()[0].text.contains("keine gewöhnliche Datei"))
        << answers.Shown()[0].text.toStdString();
    struct stat info {};
    // lstat rather than stat, so the check is on the name itself: it must still be the pipe and
    // not have been replaced by a file.
    ASSERT_EQ(::lstat(QFile::encodeName(Path()).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(HistoryFaultTest, ALinkIntoAnotherUsersFileIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    const QString theirs = folder.path() + QStringLiteral("/fremd/Spiele.sqlite");
    {
        // A real history with one game, written in another folder before it is handed to another
        // owner.
        HistoryDatabase db(theirs);
        ASSERT_EQ(db.Open(), HistoryDatabase::Status::Ready);
        const GameRecord record = LastTurn();
        ASSERT_GT(db.Add(Summarise(record, CardAfter(record), false, true, 1000), record), 0);
    }
    const QByteArray path = QFile::encodeName(theirs);
    ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);
    // Snapshot of the other user's file, compared byte for byte after the session.
    const QByteArray before = Bytes(theirs);
    ASSERT_TRUE(QDir().mkpath(Folder()));
    // The history's own name becomes a symbolic link to the other user's file.
    ASSERT_EQ(::symlink(path.constData(), QFile::encodeName(Path()).constData()), 0);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Ok());
    {
        History history(nullptr, nullptr, Path());
        Keep(history);
        history.Flush();
        QTest::qWait(100);
    }
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_TRUE(answers.Shown()[0].text.contains("anderen Benutzer"))
        << answers.Shown()[0].text.toStdString();
    // Mode, contents and row count of the link's target are all unchanged, so the session's game
    // never reached it.
    EXPECT_EQ(Mode(theirs), 0640u);
    EXPECT_EQ(Bytes(theirs), before);
    EXPECT_EQ(Count(theirs), 1);
}

TEST_F(HistoryFaultTest, AFileOrFolderMadeReadOnlyStaysSoAndTheSessionsGamesAreShown) {
    // The file at 0444 or the folder at 0555, each applied after a first session has stored one
    // game.
    const struct {
        const char* name;
        QString path; // what the player made read-only
        mode_t mode;
    } cases[] = {{"file", Path(), 0444}, {"folder", Folder(), 0555}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case gives the owner write access back at its end, which is what lets this
        // removal and the temporary directory's cleanup delete the folder.
        QDir(Folder()).removeRecursively();
        {
            History history(nullptr, nullptr, Path());
            Keep(history);
            history.Flush();
        }
        ASSERT_EQ(::chmod(QFile::encodeName(c.path).constData(), c.mode), 0);
        const QByteArray before = Bytes(Path());
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok());
        {
            History history(nullptr, nullptr, Path());
            Keep(history);
            Keep(history);
            history.Flush();
            QTest::qWait(100);            // the message, once
            EXPECT_EQ(Read(history), 3u); // the file's game and this session's two
        }
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_TRUE(answers.Shown()[0].text.contains("schreibgeschützt"))
            << answers.Shown()[0].text.toStdString();
        EXPECT_TRUE(answers.Shown()[0].text.contains("nicht aufgehoben"));
        // The history did not make the path writable again behind the player's back.
        EXPECT_EQ(Mode(c.path), c.mode);
        EXPECT_EQ(Bytes(Path()), before);
        ::chmod(QFile::encodeName(c.path).constData(), c.mode | 0700);
    }
}

TEST_F(HistoryFaultTest, AColumnMissingIsAddedOrTheFileSetAside) {
    // The table as the program builds it; each case cuts one column out, including its leading
    // comma and space, so the list stays valid SQL.
    const QString full = QStringLiteral(
        "id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL, finished INTEGER NOT NULL, cheat "
        "INTEGER NOT NULL, total INTEGER NOT NULL, c1 INTEGER, c2 INTEGER, c3 INTEGER, c4 "
        "INTEGER, c5 INTEGER, c6 INTEGER, c7 INTEGER, c8 INTEGER, c9 INTEGER, c10 INTEGER, c11 "
        "INTEGER, c12 INTEGER, c13 INTEGER, c14 INTEGER, bonus INTEGER NOT NULL, quintra_points "
        "INTEGER NOT NULL, fullhouse_points INTEGER NOT NULL, small_points INTEGER NOT NULL, "
        "large_points INTEGER NOT NULL, bonus_points INTEGER NOT NULL, quintras INTEGER NOT "
        "NULL, record TEXT NOT NULL, loss_cents INTEGER, luck_cents INTEGER");
    const struct {
        const char* name;
        QString missing;
        HistoryDatabase::Status status;
    } cases[] = {
        {"quintras", QStringLiteral(", quintras INTEGER NOT NULL"), HistoryDatabase::Status::Ready},
        {"luck", QStringLiteral(", luck_cents INTEGER"), HistoryDatabase::Status::Ready},
        {"total", QStringLiteral(", total INTEGER NOT NULL"), HistoryDatabase::Status::SetAside}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        QString columns = full;
        columns.remove(c.missing);
        // Only the dropped column differs from a file the program accepts: the quintras and luck
        // cases must open Ready.
        Sql(Path(), {"CREATE TABLE games (" + columns + ")", "PRAGMA application_id = 1364087890",
                     "PRAGMA user_version = 2"});
        HistoryDatabase db(Path());
        ASSERT_EQ(db.Open(), c.status) << db.Error().toStdString();
        const GameRecord record = LastTurn();
        EXPECT_GT(db.Add(Summarise(record, CardAfter(record), false, true, 1000), record), 0)
            << db.Error().toStdString();
        // In every case one game is readable afterwards; when the file is set aside it has been
        // renamed with ".beschaedigt" and the game sits in a new file.
        EXPECT_EQ(db.Games().size(), 1u);
        EXPECT_EQ(QFileInfo::exists(Path() + ".beschaedigt"),
                  c.status == HistoryDatabase::Status::SetAside);
    }
}

TEST_F(HistoryFaultTest, AWriteLockedByAnotherProgramIsTriedAgainOrKeptOnDiskAtTheClose) {
    {
        HistoryDatabase db(Path());
        ASSERT_EQ(db.Open(), HistoryDatabase::Status::Ready);
    }
    // This connection stays open for the whole test, and BEGIN EXCLUSIVE on it keeps the history
    // from writing.
    QSqlDatabase outside = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "locker");
    outside.setDatabaseName(Path());
    ASSERT_TRUE(outside.open());
    QSqlQuery lock(outside);
    const auto hold = [&] {
        ASSERT_TRUE(lock.exec("BEGIN EXCLUSIVE")) << lock.lastError().text().toStdString();
    };
    const auto release = [&] { ASSERT_TRUE(lock.exec("COMMIT")); };
    {
        // Held for a while: the game waits in the writer's queue, and goes in after.
        hold();
        auto history = std::make_unique<History>(nullptr, nullptr, Path());
        Keep(*history);
        // After 1.5 s with the lock held, the count must still be 0, showing the game is waiting
        // rather than lost or written.
        QTest::qWait(1500);
        EXPECT_EQ(Count(Path()), 0);
        release();
        // Once the lock is released, Flush gets the waiting game in.
        history->Flush();
        EXPECT_EQ(Count(Path()), 1);
        // Held until the close: the close waits for no lock, and the game waits on disk.
        hold();
        Keep(*history);
        QTest::qWait(600);
        QElapsedTimer clock;
        clock.start();
        // Destroying the history while the lock is still held must take under a second; the game
        // it could not write has to be left in ".warteschlange".
        history.reset();
        EXPECT_LT(clock.elapsed(), 1000);
    }
    release();
    // Still one row after the release, because the close did not write the game into the database.
    EXPECT_EQ(Count(Path()), 1);
    EXPECT_TRUE(QFileInfo::exists(Path() + ".warteschlange"));
    {
        History history(nullptr, nullptr, Path());
        Keep(history); // the next start
        history.Flush();
    }
    // Three rows: the first game, the one taken from the queue file at this start, and this
    // start's own game; the queue file is then gone.
    EXPECT_EQ(Count(Path()), 3);
    EXPECT_FALSE(QFileInfo::exists(Path() + ".warteschlange"));
    // The query, the connection and the handle are all dropped before removeDatabase, so no copy
    // of the connection is left in use.
    lock.finish();
    outside.close();
    outside = {};
    QSqlDatabase::removeDatabase("locker");
}

TEST_F(HistoryFaultTest, ABacklogIsJudgedInBatchesAndTheCloseWaitsForNone) {
    constexpr int Games = 10000;
    solver::SolveOptions options;
    // The solve starts from the Chance-open card only; the tables callback returns that solution
    // for matching point values and nullptr for any others.
    options.from = solver::TakenOf(ChanceOpen());
    const auto table = std::make_shared<const solver::Solution>(*solver::Solve({}, options));
    const auto tables = [table](const PointValues& points) {
        return points == table->GamePoints() ? table : nullptr;
    };
    Backlog(Games);
    {
        auto history = std::make_unique<History>(nullptr, nullptr, Path());
        history->SetTables(tables);
        QSignalSpy changed(history.get(), &History::changed);
        history->ReviewWaiting();
        // Waits up to 60 s until changed has fired twice, so that judging is under way when the
        // history is closed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() >= 2; }, 60000));
        QElapsedTimer clock;
        clock.start();
        history.reset();
        EXPECT_LT(clock.elapsed(), 1000) << "the close waited for the judgements";
    }
    const int left = Count(Path(), "loss_cents IS NULL");
    // Some games are judged and some are not: the judgements made before the close were stored,
    // and the close did not finish the rest.
    EXPECT_GT(left, 0);
    EXPECT_LT(left, Games);
    // The next start judges the rest, a batch at a time.
    History history(nullptr, nullptr, Path());
    history.SetTables(tables);
    QSignalSpy changed(&history, &History::changed);
    history.ReviewWaiting();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Count(Path(), "loss_cents IS NULL") == 0; }, 120000));
    history.Flush();
    // One signal per batch of about 100 games fits the bound: with 9000 left, at most 92 signals
    // are allowed.
    EXPECT_LE(changed.count(), left / 100 + 2);
    // The games are identical, so each must get the same loss, given here in cents.
    EXPECT_EQ(Count(Path(), "loss_cents = 2125 - 500"), Games);
}

TEST_F(HistoryFaultTest, ReadersAndTheWriterNeverSetAFileAsideWhoseGamesCanBeRead) {
    // 3000 games give the date index real pages, and leaving WAL mode puts the whole database in
    // the main file, where the damage below lands.
    Backlog(3000);
    Sql(Path(), {"PRAGMA journal_mode = DELETE"});
    // Damage in the index of dates only: every game can still be read.
    int root = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "root");
        db.setDatabaseName(Path());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // rootpage is the 1-based page number of the date index's root.
        ASSERT_TRUE(query.exec("SELECT rootpage FROM sqlite_master WHERE name = "
                               "'games_played_at'") &&
                    query.next());
        root = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase("root");
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // With pages taken as 4096 bytes, page n starts at (n - 1) * 4096, so root 5 means offset
        // 16384; 64 bytes of 0xff overwrite the start of that page and leave the table's pages
        // alone.
        ASSERT_TRUE(file.seek(qint64(root - 1) * 4096));
        file.write(QByteArray(64, '\xff'));
    }
    HistoryDatabase reader(Path());
    reader.SetThorough(false);
    // Opened with thorough checking off, the reader must still accept the file and return all 3000
    // games.
    EXPECT_EQ(reader.Open(true), HistoryDatabase::Status::Ready);
    EXPECT_EQ(reader.Games().size(), 3000u);
    HistoryDatabase writer(Path());
    const auto status = writer.Open();
    // This passes when there is no ".beschaedigt" file, or when the writer reported SetAside; a
    // file may only be set aside if the writer says so.
    EXPECT_FALSE(QFileInfo::exists(Path() + ".beschaedigt") &&
                 status != HistoryDatabase::Status::SetAside)
        << "set aside without saying so";
    // Kept, or its games carried over whole into the new file.
    EXPECT_EQ(writer.Games().size(), 3000u) << writer.Error().toStdString();
    const GameRecord record = LastTurn();
    // Whether kept or rebuilt, the file still takes a new game.
    EXPECT_GT(writer.Add(Summarise(record, CardAfter(record), false, true, 1000), record), 0)
        << writer.Error().toStdString();
}

} // namespace
