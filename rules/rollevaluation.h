#pragma once

#include "rules/phrase.h"
#include "rules/scoring.h"

#include <optional>
#include <vector>

// What a roll tells the player: the line for Sammy, the categories to mark and
// the spoken sounds to start, in the order they happen.

enum class ComboSound { Fullhouse1, KlStr1, GrStr1, Quintra1 };

struct EvaluationSwitches {
    bool showTips = true;
    bool soundOn = true;
    bool speechSound = true;
};

struct RollEvaluation {
    std::optional<TPhrase> phrase;  // none when the roll shows nothing to tell
    std::vector<int> marks;         // card places marked, in order, each once
    std::vector<ComboSound> sounds; // started one after the other
};

RollEvaluation EvaluateDice(const DiceValues& dice, const ScoreCard& card,
                            const EvaluationSwitches& switches);

// The place whose label a tip for the given place lights up: the place itself
// while it is free, otherwise "Chance" while that is free; 0 for none.
int TipPlace(int place, const ScoreCard& card);
