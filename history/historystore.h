#pragma once

#include "history/statistics.h"
#include "history/storedgame.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The schema's version: the migrations bring every older file up to it.
constexpr int HistorySchemaVersion = 3;

// What opening the history's file found.
enum class HistoryStatus {
    Closed,
    Ready,       // open, read and written
    SetAside,    // the file was damaged or not ours: kept under another name, a new one begun
    Newer,       // written by a newer version of the game: read, never changed
    Failed,      // cannot be opened or created (a read-only folder, say)
    Unavailable, // the program's database module cannot be loaded: no history this run
    ReadOnly,    // the player made the file or its folder read-only: read, never changed
};

// A game's judgement against perfect play, in hundredths.
struct HistoryJudgement {
    std::int64_t id = 0;
    std::int64_t lossCents = 0;
    std::int64_t luckCents = 0;
};

// The game left in play, as the file keeps it: its row in the games (0: none
// yet), its moves and the window's scene, each as a text.
struct LeftGameRow {
    std::int64_t game = 0;
    std::string moves;
    std::string scene;
};
enum class HistoryLeft { None, Found, Unreadable };

// The history's SQL part. It lives in a module of its own, loaded when the
// history is first opened, so that the game starts without the database
// libraries. One object holds one connection and is used in the thread that
// made it. A game's record crosses as its text.
class HistoryStore {
public:
    virtual ~HistoryStore() = default;

    virtual HistoryStatus Open(bool readOnly, bool thorough) = 0;
    virtual QString Error() const = 0;
    virtual QString SetAsideName() const = 0;
    // Whether the last failure was a lock another program holds: worth trying again.
    virtual bool Busy() const = 0;

    virtual std::int64_t Add(const StoredGame& game, const std::string& record) = 0;
    virtual bool SetJudgement(std::int64_t id, std::int64_t lossCents, std::int64_t luckCents) = 0;
    virtual bool SetJudgements(const std::vector<HistoryJudgement>& judgements) = 0;
    // Copies what the log holds into the file, without waiting for readers.
    virtual bool Checkpoint() = 0;

    virtual std::vector<StoredGame> Games() = 0;
    virtual std::optional<std::string> Record(std::int64_t id) = 0;
    // At most `limit` of the finished games not judged yet, from the id after `after` on.
    virtual std::vector<std::pair<std::int64_t, std::string>> Unjudged(std::int64_t after,
                                                                       int limit) = 0;
    // The chosen games summed up by the database, and their rows oldest first,
    // without reading a card or a record; false on a fault, told by Error().
    virtual bool Statistics(const Choice& choice, Sums& sums, std::vector<GameRow>& rows) = 0;

    // The game in play (HistoryDatabase says what each does); a null `game`
    // keeps no row in the games.
    virtual std::int64_t KeepInPlay(std::int64_t id, const StoredGame* game,
                                    const std::string& record, const std::string& moves,
                                    const std::string& scene) = 0;
    virtual std::int64_t EndInPlay(std::int64_t id, const StoredGame* game,
                                   const std::string& record) = 0;
    virtual bool DropInPlay() = 0;
    virtual HistoryLeft LeftInPlay(LeftGameRow& row) = 0;
};

// The one function the module exports: a new store on `fileName`, owned by the caller.
extern "C" {
using MakeHistoryStore = HistoryStore*(const QString& fileName);
}
#define QUINTRA_HISTORY_STORE_FACTORY "quintra_make_history_store"
