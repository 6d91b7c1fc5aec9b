#pragma once

#include "rules/phrase.h"
#include "rules/scoring.h"

#include <optional>
#include <vector>

// What a roll tells the player: the line for Sammy, the categories to mark and
// the spoken sounds that announce it, in the order they happen. Whether those
// sounds are heard is the sound settings' question (records/sounds.h).

enum class ComboSound { Fullhouse1, KlStr1, GrStr1, Quintra1 };

struct RollEvaluation {
    std::optional<TPhrase> phrase;  // none when the roll shows nothing to tell
    std::vector<int> marks;         // card places marked, in order, each once
    std::vector<ComboSound> sounds; // to be started one after the other
};

// Marks nothing when the tips are off; the line and the sounds stay.
RollEvaluation EvaluateDice(const DiceValues& dice, const ScoreCard& card, bool showTips);

// The place whose label a tip for the given place lights up: the place itself
// while it is free, otherwise "Chance" while that is free; 0 for none.
int TipPlace(int place, const ScoreCard& card);
