/*
 * Scores dice against the card places and adds up the card. Each test works on per-face counts
 * from CountValues rather than on the order of the dice. ScoreCategory chooses the points for one
 * place, UpdateBonus sets the bonus once part one reaches BonusThreshold, and Totals adds the
 * parts with 32-bit wrapping.
 */
#include "scoring.h"

#include <algorithm>
#include <numeric>

std::array<int, 7> CountValues(const DiceValues& dice) {
    // Index 0 stays unused so that each face indexes its own count; dice outside 1..6, such as the
    // 0 of an unrolled die, are not counted.
    std::array<int, 7> counts{};
    for (int value : dice)
        if (value >= 1 && value <= 6) ++counts[static_cast<std::size_t>(value)];
    return counts;
}

namespace {

int DistinctValues(const std::array<int, 7>& counts) {
    return static_cast<int>(
        std::count_if(counts.begin() + 1, counts.end(), [](int n) { return n > 0; }));
}

int MostOfAKind(const std::array<int, 7>& counts) {
    return *std::max_element(counts.begin() + 1, counts.end());
}

bool ShowsRun(const std::array<int, 7>& counts, int from, int length) {
    for (int v = from; v < from + length; ++v)
        if (counts[static_cast<std::size_t>(v)] == 0) return false;
    return true;
}

} // namespace

bool IsQuintra(const DiceValues& dice) {
    return MostOfAKind(CountValues(dice)) == 5;
}

bool IsFullHouse(const DiceValues& dice) {
    const auto counts = CountValues(dice);
    const int most = MostOfAKind(counts);
    // A quintra counts as a full house as well, since it gives most == 5; 3,3,3,6,6 passes with
    // most 3 and two distinct faces, while 3,3,3,6,5 does not.
    return most == 5 || (most == 3 && DistinctValues(counts) == 2);
}

bool IsSmallStraight(const DiceValues& dice) {
    const auto counts = CountValues(dice);
    // Covers the runs 1-4, 2-5 and 3-6; only the presence of a face matters, so 1,2,3,4,4 passes.
    return ShowsRun(counts, 1, 4) || ShowsRun(counts, 2, 4) || ShowsRun(counts, 3, 4);
}

bool IsLargeStraight(const DiceValues& dice) {
    const auto counts = CountValues(dice);
    // Example: 2,3,4,5,6 passes, while 1,2,3,4,6 has five distinct faces but no run of five and
    // fails.
    return DistinctValues(counts) == 5 && (ShowsRun(counts, 1, 5) || ShowsRun(counts, 2, 5));
}

std::string FormatPointValues(const PointValues& points, char separator) {
    std::string text;
    for (const auto field : PointValueOrder) {
        if (!text.empty()) text += separator;
        text += std::to_string(points.*field);
    }
    return text;
}

std::int32_t ScoreCategory(int place, const DiceValues& dice, const PointValues& points) {
    const auto counts = CountValues(dice);
    const std::int32_t sum = std::accumulate(dice.begin(), dice.end(), 0);
    switch (place) {
    case Einer:
    case Zweier:
    case Dreier:
    case Vierer:
    case Funfer:
    case Sechser:
        // For part one the place number equals the face: place 4 with dice 4,4,1,4,2 scores
        // 4*3=12.
        return place * counts[static_cast<std::size_t>(place)];
    case Paar:
        // Any roll with at most three distinct faces scores its sum: 1,1,3,3,6 gives 14 and
        // 2,2,2,4,5 gives 15, while 1,1,2,3,4 scores 0.
        return DistinctValues(counts) <= 3 ? sum : 0;
    case DreierPasch:
        return MostOfAKind(counts) >= 3 ? sum : 0;
    case ViererPasch:
        return MostOfAKind(counts) >= 4 ? sum : 0;
    case Fullhouse:
        // The combination places score the fixed amount from the point values given, not the sum
        // of the dice.
        return IsFullHouse(dice) ? points.fullHouse : 0;
    case KlStr:
        return IsSmallStraight(dice) ? points.smallStraight : 0;
    case GrStr:
        return IsLargeStraight(dice) ? points.largeStraight : 0;
    case Quintra:
        return IsQuintra(dice) ? points.quintra : 0;
    case Chance:
        return sum;
    default:
        // A place outside the card scores 0.
        return 0;
    }
}

namespace {

// Point values come from the store unchecked, so a sum may leave the 32-bit
// range; it wraps around as 32-bit arithmetic does instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t SumOfPlaces(const ScoreCard& card, int first, int last) {
    std::int32_t sum = 0;
    for (int place = first; place <= last; ++place)
        sum = WrappingAdd(sum, card.Slot(place).Points);
    return sum;
}

} // namespace

void UpdateBonus(ScoreCard& card, std::int32_t bonusPoints) {
    // The bonus is only ever set, never cleared. Each call made while part one is at or above the
    // threshold overwrites it with the bonusPoints passed, so an entry made later under other
    // point values replaces it.
    if (SumOfPlaces(card, Einer, LastPlaceOfPart1) >= BonusThreshold) card.Bonus = bonusPoints;
}

CardTotals Totals(const ScoreCard& card) {
    CardTotals totals;
    totals.part1Sum = SumOfPlaces(card, Einer, LastPlaceOfPart1);
    totals.bonus = card.Bonus;
    totals.part1Total = WrappingAdd(totals.part1Sum, totals.bonus);
    totals.part2Total = SumOfPlaces(card, Paar, Chance);
    totals.grandTotal = WrappingAdd(totals.part1Total, totals.part2Total);
    return totals;
}

bool IsCardFull(const ScoreCard& card) {
    return std::all_of(card.Slots.begin(), card.Slots.end(),
                       [](const CategorySlot& slot) { return slot.Taken; });
}
