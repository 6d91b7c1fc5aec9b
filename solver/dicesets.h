#pragma once

#include "rules/scoring.h"

#include <array>
#include <cstdint>

// The dice a turn deals with, as multisets: the order of the dice never matters
// to the rules, so five dice are one of 252 sorted rolls and the dice kept
// between rolls are one of 462 multisets of zero to five values.
namespace solver {

constexpr int KeptSets = 462;
constexpr int Rolls = 252;
constexpr int FirstRoll = KeptSets - Rolls; // multisets of five dice come last

struct DiceSets {
    // Multisets in order of size; counts[m][v] = how many dice show v (1..6).
    std::array<std::array<std::uint8_t, 7>, KeptSets> counts{};
    std::array<std::uint8_t, KeptSets> size{};
    // extend[m][v - 1]: m with one more die showing v (only for size < 5).
    std::array<std::array<std::int16_t, 6>, FirstRoll> extend{};
    // shrink[m][i]: m with one die of its i-th distinct value removed.
    std::array<std::array<std::int16_t, 5>, KeptSets> shrink{};
    std::array<std::uint8_t, KeptSets> shrinkCount{};
    // Chance of each roll of five fresh dice.
    std::array<double, Rolls> rollChance{};

    // Index of the multiset with these counts (counts[0] ignored), -1 for none.
    int Index(const std::array<int, 7>& counts) const;
    int IndexOfDice(const DiceValues& dice) const { return Index(CountValues(dice)); }
    DiceValues RollDice(int roll) const; // sorted values of roll 0..251

    static const DiceSets& Get();

private:
    DiceSets();
    static int Key(const std::array<int, 7>& counts);
    std::array<std::int16_t, 46656> byKey{};
};

} // namespace solver
