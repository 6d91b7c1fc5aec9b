// The main window for a player without a mouse or without sight: the focus
// order, the keys, what a screen reader is told, and the rules at hand.
#include "game/accessiblecontrol.h"
#include "game/announcer.h"
#include "platform/dialogs.h"
#include "recordsfixture.h"
#include "shell/urules.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QTextBrowser>
#include <algorithm>
#include <iostream>

namespace {

// Builds on RecordsTest. The tests read the sounds played from `played` and send keys to the
// focused widget, so the window is shown active before each test.
class AccessTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ListenToSounds();
        ShowActive();
    }

    // Returns an empty name when nothing has the focus, so comparisons fail with a readable value
    // instead of dereferencing null.
    static QString Focused() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // Sets the focus as Tab would, then checks it arrived. The ASSERT ends only this helper, so
    // the caller goes on.
    void Focus(const QString& name) {
        Control(name)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focused(), name);
    }
    // Sends the key to whichever widget has the focus, as a real key press would, so shortcuts and
    // the widget's own key handling both take part.
    static void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    }
    // The accessibility interface of a control found by name, as a screen reader would query it.
    QAccessibleInterface* Reader(const QString& name) {
        return QAccessible::queryAccessibleInterface(Control(name));
    }
    QString NameOf(const QString& name) { return Reader(name)->text(QAccessible::Name); }
};

// 23 presses of Tab visit the 5 dice, the 14 categories and 4 buttons. Backtab from the last
// button, b_beenden, goes back to b_about.
TEST_F(AccessTest, TabGoesFromStartThroughTheDiceAndTheCardToTheButtons) {
    Focus("b_start");
    QStringList visited;
    for (int i = 0; i < 23; ++i) {
        Key(Qt::Key_Tab);
        visited << Focused();
    }
    QStringList expected = {"W1", "W2", "W3", "W4", "W5"};
    expected << CategoryNames;
    expected << QStringList{"b_neues_spiel", "b_bestenliste", "b_about", "b_beenden"};
    EXPECT_EQ(visited, expected);

    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), "b_about");
}

// Before a roll the 1 key holds nothing and plays no sound.
TEST_F(AccessTest, KeysOneToFiveHoldTheirDieWhereverTheFocusIs) {
    Focus("Chance");
    Key(Qt::Key_1);
    EXPECT_EQ(window->State.Held, (std::array<bool, 5>{})) << "no hold before the first roll";
    EXPECT_TRUE(played.isEmpty());

    Roll({1, 2, 3, 4, 5});
    played.clear();
    // From each place, 3 holds die 3 and the keypad's 3 releases it again, so both key codes
    // count.
    for (const char* where : {"Chance", "W5", "b_start", "b_beenden"}) {
        Focus(QString::fromLatin1(where));
        Key(Qt::Key_3);
        EXPECT_TRUE(window->State.Held[2]) << where;
        Key(Qt::Key_3, Qt::KeypadModifier);
        EXPECT_FALSE(window->State.Held[2]) << where;
    }
    // Two toggles in each of the four places make 8 sounds.
    EXPECT_EQ(played.size(), 8);
    // The key pressed on the quit button must leave the window open.
    EXPECT_TRUE(window->isVisible());
}

// The focus places include a die and the quit button. The keypad's 0 counts the same as the main
// 0.
TEST_F(AccessTest, KeyZeroRollsWhereverTheFocusIs) {
    const struct {
        const char* where;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {{"Chance", {}}, {"W3", Qt::KeypadModifier}, {"b_beenden", {}}};
    int rolls = 0;
    for (const auto& press : presses) {
        Focus(QString::fromLatin1(press.where));
        ScriptedDraws draws;
        // When the dice sound is on, the roll first takes one draw of its own, so that draw is
        // queued before the roll's values.
        if (GameSettings.SoundOn && GameSettings.DiceSound) draws.Add({0});
        draws.Add({2, 5, 5, 5, 5, 5, 5});
        Key(Qt::Key_0, press.modifiers);
        // Exhausted shows the roll used every queued draw. The counter must rise by one with each
        // press.
        EXPECT_TRUE(draws.Exhausted()) << press.where;
        EXPECT_EQ(window->State.RollCount, ++rolls) << press.where;
        EXPECT_EQ(Focused(), QString::fromLatin1(press.where)) << "the focus stays";
    }
    // With nothing queued, the refused fourth roll draws nothing and RollCount stays at 3.
    ScriptedDraws none; // a fourth roll is refused and draws nothing
    Key(Qt::Key_0);
    EXPECT_EQ(window->State.RollCount, 3);
}

// What a screen reader says after each action, whatever has the focus: one
// line that says what changed, the news first.
TEST_F(AccessTest, EachChangeOfATurnIsSaidInOneLine) {
    // The announcer is found by its object name. The tests read the last line it was given.
    auto* announcer = window->findChild<Announcer*>(QStringLiteral("Ansage"));
    ASSERT_NE(announcer, nullptr);
    const auto said = [announcer] { return announcer->LastSaid().toStdString(); };
    // The full line ends with Sammy's current text as shown on screen.
    const auto sammy = [this] { return " Sammy: " + Text("SamTalk").toStdString(); };

    // A tease tells nothing the dice do not: only the repeat key says it.
    Roll({6, 6, 2, 3, 1});
    // The brief line after a roll gives the faces, what they fit and the roll number, but not
    // Sammy's tease. The W key repeats the full line, which ends with Sammy's text.
    EXPECT_EQ(said(), "6 6 2 3 1. Passt: 6 er. 1. Versuch.");
    Focus("Chance");
    Key(Qt::Key_W);
    EXPECT_EQ(said(), "1. Versuch: 6, 6, 2, 3, 1. Passt: 6 er." + sammy());
    Key(Qt::Key_2);
    EXPECT_EQ(said(), "Würfel 2 gehalten.");
    Key(Qt::Key_2);
    EXPECT_EQ(said(), "Würfel 2 nicht gehalten.");
    // Holding dice 1 and 2 (both 6) leaves three free dice for {4, 6, 6}, which gives 6 6 4 6 6.
    Key(Qt::Key_1);
    Key(Qt::Key_2);
    Roll({4, 6, 6});
    EXPECT_EQ(said(), "6 6 4 6 6. Passt: 6 er, 2 Paar, 3 er Pasch, 4 er Pasch. 2. Versuch.");
    const std::string secondRoll =
        "2. Versuch: 6, 6, 4, 6, 6. Gehalten: Würfel 1, 2. Passt: 6 er, 2 Paar, 3 er Pasch, "
        "4 er Pasch." +
        sammy();
    Key(Qt::Key_W);
    EXPECT_EQ(said(), secondRoll);
    // Space on the focused die: the die itself says its new state, once.
    Focus("W3");
    Key(Qt::Key_Space);
    EXPECT_TRUE(window->State.Held[2]);
    EXPECT_EQ(said(), secondRoll);
    // Four sixes give 24 for Sechser.
    Enter("Sechser");
    EXPECT_EQ(said(), "6 er: 24 Punkte eingetragen, Gesamtpunkte 24. Runde 2 von 14.");
    // Where his line stands, Sammy's advice is news: it names the die by its key.
    Roll({1, 2, 4, 5, 6}, 0, 2, 1);
    // Sammy's text on screen must advise the die before the check that the line names it by key.
    ASSERT_EQ(Text("SamTalk"), "Wenn Du mich fragst, solltest Du die Zwei anklicken!");
    EXPECT_EQ(said(), "1 2 4 5 6. 1. Versuch. Sammy: halte Würfel 2.");
    Enter("Einer");
    // Sammy switched off says nothing.
    GameSettings.ShowSammy = false;
    // With Sammy switched off, the line ends after the roll number even though Sammy could have
    // remarked on five of a kind.
    Roll({5, 5, 5, 5, 5}, 0, 2, 0);
    EXPECT_EQ(said(), "5 5 5 5 5. Passt: 5 er, 2 Paar, 3 er Pasch, 4 er Pasch, Fullhouse, "
                      "Quintra. 1. Versuch.");
    window->m_NeuesSpielClick();
    EXPECT_EQ(said(), "Neues Spiel. Runde 1 von 14.");
}

// A command refused stays silent on the screen and in the speakers; a screen
// reader hears why.
TEST_F(AccessTest, ARefusedKeyIsAnsweredToTheReaderAlone) {
    auto* announcer = window->findChild<Announcer*>(QStringLiteral("Ansage"));
    const auto said = [announcer] { return announcer->LastSaid().toStdString(); };
    played.clear();
    Focus("Chance");
    // The 1 key before any roll is answered with "Erst würfeln." for the reader only.
    Key(Qt::Key_1);
    EXPECT_EQ(said(), "Erst würfeln.");
    // Overwrites the last line, so the next check proves the refusal was said again and is not the
    // earlier line left over.
    announcer->Say(QStringLiteral("-"));
    Key(Qt::Key_A);
    EXPECT_EQ(said(), "Erst würfeln.");
    EXPECT_EQ(Text("Einer"), "");
    EXPECT_TRUE(played.isEmpty());

    // Three rolls use up the turn. `played` is cleared afterwards so that only the sounds from
    // here on are checked.
    for (int roll = 1; roll <= 3; ++roll)
        Roll({1, 1, 1, 2, 3});
    played.clear();
    const QString samTalk = Text("SamTalk");
    {
        // With nothing queued, a refused roll draws nothing. The scope ends the scripted draws
        // before the next roll.
        ScriptedDraws none;
        Key(Qt::Key_0);
    }
    EXPECT_EQ(said(), "Kein Wurf mehr in dieser Runde.");
    EXPECT_EQ(Text("Versuch1"), "3. Versuch");
    // The refused roll also leaves Sammy's text as it was.
    EXPECT_EQ(Text("SamTalk"), samTalk);
    // 1, 1, 1, 2, 3 gives 3 for Einer. After the next roll, pressing A again is refused as already
    // taken.
    Key(Qt::Key_A);
    Roll({2, 3, 4, 6, 6});
    Key(Qt::Key_A);
    EXPECT_EQ(said(), "1 er ist schon eingetragen.");
    EXPECT_EQ(Text("Einer"), "3");
    // The only sounds are the entry's click and the one roll. The second A made no sound.
    EXPECT_EQ(played, QStringList({"Klick2", "Wuerfeln1"})) << "the refusal sounded nothing";

    // The game over: every command answers what comes next.
    window->m_NeuesSpielClick();
    // Each round rolls 1 to 5 and enters the next category in card order. The last entry opens the
    // end dialogs, which get an OK and then a close.
    for (int place = 1; place <= 14; ++place) {
        Roll({1, 2, 3, 4, 5});
        if (place < 14) {
            Enter(CategoryNames.at(place - 1));
            continue;
        }
        ModalAnswers answers;
        answers.Then(ModalAnswers::Ok()).Then(ModalAnswers::Close());
        Enter(CategoryNames.at(place - 1));
    }
    const std::string end = said();
    EXPECT_TRUE(end.find("Spielende") != std::string::npos) << end;
    EXPECT_TRUE(end.ends_with("F2 beginnt ein neues Spiel.")) << end;
    // The window is shown active again before keys go to the focus.
    ShowActive();
    Focus("b_start");
    // A roll, a hold and an entry key are each answered with the game-over line. The reset to "-"
    // proves each key said it afresh.
    for (Qt::Key key : {Qt::Key_0, Qt::Key_3, Qt::Key_N}) {
        announcer->Say(QStringLiteral("-"));
        ScriptedDraws none;
        Key(key);
        EXPECT_EQ(said(), "Das Spiel ist vorbei: F2 beginnt ein neues.") << key;
    }
}

// One key per category, wherever the focus is, as one click on its field.
TEST_F(AccessTest, ALetterEntersItsCategoryWhereverTheFocusIs) {
    // Each letter key enters its category from a focus far from the card. From 1 to 5, Paar (key
    // G) gives 0 and Chance gives 15.
    const struct {
        const char* where;
        Qt::Key key;
        const char* field;
        const char* points;
    } entries[] = {
        {"W3", Qt::Key_C, "Dreier", "3"},
        {"b_beenden", Qt::Key_K, "KlStr", "35"},
        {"Einer", Qt::Key_N, "Chance", "15"},
        {"b_start", Qt::Key_G, "Paar", "0"},
    };
    for (const auto& entry : entries) {
        Roll({1, 2, 3, 4, 5});
        Focus(QString::fromLatin1(entry.where));
        played.clear();
        Key(entry.key);
        EXPECT_EQ(Text(entry.field), entry.points) << entry.where;
        // An entry by letter plays the same click as a click on the field, once, and leaves the
        // focus where it was.
        EXPECT_EQ(played, QStringList{"Klick2"}) << entry.where;
        EXPECT_EQ(Focused(), QString::fromLatin1(entry.where)) << "the focus stays";
    }
    // With Shift the letter only leads there, to hear the field first.
    Roll({6, 6, 6, 2, 2});
    Focus("W1");
    // Shift+J only moves the focus to Fullhouse. The field stays empty.
    Key(Qt::Key_J, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "Fullhouse");
    EXPECT_EQ(Text("Fullhouse"), "");
}

// The number pad's Enter is the screen reader's "where am I": when the reader
// answers late it reaches the game, which must not take it as a press.
TEST_F(AccessTest, TheNumberPadsEnterNeverHoldsNorEnters) {
    Roll({6, 6, 2, 3, 1});
    for (const char* where : {"Sechser", "W2"}) {
        Focus(QString::fromLatin1(where));
        played.clear();
        // Neither the keypad's Enter nor Enter without the keypad modifier may hold a die or make
        // an entry. Return, a different key, does enter, as the next tests show.
        Key(Qt::Key_Enter, Qt::KeypadModifier);
        Key(Qt::Key_Enter);
        EXPECT_TRUE(played.isEmpty()) << where;
    }
    // No entry was made on Sechser and no die was held.
    EXPECT_EQ(Text("Sechser"), "");
    EXPECT_EQ(window->State.Held, (std::array<bool, 5>{}));
}

// A roll tells the readers in a handful of events: a flood makes a reader late
// with its own keys. The line says the news; of the dice and the card only the
// control with the focus tells its new name, another one as the focus reaches
// it, before the reader asks for it.
TEST_F(AccessTest, ARollTellsTheReadersOfTheFocusedControlAlone) {
    // Records each event the reader gets as the control's name, plus " checked" for any event
    // other than a name change.
    QStringList told;
    ListenToReaderEvents([&told](QWidget* control, QAccessible::Event type) {
        told << control->objectName() + (type == QAccessible::NameChanged ? "" : " checked");
    });
    Focus("Sechser");
    told.clear();
    {
        // Rolled by its key: the focus stays on the field.
        ScriptedDraws draws;
        if (GameSettings.SoundOn && GameSettings.DiceSound) draws.Add({0});
        draws.Add({2, 5, 5, 1, 2, 0, 5});
        Key(Qt::Key_0);
        ASSERT_TRUE(draws.Exhausted());
    }
    // After the roll, only the focused field Sechser tells the reader its new name.
    EXPECT_EQ(told, QStringList{"Sechser"});
    told.clear();
    Key(Qt::Key_2);
    EXPECT_EQ(told, QStringList{"W2 checked"}) << "a hold tells the die's state";
    told.clear();
    Focus("Chance");
    EXPECT_EQ(told, QStringList{"Chance"}) << "its new name, as the focus reaches it";
    told.clear();
    Focus("Sechser");
    // Sechser's new name was told already, so coming back to it tells nothing.
    EXPECT_EQ(told, QStringList()) << "told already";
    Focus("W1");
    EXPECT_EQ(told, QStringList{"W1"});
    // The empty callback stops the listening, so the lambda holding a reference to the local
    // `told` is not called after this test ends.
    ListenToReaderEvents({});
}

// On a die, Space holds it and Return releases it, and neither key rolls.
TEST_F(AccessTest, SpaceAndReturnOnADieHoldAndReleaseIt) {
    Roll({6, 6, 2, 3, 1});
    Focus("W2");
    Key(Qt::Key_Space);
    EXPECT_TRUE(window->State.Held[1]);
    Key(Qt::Key_Return);
    EXPECT_FALSE(window->State.Held[1]);
    EXPECT_EQ(window->State.RollCount, 1) << "the keys on a die never roll";
}

TEST_F(AccessTest, EnterOnAFieldEntersLikeAClickWithItsRefusals) {
    Focus("Einer");
    // Return on a field before any roll is refused, like a click.
    Key(Qt::Key_Return);
    EXPECT_EQ(Text("Einer"), "") << "no entry before the first roll";

    Roll({1, 1, 1, 2, 3}); // the click takes the focus to Start
    Focus("Einer");
    played.clear();
    Key(Qt::Key_Return);
    // 1, 1, 1 gives 3. The entry plays one click and the focus stays on the field.
    EXPECT_EQ(Text("Einer"), "3");
    EXPECT_EQ(Text("GesPunkte"), "3");
    EXPECT_EQ(played, QStringList{"Klick2"});
    EXPECT_EQ(Focused(), "Einer") << "the focus stays where the player is";

    Focus("Zweier");
    // Space on another field right after an entry is refused until the next roll.
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("Zweier"), "") << "one entry per roll";

    // After a new roll, the taken Einer is refused and Zweier takes 2 + 2 = 4.
    Roll({2, 2, 4, 4, 4});
    Focus("Einer");
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("Einer"), "3") << "a taken category stays as it is";
    Focus("Zweier");
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("Zweier"), "4");
}

// The card is two columns: Einer to Sechser, then Paar to Chance. Down from Sechser goes on to
// Paar, and Left from Chance goes to the left column's last field. A move past an edge keeps the
// focus where it is. The dice go left and right in a row.
TEST_F(AccessTest, ArrowsMoveThroughTheCardAndAlongTheDice) {
    const struct {
        const char* from;
        Qt::Key key;
        const char* to;
    } moves[] = {
        {"Einer", Qt::Key_Down, "Zweier"},
        {"Sechser", Qt::Key_Down, "Paar"},
        {"Paar", Qt::Key_Up, "Sechser"},
        {"Einer", Qt::Key_Up, "Einer"},
        {"Chance", Qt::Key_Down, "Chance"},
        {"Dreier", Qt::Key_Right, "ViererPasch"},
        {"ViererPasch", Qt::Key_Left, "Dreier"},
        {"Chance", Qt::Key_Left, "Sechser"},
        {"GrStr", Qt::Key_Right, "GrStr"},
        {"W1", Qt::Key_Right, "W2"},
        {"W5", Qt::Key_Right, "W5"},
        {"W3", Qt::Key_Left, "W2"},
    };
    for (const auto& move : moves) {
        Focus(QString::fromLatin1(move.from));
        Key(move.key);
        EXPECT_EQ(Focused(), QString::fromLatin1(move.to)) << move.from << " " << move.key;
    }
}

// A die is a focusable, checkable check box whose name gives its number and its face.
TEST_F(AccessTest, ADieIsACheckBoxNamedByItsNumberAndValue) {
    QAccessibleInterface* die = Reader("W1");
    ASSERT_NE(die, nullptr);
    EXPECT_EQ(die->role(), QAccessible::CheckBox);
    EXPECT_EQ(die->text(QAccessible::Name), QString::fromUtf8("Würfel 1: noch nicht gewürfelt"));
    EXPECT_TRUE(die->state().focusable);
    EXPECT_TRUE(die->state().checkable);

    Roll({4, 2, 3, 6, 6});
    EXPECT_EQ(NameOf("W1"), QString::fromUtf8("Würfel 1: 4"));
    EXPECT_EQ(NameOf("W5"), QString::fromUtf8("Würfel 5: 6"));
    // The interface fetched before the roll reports the new state, so it follows the die instead
    // of a copy made earlier.
    EXPECT_FALSE(die->state().checked);

    // The reader's own action holds the die, through the same path as a click.
    played.clear();
    // The toggle action holds the die like a click: the hold is set and the same "Klick1" sound
    // plays.
    QAccessibleActionInterface* actions = die->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(window->State.Held[0]);
    EXPECT_TRUE(die->state().checked);
    EXPECT_EQ(played, QStringList{"Klick1"});

    // The markers say nothing of their own.
    QAccessibleInterface* markers = Reader("Panel3");
    // The markers' panel has no children and is invisible to the reader, so it is skipped.
    EXPECT_EQ(markers->childCount(), 0);
    EXPECT_TRUE(markers->state().invisible);
}

// A field is a button that cannot be edited. The same field says what it holds or would give,
// following the game.
TEST_F(AccessTest, AFieldIsAButtonSayingItsCategoryAndWhatItHoldsOrWouldGive) {
    QAccessibleInterface* field = Reader("KlStr");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::Button);
    EXPECT_FALSE(field->state().editable);
    EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8("Kleine Straße, Taste K: frei"));

    Roll({1, 2, 3, 4, 4});
    EXPECT_EQ(NameOf("KlStr"),
              QString::fromUtf8("Kleine Straße, Taste K: frei, passt, jetzt 35 Punkte"));
    EXPECT_EQ(NameOf("Vierer"), QString::fromUtf8("4 er, Taste D: frei, passt, jetzt 8 Punkte"));
    EXPECT_EQ(NameOf("GrStr"), QString::fromUtf8("Große Straße, Taste L: frei, jetzt 0 Punkte"));
    // Dreier Pasch gets no "passt" when the roll does not fit it, and its points are given as 0.
    EXPECT_EQ(NameOf("DreierPasch"),
              QString::fromUtf8("3 er Pasch, Taste H: frei, jetzt 0 Punkte"));

    QAccessibleActionInterface* actions = field->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The press action enters 35, after which the field says only its points.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Text("KlStr"), "35");
    EXPECT_EQ(NameOf("KlStr"), QString::fromUtf8("Kleine Straße, Taste K: 35 Punkte"));
    // Between turns the last roll's tips stay lit, and are told as such.
    EXPECT_EQ(NameOf("Vierer"), QString::fromUtf8("4 er, Taste D: frei, Tipp des letzten Wurfs"));
    EXPECT_EQ(NameOf("GrStr"), QString::fromUtf8("Große Straße, Taste L: frei"));

    // Without tips nothing is marked, and nothing is said to fit.
    GameSettings.ShowTips = false;
    // Tips are switched off and the marks cleared. After the next roll, Vierer gives its points
    // without "passt".
    window->ClearMarks(); // as the settings dialog does
    Roll({1, 2, 3, 4, 4});
    EXPECT_EQ(NameOf("Vierer"), QString::fromUtf8("4 er, Taste D: frei, jetzt 8 Punkte"));

    // The total field is named "Gesamtpunkte" and gives its number as the value, not in the name.
    EXPECT_EQ(NameOf("GesPunkte"), "Gesamtpunkte");
    EXPECT_EQ(Reader("GesPunkte")->text(QAccessible::Value), "35");
}

TEST_F(AccessTest, SammysWholeLineFitsInsideHisBox) {
    // Checks Sammy's line against his box and his picture Sam1.
    auto* box = Find<QGroupBox>(window, "p_Sammy");
    auto* line = Find<QLabel>(window, "SamTalk");
    const QRect picture = Control("Sam1")->geometry();
    const QRect inside = box->contentsRect();
    const auto checkFits = [&](const char* what) {
        const QRect at = line->geometry();
        EXPECT_TRUE(inside.contains(at)) << what << ": " << line->text().toStdString();
        EXPECT_FALSE(at.intersects(picture)) << what;
        const int needed =
            line->wordWrap() ? line->heightForWidth(at.width()) : line->sizeHint().height();
        // With word wrap, the height the text needs at the label's width must fit the label's
        // height. Without it, the size hint's height must fit.
        EXPECT_LE(needed, at.height()) << what << ": the line is cut";
        // The text on one line may be at most two label widths long when it wraps, or one when it
        // does not.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()),
                  line->wordWrap() ? 2 * at.width() : at.width())
            << what;
    };
    checkFits("Hallo");
    // The short greeting stays at (8, 73).
    EXPECT_EQ(line->pos(), QPoint(8, 73)) << "a short line stays where it always was";

    // Every remark after a first roll, and the roll's own lines.
    for (int r = 0; r < 10; ++r) {
        // Each r picks another remark after a first roll of 4, 4, 2, 4, 6. The new game after each
        // one makes the next roll a first roll again.
        Roll({4, 4, 2, 4, 6}, 0, 2, r);
        checkFits("remark");
        window->m_NeuesSpielClick();
    }
    // After the last new game these are a first and a second roll, each with its own lines.
    Roll({6, 5, 4, 3, 2});
    checkFits("large straight");
    Roll({5, 5, 5, 5, 5});
    checkFits("five of a kind");
}

TEST_F(AccessTest, TheRulesSitAboveTheAboutItemAndShowTheCurrentPoints) {
    // The rules item comes first in the help menu, above the About item.
    auto* help = window->findChild<QMenu*>("m_Hilfe");
    ASSERT_NE(help, nullptr);
    QStringList items;
    for (QAction* item : help->actions())
        items << item->objectName();
    EXPECT_EQ(items, QStringList({"m_Spielregeln", "m_about", "m_Updateherunterladen", "N3",
                                  "m_EmailandenAutorsenden", "m_HelvoxWebseitebesuchen"}));
    EXPECT_EQ(Action("m_Spielregeln")->text(), "&Spielregeln");

    // Changed point values must appear in the rules: 300 for five of a kind and 40 for the bonus.
    GameSettings.Points.quintra = 300;
    GameSettings.Points.bonus = 40;
    QString shown;
    bool selectable = false;
    {
        ModalAnswers answers;
        // Reads the rules text while the dialog is open. The text must be selectable by both mouse
        // and keyboard, be named "Spielregeln" and have the focus, and then the dialog is closed
        // by its button.
        answers.Then([&](QWidget* w) {
            auto* text = w->findChild<QTextBrowser*>();
            ASSERT_NE(text, nullptr);
            shown = text->toPlainText();
            selectable = text->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard) &&
                         text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name),
                      "Spielregeln");
            EXPECT_EQ(QApplication::focusWidget(), text) << "the reader starts on the text";
            ModalAnswers::ClickButton(w, {QString::fromUtf8("Schließen")});
        });
        Action("m_Spielregeln")->trigger();
    }
    EXPECT_TRUE(selectable);
    EXPECT_TRUE(shown.contains(QString::fromUtf8("fünf gleiche Würfel: 300 Punkte")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("40 Punkte, sobald Teil 1 mindestens 63 Punkte hat"));
    EXPECT_TRUE(shown.contains(QString::fromUtf8("oder fünf gleiche: 30 Punkte")));
    for (const char* category :
         {"1 er bis 6 er", "2 Paar", "3 er Pasch", "4 er Pasch", "Fullhouse", "Kleine Straße",
          "Große Straße", "Quintra", "Chance", "Schummelmodus", "Bestenliste"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(category))) << category;
}

// A reader goes through the rules line by line: each category's line goes on
// with what it counts, as a row would be read, not the categories' column
// first and what they count after it.
TEST(RulesForAReader, EachCategoryIsReadWithWhatItCounts) {
    // Default point values are used, so the rows show 75 for Quintra and 25 for the bonus.
    TFRules rules(PointValues{});
    rules.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rules));
    auto* text = rules.findChild<QTextBrowser*>("t_regeln");
    ASSERT_NE(text, nullptr);
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(text)->textInterface();
    ASSERT_NE(reader, nullptr);
    const QString all = reader->text(0, reader->characterCount());
    const struct {
        const char* category;
        const char* counts; // how what it counts begins
    } rows[] = {
        {"1 er bis 6 er", "die Augen aller"},
        {"Bonus", "25 Punkte, sobald"},
        {"2 Paar", "höchstens drei"},
        {"3 er Pasch", "mindestens drei gleiche Würfel"},
        {"4 er Pasch", "mindestens vier gleiche Würfel"},
        {"Fullhouse", "drei gleiche und zwei"},
        {"Kleine Straße", "vier Augenzahlen in Folge"},
        {"Große Straße", "fünf Augenzahlen in Folge"},
        {"Quintra", "fünf gleiche Würfel: 75 Punkte"},
        {"Chance", "jeder Wurf"},
    };
    for (const auto& row : rows) {
        const QString category = QString::fromUtf8(row.category);
        const int at = static_cast<int>(all.indexOf(category));
        ASSERT_GE(at, 0) << row.category;
        int start = 0;
        int end = 0;
        // Each category's line must begin at the category and go on with " – " and what it counts,
        // so the reader hears them together.
        const QString line = reader->textAtOffset(at, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(start, at) << row.category << ": the line begins with the category";
        EXPECT_TRUE(
            line.startsWith(category + QString::fromUtf8(" – ") + QString::fromUtf8(row.counts)))
            << "heard: " << line.toStdString();
    }
}

// A reader hears a paragraph whole, not the lines the window's width wraps it
// into, and the arrows go from paragraph to paragraph.
TEST(RulesForAReader, AParagraphIsReadWholeAndTheArrowsGoByParagraph) {
    TFRules rules(PointValues{});
    // At 320 pixels wide every paragraph wraps, which is what makes a line the width's line and
    // not the paragraph.
    rules.resize(320, 400); // narrow: every paragraph wraps
    rules.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rules));
    auto* text = rules.findChild<QTextBrowser*>("t_regeln");
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(text)->textInterface();
    ASSERT_NE(reader, nullptr);
    const QString all = reader->text(0, reader->characterCount());
    const int fullHouse = static_cast<int>(all.indexOf(QString::fromUtf8("Fullhouse – ")));
    ASSERT_GE(fullHouse, 0);
    int start = 0;
    int end = 0;
    const QString line =
        reader->textAtOffset(fullHouse + 30, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, fullHouse);
    EXPECT_TRUE(line.trimmed().endsWith(QString::fromUtf8("oder fünf gleiche: 30 Punkte")))
        << line.toStdString();
    // A sentence boundary gives the one sentence alone.
    const QString sentence = reader->textAtOffset(all.indexOf(QStringLiteral("Ein Spiel hat")),
                                                  QAccessible::SentenceBoundary, &start, &end);
    EXPECT_EQ(sentence.trimmed().toStdString(), "Ein Spiel hat 14 Runden.");

    text->setFocus();
    // From inside the Fullhouse paragraph, Down goes to the start of the next paragraph, Kleine
    // Straße, and Up goes back to the start of Fullhouse.
    reader->setCursorPosition(fullHouse + 30);
    QTest::keyClick(text, Qt::Key_Down);
    reader->textAtOffset(reader->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(reader->cursorPosition(), start) << "at the next paragraph's start";
    EXPECT_TRUE(reader->text(start, end).startsWith(QString::fromUtf8("Kleine Straße")));
    QTest::keyClick(text, Qt::Key_Up);
    EXPECT_EQ(reader->cursorPosition(), fullHouse);
}

TEST_F(AccessTest, ALinkThatCannotBeOpenedSaysSoWithTheAddress) {
    // A desktop without a browser or an opener for it.
    const QByteArray path = qgetenv("PATH");
    // PATH and BROWSER are saved so they can be restored. Pointing PATH at a directory that does
    // not exist and unsetting BROWSER leaves no program to open the link.
    const QByteArray browser = qgetenv("BROWSER");
    qputenv("PATH", "/nonexistent");
    qunsetenv("BROWSER");
    QString told;
    QString copied;
    {
        ModalAnswers answers;
        answers.Then([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) told = box->text();
            // The box opens on its text, which the keys select and copy.
            QGuiApplication::clipboard()->clear();
            // The box is made active so the keys reach its focused text. Ctrl+A selects all and
            // Ctrl+C copies it, after the clipboard was cleared.
            QApplication::setActiveWindow(w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            if (QWidget* text = w->focusWidget()) {
                QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
            }
            copied = QGuiApplication::clipboard()->text();
            ModalAnswers::ClickButton(w, {"OK"});
        });
        Action("m_HelvoxWebseitebesuchen")->trigger();
    }
    // The copied text must hold the site's address.
    EXPECT_TRUE(copied.contains("https://www.example.com")) << copied.toStdString();
    qputenv("PATH", path);
    // BROWSER is set again only if it held a value before the test.
    if (!browser.isEmpty()) qputenv("BROWSER", browser);
    EXPECT_TRUE(told.contains("https://www.example.com")) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8("nicht geöffnet")));
}

// Orca splits the line at the caret into runs of one language, from the runs
// of text attributes the box reports, and speaks from the first run's start to
// the last one's end. The toolkit's own description gave an empty run at each
// offset, so the last letter was never spoken: "Unbekann ausgewählt".
TEST_F(AccessTest, TheNameBoxGivesAReaderTheWholeName) {
    // Quintra is worth 95 here, so one entry gives 95 points and the finished game asks for a
    // name.
    GameSettings.Points.quintra = 95;
    Roll({2, 2, 2, 2, 2});
    Enter("Quintra");
    QString heard;
    QString selected;
    QString name;
    {
        ModalAnswers answers;
        answers.Then([&](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(reader, nullptr);
            name = reader->text(QAccessible::Name);
            QAccessibleTextInterface* text = reader->textInterface();
            ASSERT_NE(text, nullptr);
            // first starts at -1 until the first run is seen. The loop steps through the box's
            // attribute runs the way the comment above says a screen reader does.
            int first = -1;
            int last = 0;
            for (int offset = 0; offset < text->characterCount();) {
                int start = 0;
                int end = 0;
                text->attributes(offset, &start, &end);
                // The first run's start is clamped up to the offset, so a run reported as starting
                // earlier does not move the start back.
                if (first < 0) first = std::max(start, offset);
                last = end;
                // max(end, offset + 1) keeps the loop going when a run is empty at its offset. If
                // every run were empty, last would stop one character short.
                offset = std::max(end, offset + 1);
            }
            heard = text->text(first, last);
            int start = 0;
            int end = 0;
            // Selection 0 must cover the whole default name, so typing replaces it.
            text->selection(0, &start, &end);
            selected = text->text(start, end);
            ModalAnswers::ClickButton(w, {"OK"});
        });
        // The second answer closes the window that opens after the name box.
        answers.Then(ModalAnswers::Close());
        window->FinishGame();
    }
    EXPECT_EQ(heard.toStdString(), "Unbekannt");
    EXPECT_EQ(selected.toStdString(), "Unbekannt")
        << "the name stands selected, so typing replaces it";
    EXPECT_EQ(name.toStdString(), "Gib Deinen Namen ein:");
}

TEST_F(AccessTest, TheNameBoxTakesTwentyCharactersAndShowsItsWholeTitle) {
    // A card worth 95: one quintra at that value.
    GameSettings.Points.quintra = 95;
    // Five twos with Quintra at 95 give a total of 95, which is checked before the name box opens.
    Roll({2, 2, 2, 2, 2});
    Enter("Quintra");
    ASSERT_EQ(Text("GesPunkte"), "95");
    int longest = 0;
    int width = 0;
    {
        ModalAnswers answers;
        answers.Then([&](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            field->clear();
            // 25 letters are typed into the cleared box, and only the first 20 are kept.
            QTest::keyClicks(field, "ABCDEFGHIJKLMNOPQRSTUVWXY");
            longest = static_cast<int>(field->text().size());
            width = w->width();
            // The box is at least as wide as its title, so the whole title shows.
            EXPECT_GE(width, TitleWidth(w->windowTitle()));
            ModalAnswers::ClickButton(w, {"OK"});
        });
        answers.Then(ModalAnswers::Close());
        window->FinishGame();
    }
    EXPECT_EQ(longest, 20) << "typing stops at what the list keeps";
    // The name is stored cut to 20 characters, in the list's second entry.
    EXPECT_EQ(HighScores[1].Name, "ABCDEFGHIJKLMNOPQRST");
}

} // namespace
