/*
 * Drives the settings dialog FSetup through the main window's "m_Einstellungen" action and checks
 * what it leaves in GameSettings, HighScores and the main window. Each test hands Open a handler
 * that works the dialog's controls while it is up, plus further answers, taken in order, for the
 * windows that open over it, such as message boxes or the about window. Open keeps the message
 * texts in messages and checks that the dialog is closed on return. Accepted changes to the point
 * values empty the high-score list, while warnings, cancelling or closing leave it as it was.
 */
#include "recordsfixture.h"
#include "shell/uabout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {

// What every high-score entry reads after the list has been emptied.
const THighScoreEntry Emptied{"Unbekannt", 0, "01.01.00"};

class SettingsDialogTest : public RecordsTest {
protected:
    // These look up the dialog's controls by object name.
    static QSpinBox* Field(const char* name) { return Find<QSpinBox>(FSetup, name); }
    static QCheckBox* Box(const char* name) { return Find<QCheckBox>(FSetup, name); }
    static void Press(const char* button) {
        Find<QPushButton>(FSetup, QString::fromLatin1(button))->click();
    }
    // A click into the text of a number field, as the player makes it.
    static void ClickText(const char* field) {
        // Clicks the spin box's own line edit at x 4, half its height, so the click lands in the
        // text and not on the arrows. A failed ASSERT_NE returns only from this helper.
        auto* text = Field(field)->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(4, text->height() / 2));
    }
    static void Type(const char* field, const QString& value) {
        QSpinBox* spin = Field(field);
        spin->setFocus();
        // Selecting all makes the typed keys replace the value instead of adding to it.
        spin->selectAll();
        QTest::keyClicks(spin, value);
        spin->clearFocus(); // leaving the field settles the value
    }

    // Opens the dialog from the menu; the handler works its controls, and the
    // message texts shown meanwhile are collected.
    void Open(std::function<void(QWidget*)> handler,
              std::initializer_list<ModalAnswers::Answer> more = {}) {
        // The handler answers the dialog itself; the answers in more go, in order, to the windows
        // opened after it.
        ModalAnswers answers;
        answers.Then(std::move(handler));
        for (const auto& answer : more)
            answers.Then(answer);
        Action("m_Einstellungen")->trigger();
        // Cleared each time, so a second Open in a test reports only its own messages.
        messages.clear();
        // Only windows of kind "message" are kept, so the about window leaves no text here.
        for (const auto& seen : answers.Shown())
            if (seen.kind == "message") messages << seen.text;
        EXPECT_FALSE(FSetup->isVisible());
    }

    QStringList messages;
};

TEST_F(SettingsDialogTest, HasItsControlsInPlace) {
    EXPECT_EQ(FSetup->windowTitle(), "Einstellungen...");
    EXPECT_EQ(FSetup->size(), QSize(434, 321));
    const struct {
        const char* name;
        const char* text;
    } controls[] = {{"c_taskicon", "Taskicon in der Taskleiste anzeigen"},
                    {"c_sounds", "Sounds abspielen"},
                    {"c_wuerfelsound", "Würfelsound abspielen"},
                    {"c_tipps", "Tipps anzeigen"},
                    {"b_about", "Über..."},
                    {"b_undo", "Rückgängig"},
                    {"b_annehmen", "Annehmen"},
                    {"b_abbrechen", "&Abbrechen"}};
    for (const auto& c : controls)
        EXPECT_EQ(Find<QAbstractButton>(FSetup, c.name)->text(), QString::fromUtf8(c.text))
            << c.name;
    ExpectControlsLaidOut(FSetup);
    EXPECT_EQ(Find<QGroupBox>(FSetup, "p_punkte")->title(), "Punkteverteilung");
    for (const char* name : {"f_quintra", "f_Bonus", "f_fullhouse", "f_klstr", "f_grstr"}) {
        EXPECT_EQ(Field(name)->minimum(), 0) << name;
        EXPECT_EQ(Field(name)->maximum(), 500) << name;
        EXPECT_EQ(Field(name)->singleStep(), 5) << name;
    }
    EXPECT_TRUE(Find<QPushButton>(FSetup, "b_annehmen")->isDefault());
}

TEST_F(SettingsDialogTest, AcceptingUntouchedValuesKeepsTheList) {
    // Each click into the text warns once and is answered by one Ok; the value stays, so accepting
    // keeps the list and the stored 30.
    const THighScores before = HighScores;
    Open(
        [](QWidget*) {
            ClickText("f_fullhouse"); // warns, but nothing changes
            ClickText("f_fullhouse"); // and warns again
            Press("b_annehmen");
        },
        {ModalAnswers::Ok(), ModalAnswers::Ok()});
    const QString warning =
        QString::fromUtf8("Bei Veränderung der Werte wird die Highscore gelöscht!");
    EXPECT_EQ(messages, QStringList({warning, warning}));
    EXPECT_EQ(HighScores, before);
    EXPECT_EQ(GameSettings.Points.fullHouse, 30);
}

TEST_F(SettingsDialogTest, ArrowsAndKeysChangeAValueWithoutTheWarning) {
    Open(
        [](QWidget*) {
            QSpinBox* field = Field("f_fullhouse");
            // The up arrow's rectangle comes from the field's style, so the click hits the arrow
            // in any style; one step of 5 takes 30 to 35.
            QStyleOptionSpinBox option;
            option.initFrom(field);
            option.subControls = QStyle::SC_SpinBoxUp;
            const QRect up = field->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                            QStyle::SC_SpinBoxUp, field);
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, up.center());
            EXPECT_EQ(field->value(), 35) << "one step up";
            QTest::keyClick(field, Qt::Key_Up);
            QTest::keyClick(field, Qt::Key_Down);
            EXPECT_EQ(field->value(), 35);
            Press("b_annehmen");
        },
        {ModalAnswers::Ok()});
    // The only message is the notice that the list was emptied; the bonus label keeps its 25,
    // since only full house changed.
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("Highscore wurde gelöscht!")}));
    EXPECT_EQ(GameSettings.Points.fullHouse, 35);
    for (const THighScoreEntry& entry : HighScores)
        EXPECT_EQ(entry, Emptied);
    EXPECT_EQ(Text("l_Bonus_Text"), "(25 Punkte)");
}

TEST_F(SettingsDialogTest, ANewBonusReachesTheLabelAndEmptiesTheList) {
    Open(
        [](QWidget*) {
            // Typing 50 over the bonus reaches the main window's label as well as the settings.
            Type("f_Bonus", "50");
            Press("b_annehmen");
        },
        {ModalAnswers::Ok()});
    EXPECT_EQ(GameSettings.Points.bonus, 50);
    EXPECT_EQ(Text("l_Bonus_Text"), "(50 Punkte)");
    EXPECT_EQ(HighScores[0], Emptied);
}

TEST_F(SettingsDialogTest, AStoredValueOutOfBoundsShowsClampedAndCountsAsAChange) {
    // Out-of-range stored values show clamped, 600 as 500 and -5 as 0; accepting stores these
    // differing values, so the list is emptied.
    GameSettings.Points.quintra = 600;
    GameSettings.Points.smallStraight = -5;
    int shownQuintra = -1, shownSmall = -1;
    Open(
        [&](QWidget*) {
            shownQuintra = Field("f_quintra")->value();
            shownSmall = Field("f_klstr")->value();
            Press("b_annehmen");
        },
        {ModalAnswers::Ok()});
    EXPECT_EQ(shownQuintra, 500);
    EXPECT_EQ(shownSmall, 0);
    EXPECT_EQ(GameSettings.Points.quintra, 500);
    EXPECT_EQ(GameSettings.Points.smallStraight, 0);
    EXPECT_EQ(HighScores[0], Emptied);
}

TEST_F(SettingsDialogTest, CancelAndTheCloseBoxTakeNothingAndTheNextOpeningShowsTheSettings) {
    const THighScores before = HighScores;
    // Cancel and the close box are tried in turn on the same edits. how is captured by reference,
    // which holds because Open runs the handler before it returns.
    const std::function<void(QWidget*)> leave[] = {[](QWidget*) { Press("b_abbrechen"); },
                                                   [](QWidget* dialog) { dialog->close(); }};
    for (const auto& how : leave) {
        Open([&how](QWidget* dialog) {
            Type("f_quintra", "100");
            Box("c_sammy")->click();
            how(dialog);
        });
        EXPECT_EQ(GameSettings.Points.quintra, 75);
        EXPECT_TRUE(GameSettings.ShowSammy);
        EXPECT_EQ(HighScores, before);
        int shown = -1;
        // Reopening must show the stored values, not the ones left behind.
        Open([&shown](QWidget*) {
            shown = Field("f_quintra")->value();
            EXPECT_TRUE(Box("c_sammy")->isChecked());
            Press("b_abbrechen");
        });
        EXPECT_EQ(shown, 75);
    }
}

TEST_F(SettingsDialogTest, SoundsOffDisablesTheThreeSoundsWithoutUncheckingThem) {
    Open([](QWidget*) {
        // Speech goes off first, so after accepting it reads off while the other two, only
        // disabled, still read on.
        Box("c_sprache")->click(); // off
        Box("c_sounds")->click();
        for (const char* name : {"c_wuerfelsound", "c_sprache", "c_sonstigesounds"})
            EXPECT_FALSE(Box(name)->isEnabled()) << name;
        EXPECT_TRUE(Box("c_wuerfelsound")->isChecked());
        Press("b_annehmen");
    });
    // The menu follows the dialog: the sound action is unticked, and the three sound actions are
    // disabled, each keeping its box's tick.
    EXPECT_FALSE(GameSettings.SoundOn);
    EXPECT_TRUE(GameSettings.DiceSound) << "a disabled box gives its own check";
    EXPECT_FALSE(GameSettings.SpeechSound);
    EXPECT_FALSE(Action("m_Tonan")->isChecked());
    for (const char* name : {"m_Wuerfeln", "m_Sprache", "m_Sonstige"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    EXPECT_TRUE(Action("m_Wuerfeln")->isChecked());
    EXPECT_FALSE(Action("m_Sprache")->isChecked());
    EXPECT_TRUE(Action("m_Sonstige")->isChecked());
}

TEST_F(SettingsDialogTest, SwitchesReachTheWindowAndTipsOffClearsTheMarks) {
    // marked reads back the red window colour that the full house puts on its category label.
    Roll({3, 3, 3, 6, 6}); // a full house: its category is marked
    const auto marked = [this] {
        return Find(window, "l_fullhouse")->palette().color(QPalette::Window) == QColor(255, 0, 0);
    };
    ASSERT_TRUE(marked());
    Open([](QWidget*) {
        // Each box here goes off; turning tips off clears the mark that is already shown.
        Box("c_tipps")->click();
        Box("c_sammy")->click();
        Box("c_taskicon")->click();
        Box("c_bestenliste")->click();
        Press("b_annehmen");
    });
    EXPECT_FALSE(marked());
    EXPECT_FALSE(GameSettings.ShowTips);
    EXPECT_FALSE(GameSettings.ShowListAfterLoss);
    EXPECT_TRUE(Control("p_Sammy")->isHidden());
    EXPECT_TRUE(Control("SamTalk")->isHidden());
    EXPECT_FALSE(Action("m_Programmminimieren")->isVisible());
    EXPECT_FALSE(Control("l_normalmodus")->isHidden()) << "the mode labels are left alone";
}

TEST_F(SettingsDialogTest, UndoBringsBackTheSettingsAndTheDialogStaysOpen) {
    // These locals carry what the handler sees out to the checks that run after the dialog closes.
    bool open = false;
    int quintra = -1;
    bool sounds = false, dice = false;
    Open([&](QWidget* dialog) {
        Type("f_quintra", "200");
        Box("c_sounds")->click();
        // Undo puts the stored settings back into the controls, re-enabling the dice box, and
        // leaves the dialog open.
        Press("b_undo");
        open = dialog->isVisible();
        quintra = Field("f_quintra")->value();
        sounds = Box("c_sounds")->isChecked();
        dice = Box("c_wuerfelsound")->isEnabled();
        Press("b_abbrechen");
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(quintra, 75);
    EXPECT_TRUE(sounds);
    EXPECT_TRUE(dice);
}

TEST_F(SettingsDialogTest, AboutOpensOverTheDialog) {
    // The second answer gets the window opened over the dialog, takes its name and closes it,
    // while the dialog stays visible beneath.
    QString over;
    Open(
        [](QWidget*) {
            Press("b_about");
            EXPECT_TRUE(FSetup->isVisible());
            Press("b_abbrechen");
        },
        {[&over](QWidget* about) {
            over = about->objectName();
            about->close();
        }});
    EXPECT_EQ(over, FAbout->objectName());
}

} // namespace
