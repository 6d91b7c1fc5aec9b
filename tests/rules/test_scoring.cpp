#include "casename.h"
#include "rules/scoring.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct ScoreCase {
    DiceValues dice;
    int place;
    std::int32_t points;
};

// Unusual point values, so that a rule that ignores the settings shows up.
const PointValues Points{/*quintra*/ 300, /*bonus*/ 25, /*smallStraight*/ 36,
                         /*largeStraight*/ 47, /*fullHouse*/ 31};

// The category and the dice: "Fullhouse_33366".
std::string ScoreCaseName(const ::testing::TestParamInfo<ScoreCase>& info) {
    static const char* const places[] = {
        "Einer",       "Zweier",      "Dreier",    "Vierer", "Funfer", "Sechser", "Paar",
        "DreierPasch", "ViererPasch", "Fullhouse", "KlStr",  "GrStr",  "Quintra", "Chance"};
    std::string dice;
    for (int value : info.param.dice)
        dice += std::to_string(value);
    return CaseName(std::string(places[info.param.place - 1]) + " " + dice);
}

class ScoreCategoryTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreCategoryTest, GivesThePointsOfItsRule) {
    const auto& c = GetParam();
    EXPECT_EQ(ScoreCategory(c.place, c.dice, Points), c.points)
        << "dice " << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3] << c.dice[4] << " place "
        << c.place;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ScoreCategoryTest,
    ::testing::Values(
        // Part 1: value times count, 0 when the value is missing.
        ScoreCase{{1, 1, 2, 1, 6}, Einer, 3}, ScoreCase{{2, 3, 2, 2, 2}, Zweier, 8},
        ScoreCase{{3, 3, 3, 3, 3}, Dreier, 15}, ScoreCase{{4, 1, 2, 3, 5}, Vierer, 4},
        ScoreCase{{5, 5, 1, 1, 1}, Funfer, 10}, ScoreCase{{1, 2, 3, 4, 5}, Sechser, 0},
        // Five of a kind fits nearly everything.
        ScoreCase{{6, 6, 6, 6, 6}, Sechser, 30}, ScoreCase{{6, 6, 6, 6, 6}, Paar, 30},
        ScoreCase{{6, 6, 6, 6, 6}, DreierPasch, 30}, ScoreCase{{6, 6, 6, 6, 6}, ViererPasch, 30},
        ScoreCase{{6, 6, 6, 6, 6}, Fullhouse, 31}, ScoreCase{{6, 6, 6, 6, 6}, Quintra, 300},
        ScoreCase{{6, 6, 6, 6, 6}, KlStr, 0}, ScoreCase{{6, 6, 6, 6, 6}, GrStr, 0},
        ScoreCase{{6, 6, 6, 6, 6}, Chance, 30},
        // "2 Paar" is decided by the number of different values alone.
        ScoreCase{{2, 2, 3, 3, 4}, Paar, 14}, ScoreCase{{5, 5, 5, 2, 1}, Paar, 18},
        ScoreCase{{2, 2, 3, 4, 5}, Paar, 0}, ScoreCase{{1, 2, 3, 4, 5}, Paar, 0},
        ScoreCase{{4, 4, 4, 4, 1}, Paar, 17}, ScoreCase{{3, 3, 3, 6, 6}, Paar, 21},
        // Three and four of a kind.
        ScoreCase{{2, 5, 2, 6, 2}, DreierPasch, 17}, ScoreCase{{2, 5, 2, 6, 1}, DreierPasch, 0},
        ScoreCase{{4, 4, 4, 4, 1}, ViererPasch, 17}, ScoreCase{{4, 4, 4, 1, 1}, ViererPasch, 0},
        // Full house: three and two, or five of a kind; not four and one.
        ScoreCase{{3, 6, 3, 6, 3}, Fullhouse, 31}, ScoreCase{{4, 4, 4, 4, 1}, Fullhouse, 0},
        ScoreCase{{2, 2, 3, 3, 4}, Fullhouse, 0},
        // Straights look at the set of values only.
        ScoreCase{{1, 2, 3, 4, 5}, KlStr, 36}, ScoreCase{{1, 2, 3, 4, 5}, GrStr, 47},
        ScoreCase{{6, 5, 4, 3, 2}, GrStr, 47}, ScoreCase{{2, 3, 4, 5, 5}, KlStr, 36},
        ScoreCase{{2, 3, 4, 5, 5}, GrStr, 0}, ScoreCase{{4, 3, 6, 5, 3}, KlStr, 36},
        ScoreCase{{1, 2, 3, 5, 6}, KlStr, 0}, ScoreCase{{1, 2, 4, 5, 6}, KlStr, 0},
        ScoreCase{{1, 3, 4, 5, 6}, GrStr, 0}, ScoreCase{{1, 1, 2, 3, 4}, KlStr, 36},
        // Chance: always the sum.
        ScoreCase{{1, 2, 3, 5, 6}, Chance, 17}, ScoreCase{{1, 1, 1, 1, 1}, Chance, 5}),
    ScoreCaseName);

TEST(ScoringTest, PointValuesAreUsedInFull) {
    const PointValues extreme{2147483647, 25, 0, 500, -5};
    EXPECT_EQ(ScoreCategory(Quintra, {2, 2, 2, 2, 2}, extreme), 2147483647);
    EXPECT_EQ(ScoreCategory(Fullhouse, {2, 2, 2, 3, 3}, extreme), -5);
    EXPECT_EQ(ScoreCategory(KlStr, {1, 2, 3, 4, 6}, extreme), 0);
    EXPECT_EQ(ScoreCategory(GrStr, {2, 3, 4, 5, 6}, extreme), 500);
}

// The one order every list of the values keeps, and the game's defaults.
TEST(ScoringTest, PointValuesAreListedQuintraBonusStraightsFullHouse) {
    EXPECT_EQ(FormatPointValues(PointValues{}, ','), "75,25,35,45,30");
    EXPECT_EQ(FormatPointValues(PointValues{-1, 2, 3, 2147483647, 5}, '_'), "-1_2_3_2147483647_5");
    for (int place = 1; place <= CategoryCount; ++place) {
        const auto field = FixedValueOf(place);
        if (!field) continue;
        PointValues marked{0, 0, 0, 0, 0};
        marked.*field = 1000 + place;
        const DiceValues fits = place == Quintra     ? DiceValues{4, 4, 4, 4, 4}
                                : place == Fullhouse ? DiceValues{4, 4, 4, 2, 2}
                                                     : DiceValues{1, 2, 3, 4, 5};
        EXPECT_EQ(ScoreCategory(place, fits, marked), 1000 + place)
            << "the value of place " << place;
    }
}

ScoreCard CardWithPart1(std::initializer_list<std::int32_t> points) {
    ScoreCard card;
    int place = Einer;
    for (std::int32_t p : points) {
        card.Slot(place).Taken = true;
        card.Slot(place++).Points = p;
    }
    return card;
}

TEST(ScoringTest, BonusFromSixtyThreeOnAndTakenAfreshAtEachUpdate) {
    ScoreCard below = CardWithPart1({3, 6, 9, 12, 15, 17});
    UpdateBonus(below, 25);
    EXPECT_EQ(Totals(below).part1Sum, 62);
    EXPECT_EQ(below.Bonus, 0);

    ScoreCard card = CardWithPart1({3, 6, 9, 12, 15, 18});
    UpdateBonus(card, 25);
    CardTotals totals = Totals(card);
    EXPECT_EQ(totals.part1Sum, 63);
    EXPECT_EQ(totals.bonus, 25);
    EXPECT_EQ(totals.part1Total, 88);

    // A later change of the bonus value reaches a bonus already granted.
    UpdateBonus(card, 40);
    EXPECT_EQ(card.Bonus, 40);
}

TEST(ScoringTest, TotalsAddBothPartsAndTheBonus) {
    ScoreCard card = CardWithPart1({4, 8, 12, 16, 20, 24});
    card.Slot(Chance) = {true, 22};
    card.Slot(Quintra) = {true, 75};
    card.Slot(KlStr) = {true, 0};
    UpdateBonus(card, 25);
    const CardTotals totals = Totals(card);
    EXPECT_EQ(totals.part1Sum, 84);
    EXPECT_EQ(totals.part1Total, 109);
    EXPECT_EQ(totals.part2Total, 97);
    EXPECT_EQ(totals.grandTotal, 206);
    EXPECT_FALSE(IsCardFull(card));
}

// Point values from the store are any 32-bit numbers; the sums wrap as 32-bit
// arithmetic does, and the sanitizer build checks that nothing overflows.
TEST(ScoringTest, SumsOfExtremePointValuesWrapWithoutOverflow) {
    constexpr std::int32_t Max = 2147483647;
    constexpr std::int32_t Min = -2147483647 - 1;
    ScoreCard card;
    card.Slot(Quintra) = {true, Max};
    card.Slot(Fullhouse) = {true, Max};
    card.Slot(KlStr) = {true, Min};
    card.Slot(Einer) = {true, 5};
    UpdateBonus(card, Max);
    EXPECT_EQ(card.Bonus, 0) << "5 points in part 1 earn no bonus";
    EXPECT_EQ(Totals(card).part2Total, Max - 1); // Max + Max wraps to -2, then + Min
    EXPECT_EQ(Totals(card).grandTotal, Min + 3); // 5 + (Max - 1)

    ScoreCard upper = CardWithPart1({3, 6, 9, 12, 15, 18});
    UpdateBonus(upper, Max);
    const CardTotals totals = Totals(upper);
    EXPECT_EQ(totals.part1Sum, 63);
    EXPECT_EQ(totals.part1Total, Min + 62);
    EXPECT_EQ(totals.grandTotal, Min + 62);
    upper.Slot(Chance) = {true, Min};
    EXPECT_EQ(Totals(upper).grandTotal, 62);
}

} // namespace
