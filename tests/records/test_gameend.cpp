/*
 * Tests the high-score rules. ListPlaceForTotal gives the 1-based place a total earns in the
 * ten-entry list, or 0. MakeRoomAt moves entries down. ListPlaceFor adds the cheat flag and
 * returns a TGameEnd. EnterTotal writes the new entry. ListDate and ListName format the date and
 * name kept in the list. ListOf builds the fixtures Defaults and AfterReset, naming entries P1 to
 * P10 in order with a fixed date.
 */
#include "casename.h"
#include "records/gameend.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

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
    // The list is chosen by its text name, so the printed case and its name show which one it is.
    const THighScores& list = std::string(c.list) == "defaults" ? Defaults : AfterReset;
    EXPECT_EQ(ListPlaceForTotal(c.total, list), c.place);
}

// A total must beat an entry strictly to take its place. On the defaults, 100 ties the top entry
// and gets place 2, while 10 ties the last and gets 0. On the reset list of zeros, 1 is needed.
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
        // The printed words, such as "defaults total 101", go to CaseName to name the instance.
        return CaseName(words.str());
    });

TEST(PlaceTest, EqualScoresKeepTheOlderEntryAhead) {
    THighScores list = AfterReset;
    list[0].Score = 1;
    // After one game with 1 on a reset list, a second game with 1 comes after it.
    EXPECT_EQ(ListPlaceForTotal(1, list), 2) << "a second game with 1 after a reset";
    const THighScores full = ListOf({50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
    EXPECT_EQ(ListPlaceForTotal(50, full), 0);
    EXPECT_EQ(ListPlaceForTotal(51, full), 1);
}

TEST(MakeRoomTest, MovesTheLowerEntriesDownAndLosesTheLast) {
    THighScores list = Defaults;
    // Places are 1-based. Index 1 keeps its entry, indexes 2 to 9 take those from 1 to 8, and the
    // old last entry is lost.
    MakeRoomAt(list, 2);
    EXPECT_EQ(list[0], Defaults[0]);
    EXPECT_EQ(list[1], Defaults[1]) << "the place itself keeps its old entry until overwritten";
    for (std::size_t i = 2; i < 10; ++i)
        EXPECT_EQ(list[i], Defaults[i - 1]) << "place " << i + 1;

    list = Defaults;
    // Place 10 moves nothing. Place 1 then moves all nine upper entries down one.
    MakeRoomAt(list, 10);
    EXPECT_EQ(list, Defaults) << "nothing moves for place 10";
    MakeRoomAt(list, 1);
    EXPECT_EQ(list[1], Defaults[0]);
    EXPECT_EQ(list[9], Defaults[8]);
}

TEST(GameEndRules, ACheaterNeverEarnsAPlaceAndAnyOtherGameItsOwn) {
    using TKind = TGameEnd::TKind;
    const struct {
        const char* what;
        bool cheat;
        std::int32_t total;
        TGameEnd end;
    } cases[] = {
        {"a cheater above every entry", true, 2147483647, {TKind::Cheater, 0}},
        {"a cheater below every entry", true, 0, {TKind::Cheater, 0}},
        {"no place", false, 10, {TKind::NoPlace, 0}},
        {"place 2", false, 95, {TKind::Place, 2}},
        {"place 10", false, 11, {TKind::Place, 10}},
    };
    // A cheater gets place 0 at any total. Any other game gets the place from ListPlaceForTotal,
    // or NoPlace.
    for (const auto& c : cases)
        EXPECT_EQ(ListPlaceFor(c.cheat, c.total, Defaults), c.end) << c.what;
}

TEST(GameEndRules, EnteringMakesRoomAndDatesTheEntryAsTheListDoes) {
    THighScores list = Defaults;
    // Place 3 is index 2. The entry takes the name "Unbekannt" and a date in ListDate's format.
    const THighScoreEntry& entry = EnterTotal(list, 3, 85, QDate(2026, 12, 7));
    EXPECT_EQ(&entry, &list[2]);
    EXPECT_EQ(entry, (THighScoreEntry{"Unbekannt", 85, "07.12.2026"}));
    EXPECT_EQ(list[3], Defaults[2]);
    EXPECT_EQ(list[9], Defaults[8]);
}

TEST(GameEndRules, TheListsDateIsDayMonthYearInDigits) {
    EXPECT_EQ(ListDate(QDate(2002, 1, 1)), "01.01.2002");
    EXPECT_EQ(ListDate(QDate(2026, 12, 17)), "17.12.2026");
    // The year is padded to four digits.
    EXPECT_EQ(ListDate(QDate(999, 3, 4)), "04.03.0999");
}

TEST(GameEndRules, ANameIsOneLineOfTwentyCharactersAsAReaderCountsThem) {
    const struct {
        QString typed, stored;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {QString::fromUtf8("ABCDEFGHIJKLMNOPQRS\U0001F600"),
         QString::fromUtf8("ABCDEFGHIJKLMNOPQRS\U0001F600")},
        // Never half a surrogate pair, nor a letter without its accent.
        {QString::fromUtf8("ABCDEFGHIJKLMNOPQRST\U0001F600"), "ABCDEFGHIJKLMNOPQRST"},
        {QString::fromUtf8("ABCDEFGHIJKLMNOPQRSe\u0301\u0302x"),
         QString::fromUtf8("ABCDEFGHIJKLMNOPQRSe\u0301\u0302")},
        // A family emoji is one character of seven code points.
        {QString::fromUtf8("ABCDEFGHIJKLMNOPQRS\U0001F468\u200D\U0001F469\u200D\U0001F467x"),
         QString::fromUtf8("ABCDEFGHIJKLMNOPQRS\U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"Zeile\neins\r\tzwei", "Zeile eins  zwei"},
        {"", ""},
    };
    // Names are cut at twenty user-perceived characters, never inside a grapheme. Line breaks and
    // tabs become spaces, one each, so "\r\t" turns into two spaces.
    for (const auto& c : cases)
        EXPECT_EQ(ListName(c.typed), c.stored) << c.typed.toStdString();
}

} // namespace
