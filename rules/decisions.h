#pragma once

#include "rules/scoring.h"

#include <array>
#include <cstdint>
#include <vector>

// Every decision of a game as it was taken: after a roll the player rolls again
// (holding some dice) or enters the roll in a category.
struct Decision {
    ScoreCard card; // as it stood when the decision was taken
    DiceValues dice{};
    int rollCount = 0;  // the decision followed this roll of the turn
    bool enter = false; // entered a category, else rolled again
    int place = 0;      // the category entered
    HeldDice hold{};    // the dice held for the next roll

    // A roll again that cheat mode gave for free: the turn's count stood still.
    bool freeRoll = false;
    // The point values in force when the decision was taken. An entry also
    // keeps what it scored, and the bonus as the card showed it after the entry.
    PointValues values{};
    std::int32_t points = 0;
    std::int32_t bonus = 0;
};

struct GameRecord {
    ScoreCard start; // the card when the record began
    std::vector<Decision> decisions;
};
