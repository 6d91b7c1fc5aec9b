#pragma once

#include "history/historystore.h"
#include "history/storedgame.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The file that keeps every game: one SQLite database in the player's data
// folder, reached through Qt SQL in the program's database module, which is
// loaded at the first opening. An object holds one connection and is used in
// the thread that made it; several may be open on the same file.
class HistoryDatabase {
public:
    static constexpr int SchemaVersion = HistorySchemaVersion;

    using Status = HistoryStatus;

    // The file in the player's data folder (QStandardPaths::AppDataLocation).
    static QString DefaultFileName();
    // The database module is looked for beside the program, in the library
    // folder of its install, and in the build tree of a program run from
    // there. A test names another file instead (empty: the usual places).
    static void SetModuleForTests(const QString& path);

    explicit HistoryDatabase(QString fileName = DefaultFileName());
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    // Opens the file, making it and its folder if need be. `readOnly` never
    // creates, migrates, changes or sets anything aside: a missing file is an
    // empty history then. Neither follows a link into another user's file nor
    // opens anything but a plain file; a file or folder the player made
    // read-only is read and left as it is (ReadOnly).
    Status Open(bool readOnly = false);
    Status State() const { return status; }
    // Whether opening reads every page to find damage (the writer does, at its
    // first opening); a window that only shows the games need not wait for it.
    void SetThorough(bool on) { thorough = on; }
    bool Writable() const { return status == Status::Ready || status == Status::SetAside; }
    // What went wrong last, and where a damaged file went.
    QString Error() const;
    QString SetAsideName() const;
    // Whether the last failure was a lock another program holds: worth trying again.
    bool Busy() const;
    QString FileName() const { return fileName; }

    // Keeps a game with its record, in one transaction; its id, or 0 on failure.
    // The commit appends to the file's log and never copies the log back.
    std::int64_t Add(const StoredGame& game, const GameRecord& record);
    bool SetJudgement(std::int64_t id, std::int64_t lossCents, std::int64_t luckCents);
    // Several in one transaction.
    bool SetJudgements(const std::vector<HistoryJudgement>& judgements);
    // Copies the log into the file, keeps the log small and begins it anew
    // (which syncs its header), so that the next commit only appends; for
    // when the writer has nothing else to do. A kill in the midst loses nothing.
    bool Checkpoint();

    // Every game without its record, oldest first.
    std::vector<StoredGame> Games();
    std::optional<GameRecord> Record(std::int64_t id);
    // The finished games the solver has not judged yet, with their records:
    // at most `limit`, with ids above `after`, in the order of their ids.
    std::vector<std::pair<std::int64_t, GameRecord>> Unjudged(std::int64_t after = 0,
                                                              int limit = -1);
    // What the statistics show of the chosen games, summed up by the database;
    // not readable when the file cannot be opened or read.
    StatisticsRead Statistics(const Choice& choice);

    // The game in play, kept after each of its moves in one small transaction
    // that waits for the disk (so that neither a kill nor a power cut loses a
    // move answered before): its row in the games as given up, once it has a
    // record (`id` 0: not yet; `game` null: nothing to keep there yet), and
    // its moves with the window's scene. Its row's id, or -1 on failure.
    std::int64_t KeepInPlay(std::int64_t id, const StoredGame* game, const GameRecord& record,
                            const std::string& moves, const std::string& scene);
    // The game in play ends: its row as it ended (none when `game` is null),
    // and nothing left to continue. Its id (0: no row), or -1 on failure.
    std::int64_t EndInPlay(std::int64_t id, const StoredGame* game, const GameRecord& record);
    // The game left is given up: its row stays as it is.
    bool DropInPlay();
    // The game left in play, if any.
    HistoryLeft LeftInPlay(LeftGameRow& row);

private:
    QString fileName;
    std::unique_ptr<HistoryStore> store; // made at the first opening
    Status status = Status::Closed;
    bool thorough = true;
    QString error;
};
