#pragma once

#include "rules/scoring.h"

#include <optional>
#include <string>

// Sammy's choice of words, free of any window. Texts are UTF-8.

// Names the dice showing the value: "Fünf" for one of them, "3 Vieren" for three.
std::string DiceText(int value, const DiceValues& dice);

// The line for a draw r of 1..10 after the given roll of the turn; none before
// the turn's first roll.
std::optional<std::string> SammyLine(int r, int rollCount, const DiceValues& dice);
