#pragma once

#include "history/storedgame.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The file that keeps every game: one SQLite database in the player's data
// folder, reached through Qt SQL. An object holds one connection and is used
// in the thread that made it; several may be open on the same file.
class HistoryDatabase {
public:
    // The schema's version: the migrations bring every older file up to it.
    static constexpr int SchemaVersion = 2;

    enum class Status {
        Closed,
        Ready,    // open, read and written
        SetAside, // the file was damaged or not ours: kept under another name, a new one begun
        Newer,    // written by a newer version of the game: read, never changed
        Failed,   // cannot be opened or created (a read-only folder, say)
    };

    // The file in the player's data folder (QStandardPaths::AppDataLocation).
    static QString DefaultFileName();

    explicit HistoryDatabase(QString fileName = DefaultFileName());
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    // Opens the file, making it and its folder if need be. `readOnly` never
    // creates, migrates or sets anything aside: a missing file is an empty
    // history then.
    Status Open(bool readOnly = false);
    Status State() const { return status; }
    // Whether opening reads every page to find damage (the writer does, at its
    // first opening); a window that only shows the games need not wait for it.
    void SetThorough(bool on) { thorough = on; }
    bool Writable() const { return status == Status::Ready || status == Status::SetAside; }
    // What went wrong last, and where a damaged file went.
    QString Error() const { return error; }
    QString SetAsideName() const { return setAsideName; }
    QString FileName() const { return fileName; }

    // Keeps a game with its record, in one transaction; its id, or 0 on failure.
    std::int64_t Add(const StoredGame& game, const GameRecord& record);
    bool SetJudgement(std::int64_t id, std::int64_t lossCents, std::int64_t luckCents);

    // Every game without its record, oldest first.
    std::vector<StoredGame> Games();
    std::optional<GameRecord> Record(std::int64_t id);
    // The finished games the solver has not judged yet, with their records.
    std::vector<std::pair<std::int64_t, GameRecord>> Unjudged();

private:
    bool Connect(bool readOnly);
    void Disconnect();
    Status Inspect(bool readOnly);
    bool Migrate();
    void SetAside();
    bool Failure(const QString& what);

    QString fileName;
    QString connection;
    Status status = Status::Closed;
    bool thorough = true;
    QString error;
    QString setAsideName;
};
