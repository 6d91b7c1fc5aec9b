// What a screen reader hears of the game, made without a window: the names of
// the dice and the fields, and the one line each action is told in.
#include "game/narration.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Category names in card order, read by the narration's name callback at index place - 1, so place
// 1 reads "1 er" and place 11 (KlStr) reads "Kleine Straße". A place outside 1..CategoryCount
// makes at() throw instead of reading past the table.
const std::array<const char*, CategoryCount> Names = {
    "1 er",       "2 er",       "3 er",      "4 er",          "5 er",         "6 er",    "2 Paar",
    "3 er Pasch", "4 er Pasch", "Fullhouse", "Kleine Straße", "Große Straße", "Quintra", "Chance"};

// The game, the tip marks and the point values are changed by the tests after the Narration is
// built, and the expected lines only come out if the narration reads them as they stand when
// asked.
class NarrationTest : public ::testing::Test {
protected:
    // Rolls the free dice to the values given, left to right.
    void Roll(std::vector<int> values) {
        // Counts the dice the game asks for, so the check below can compare that count with the
        // values given.
        std::size_t next = 0;
        // Faces 1..6 go to the game as draws 0..5. values.at throws if the game asks for more dice
        // than were given. An ASSERT here ends only this helper, not the test that called it.
        ASSERT_TRUE(game.Roll([&](int) { return values.at(next++) - 1; }, points));
        // Every value must be used, one per free die. With dice 1 and 2 held, {6, 5, 4} fills dice
        // 3 to 5, and a fourth value would fail here.
        ASSERT_EQ(next, values.size());
    }
    // Sets the tip marks to exactly the given places, numbered from 1.
    void Tip(std::initializer_list<int> places) {
        // Clears every mark first, so a call replaces the earlier tips instead of adding to them.
        tips.fill(false);
        for (int place : places)
            tips.at(static_cast<std::size_t>(place - 1)) = true;
    }
    // Turns a QString into a UTF-8 std::string, so EXPECT_EQ can compare it with the literals and
    // print failures as text.
    static std::string S(const QString& text) { return text.toStdString(); }

    // Members are built in the order they are declared. The game, the tips and the points must
    // come before narration, which is built from them.
    Game game;
    TipMarks tips{};
    PointValues points;
    // Points are handed over through a lambda, so the narration sees the fixture's current point
    // values on each call instead of those present at construction.
    Narration narration{
        game, tips,
        [](int place) { return QString::fromUtf8(Names.at(static_cast<std::size_t>(place - 1))); },
        [this] { return points; }};
};

TEST_F(NarrationTest, AFieldSaysItsKeyAndWhatItHoldsOrWouldGive) {
    game.NewGame();
    // Before any roll, a field says only its name, its key letter and "frei", and a die says it
    // has not been rolled.
    EXPECT_EQ(S(narration.FieldName(KlStr)), "Kleine Straße, Taste K: frei");
    EXPECT_EQ(S(narration.DieName(2)), "Würfel 2: noch nicht gewürfelt");

    // From 1, 2, 3, 4, 4: Einer 1, Vierer 4 + 4 = 8, Kleine Straße 35 from 1-2-3-4, Große Straße
    // 0, Chance 1+2+3+4+4 = 14. Only the tipped places, Vierer and KlStr, add "passt".
    Roll({1, 2, 3, 4, 4});
    Tip({Vierer, KlStr});
    const struct {
        int place;
        const char* name;
    } fields[] = {
        {Einer, "1 er, Taste A: frei, jetzt 1 Punkt"},
        {Vierer, "4 er, Taste D: frei, passt, jetzt 8 Punkte"},
        {KlStr, "Kleine Straße, Taste K: frei, passt, jetzt 35 Punkte"},
        {GrStr, "Große Straße, Taste L: frei, jetzt 0 Punkte"},
        {Chance, "Chance, Taste N: frei, jetzt 14 Punkte"},
    };
    for (const auto& field : fields)
        EXPECT_EQ(S(narration.FieldName(field.place)), field.name);
    EXPECT_EQ(S(narration.DieName(5)), "Würfel 5: 4");

    ASSERT_TRUE(game.Enter(Einer, points));
    // A taken field drops "frei" and shows only its points, with the singular "Punkt" for 1.
    EXPECT_EQ(S(narration.FieldName(Einer)), "1 er, Taste A: 1 Punkt");
    // After the first entry the total is 1 and the round counter has moved to 2 of 14.
    EXPECT_EQ(S(narration.Entry(Einer)),
              "1 er: 1 Punkt eingetragen, Gesamtpunkte 1. Runde 2 von 14.");
    // Between turns the last roll's tips stay lit, and are told as such.
    EXPECT_EQ(S(narration.FieldName(Vierer)), "4 er, Taste D: frei, Tipp des letzten Wurfs");
    // Große Straße had no tip on the last roll, so between turns it says only "frei".
    EXPECT_EQ(S(narration.FieldName(GrStr)), "Große Straße, Taste L: frei");
}

// The news first and short: the dice, what they fit, the roll; Sammy only with
// his advice, by the die's key. The repeat key says it all.
TEST_F(NarrationTest, ARollSaysTheDiceAndWhatTheyFitFirst) {
    // Each case is a second roll with its own held dice, tips and Sammy remark. The remark's
    // number is the die he advises, and "shown" is Sammy's text on screen.
    const struct {
        std::vector<int> dice;
        std::vector<int> held; // held before the second roll
        std::vector<int> tips;
        SammyRemark remark;
        const char* shown;
        const char* brief;
        const char* full;
    } rolls[] = {
        {{5, 5, 2, 5, 1},
         {},
         {Funfer, DreierPasch},
         {},
         "Das sind ja 3 mal die 5! Also 15 Punkte",
         "5 5 2 5 1. Passt: 5 er, 3 er Pasch. 2. Versuch.",
         "2. Versuch: 5, 5, 2, 5, 1. Passt: 5 er, 3 er Pasch. Sammy: Das sind ja 3 mal die 5! "
         "Also 15 Punkte"},
        {{6, 5, 4},
         {1, 2},
         {},
         {"Wenn Du mich fragst, solltest Du die Drei anklicken!", 4},
         "Wenn Du mich fragst, solltest Du die Drei anklicken!",
         "1 3 6 5 4. 2. Versuch. Sammy: halte Würfel 4.",
         "2. Versuch: 1, 3, 6, 5, 4. Gehalten: Würfel 1, 2. Sammy: Wenn Du mich fragst, "
         "solltest Du die Drei anklicken!"},
        {{6, 5, 4, 2},
         {1},
         {},
         {"Wenn Du mich fragst, solltest Du die Eins anklicken!", 1},
         "",
         "1 6 5 4 2. 2. Versuch. Sammy: gib Würfel 1 frei.",
         "2. Versuch: 1, 6, 5, 4, 2. Gehalten: Würfel 1."},
    };
    // Every case starts a new game, so one case's holds and roll count cannot leak into the next.
    for (const auto& roll : rolls) {
        game.NewGame();
        // The first roll: 1, 3, 2, 2, 2; the second the free dice as given.
        Roll({1, 3, 2, 2, 2});
        // Case two holds dice 1 and 2 (faces 1 and 3), so {6, 5, 4} fills dice 3 to 5 and gives 1
        // 3 6 5 4.
        for (int die : roll.held)
            ASSERT_TRUE(game.ToggleHold(die));
        Roll(roll.dice);
        tips.fill(false);
        for (int place : roll.tips)
            tips.at(static_cast<std::size_t>(place - 1)) = true;
        // The brief line names the advised die by number: "halte" when it is free (case two, die
        // 4) and "gib … frei" when it is held (case three, die 1). The full line quotes the shown
        // text and leaves Sammy out when that text is empty.
        const SpokenLine line = narration.Roll(roll.remark, QString::fromUtf8(roll.shown));
        EXPECT_EQ(S(line.brief), roll.brief);
        EXPECT_EQ(S(line.full), roll.full);
    }
}

// The hold line is read after each toggle and follows the die's new state both ways.
TEST_F(NarrationTest, AHoldSaysOnlyTheDieAndItsState) {
    game.NewGame();
    Roll({1, 3, 2, 2, 2});
    ASSERT_TRUE(game.ToggleHold(3));
    EXPECT_EQ(S(narration.Hold(3)), "Würfel 3 gehalten.");
    ASSERT_TRUE(game.ToggleHold(3));
    EXPECT_EQ(S(narration.Hold(3)), "Würfel 3 nicht gehalten.");
}

// The place matters only for Refusal::Taken, which names the category. The other refusals get 0.
TEST_F(NarrationTest, ARefusalAndTheEndSayWhatComesNext) {
    game.NewGame();
    const struct {
        Refusal why;
        int place;
        const char* said;
    } refusals[] = {
        {Refusal::NotRolled, 0, "Erst würfeln."},
        {Refusal::NoRollLeft, 0, "Kein Wurf mehr in dieser Runde."},
        {Refusal::GameOver, 0, "Das Spiel ist vorbei: F2 beginnt ein neues."},
        {Refusal::Taken, Fullhouse, "Fullhouse ist schon eingetragen."},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(S(narration.Refused(refusal.why, refusal.place)), refusal.said);

    // Place names the rank in the high-score list and NoPlace says there is none. Cheater gives
    // only the points, and 1 point takes the singular.
    EXPECT_EQ(S(narration.End(EndKind::Place, 214, 3)),
              "Spielende: 214 Punkte, 3. Platz. F2 beginnt ein neues Spiel.");
    EXPECT_EQ(S(narration.End(EndKind::NoPlace, 1, 0)),
              "Spielende: 1 Punkt, kein Platz in der Bestenliste. F2 beginnt ein neues Spiel.");
    EXPECT_EQ(S(narration.End(EndKind::Cheater, 90, 0)),
              "Spielende: 90 Punkte. F2 beginnt ein neues Spiel.");
    EXPECT_EQ(S(narration.NewGame()), "Neues Spiel. Runde 1 von 14.");
}

// Renamed is kept per control pointer and is true only when the name differs from the last one
// told for that control. HeldChanged starts every die as free. Forget drops everything, so the
// same name counts as new again.
TEST(ReaderMemoryTest, TellsOnlyWhatChangedSinceItWasLastTold) {
    ReaderMemory memory;
    int die = 0;
    int field = 0;
    EXPECT_TRUE(memory.Renamed(&die, "Würfel 1: 3")) << "never told";
    EXPECT_FALSE(memory.Renamed(&die, "Würfel 1: 3"));
    EXPECT_TRUE(memory.Renamed(&field, "Würfel 1: 3")) << "each control on its own";
    EXPECT_TRUE(memory.Renamed(&die, "Würfel 1: 4"));
    EXPECT_FALSE(memory.HeldChanged(2, false)) << "a die starts free";
    EXPECT_TRUE(memory.HeldChanged(2, true));
    EXPECT_FALSE(memory.HeldChanged(2, true));
    memory.Forget();
    EXPECT_TRUE(memory.Renamed(&die, "Würfel 1: 4"));
}

} // namespace
