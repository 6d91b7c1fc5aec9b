/*
 * Checks the German texts of SammyLine and DiceText. DiceText names a die value together with how
 * often it shows among five dice. SammyLine picks a line from a number r between 1 and 10 and the
 * turn's roll count. After the first or second roll it gives advice for r up to 5 and teasing for
 * r from 6 on. After the third roll it only teases, and before the first roll it says nothing.
 */
#include "rules/sammy.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// The start of every advice line, so the third-roll test can tell advice from teasing.
const std::string Advice = "Wenn Du mich fragst, solltest Du die ";

TEST(DiceTextTest, NamesOneDieByWordAndSeveralByCountAndPlural) {
    // The count is how many dice show the value: {4, 4, 2, 4, 6} with 4 gives 3, so "3 Vieren". A
    // lone die is named by its word, and values outside 1 to 6 give an empty text.
    const struct {
        int value;
        DiceValues dice;
        const char* text;
    } cases[] = {
        {1, {1, 2, 3, 4, 5}, "Eins"},     {2, {1, 2, 3, 4, 5}, "Zwei"},
        {3, {1, 2, 3, 4, 5}, "Drei"},     {4, {1, 2, 3, 4, 5}, "Vier"},
        {5, {1, 2, 3, 4, 5}, "Fünf"},     {6, {6, 2, 3, 4, 5}, "Sechs"},
        {1, {1, 1, 3, 4, 5}, "2 Einsen"}, {2, {2, 2, 2, 4, 5}, "3 Zweier"},
        {3, {3, 3, 3, 3, 5}, "4 Dreier"}, {4, {4, 4, 2, 4, 6}, "3 Vieren"},
        {5, {5, 5, 5, 5, 5}, "5 Fünfen"}, {6, {6, 1, 6, 1, 1}, "2 Sechsen"},
        {0, {1, 2, 3, 4, 5}, ""},         {7, {1, 2, 3, 4, 5}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiceText(c.value, c.dice), c.text) << "value " << c.value;
}

TEST(SammyLineTest, AdvisesOrTeasesAfterTheFirstAndSecondRoll) {
    const DiceValues dice{4, 4, 2, 4, 6};
    // The table is indexed by r. For r from 1 to 5 the advice names the die at index r - 1, so r =
    // 3 picks the 2 and r = 5 picks the 6. Entry 0 only keeps the indexes aligned.
    const char* expected[] = {
        nullptr, // r = 0 does not occur
        "Wenn Du mich fragst, solltest Du die 3 Vieren anklicken!",
        "Wenn Du mich fragst, solltest Du die 3 Vieren anklicken!",
        "Wenn Du mich fragst, solltest Du die Zwei anklicken!",
        "Wenn Du mich fragst, solltest Du die 3 Vieren anklicken!",
        "Wenn Du mich fragst, solltest Du die Sechs anklicken!",
        "Du hast doch eh keine Chance!",
        "An Deiner Stelle, würde ich nochmal neu würfeln",
        "Tja, Glück in der Liebe, Glück im Spiel!",
        "Bist Du schlecht!",
        "Jetzt bin ich beleidigt!",
    };
    for (int rollCount : {1, 2})
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(SammyLine(r, rollCount, dice), std::optional<std::string>(expected[r]))
                << "roll " << rollCount << ", r = " << r;
}

TEST(SammyLineTest, OnlyTeasesAfterTheLastRollInProportionsSixTwoOneOne) {
    const DiceValues dice{1, 2, 3, 4, 5};
    std::map<std::string, int> counts;
    for (int r = 1; r <= 10; ++r) {
        const auto line = SammyLine(r, 3, dice);
        ASSERT_TRUE(line.has_value());
        // rfind from position 0 can only match at the very start, so this tests for the prefix.
        EXPECT_EQ(line->rfind(Advice, 0), std::string::npos) << "advice after the last roll";
        ++counts[*line];
    }
    EXPECT_EQ(counts, (std::map<std::string, int>{{"Du hast doch eh keine Chance!", 6},
                                                  {"Tja, Glück in der Liebe, Pech im Spiel!", 2},
                                                  {"Bist Du schlecht!", 1},
                                                  {"Jetzt bin ich beleidigt!", 1}}));
}

TEST(SammyLineTest, SaysNothingBeforeTheTurnsFirstRoll) {
    for (int r = 1; r <= 10; ++r)
        EXPECT_FALSE(SammyLine(r, 0, {0, 0, 0, 0, 0}).has_value());
}

} // namespace
