/*
 * Table tests of EvaluateDice. For five dice, the places already taken and the tips switch, each
 * case gives the spoken line, the card places to mark and the sounds to play. TipPlace's fallback
 * onto Chance is checked on its own.
 */
#include "rules/rollevaluation.h"

#include "casename.h"

#include <gtest/gtest.h>

namespace {

using S = ComboSound;
constexpr const char* Fullhouse = "F U L L H O U S E";
constexpr const char* Small = "Klein ist ja auch ganz fein!";
constexpr const char* Large = "Ich bau ne große Straße, trallala";
constexpr const char* FiveOfAKind = "Super - ein Q U I N T R A! Du bist ein Genie!";

struct EvaluationCase {
    const char* name;
    DiceValues dice;
    std::vector<int> taken; // places already entered on the card
    bool showTips;
    const char* line; // nullptr: nothing to tell
    // The places to mark, in the order EvaluateDice gives them.
    std::vector<int> marks;
    std::vector<ComboSound> sounds;
};

// Named switches, so each table row reads which way tips are set.
constexpr bool All = true;
constexpr bool NoTips = false;

// Marks follow the combinations found: a full house marks 3, 8 and 10. With 3 and 8 taken, both
// fall back onto Chance, 14, which is marked only once; with 14 taken too, only 10 remains. Tips
// off empties the marks but keeps the line and the sounds.
const EvaluationCase Cases[] = {
    {"two pairs: the higher pair counts, nothing else",
     {2, 2, 5, 5, 3},
     {},
     All,
     "Das sind ja 2 mal die 5! Also 10 Punkte",
     {5},
     {}},
    {"full house", {3, 3, 3, 6, 6}, {}, All, Fullhouse, {3, 8, 10}, {S::Fullhouse1}},
    {"five of a kind",
     {6, 6, 6, 6, 6},
     {},
     All,
     FiveOfAKind,
     {6, 8, 7, 9, 10, 13},
     {S::Fullhouse1, S::Quintra1}},
    {"four of a kind is no full house",
     {4, 4, 4, 4, 1},
     {},
     All,
     "Das sind ja 4 mal die 4! Also 16 Punkte",
     {4, 8, 7, 9},
     {}},
    {"large straight from one", {1, 2, 3, 4, 5}, {}, All, Large, {11, 12}, {S::KlStr1, S::GrStr1}},
    {"large straight from two, unordered",
     {6, 5, 4, 3, 2},
     {},
     All,
     Large,
     {11, 12},
     {S::KlStr1, S::GrStr1}},
    {"small straight over a pair", {1, 2, 3, 4, 4}, {}, All, Small, {4, 11}, {S::KlStr1}},
    {"nothing: gap at four", {1, 2, 3, 5, 6}, {}, All, nullptr, {}, {}},
    {"nothing: gap at three", {1, 2, 4, 5, 6}, {}, All, nullptr, {}, {}},
    {"taken categories fall back onto Chance, once",
     {3, 3, 3, 6, 6},
     {3, 8},
     All,
     Fullhouse,
     {14, 10},
     {S::Fullhouse1}},
    {"no fallback once Chance is taken",
     {3, 3, 3, 6, 6},
     {3, 8, 14},
     All,
     Fullhouse,
     {10},
     {S::Fullhouse1}},
    {"a tip on Chance itself",
     {6, 6, 6, 6, 6},
     {6, 7, 8, 9, 10, 13},
     All,
     FiveOfAKind,
     {14},
     {S::Fullhouse1, S::Quintra1}},
    {"tips off: lines and sounds stay",
     {3, 3, 3, 6, 6},
     {},
     NoTips,
     Fullhouse,
     {},
     {S::Fullhouse1}},
};

class EvaluateDiceTest : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluateDiceTest, GivesLineMarksAndSounds) {
    const auto& c = GetParam();
    ScoreCard card;
    // Only Taken is set, since the taken places' points play no part here.
    for (int place : c.taken)
        card.Slot(place).Taken = true;
    const RollEvaluation result = EvaluateDice(c.dice, card, c.showTips);
    if (c.line) {
        ASSERT_TRUE(result.phrase.has_value());
        EXPECT_EQ(German(*result.phrase), c.line);
    } else {
        EXPECT_FALSE(result.phrase.has_value()) << German(*result.phrase);
    }
    EXPECT_EQ(result.marks, c.marks);
    EXPECT_EQ(result.sounds, c.sounds);
}

INSTANTIATE_TEST_SUITE_P(Rolls, EvaluateDiceTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(TipPlaceTest, FallsBackOntoAFreeChanceOnly) {
    ScoreCard card;
    // A free place is its own tip, while 0 and 15 lie off the card and give 0. A taken place falls
    // back to 14 while Chance is free, and to 0 otherwise.
    EXPECT_EQ(TipPlace(3, card), 3);
    EXPECT_EQ(TipPlace(0, card), 0);
    EXPECT_EQ(TipPlace(15, card), 0);
    card.Slot(3).Taken = true;
    EXPECT_EQ(TipPlace(3, card), 14);
    card.Slot(14).Taken = true;
    EXPECT_EQ(TipPlace(3, card), 0);
    EXPECT_EQ(TipPlace(14, card), 0);
}

} // namespace
