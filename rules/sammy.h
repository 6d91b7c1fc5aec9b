#pragma once

#include "rules/scoring.h"
#include "rules/phrase.h"

#include <optional>
#include <string>

// Sammy's choice of words, free of any window. Each comes as a phrase to be
// translated where it is shown, and as its German text (UTF-8).

// Names the dice showing the value: "Fünf" for one of them, "3 Vieren" for three.
TPhrase DicePhrase(int value, const DiceValues& dice);
std::string DiceText(int value, const DiceValues& dice);

// The line for a draw r of 1..10 after the given roll of the turn; none before
// the turn's first roll.
// The die (1..5) whose advice draw r gives, or 0 where r gives a remark.
int AdvisedDie(int r, int rollCount);
std::optional<TPhrase> SammyPhrase(int r, int rollCount, const DiceValues& dice);
std::optional<std::string> SammyLine(int r, int rollCount, const DiceValues& dice);
