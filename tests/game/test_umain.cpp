/*
 * Drives the main window as a player would, through the fixture's Roll, Click and Enter, and reads
 * the controls back by object name. It checks that every dialog opens over the window, the
 * starting layout and fresh game, the menus and that no key has two owners, and the rules for
 * rolls, holds and entries. It also checks the bonus threshold, a whole game of 14 entries with
 * its totals, a new game or cheat mode in the middle of a turn, and that Draw redraws exactly what
 * each handler has just shown.
 */
#include "mainwindowfixture.h"
#include "modalanswers.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace {

// A Wayland compositor centres a dialog on the window it belongs to (its
// transient parent), and on nothing else: every window the game opens belongs
// to the main window, also while no window of the program is the active one.
TEST_F(MainWindowTest, EveryDialogOpensOverTheMainWindow) {
    // The window must be shown and exposed so that it has a native window handle, which the
    // transient parent of each dialog is compared with.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"About", [this] { window->m_aboutClick(); }},
        {"top ten", [this] { window->m_BestenlisteClick(); }},
        {"settings", [this] { window->m_EinstellungenClick(); }},
        {"rules", [this] { window->m_SpielregelnClick(); }},
        {"statistics", [this] { window->m_StatistikClick(); }},
        {"Sammy's line", [this] { window->SamTalkClick(); }},
    };
    for (const auto& c : cases) {
        // With no active window, a dialog cannot take its parent from whichever window is active,
        // so the check below shows that the game sets the parent itself.
        QApplication::setActiveWindow(nullptr);
        QWidget* opened = nullptr;
        QWindow* parent = nullptr;
        // The zero timer is queued before the dialog opens and fires inside the dialog's own event
        // loop. It records the modal widget and its transient parent, then closes the dialog so
        // that open() returns.
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (!opened) return;
            if (opened->windowHandle()) parent = opened->windowHandle()->transientParent();
            opened->close();
        });
        c.open();
        // Null here means no modal widget was up when the timer fired, so the command opened
        // nothing modal.
        ASSERT_NE(opened, nullptr) << c.what;
        EXPECT_EQ(parent, window->windowHandle()) << c.what;
    }
}

TEST_F(MainWindowTest, StartsWithAFreshGameInItsLayout) {
    // The central area is fixed at 682 by 418. Equal minimum and maximum sizes are what keep the
    // window from being resized.
    EXPECT_EQ(window->centralWidget()->size(), QSize(682, 418));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window must not be resizable";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowTitle().startsWith("Quintra"));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The Manhattan distance between the frame's centre and the screen's centre may be at most 2
    // pixels, to allow for rounding when centring.
    EXPECT_LE((window->frameGeometry().center() - screenCentre).manhattanLength(), 2)
        << "the window starts centred on the screen";

    // A face of 0 stands for a die that has not been rolled yet.
    EXPECT_EQ(Faces(), std::vector<int>(5, 0));
    EXPECT_EQ(Text("Versuch1"), "1. Versuch");
    for (const QString& name : CategoryNames)
        EXPECT_EQ(Text(name), "") << name.toStdString();
    for (const QString& name : SumNames)
        EXPECT_EQ(Text(name), "0") << name.toStdString();
    // The bonus label shows the default bonus of 25.
    EXPECT_EQ(Text("l_Bonus_Text"), "(25 Punkte)");
    EXPECT_FALSE(Control("l_normalmodus")->isHidden());
    EXPECT_TRUE(Control("l_schummelmodus")->isHidden());
    EXPECT_FALSE(Control("Sam3")->isHidden());
    // Of the four Sammy pictures, only Sam3 shows at the start.
    for (const char* other : {"Sam1", "Sam2", "Sam4"})
        EXPECT_TRUE(Control(other)->isHidden());
    EXPECT_EQ(Text("SamTalk"), "Hallo");
    // Red marks a held die, as the hold test shows, so no marker may be red before the first roll.
    for (int die = 1; die <= 5; ++die)
        EXPECT_NE(MarkerColor(die), QColor(255, 0, 0));

    ExpectControlsLaidOut(window);
}

// An empty QKeySequence in this table means the item must have no shortcut at all.
TEST_F(MainWindowTest, MenusCarryTheirShortcutsAndCheckMarks) {
    const struct {
        const char* name;
        const char* text;
        QKeySequence shortcut;
    } items[] = {{"m_NeuesSpiel", "&Neues Spiel", QKeySequence(Qt::Key_F2)},
                 {"m_Beenden", "&Beenden", QKeySequence(Qt::Key_F10)},
                 {"m_Programmminimieren", "Programm &minimieren", QKeySequence(Qt::Key_F12)},
                 {"m_about", "&Über...", QKeySequence(Qt::Key_F1)},
                 {"m_Wuerfeln", "&Würfeln", QKeySequence()},
                 {"m_HelvoxWebseitebesuchen", "&Helvox Webseite besuchen", QKeySequence()}};
    for (const auto& item : items) {
        auto* action = window->findChild<QAction*>(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.text));
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
    }
    // The sound, dice, speech and other options start checked, and cheat mode starts unchecked.
    for (const char* checked : {"m_Tonan", "m_Wuerfeln", "m_Sprache", "m_Sonstige"})
        EXPECT_TRUE(window->findChild<QAction*>(checked)->isChecked()) << checked;
    EXPECT_FALSE(window->findChild<QAction*>("m_Schummelmodus")->isChecked());

    // Two commands on one key do nothing at all: the toolkit calls the key ambiguous.
    QMap<QString, QString> owners;
    // Records each menu shortcut under its key text. A key that is already owned fails and names
    // both actions.
    for (QAction* action : window->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            const QString owner = owners.value(key.toString());
            EXPECT_TRUE(owner.isEmpty()) << key.toString().toStdString() << " on "
                                         << owner.toStdString() << " and "
                                         << action->objectName().toStdString();
            // insert replaces the earlier owner, so a third use of a key reports the second owner.
            owners.insert(key.toString(), action->objectName());
        }
    }
    // The keys that work wherever the focus is in the window count alike.
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        // Window-wide QShortcuts are checked against the same map, so a clash between a menu key
        // and a window key also fails.
        for (const QKeySequence& key : shortcut->keys()) {
            const QString owner = owners.value(key.toString());
            EXPECT_TRUE(owner.isEmpty()) << key.toString().toStdString() << " on "
                                         << owner.toStdString() << " and a key of the window";
            // The " (key)" suffix marks a QShortcut as the owner in the failure message.
            owners.insert(key.toString(), shortcut->objectName() + QStringLiteral(" (key)"));
        }
    }

    QStringList menus;
    for (QAction* top : window->menuBar()->actions())
        menus << top->text();
    // The top-level menus in their order, with their accelerator ampersands.
    EXPECT_EQ(menus, QStringList({"&Datei", "&Optionen", "&Analyse", "&Hilfe"}));
}

TEST_F(MainWindowTest, ThreeRollsATurnThenTheStartButtonIsSilentlyRefused) {
    Roll({1, 2, 3, 4, 5});
    EXPECT_EQ(Text("Versuch1"), "1. Versuch");
    EXPECT_EQ(Faces(), (std::vector<int>{1, 2, 3, 4, 5}));
    Roll({6, 6, 6, 6, 6});
    EXPECT_EQ(Text("Versuch1"), "2. Versuch");
    Roll({2, 2, 3, 3, 4});
    EXPECT_EQ(Text("Versuch1"), "3. Versuch");

    // A fourth roll in a turn changes neither the counter, the faces nor State.RollCount, which
    // stays at 3.
    RefusedRoll();
    EXPECT_EQ(Text("Versuch1"), "3. Versuch");
    EXPECT_EQ(Faces(), (std::vector<int>{2, 2, 3, 3, 4}));
    EXPECT_EQ(window->State.RollCount, 3);
}

TEST_F(MainWindowTest, HoldsWorkOnlyAfterTheFirstRollAndKeepTheirDice) {
    // Before the first roll, neither a die (W) nor its marker (R) takes a hold.
    Click(Control("W1"));
    Click(Control("R2"));
    EXPECT_EQ(window->State.Held, (std::array<bool, 5>{}));
    EXPECT_NE(MarkerColor(1), QColor(255, 0, 0));

    Roll({5, 1, 5, 2, 5});
    // A hold works the same by the die and by its marker. State.Held is indexed from 0, so W5 sets
    // Held[4].
    for (const char* hold : {"W1", "R3", "W5"})
        Click(Control(hold));
    EXPECT_EQ(window->State.Held, (std::array<bool, 5>{true, false, true, false, true}));
    EXPECT_EQ(MarkerColor(3), QColor(255, 0, 0));
    EXPECT_NE(MarkerColor(2), QColor(255, 0, 0));

    Click(Control("W3")); // releases it again
    EXPECT_FALSE(window->State.Held[2]);
    EXPECT_NE(MarkerColor(3), QColor(255, 0, 0));

    // Only dice 2, 3 and 4 are free, so the three values go to them in order and dice 1 and 5 keep
    // their 5s.
    Roll({3, 4, 6}); // dice 2, 3 and 4 are free
    EXPECT_EQ(Faces(), (std::vector<int>{5, 3, 4, 6, 5}));

    // All five held: the roll still counts and changes no die.
    for (const char* hold : {"W2", "W3", "W4"})
        Click(Control(hold));
    // With all five dice held, the roll takes no values, yet it still uses the third roll.
    Roll({});
    EXPECT_EQ(Text("Versuch1"), "3. Versuch");
    EXPECT_EQ(Faces(), (std::vector<int>{5, 3, 4, 6, 5}));

    // Holding still toggles after the third roll; the entry releases all.
    Click(Control("R1"));
    // After the third roll the marker still releases die 1.
    EXPECT_FALSE(window->State.Held[0]);
    // The entry ends the turn, which releases every hold and sets the faces back to 0.
    Enter("Chance");
    EXPECT_EQ(window->State.Held, (std::array<bool, 5>{}));
    for (int die = 1; die <= 5; ++die)
        EXPECT_NE(MarkerColor(die), QColor(255, 0, 0));
    EXPECT_EQ(Faces(), std::vector<int>(5, 0));
}

TEST_F(MainWindowTest, EntriesAreRefusedBeforeARollTwiceAndOnATakenCategory) {
    // An entry before any roll is refused, and the field stays empty.
    Enter("Chance");
    EXPECT_EQ(Text("Chance"), "");

    Roll({2, 3, 4, 5, 5});
    // 2, 3, 4, 5, 5 is not a large straight, yet the category is taken with 0. The turn ends: the
    // counter is back at 1 and the faces at 0.
    Enter("GrStr"); // the rule is not met: 0 points, still taken
    EXPECT_EQ(Text("GrStr"), "0");
    EXPECT_EQ(Text("Versuch1"), "1. Versuch");
    EXPECT_EQ(Faces(), std::vector<int>(5, 0));

    // The entry ended the turn, so a second entry needs a new roll first.
    Enter("Chance"); // no roll since the entry
    EXPECT_EQ(Text("Chance"), "");

    Roll({2, 3, 4, 5, 5});
    // GrStr is already taken: the field keeps its 0 and RollCount stays 1, so the refusal did not
    // end the turn.
    Enter("GrStr"); // taken
    EXPECT_EQ(Text("GrStr"), "0");
    EXPECT_EQ(window->State.RollCount, 1);
    // 2-3-4-5 is a small straight worth 35, and it counts in part two and in the grand total.
    Enter("KlStr");
    EXPECT_EQ(Text("KlStr"), "35");
    EXPECT_EQ(Text("PunkteT2_1"), "35");
    EXPECT_EQ(Text("GesPunkte"), "35");
}

TEST_F(MainWindowTest, BonusComesAtSixtyThreeNotSixtyTwo) {
    // Runs twice. With 0 the first roll is 1, 1, 2, 2, 2, which gives Einer 2 and part one
    // 2+6+9+12+15+18 = 62. With 1 it is 1, 1, 1, 2, 2, which gives Einer 3 and part one 63, plus
    // the bonus of 25 = 88.
    for (int sixtyThree : {0, 1}) {
        // The new-game button clears the card between the two runs.
        Click(Control("b_neues_spiel"));
        Roll({1, 1, sixtyThree ? 1 : 2, 2, 2});
        Enter("Einer");
        Roll({2, 2, 2, 1, 1});
        Enter("Zweier");
        Roll({3, 3, 3, 1, 1});
        Enter("Dreier");
        Roll({4, 4, 4, 1, 1});
        Enter("Vierer");
        Roll({5, 5, 5, 1, 1});
        Enter("Funfer");
        Roll({6, 6, 6, 1, 1});
        Enter("Sechser");
        EXPECT_EQ(Text("ZWPunkte1"), sixtyThree ? "63" : "62");
        EXPECT_EQ(Text("Bonus"), sixtyThree ? "25" : "0");
        EXPECT_EQ(Text("PunkteT1_1"), sixtyThree ? "88" : "62");
        // Part one's total is shown in two places, and both must agree.
        EXPECT_EQ(Text("PunkteT1_2"), Text("PunkteT1_1"));
        EXPECT_EQ(Text("GesPunkte"), sixtyThree ? "88" : "62");
    }
}

TEST_F(MainWindowTest, AWholeGameFillsTheCardAndThenNothingMoves) {
    const struct {
        std::vector<int> dice;
        const char* category;
        const char* points;
    } turns[] = {
        {{1, 1, 1, 4, 5}, "Einer", "3"},        {{2, 2, 2, 2, 5}, "Zweier", "8"},
        {{3, 3, 3, 1, 1}, "Dreier", "9"},       {{4, 4, 4, 1, 1}, "Vierer", "12"},
        {{5, 5, 5, 1, 1}, "Funfer", "15"},      {{6, 6, 6, 1, 1}, "Sechser", "18"},
        {{2, 2, 3, 3, 4}, "Paar", "14"},        {{5, 5, 5, 2, 1}, "DreierPasch", "18"},
        {{4, 4, 4, 4, 1}, "ViererPasch", "17"}, {{3, 6, 3, 6, 3}, "Fullhouse", "30"},
        {{1, 2, 3, 4, 6}, "KlStr", "35"},       {{6, 5, 4, 3, 2}, "GrStr", "45"},
        {{2, 2, 2, 2, 2}, "Quintra", "75"},     {{1, 2, 3, 5, 6}, "Chance", "17"},
    };
    // Part one is 3+8+9+12+15+18 = 65 plus 25 bonus = 90. Part two is 14+18+17+30+35+45+75+17 =
    // 251. Together that makes 341.
    for (const auto& turn : turns) {
        Roll(turn.dice);
        if (std::string(turn.category) == "Chance") {
            // The last entry ends the game: 341 takes the first place of the list.
            ModalAnswers answers;
            // Two answers are queued for the modal windows that the last entry opens, first a
            // cancel and then a close. The list still holds 341 in first place afterwards.
            answers.Then(ModalAnswers::Cancel()).Then(ModalAnswers::Close());
            Enter(turn.category);
        } else {
            Enter(turn.category);
        }
        EXPECT_EQ(Text(turn.category), turn.points) << turn.category;
    }
    EXPECT_TRUE(IsCardFull(window->State.Card));
    EXPECT_EQ(HighScores[0].Score, 341);
    EXPECT_EQ(Text("ZWPunkte1"), "65");
    EXPECT_EQ(Text("Bonus"), "25");
    EXPECT_EQ(Text("PunkteT1_1"), "90");
    EXPECT_EQ(Text("PunkteT1_2"), "90");
    EXPECT_EQ(Text("PunkteT2_1"), "251");
    EXPECT_EQ(Text("PunkteT2_2"), "251");
    EXPECT_EQ(Text("GesPunkte"), "341");

    // With the card full, a roll is refused and the counter and faces stay as they are at the
    // start of a turn.
    RefusedRoll();
    EXPECT_EQ(Text("Versuch1"), "1. Versuch");
    EXPECT_EQ(Faces(), std::vector<int>(5, 0));

    Click(Control("b_neues_spiel"));
    for (const QString& name : CategoryNames)
        EXPECT_EQ(Text(name), "");
    for (const QString& name : SumNames)
        EXPECT_EQ(Text(name), "0");
    // After the new game, the first roll works again and counts as the first.
    Roll({1, 1, 1, 1, 1});
    EXPECT_EQ(Text("Versuch1"), "1. Versuch");
}

TEST_F(MainWindowTest, NewGameInTheMiddleOfATurnClearsEverything) {
    Roll({4, 4, 2, 4, 6});
    Enter("Vierer");
    Roll({1, 2, 3, 4, 5});
    Click(Control("W2"));
    SetCheatMode(true);

    // The F2 key is sent to the window itself, so the window must be shown and active for its
    // shortcut to fire.
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F2);

    EXPECT_EQ(Text("Versuch1"), "1. Versuch");
    EXPECT_EQ(Faces(), std::vector<int>(5, 0));
    EXPECT_EQ(window->State.Held, (std::array<bool, 5>{}));
    EXPECT_EQ(Text("Vierer"), "");
    EXPECT_EQ(Text("GesPunkte"), "0");
    // The new game also switches cheat mode off and shows the normal-mode label again.
    EXPECT_FALSE(window->findChild<QAction*>("m_Schummelmodus")->isChecked());
    EXPECT_FALSE(Control("l_normalmodus")->isHidden());
    EXPECT_TRUE(Control("l_schummelmodus")->isHidden());
}

TEST_F(MainWindowTest, CheatModeKeepsTheRollCountWhereItWas) {
    SetCheatMode(true);
    // In cheat mode a roll does not advance the counter: five rolls all stay on the first.
    for (int i = 0; i < 5; ++i) {
        Roll({1, 2, 3, 4, 6});
        EXPECT_EQ(Text("Versuch1"), "1. Versuch");
    }
    Enter("Chance");

    // Two normal rolls bring the counter to 2, and the three cheat-mode rolls after them leave it
    // there.
    SetCheatMode(false);
    Roll({1, 2, 3, 4, 6});
    Roll({1, 2, 3, 4, 6});
    SetCheatMode(true);
    for (int i = 0; i < 3; ++i) {
        Roll({1, 2, 3, 4, 6});
        EXPECT_EQ(Text("Versuch1"), "2. Versuch");
    }

    // The third normal roll reaches 3. Cheat mode then gives no fourth roll: the roll is refused
    // and the counter stays at 3.
    SetCheatMode(false);
    Roll({1, 2, 3, 4, 6});
    SetCheatMode(true);
    RefusedRoll();
    EXPECT_EQ(Text("Versuch1"), "3. Versuch");
}

// Everything the window shows of the game, each part by its control's name:
// the dice and their holds, the roll count, the card, its totals and tips, and
// cheat mode.
class DrawTest : public MainWindowTest {
protected:
    // Dumps what the window shows into one line per part, so two dumps compare as strings and a
    // mismatch prints which control differs.
    std::string Shown() {
        QStringList shown;
        for (int die = 1; die <= 5; ++die)
            shown << QStringLiteral("W%1=%2 R%1=%3")
                         .arg(die)
                         .arg(FaceOf(die))
                         .arg(MarkerColor(die).name());
        shown << "Versuch1=" + Text("Versuch1");
        for (const QString& name : CategoryNames + SumNames)
            shown << name + "=" + Text(name);
        // Takes the window colour of every label whose name begins with "l_", so a colour set by a
        // handler alone shows up as a difference.
        for (QLabel* label : window->findChildren<QLabel*>(QRegularExpression("^l_")))
            shown << label->objectName() + "=" + label->palette().color(QPalette::Window).name();
        for (const char* mode : {"l_normalmodus", "l_schummelmodus"})
            shown << QString::fromLatin1(mode) + (Control(mode)->isHidden() ? "=hidden" : "=shown");
        shown << QStringLiteral("m_Schummelmodus=%1")
                     .arg(window->findChild<QAction*>("m_Schummelmodus")->isChecked());
        // One part per line, so a failure reads as a list of control=value lines.
        return shown.join(QLatin1Char('\n')).toStdString();
    }
};

// Each handler leaves the window as a draw of the game it holds would: a draw
// after any of them changes nothing.
TEST_F(DrawTest, ADrawAfterEveryCommandShowsWhatTheCommandShowed) {
    // Takes a snapshot, redraws from the game state and takes another. Any difference means the
    // handler showed something Draw would not.
    const auto drawChangesNothing = [this](const char* after) {
        const std::string shown = Shown();
        window->Draw();
        EXPECT_EQ(Shown(), shown) << "after " << after;
    };
    drawChangesNothing("the start");
    Roll({3, 3, 3, 6, 6});
    drawChangesNothing("a full house");
    Click(Control("W1"));
    // One hold is made by a die and one by a marker, since the two reach the hold by different
    // controls.
    Click(Control("R4"));
    drawChangesNothing("holds by a die and by a marker");
    Roll({1, 2, 3});
    drawChangesNothing("a second roll");
    Click(Control("W1"));
    drawChangesNothing("a release");
    Enter("Einer");
    drawChangesNothing("an entry");
    // This entry comes straight after the last one without a roll, so it is refused.
    Enter("Zweier");
    drawChangesNothing("a refused entry");
    Roll({6, 5, 4, 3, 2});
    SetCheatMode(true);
    drawChangesNothing("cheat mode");
    Roll({4, 4, 4, 4, 4});
    Roll({2, 2, 3, 3, 3});
    drawChangesNothing("rolls in cheat mode");
    SetCheatMode(false);
    drawChangesNothing("the end of cheat mode");
    Roll({1, 1, 1, 1, 1});
    // The roll at the start of this block and these two reach the third roll, so the next roll is
    // refused.
    Roll({1, 1, 1, 1, 1});
    RefusedRoll();
    drawChangesNothing("a refused roll");
    Enter("GrStr");
    drawChangesNothing("an entry of nothing");
    Roll({5, 5, 5, 2, 2});
    // Tips are switched off through the settings, then applied as accepting the settings dialog
    // would.
    GameSettings.ShowTips = false;
    window->ApplyAcceptedSettings();
    drawChangesNothing("the tips switched off");
    Roll({6, 6, 6, 1, 1});
    drawChangesNothing("a roll without tips");
    Click(Control("b_neues_spiel"));
    // After a new game the window must match a fresh draw as well.
    drawChangesNothing("a new game");
}

} // namespace
