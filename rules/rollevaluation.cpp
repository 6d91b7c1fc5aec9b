/*
 * Reads a roll into Sammy's line, the card places to mark as tips, and the combination sounds.
 * EvaluateDice looks at the most frequent value first, then checks full house, small straight,
 * large straight and quintra in that order. Each combination found replaces the line and appends
 * its sound, so the last one found supplies the line. Marks go through TipPlace, which turns a
 * taken place into Chance.
 */
#include "rollevaluation.h"

#include <algorithm>

int TipPlace(int place, const ScoreCard& card) {
    if (place < 1 || place > CategoryCount) return 0;
    // Example: with the fives taken and Chance free, a tip for place 5 lights up Chance instead.
    if (!card.Slot(place).Taken) return place;
    if (!card.Slot(Chance).Taken) return Chance;
    return 0;
}

namespace {

struct Evaluator {
    const ScoreCard& card;
    bool showTips;
    RollEvaluation result;

    void Mark(int place) {
        if (!showTips) return;
        const int target = TipPlace(place, card);
        if (target == 0) return;
        // Duplicates are dropped, because several tips can be turned into the same free place,
        // such as Chance.
        if (std::find(result.marks.begin(), result.marks.end(), target) == result.marks.end())
            result.marks.push_back(target);
    }

    void Announce(ComboSound sound, const char* line, int place) {
        result.sounds.push_back(sound);
        result.phrase = TPhrase{"RollEvaluation", line, {}, {}};
        Mark(place);
    }
};

} // namespace

RollEvaluation EvaluateDice(const DiceValues& dice, const ScoreCard& card, bool showTips) {
    Evaluator e{card, showTips, {}};

    // The most frequent value; among equal counts the higher value wins.
    const auto counts = CountValues(dice);
    int bestValue = 1;
    for (int v = 1; v <= 6; ++v)
        if (counts[static_cast<std::size_t>(v)] >= counts[static_cast<std::size_t>(bestValue)])
            bestValue = v;
    const int bestCount = counts[static_cast<std::size_t>(bestValue)];
    if (bestCount >= 2) {
        e.result.phrase = TPhrase{
            "RollEvaluation",
            QT_TRANSLATE_NOOP("RollEvaluation", "Das sind ja %1 mal die %2! Also %3 Punkte"),
            {},
            {TPhrase::Number(bestCount), TPhrase::Number(bestValue),
             TPhrase::Number(bestCount * bestValue)}};
        // The value is also its part-one place, since place n scores the dice that show n.
        e.Mark(bestValue);
        if (bestCount >= 3) e.Mark(DreierPasch);
        if (bestCount >= 4) {
            // With four of a kind, at most two distinct faces remain, so the Paar test also
            // passes.
            e.Mark(Paar);
            e.Mark(ViererPasch);
        }
    }
    if (IsFullHouse(dice))
        e.Announce(ComboSound::Fullhouse1, QT_TRANSLATE_NOOP("RollEvaluation", "F U L L H O U S E"),
                   Fullhouse);
    if (IsSmallStraight(dice))
        e.Announce(ComboSound::KlStr1,
                   QT_TRANSLATE_NOOP("RollEvaluation", "Klein ist ja auch ganz fein!"), KlStr);
    if (IsLargeStraight(dice))
        e.Announce(ComboSound::GrStr1,
                   QT_TRANSLATE_NOOP("RollEvaluation", "Ich bau ne große Straße, trallala"), GrStr);
    // A quintra also passes IsFullHouse, so both sounds play, and the quintra's line, set last, is
    // the one kept.
    if (IsQuintra(dice))
        e.Announce(
            ComboSound::Quintra1,
            QT_TRANSLATE_NOOP("RollEvaluation", "Super - ein Q U I N T R A! Du bist ein Genie!"),
            Quintra);
    return e.result;
}
