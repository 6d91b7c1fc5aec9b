#pragma once

#include "history/historydatabase.h"
#include "rules/decisions.h"
#include "rules/game.h"
#include "rules/scoring.h"
#include "solver/solver.h"

#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class SolverService;

// What the game end calls: every game is kept in the history as it ends, away
// from the window's thread, and judged against perfect play once the solver
// has the table of the points it was played with. The file is opened at the
// first game, not before. A fault is told to the player once; play goes on.
class History : public QObject {
    Q_OBJECT

public:
    // `solver` may be null: the games are then kept without a judgement.
    explicit History(SolverService* solver, QObject* parent = nullptr,
                     QString fileName = HistoryDatabase::DefaultFileName());
    ~History() override;

    // A finished game, or one given up before its card was full; a game in
    // play ends so, in its own row.
    void Keep(const GameRecord& record, const ScoreCard& card, bool cheat, bool finished);

    // The game in play, after each of its moves: one small transaction on the
    // writer's thread, which the window never waits for. `scene` is what the
    // window shows besides the game (Sammy); it comes back with a game left.
    void KeepMove(const Game& game, bool cheat, std::string scene);
    // Whether this run has a game in play in the file (a move kept since its end).
    bool InPlay() const { return playing; }
    // Whether a game may have been left in play (a cheap look, for the start;
    // only ReadLeft knows).
    bool MayHaveLeft() const;
    // Reads the game left in play on a thread of its own, never changing the
    // file, and hands it to `done` on the receiver's thread.
    void ReadLeft(QObject* receiver, std::function<void(HistoryLeft, LeftGameRow)> done);
    // The game left goes on: its moves are kept in its own row again.
    void ContinueLeft(const LeftGameRow& left);
    // The game left is given up; its row stays for the statistics.
    void DropLeft();
    // Forgets that a game may be left, without touching the file: one that
    // cannot be continued is told once.
    void ForgetLeft();
    // Reviews the finished games that still wait for it (those of earlier runs).
    void ReviewWaiting();
    // Where the tables of optimal play come from; the solver service by default.
    using Tables = std::function<std::shared_ptr<const solver::Solution>(const PointValues&)>;
    void SetTables(Tables source) { tables = std::move(source); }
    // Waits until what was handed over is written and judged (the tests, the benchmark).
    void Flush();

    QString FileName() const { return fileName; }
    // Opens the file for reading in this thread; a fault is told as for writing.
    std::unique_ptr<HistoryDatabase> OpenReader();
    // Reads every game on a thread of its own and hands them to `done` on the
    // receiver's thread, unless the receiver is gone by then.
    void ReadGames(QObject* receiver, std::function<void(std::vector<StoredGame>)> done);
    // Shows the player what the opening of the file found, once for each kind.
    void ShowOpening(HistoryDatabase::Status status, const QString& error, const QString& asideName);
    // Sums up the chosen games on the reading thread and hands the result to
    // `done` on the receiver's thread, unless the receiver is gone by then.
    void ReadStatistics(QObject* receiver, const Choice& choice,
                        std::function<void(StatisticsRead)> done);

signals:
    // A game or a judgement has been written.
    void changed();

private:
    // Reviewed together, written together, and told with one `changed`.
    static constexpr int ReviewedTogether = 200;

    // `copyLog`: the log is copied into the file afterwards when nothing else
    // waits; a move of the game in play leaves that to the game's end.
    void Write(std::function<void(HistoryDatabase&)> job, bool copyLog = true);
    void Write(std::function<bool(HistoryDatabase&)> job, std::function<void()> spill,
               bool essential, bool copyLog = true);
    bool OpenShowingFaults(HistoryDatabase& db, bool readOnly = false);
    void NextBatch(std::int64_t after);
    void Review(std::vector<std::pair<std::int64_t, GameRecord>> games, std::int64_t continueAfter);
    void StartReader();
    void Retry();
    void Spill(const StoredGame& game, const GameRecord& record);
    void TakeSpilled(HistoryDatabase& db);
    void KeepForSession(StoredGame game);
    void ShowOnce(int kind, const QString& text);
    void ShowWriteFailure(const QString& error);
    QString LeftMarkName() const;
    void MarkLeft(bool on);

    QString fileName;
    SolverService* solver;
    Tables tables;
    // One thread, made at the first write, owns the writing connection from then on.
    class Worker;
    std::unique_ptr<Worker> writer;
    std::unique_ptr<Worker> reader; // made at the first reading
    std::shared_ptr<HistoryDatabase> readerDatabase;
    QThreadPool reviews;
    std::shared_ptr<HistoryDatabase> database; // made and used on the writer's thread
    std::vector<std::pair<std::int64_t, GameRecord>> waiting; // for a table not solved yet
    QSet<int> told;
    bool reviewedEarlier = false;
    bool judgingBacklog = false;
    std::shared_ptr<std::atomic<bool>> closing = std::make_shared<std::atomic<bool>>(false);
    std::mutex sessionMutex;
    std::vector<StoredGame> session; // games the file could not take, until the close
    bool playing = false; // a game of this run is in play in the file
    // The writer's thread only: the row of the game in play, and whether the
    // mark beside the file says that a game may be left.
    std::int64_t playingId = 0;
    bool marked = false;
    // The latest move handed over: an older one still waiting is passed over,
    // since each carries the whole game.
    std::atomic<std::uint64_t> latestMove{0};
};
