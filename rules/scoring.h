#pragma once

#include <array>
#include <cstdint>

// The score card's rules, free of any window.

// Places of the categories on the card, top to bottom, part 1 first.
enum CardPlace : int {
    Einer = 1,
    Zweier,
    Dreier,
    Vierer,
    Funfer,
    Sechser,
    Paar,
    DreierPasch,
    ViererPasch,
    Fullhouse,
    KlStr,
    GrStr,
    Quintra,
    Chance
};
constexpr int CategoryCount = 14;
constexpr int DiceCount = 5;
constexpr int RollsPerTurn = 3;
constexpr int LastPlaceOfPart1 = Sechser;
constexpr std::int32_t BonusThreshold = 63;
constexpr std::int32_t DefaultBonusPoints = 25;

// Five die values, left to right; 0 is a die not rolled yet, 1..6 a face.
using DiceValues = std::array<int, DiceCount>;

// The fixed point values of the card, as the settings hold them.
struct PointValues {
    std::int32_t quintra = 75;
    std::int32_t fullHouse = 30;
    std::int32_t smallStraight = 35;
    std::int32_t largeStraight = 45;
};

struct CategorySlot {
    bool Taken = false;
    std::int32_t Points = 0;
};

struct ScoreCard {
    std::array<CategorySlot, CategoryCount> Slots{}; // index: place - 1
    std::int32_t Bonus = 0;

    CategorySlot& Slot(int place) { return Slots.at(static_cast<std::size_t>(place - 1)); }
    const CategorySlot& Slot(int place) const {
        return Slots.at(static_cast<std::size_t>(place - 1));
    }
};

struct CardTotals {
    std::int32_t part1Sum = 0;
    std::int32_t bonus = 0;
    std::int32_t part1Total = 0;
    std::int32_t part2Total = 0;
    std::int32_t grandTotal = 0;
};

// How many dice show each value: counts[v] for v = 1..6 (counts[0] unused).
std::array<int, 7> CountValues(const DiceValues& dice);

bool IsFullHouse(const DiceValues& dice);     // three and two of a kind, or five of a kind
bool IsSmallStraight(const DiceValues& dice); // four values in a row among those shown
bool IsLargeStraight(const DiceValues& dice); // exactly 1..5 or 2..6
bool IsQuintra(const DiceValues& dice);       // five of a kind

// Points that the category at the given place gives for the dice.
std::int32_t ScoreCategory(int place, const DiceValues& dice, const PointValues& points);

// Grants the bonus (at its current value) once part 1 reaches the threshold;
// a bonus once granted is never withdrawn.
void UpdateBonus(ScoreCard& card, std::int32_t bonusPoints);

CardTotals Totals(const ScoreCard& card);

bool IsCardFull(const ScoreCard& card);
