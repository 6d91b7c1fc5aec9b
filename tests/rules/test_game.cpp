// The turn's rules on the model alone: no window, no toolkit.
#include "rules/game.h"

#include <cctype>
#include <deque>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// Counts the slots marked Taken; each bool adds 0 or 1.
int TakenCount(const ScoreCard& card) {
    int taken = 0;
    for (const CategorySlot& slot : card.Slots)
        taken += slot.Taken;
    return taken;
}

// Draws the given faces in order (as Random(6) + 1 would give them).
struct Faces {
    std::deque<int> faces;
    // The number of draws made, so a test can check how many dice a roll drew.
    int draws = 0;
    // Returns the face minus one, since the caller adds one. Once the faces run out it returns 0,
    // a face of 1: Faces{{2, 3}} draws 1, then 2, then 0 on every further call.
    int operator()(int n) {
        EXPECT_EQ(n, 6);
        ++draws;
        if (faces.empty()) return 0;
        const int face = faces.front();
        faces.pop_front();
        return face - 1;
    }
};

// Default point values with only the bonus set, 35 unless a test asks otherwise.
PointValues Values(std::int32_t bonus = 35) {
    PointValues values;
    values.bonus = bonus;
    return values;
}

bool RollFaces(Game& game, std::deque<int> faces, const PointValues& values = Values()) {
    Faces draw{std::move(faces)};
    // std::ref makes Roll call this very Faces, so its queue and its count are the ones consumed.
    return game.Roll(std::ref(draw), values);
}

Game NewGame() {
    Game game;
    game.NewGame();
    return game;
}

// A case's words as the name of its test: letters and digits, the rest "_".
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // Test names may hold only letters, digits and underscores, so "a fourth is refused" becomes
    // "a_fourth_is_refused".
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// ---------------------------------------------------------------- rolls a turn

struct RollCase {
    std::string name;
    int rollsBeforeCheat; // rolls made before cheat mode goes on (-1: never on)
    int rolls;            // rolls tried in all
    // accepted is the number of rolls Roll agreed to; countAfter is RollCount after the last try.
    int accepted;
    int countAfter;
    int freeRolls; // rolls the record marks as free
};

// Lets failure messages name a case by its words instead of its bytes.
void PrintTo(const RollCase& c, std::ostream* os) {
    *os << c.name;
}

class RollLimitTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollLimitTest, CountsRollsAndRefusesPastTheLimit) {
    const RollCase& c = GetParam();
    Game game = NewGame();
    int accepted = 0;
    for (int roll = 0; roll < c.rolls; ++roll) {
        // Cheat mode goes on just before the roll with this index, so 2 means after two normal
        // rolls.
        if (roll == c.rollsBeforeCheat) game.SetCheatMode(true);
        const DiceValues before = game.State().Dice;
        const bool rolled = RollFaces(game, {2, 3, 4, 5, 6});
        accepted += rolled;
        if (!rolled) {
            EXPECT_EQ(game.State().Dice, before) << "a refused roll keeps the dice";
        }
    }
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(game.State().RollCount, c.countAfter);
    int freeRolls = 0;
    for (const Decision& decision : game.Record().decisions)
        freeRolls += decision.freeRoll;
    EXPECT_EQ(freeRolls, c.freeRolls);
}

// With cheat mode on from the start, all seven rolls pass, the count stops at 1 and six rolls are
// free. Switched on after two rolls, the four further rolls are free and the count stays 2.
// Switched on after the third roll it no longer helps, and both further rolls are refused.
INSTANTIATE_TEST_SUITE_P(Turn, RollLimitTest,
                         ::testing::Values(RollCase{"three rolls", -1, 3, 3, 3, 0},
                                           RollCase{"a fourth is refused", -1, 5, 3, 3, 0},
                                           RollCase{"cheating from the start", 0, 7, 7, 1, 6},
                                           RollCase{"cheating after two rolls", 2, 6, 6, 2, 4},
                                           RollCase{"cheating after the limit", 3, 5, 3, 3, 0}),
                         CaseName<RollCase>);

// ---------------------------------------------------------------- holds

TEST(GameTest, HeldDiceKeepTheirFacesAndTheNextTurnFreesThem) {
    Game game = NewGame();
    // Dice are numbered 1 to 5; a hold is refused before the turn's first roll and for 0 or 6.
    EXPECT_FALSE(game.ToggleHold(1)) << "nothing to hold before the turn's first roll";
    ASSERT_TRUE(RollFaces(game, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(game.ToggleHold(2));
    ASSERT_TRUE(game.ToggleHold(4));
    ASSERT_TRUE(game.ToggleHold(5));
    ASSERT_TRUE(game.ToggleHold(5)); // and freed again
    EXPECT_FALSE(game.ToggleHold(0));
    EXPECT_FALSE(game.ToggleHold(6));

    // Dice 1, 3 and 5 are free, so three faces suffice; held dice 2 and 4 keep their faces 2 and
    // 4.
    Faces draw{{6, 6, 6}};
    PointValues values = Values(40);
    values.quintra = 50;
    ASSERT_TRUE(game.Roll(std::ref(draw), values));
    EXPECT_EQ(draw.draws, 3) << "only the free dice are drawn";
    EXPECT_EQ(game.State().Dice, (DiceValues{6, 2, 6, 4, 6}));

    // There is one decision after two rolls: the turn's first roll records none, and the re-roll
    // records the dice it started from, the holds and the point values it was given.
    ASSERT_EQ(game.Record().decisions.size(), 1u);
    EXPECT_EQ(game.Record().decisions[0].hold,
              (std::array<bool, 5>{false, true, false, true, false}));
    EXPECT_EQ(game.Record().decisions[0].dice, (DiceValues{1, 2, 3, 4, 5}));
    EXPECT_EQ(game.Record().decisions[0].values.quintra, 50);
    EXPECT_EQ(game.Record().decisions[0].values.bonus, 40);
    EXPECT_FALSE(game.Record().decisions[0].freeRoll);

    // Entering ends the turn, so holds, dice and the count start over.
    ASSERT_TRUE(game.Enter(Chance, Values()));
    EXPECT_EQ(game.State().Held, (std::array<bool, 5>{}));
    EXPECT_EQ(game.State().Dice, (DiceValues{}));
    EXPECT_EQ(game.State().RollCount, 0);
}

// ---------------------------------------------------------------- entries

struct EntryCase {
    std::string name;
    bool roll; // the turn has rolled
    int taken; // a place entered in an earlier turn (0: none)
    int place; // the place asked for
    bool accepted;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class EntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTest, EntersOnlyWhereTheRulesAllow) {
    const EntryCase& c = GetParam();
    Game game = NewGame();
    // An earlier turn of five sixes takes c.taken, so that place is no longer free.
    if (c.taken) {
        ASSERT_TRUE(RollFaces(game, {6, 6, 6, 6, 6}));
        ASSERT_TRUE(game.Enter(c.taken, Values()));
    }
    if (c.roll) {
        ASSERT_TRUE(RollFaces(game, {3, 3, 3, 1, 2}));
    }
    const ScoreCard before = game.State().Card;
    const std::size_t recorded = game.Record().decisions.size();
    // CanEnter must give the same answer that Enter then acts on.
    EXPECT_EQ(game.CanEnter(c.place), c.accepted);
    EXPECT_EQ(game.Enter(c.place, Values()), c.accepted);
    if (!c.accepted) {
        // A refused entry records nothing and takes no place.
        EXPECT_EQ(game.Record().decisions.size(), recorded);
        EXPECT_EQ(TakenCount(game.State().Card), TakenCount(before));
    } else {
        EXPECT_TRUE(game.State().Card.Slot(c.place).Taken);
        EXPECT_FALSE(game.Enter(Chance, Values())) << "one entry a turn";
    }
}

// Places run from 1 to CategoryCount, so 0 and CategoryCount + 1 are refused just like a taken
// place or a turn not yet rolled.
INSTANTIATE_TEST_SUITE_P(
    Turn, EntryTest,
    ::testing::Values(EntryCase{"after a roll", true, 0, Dreier, true},
                      EntryCase{"before the first roll", false, 0, Dreier, false},
                      EntryCase{"a place taken before", true, Dreier, Dreier, false},
                      EntryCase{"another place than the one taken", true, Dreier, Chance, true},
                      EntryCase{"a place below the card", true, 0, 0, false},
                      EntryCase{"a place beyond the card", true, 0, CategoryCount + 1, false}),
    CaseName<EntryCase>);

// ---------------------------------------------------------------- the card and its end

// One turn a place: a roll of the faces, entered at the place.
struct Turn {
    int place;
    DiceValues faces;
};

// A failed ASSERT here returns only from Play; the calling test goes on.
void Play(Game& game, const std::vector<Turn>& turns, const PointValues& values = Values()) {
    for (const Turn& turn : turns) {
        ASSERT_TRUE(RollFaces(game, {turn.faces.begin(), turn.faces.end()}));
        ASSERT_TRUE(game.Enter(turn.place, values));
    }
}

TEST(GameTest, AFullCardEndsTheGameWithItsTotals) {
    Game game = NewGame();
    Play(game, {{Einer, {1, 1, 1, 2, 3}},
                {Zweier, {2, 2, 2, 1, 3}},
                {Dreier, {3, 3, 3, 1, 2}},
                {Vierer, {4, 4, 4, 1, 2}},
                {Funfer, {5, 5, 5, 1, 2}},
                {Sechser, {6, 6, 6, 1, 2}},
                {Paar, {6, 6, 1, 1, 2}},
                {DreierPasch, {6, 6, 6, 1, 2}},
                {ViererPasch, {6, 6, 6, 6, 2}},
                {Fullhouse, {2, 2, 3, 3, 3}},
                {KlStr, {1, 2, 3, 4, 6}},
                {GrStr, {2, 3, 4, 5, 6}},
                {Quintra, {4, 4, 4, 4, 4}}});
    EXPECT_FALSE(game.IsOver());
    Play(game, {{Chance, {6, 6, 6, 6, 6}}});
    EXPECT_TRUE(game.IsOver());
    EXPECT_FALSE(game.CanRoll());
    EXPECT_FALSE(RollFaces(game, {1, 1, 1, 1, 1}));

    const CardTotals totals = game.Totals();
    // Part one is 3 + 6 + 9 + 12 + 15 + 18 = 63, which earns the 35 bonus of Values() for a total
    // of 98.
    EXPECT_EQ(totals.part1Sum, 63);
    EXPECT_EQ(totals.bonus, 35);
    EXPECT_EQ(totals.part1Total, 98);
    // In entry order: Paar, DreierPasch and ViererPasch are expected at the five dice's sum
    // (6+6+1+1+2 = 16, then 21 and 26), then 30, 35, 45 and 75 for full house, the two straights
    // and Quintra, and Chance's five sixes at 30.
    EXPECT_EQ(totals.part2Total, 16 + 21 + 26 + 30 + 35 + 45 + 75 + 30);
    EXPECT_EQ(totals.grandTotal, totals.part1Total + totals.part2Total);
    // Each turn rolled once, so only its entry is recorded: 14 turns give 14 decisions.
    EXPECT_EQ(game.Record().decisions.size(), 14u);
}

TEST(GameTest, TheBonusComesWithPartOneAtSixtyThreeAtTheValueInForce) {
    Game game = NewGame();
    Play(game, {{Sechser, {6, 6, 6, 6, 6}}, {Funfer, {5, 5, 5, 5, 5}}}, Values(20));
    // 30 + 25 = 55 falls short of 63, so there is no bonus yet.
    EXPECT_EQ(game.Totals().bonus, 0);
    Play(game, {{Vierer, {4, 4, 4, 1, 1}}}, Values(50)); // 30 + 25 + 12 = 67
    EXPECT_EQ(game.Totals().bonus, 50);
    // Five twos score 0 as ones, yet this entry sets the bonus again at its own value of 10.
    Play(game, {{Einer, {2, 2, 2, 2, 2}}}, Values(10));
    EXPECT_EQ(game.Totals().bonus, 10) << "each entry grants it at the value then in force";
    EXPECT_EQ(game.Totals().grandTotal, 67 + 10);
}

TEST(GameTest, TheRecordKeepsEachEntryWithThePointValuesOfItsTime) {
    Game game = NewGame();
    PointValues values = Values(40);
    values.fullHouse = 25;
    Play(game, {{Fullhouse, {2, 2, 3, 3, 3}}}, values);
    values.fullHouse = 30;
    values.bonus = 0;
    Play(game, {{Sechser, {6, 6, 6, 6, 6}}, {Funfer, {5, 5, 5, 5, 5}}, {Vierer, {4, 4, 4, 1, 1}}},
         values);

    const std::vector<Decision>& decisions = game.Record().decisions;
    ASSERT_EQ(decisions.size(), 4u);
    EXPECT_TRUE(decisions[0].enter);
    EXPECT_EQ(decisions[0].place, Fullhouse);
    EXPECT_EQ(decisions[0].points, 25);
    EXPECT_EQ(decisions[0].values.fullHouse, 25);
    EXPECT_EQ(decisions[0].values.bonus, 40);
    EXPECT_FALSE(decisions[0].card.Slot(Fullhouse).Taken) << "the card before the entry";
    // Vierer with three fours scores 12. Part one is then 30 + 25 + 12 = 67, over 63, yet the
    // bonus stays 0, the value in force for that entry.
    EXPECT_EQ(decisions[3].points, 12);
    EXPECT_EQ(decisions[3].values.fullHouse, 30);
    EXPECT_EQ(decisions[3].bonus, 0) << "the bonus as the card shows it, at its value then";

    // NewGame empties the record as well as the card.
    game.NewGame();
    EXPECT_TRUE(game.Record().decisions.empty());
    EXPECT_EQ(TakenCount(game.State().Card), 0);
}

TEST(GameTest, ANewGameEndsCheatModeAndClearsTheTurn) {
    Game game = NewGame();
    game.SetCheatMode(true);
    ASSERT_TRUE(RollFaces(game, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(game.ToggleHold(3));
    game.NewGame();
    EXPECT_FALSE(game.CheatMode());
    EXPECT_EQ(game.State().RollCount, 0);
    EXPECT_EQ(game.State().Dice, DiceValues{});
    EXPECT_FALSE(game.IsHeld(3));
}

// ---------------------------------------------------------------- moves replayed

// A game with every kind of move: rolls, holds and their release, a free roll
// of cheat mode, entries under two sets of point values, a full turn's limit.
Game PlayedWithEveryMove() {
    // In turn one, dice 2 and 3 (faces 3) are held and die 5 is held and freed, so the re-roll
    // draws three faces for 3,3,3,1,3, entered as Dreier for 12. In turn two, die 1 is held in
    // cheat mode for two free rolls, then a counted roll follows once cheat mode is off, entered
    // as GrStr under a bonus of 20.
    Game game = NewGame();
    RollFaces(game, {2, 3, 3, 5, 6});
    game.ToggleHold(2);
    game.ToggleHold(3);
    game.ToggleHold(5);
    game.ToggleHold(5);
    RollFaces(game, {3, 1, 3});
    game.Enter(Dreier, Values());
    RollFaces(game, {1, 2, 3, 4, 5});
    game.SetCheatMode(true);
    game.ToggleHold(1);
    RollFaces(game, {6, 6, 6, 6});
    RollFaces(game, {2, 3, 4, 5});
    game.SetCheatMode(false);
    RollFaces(game, {2, 3, 4, 5});
    game.Enter(GrStr, Values(20));
    return game;
}

TEST(GameMoves, ReplayedFromTheirTextTheyGiveTheSameGameWithoutANewDraw) {
    const Game played = PlayedWithEveryMove();
    ASSERT_EQ(played.Moves().size(), 15u);
    // Each r lists the five dice after the roll, h and c carry their argument, and a p with the
    // point values comes before the first roll and again when the values change; the bonus is its
    // second number.
    const std::string text = MovesText(played.Moves());
    EXPECT_EQ(text, "p75,35,35,45,30 r23356 h2 h3 h5 h5 r33313 e3 r12345 c1 h1 r16666 r12345 "
                    "c0 r12345 p75,20,35,45,30 e12");
    const auto read = MovesFromText(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, played.Moves());

    // Each point of the game, the last roll included, replays to what it was.
    for (std::size_t n = 0; n <= read->size(); ++n) {
        SCOPED_TRACE(n);
        const auto& moves = played.Moves();
        const auto replayed = ReplayMoves({moves.begin(), moves.begin() + static_cast<long>(n)});
        ASSERT_TRUE(replayed);
        EXPECT_EQ(replayed->Moves().size(), n);
        if (n == moves.size()) {
            EXPECT_EQ(replayed->State().Card.Slot(GrStr).Points, 45);
            EXPECT_EQ(replayed->State().Card.Slot(Dreier).Points, 12);
            EXPECT_EQ(replayed->Record().decisions.size(), played.Record().decisions.size());
            // Decisions 2 and 3 are turn two's cheat rolls, and 4 is the counted roll after them.
            EXPECT_TRUE(replayed->Record().decisions[2].freeRoll);
            EXPECT_TRUE(replayed->Record().decisions[3].freeRoll);
            EXPECT_FALSE(replayed->Record().decisions[4].freeRoll);
            EXPECT_EQ(replayed->Record().decisions.back().values.bonus, 20);
            EXPECT_FALSE(replayed->CheatMode());
            EXPECT_EQ(replayed->State().RollCount, 0);
        }
    }
    // ReplayMoves is given no draw: the faces come from the moves, and the replayed game must
    // match the played one field by field.
    const auto whole = ReplayMoves(played.Moves());
    ASSERT_TRUE(whole);
    EXPECT_EQ(MovesText(whole->Moves()), text);
    for (int place = 1; place <= CategoryCount; ++place)
        EXPECT_EQ(whole->State().Card.Slot(place).Points, played.State().Card.Slot(place).Points);
    ASSERT_EQ(whole->Record().decisions.size(), played.Record().decisions.size());
    for (std::size_t i = 0; i < played.Record().decisions.size(); ++i) {
        const Decision& a = whole->Record().decisions[i];
        const Decision& b = played.Record().decisions[i];
        // std::tie compares the listed fields together and reports them in a single failure.
        EXPECT_EQ(std::tie(a.dice, a.rollCount, a.enter, a.place, a.hold, a.freeRoll, a.values,
                           a.points, a.bonus),
                  std::tie(b.dice, b.rollCount, b.enter, b.place, b.hold, b.freeRoll, b.values,
                           b.points, b.bonus))
            << i;
    }
}

TEST(GameMoves, MovesTheGameWouldRefuseOrTextThatIsNoneGiveNoGame) {
    const struct {
        const char* name;
        const char* text;
        bool reads;
    } cases[] = {
        {"a fourth roll", "p75,25,35,45,30 r11111 r11111 r11111 r11111", true},
        {"a hold before the roll", "h1 p75,25,35,45,30 r11111", true},
        {"a category taken twice", "p75,25,35,45,30 r11111 e1 r11111 e1", true},
        {"an entry before the roll", "p75,25,35,45,30 e1", true},
        {"a held die that changed", "p75,25,35,45,30 r11111 h1 r21111", true},
        {"cheat mode switched to what it was", "c0", true},
        {"a roll without point values", "r11111", false},
        {"a die of seven", "p75,25,35,45,30 r11711", false},
        {"four dice", "p75,25,35,45,30 r1111", false},
        {"a die 6 held", "p75,25,35,45,30 r11111 h6", false},
        {"place 15", "p75,25,35,45,30 r11111 e15", false},
        {"four point values", "p75,25,35,45 r11111", false},
        {"two blanks", "p75,25,35,45,30  r11111", false},
        {"an unknown move", "p75,25,35,45,30 x1", false},
        {"a number with a sign", "p75,25,35,45,30 r11111 e+1", false},
    };
    // The cases that read are well-formed text whose moves break a rule, so replay refuses them.
    // The others are no valid text at all, such as a face of 7, four dice, a double blank or a
    // signed number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto moves = MovesFromText(c.text);
        ASSERT_EQ(moves.has_value(), c.reads);
        if (moves) {
            EXPECT_FALSE(ReplayMoves(*moves));
        }
    }
    // Empty text reads as no moves, and replaying none still gives a game.
    const auto empty = MovesFromText("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(ReplayMoves(*empty));
}

} // namespace
