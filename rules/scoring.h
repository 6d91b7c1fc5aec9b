#pragma once

#include "rules/numbering.h"

#include <array>
#include <cstdint>
#include <string>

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

// Five die values, left to right; 0 is a die not rolled yet, 1..6 a face.
using DiceValues = std::array<int, DiceCount>;
// Which of the five dice are held, left to right.
using HeldDice = std::array<bool, DiceCount>;

// The point values a game is played with: the four categories that score a
// fixed value, and the bonus. The defaults are the game's own.
struct PointValues {
    std::int32_t quintra = 75;
    std::int32_t bonus = 25;
    std::int32_t smallStraight = 35;
    std::int32_t largeStraight = 45;
    std::int32_t fullHouse = 30;

    bool operator==(const PointValues&) const = default;
};

// The five values in the one order every list of them keeps (the command line,
// the solver's cache, the settings store): Quintra, bonus, small straight,
// large straight, full house.
constexpr std::array<std::int32_t PointValues::*, 5> PointValueOrder = {
    &PointValues::quintra, &PointValues::bonus, &PointValues::smallStraight,
    &PointValues::largeStraight, &PointValues::fullHouse};

// The values in that order, joined by the separator: "75,25,35,45,30".
std::string FormatPointValues(const PointValues& points, char separator);

// The value a fixed-value category scores with, or null for one that counts the
// dice.
constexpr std::int32_t PointValues::*FixedValueOf(int place) {
    switch (place) {
    case Quintra:
        return &PointValues::quintra;
    case Fullhouse:
        return &PointValues::fullHouse;
    case KlStr:
        return &PointValues::smallStraight;
    case GrStr:
        return &PointValues::largeStraight;
    default:
        return nullptr;
    }
}

struct CategorySlot {
    bool Taken = false;
    std::int32_t Points = 0;
};

struct ScoreCard {
    std::array<CategorySlot, CategoryCount> Slots{}; // index: place - 1
    std::int32_t Bonus = 0;

    CategorySlot& Slot(int place) { return Slots.at(IndexFromOne(place)); }
    const CategorySlot& Slot(int place) const { return Slots.at(IndexFromOne(place)); }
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
