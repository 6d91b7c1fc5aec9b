// The main window's shell: cheat mode with its password, the sound menu and
// the maker's links.
#include "casename.h"
#include "components/UWave.h"
#include "linkcatcher.h"
#include "mainwindowfixture.h"
#include "shell/cheatpassword.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QSettings>
#include <algorithm>
#include <sstream>

namespace {

// Matches the button text exactly. When nothing matches it records a non-fatal failure and returns
// nullptr, so the test goes on.
QPushButton* ButtonLabelled(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Each test starts from the program's own settings file, and TearDown deletes that file again.
// This stops a password written by one case from reaching the next.
class ShellTest : public MainWindowTest {
protected:
    void TearDown() override {
        // The store is removed before the base fixture tears down.
        QFile::remove(StoreFile());
        MainWindowTest::TearDown();
    }

    // QSettings is built only to learn the file path its organization and application names lead
    // to on this platform.
    static QString StoreFile() {
        return QSettings(QStringLiteral("Helvox"), QStringLiteral("Quintra")).fileName();
    }
    // Sets the password by hand, as a player would edit the store.
    static void ConfigurePassword(const char* line, const char* section = "[General]") {
        // The folder may not exist yet on a fresh profile, and the file cannot be opened without
        // it.
        QDir().mkpath(QFileInfo(StoreFile()).path());
        QFile file(StoreFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The value is written raw, so the settings reader's own rules for commas, quotes and
        // section names apply to it, as the password cases rely on.
        file.write(QByteArray(section) + "\nSchummelpasswort=" + line + "\n");
    }

    QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
    // Each of the two mode labels must be hidden exactly when the menu item disagrees with it. A
    // mismatch fails the test even when the returned state is the expected one.
    bool InCheatMode() {
        const bool checked = Item("m_Schummelmodus")->isChecked();
        EXPECT_EQ(Control("l_schummelmodus")->isHidden(), !checked);
        EXPECT_EQ(Control("l_normalmodus")->isHidden(), checked);
        return checked;
    }

    // Chooses "Schummelmodus" in the menu and answers the password box with
    // `typed`, by "OK" or by "Abbrechen". Returns the modal windows seen.
    QStringList SwitchCheatMode(const QString& typed, bool cancel = false) {
        // The lambda answers each modal window the watch reports. An ASSERT inside it returns from
        // the lambda only, not from the test.
        ModalWatch watch([&](QWidget* modal) {
            auto* box = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(box, nullptr);
            auto* line = box->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            // The box must open empty, so the typed text is never appended to a leftover.
            EXPECT_TRUE(line->text().isEmpty());
            // keyClicks takes ASCII only; the rest is put in as a whole.
            const bool ascii =
                std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 128; });
            if (ascii)
                QTest::keyClicks(line, typed);
            else
                line->insert(typed);
            // The cancel flag alone picks the button, so the same typed text can be checked both
            // accepted and dropped.
            QTest::mouseClick(ButtonLabelled(box, cancel ? "Abbrechen" : "OK"), Qt::LeftButton);
        });
        Item("m_Schummelmodus")->trigger();
        QCoreApplication::processEvents(); // a message after the box would show now
        return watch.shown;
    }
};

// A case writes `configured` into the store, types `typed`, and expects cheat mode on afterwards
// exactly when `opens` is true.
struct PasswordCase {
    const char* configured; // nullptr: none set, so WALDHUT holds
    const char* typed;
    bool cancel;
    bool opens;
    const char* section = "[General]"; // as written by hand
};

// gtest prints a parameter through this function, and the case names reuse it. For example: typed
// "abc" then Abbrechen against the default under [General].
void PrintTo(const PasswordCase& c, std::ostream* os) {
    *os << "typed \"" << c.typed << "\"" << (c.cancel ? " then Abbrechen" : "")
        << (c.configured ? " against \"" : " against the default")
        << (c.configured ? c.configured : "") << (c.configured ? "\"" : "") << " under "
        << c.section;
}

// Combines the shell fixture with gtest's parameter interface.
class PasswordTest : public ShellTest, public ::testing::WithParamInterface<PasswordCase> {};

// Whatever the outcome, only the password box may appear; a wrong password brings no message
// afterwards.
TEST_P(PasswordTest, OpensCheatModeOnlyForThePassword) {
    const auto& c = GetParam();
    // Without a configured value the store stays absent, so the built-in default password applies.
    if (c.configured) ConfigurePassword(c.configured, c.section);
    const QStringList shown = SwitchCheatMode(QString::fromUtf8(c.typed), c.cancel);
    EXPECT_EQ(shown, QStringList{"QInputDialog"}) << "one box, and no message after it";
    EXPECT_EQ(InCheatMode(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, PasswordTest,
    ::testing::Values(PasswordCase{nullptr, "WALDHUT", false, true},
                      PasswordCase{nullptr, "waldhut", false, true},
                      PasswordCase{nullptr, "WaldHut", false, true},
                      PasswordCase{nullptr, " WALDHUT", false, false},
                      PasswordCase{nullptr, "WALDHUT ", false, false},
                      PasswordCase{nullptr, "", false, false},
                      PasswordCase{nullptr, "WALDHUT", true, false},
                      PasswordCase{nullptr, "WALDHAUS", false, false},
                      PasswordCase{nullptr, "WALDHU", false, false},
                      PasswordCase{"geheim", "GEHEIM", false, true},
                      PasswordCase{"geheim", "Geheim", false, true},
                      PasswordCase{"geheim", "WALDHUT", false, false},
                      // Only a-z change case: a configured umlaut must be typed as it is.
                      PasswordCase{"Glückspilz", "GLüCKSPILZ", false, true},
                      PasswordCase{"Glückspilz", "GLÜCKSPILZ", false, false},
                      // A hand-written comma must not turn the password into a list.
                      PasswordCase{"Eins, zwei", "eins, zwei", false, true},
                      PasswordCase{"Eins, zwei", "eins,zwei", false, false},
                      PasswordCase{"eins,zwei", "EINS,ZWEI", false, true},
                      // The section's name in any case, as the settings class reads it:
                      // never an empty password that nothing typed would match.
                      PasswordCase{"eins, zwei", "", false, false, "[general]"},
                      PasswordCase{"eins, zwei", "eins, zwei", false, true, "[general]"},
                      PasswordCase{"eins, zwei", "", false, false, "[GENERAL]"},
                      PasswordCase{"", "", false, false},
                      PasswordCase{"\"eins; zwei\"", "eins; zwei", false, true}),
    [](const auto& info) {
        // The printed description becomes the case name through CaseName.
        std::ostringstream words;
        PrintTo(info.param, &words);
        return CaseName(words.str());
    });

// The box is rejected right after its texts and buttons are checked, so no mode change follows.
TEST_F(ShellTest, ThePasswordBoxAsksInGermanAndHidesWhatIsTyped) {
    ModalWatch watch([](QWidget* modal) {
        auto* box = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Schummelpasswort eingeben");
        EXPECT_EQ(box->labelText(), "Passwort");
        EXPECT_EQ(box->textEchoMode(), QLineEdit::Password);
        EXPECT_NE(ButtonLabelled(box, "OK"), nullptr);
        EXPECT_NE(ButtonLabelled(box, "Abbrechen"), nullptr);
        box->reject();
    });
    Item("m_Schummelmodus")->trigger();
    // Exactly one modal window opens per trigger.
    EXPECT_EQ(watch.shown.size(), 1);
}

// Switching off needs no password, so the second call sees no box and its typed text goes unused.
TEST_F(ShellTest, TheCheckedItemSwitchesBackWithoutAPassword) {
    ASSERT_EQ(SwitchCheatMode("WALDHUT").size(), 1);
    ASSERT_TRUE(InCheatMode());
    EXPECT_EQ(SwitchCheatMode("unused"), QStringList()) << "no box when switching off";
    EXPECT_FALSE(InCheatMode());
}

// The roll counter starts at 2 after two rolls. In cheat mode it stays at "2. Versuch" however
// often the player rolls. After Enter starts a new turn it stays at "1. Versuch".
TEST_F(ShellTest, CheatModeHoldsTheRollCountAndANewGameEndsIt) {
    Roll({1, 2, 3, 4, 6});
    Roll({1, 2, 3, 4, 6});
    ASSERT_EQ(SwitchCheatMode("waldhut").size(), 1);
    for (int i = 0; i < 4; ++i) {
        Roll({1, 2, 3, 4, 6});
        EXPECT_EQ(Text("Versuch1"), "2. Versuch");
    }
    Enter("Chance");
    for (int i = 0; i < 4; ++i) {
        Roll({1, 2, 3, 4, 6});
        EXPECT_EQ(Text("Versuch1"), "1. Versuch");
    }

    // With cheat mode on, this call shows no box and switches it off. The count then goes 1, 2, 3,
    // and a fourth roll is refused.
    SwitchCheatMode(""); // off again: the count grows from where it stands
    Roll({1, 2, 3, 4, 6});
    EXPECT_EQ(Text("Versuch1"), "2. Versuch");
    Roll({1, 2, 3, 4, 6});
    RefusedRoll();
    EXPECT_EQ(Text("Versuch1"), "3. Versuch");

    ASSERT_EQ(SwitchCheatMode("WALDHUT").size(), 1);
    // Switching cheat mode on again does not lift a limit already reached.
    RefusedRoll(); // a fourth roll stays refused
    Click(Control("b_neues_spiel"));
    EXPECT_FALSE(InCheatMode());
}

// ---------------------------------------------------------------- the sound menu

TEST_F(ShellTest, SoundItemsSwitchTheirSettings) {
    // Each menu item is paired with a pointer to the settings field it drives, so one loop checks
    // all four.
    const struct {
        const char* item;
        bool TGameSettings::*setting;
    } items[] = {{"m_Tonan", &TGameSettings::SoundOn},
                 {"m_Wuerfeln", &TGameSettings::DiceSound},
                 {"m_Sprache", &TGameSettings::SpeechSound},
                 {"m_Sonstige", &TGameSettings::OtherSound}};
    for (const auto& s : items) {
        QAction* item = Item(s.item);
        // All four items start checked. Each is toggled off and on again, so the test ends with
        // the settings it began with.
        ASSERT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(item->isChecked()) << s.item;
        EXPECT_FALSE(GameSettings.*s.setting) << s.item;
        item->trigger();
        EXPECT_TRUE(item->isChecked()) << s.item;
        EXPECT_TRUE(GameSettings.*s.setting) << s.item;
    }
}

TEST_F(ShellTest, SoundOffGreysTheGroupsButKeepsTheirStates) {
    // Speech is switched off before sound as a whole, so the test can show that a group's own
    // unchecked state survives the greying.
    Item("m_Sprache")->trigger();
    Item("m_Tonan")->trigger();
    EXPECT_FALSE(GameSettings.SoundOn);
    for (const char* group : {"m_Wuerfeln", "m_Sprache", "m_Sonstige"})
        EXPECT_FALSE(Item(group)->isEnabled()) << group;
    EXPECT_TRUE(Item("m_Wuerfeln")->isChecked());
    EXPECT_FALSE(Item("m_Sprache")->isChecked());
    EXPECT_TRUE(GameSettings.DiceSound);
    EXPECT_FALSE(GameSettings.SpeechSound);

    // Turning sound on again re-enables every group with the check states it had before.
    Item("m_Tonan")->trigger();
    for (const char* group : {"m_Wuerfeln", "m_Sprache", "m_Sonstige"})
        EXPECT_TRUE(Item(group)->isEnabled()) << group;
    EXPECT_TRUE(Item("m_Wuerfeln")->isChecked());
    EXPECT_FALSE(Item("m_Sprache")->isChecked());
}

TEST_F(ShellTest, TheNextSoundHearsTheMenu) {
    QStringList played;
    // Each wave's OnPlay records the sender's object name, so the test sees which sounds were
    // asked for.
    for (TWave* wave : window->findChildren<TWave*>())
        wave->OnPlay = [&played](QObject* sender) { played << sender->objectName(); };
    Item("m_Wuerfeln")->trigger(); // no dice sound: the roll draws no sound either
    Roll({2, 3, 4, 5, 1});
    // With dice sound off, the straight still plays its two straight sounds but no roll sound.
    EXPECT_EQ(played, QStringList({"KlStr1", "GrStr1"}));

    played.clear();
    Item("m_Tonan")->trigger();
    Roll({2, 3, 4, 5, 6});
    Click(Control("W1"));
    // With sound off as a whole, neither a roll nor a click on a die plays anything.
    EXPECT_EQ(played, QStringList());
}

// ---------------------------------------------------------------- the maker's links

TEST_F(ShellTest, HelpItemsOpenTheMakersAddresses) {
    // Each help item must open exactly one address, compared as text.
    const struct {
        const char* item;
        const char* address;
    } links[] = {
        {"m_EmailandenAutorsenden", "mailto:helvox@example.com"},
        {"m_HelvoxWebseitebesuchen", "https://www.example.com"},
        {"m_Updateherunterladen", "https://www.example.com/index.php?id=quintra&checkversion=1.4"},
    };
    for (const auto& link : links) {
        // A new catcher for every item, so each count starts at zero.
        LinkCatcher catcher;
        Item(link.item)->trigger();
        ASSERT_EQ(catcher.opened.size(), 1) << link.item;
        EXPECT_EQ(catcher.opened[0].toString(), link.address);
    }
}

} // namespace
