#pragma once

#include "rules/scoring.h"

#include <array>
#include <cstdint>

// The game in progress: the turn's dice and holds, its rolls, and the card.
struct GameState {
    DiceValues Dice{};          // left to right; 0 until rolled this turn
    HeldDice Held{};            // held dice keep their value at the next roll
    std::uint8_t RollCount = 0; // rolls made this turn, 0..RollsPerTurn
    ScoreCard Card;
};
