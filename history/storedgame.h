#pragma once

#include "rules/decisions.h"
#include "rules/scoring.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// One game as the history keeps it: when it was played, how it ended, its
// card, the point values in force at its end, and how well it was played.
struct StoredGame {
    std::int64_t id = 0;
    std::int64_t playedAt = 0; // seconds since 1970, UTC
    bool finished = false;     // the card was full; a game given up counts in no average
    bool cheat = false;        // cheat mode was used
    std::int32_t total = 0;
    std::array<std::optional<std::int32_t>, CategoryCount> points{}; // index: place - 1
    std::int32_t bonus = 0;
    PointValues values; // with the bonus value in force
    int quintras = 0; // rolls that showed five of a kind
    // Against perfect play, in hundredths, once the solver has judged the game.
    std::optional<std::int64_t> lossCents;
    std::optional<std::int64_t> luckCents;
};

// What a game's record tells of it, ready to be kept.
StoredGame Summarise(const GameRecord& record, const ScoreCard& card, bool cheat, bool finished,
                     std::int64_t playedAt);

// The card as it stands after the last decision of the record.
ScoreCard CardAfter(const GameRecord& record);

// The record written as a short text and read back; a text that is not one
// gives nothing.
std::string RecordText(const GameRecord& record);
std::optional<GameRecord> RecordFromText(const std::string& text);
