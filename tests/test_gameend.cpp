/*
 * Tests how a game's total finds its place in a ten-entry high-score list, and how the list opens
 * a gap for it. PlaceForTotal is checked against a descending default list and an all-zero list
 * after a reset. It is expected to need a total strictly above an entry to pass it, and to give 0
 * for no place. MakeRoomAt is expected to shift the entries below a place down by one, dropping
 * the last.
 */
#include "casename.h"
#include "records/gameend.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Fills the first places in the given order, each named P1, P2 and so on with one fixed date, so
// that only the scores differ.
THighScores ListOf(std::initializer_list<std::int32_t> scores) {
    THighScores list;
    int n = 0;
    for (std::int32_t score : scores) {
        list[static_cast<std::size_t>(n)] = {QStringLiteral("P%1").arg(n + 1), score, "01.01.2002"};
        ++n;
    }
    return list;
}

const THighScores Defaults = ListOf({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
const THighScores AfterReset = ListOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

struct PlaceCase {
    const char* list;
    std::int32_t total;
    int place;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.list << " total " << c.total;
}

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, TotalEarnsItsPlace) {
    const PlaceCase& c = GetParam();
    // Only the text "defaults" picks Defaults; any other name, such as "reset", uses AfterReset.
    const THighScores& list = std::string(c.list) == "defaults" ? Defaults : AfterReset;
    EXPECT_EQ(PlaceForTotal(c.total, list), c.place);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, PlaceTest,
    ::testing::Values(PlaceCase{"defaults", 101, 1}, PlaceCase{"defaults", 100, 2},
                      PlaceCase{"defaults", 95, 2}, PlaceCase{"defaults", 90, 3},
                      PlaceCase{"defaults", 11, 10}, PlaceCase{"defaults", 10, 0},
                      PlaceCase{"defaults", -5, 0}, PlaceCase{"defaults", 2147483647, 1},
                      PlaceCase{"defaults", -2147483647 - 1, 0}, PlaceCase{"reset", 0, 0},
                      PlaceCase{"reset", 1, 1}, PlaceCase{"reset", -1, 0}),
    [](const auto& info) {
        std::ostringstream words;
        PrintTo(info.param, &words);
        // Each case is named after its PrintTo text, passed through CaseName, so a failure shows
        // both the list and the total.
        return CaseName(words.str());
    });

TEST(PlaceTest, EqualScoresKeepTheOlderEntryAhead) {
    THighScores list = AfterReset;
    list[0].Score = 1;
    // Matching the entry at place 1 is not enough: a 1 lands behind it, at place 2, and a 50 on a
    // full list of 50s gets no place at all.
    EXPECT_EQ(PlaceForTotal(1, list), 2) << "a second game with 1 after a reset";
    const THighScores full = ListOf({50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
    EXPECT_EQ(PlaceForTotal(50, full), 0);
    EXPECT_EQ(PlaceForTotal(51, full), 1);
}

TEST(MakeRoomTest, MovesTheLowerEntriesDownAndLosesTheLast) {
    THighScores list = Defaults;
    MakeRoomAt(list, 2);
    EXPECT_EQ(list[0], Defaults[0]);
    EXPECT_EQ(list[1], Defaults[1]) << "the place itself keeps its old entry until overwritten";
    for (std::size_t i = 2; i < 10; ++i)
        EXPECT_EQ(list[i], Defaults[i - 1]) << "place " << i + 1;

    list = Defaults;
    // Place 10 has nothing below it, so the list stays as it was; MakeRoomAt at 1 then shifts all
    // of it.
    MakeRoomAt(list, 10);
    EXPECT_EQ(list, Defaults) << "nothing moves for place 10";
    MakeRoomAt(list, 1);
    EXPECT_EQ(list[1], Defaults[0]);
    EXPECT_EQ(list[9], Defaults[8]);
}

} // namespace
