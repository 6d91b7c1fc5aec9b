#pragma once

#include "rules/scoring.h"

#include <optional>
#include <string>
#include <vector>

// One move of a game as the player made it, with what the dice gave: a game's
// moves replayed in order lead to the same game, without a die rolled anew.
struct Move {
    enum class Kind { Roll, Hold, Enter, Cheat };
    Kind kind = Kind::Roll;
    DiceValues dice{};    // Roll: the five dice after it, held ones included
    int index = 0;        // Hold: the die (1..5); Enter: the card place (1..14)
    bool on = false;      // Cheat: switched on, else off
    PointValues values{}; // Roll, Enter: the point values in force

    bool operator==(const Move&) const = default;
};

// The moves as a short text and read back; a text that is not one gives nothing.
// One token per move, separated by blanks:
//   p<quintra>,<bonus>,<small>,<large>,<full house>   the point values from here on
//   r<5 dice>   h<die>   e<place>   c1 | c0
std::string MovesText(const std::vector<Move>& moves);
std::optional<std::vector<Move>> MovesFromText(const std::string& text);
