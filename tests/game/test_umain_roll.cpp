// The roll as the player sees and hears it: Sammy, the marks and the sounds.
#include "mainwindowfixture.h"

#include <QAccessible>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest-spi.h>

namespace {

const QColor Red(255, 0, 0);

class RollTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ListenToSounds();
    }

    QStringList Marked() {
        QStringList marked;
        for (const char* name :
             {"l_1er", "l_2er", "l_3er", "l_4er", "l_5er", "l_6er", "l_paar", "l_3pasch",
              "l_4pasch", "l_fullhouse", "l_kleine", "l_grosse", "l_quintra", "l_chance"})
            if (Find(window, name)->palette().color(QPalette::Window) == Red) marked << name;
        return marked;
    }

    std::string ReaderName(const QString& field) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(Control(field));
        return reader ? reader->text(QAccessible::Name).toStdString() : std::string();
    }

    void Paint(const char* label, const QColor& colour) {
        QWidget* widget = Find(window, label);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
    }

    // Sammy's line as he says it; the label joins a spaced-out word's letters
    // with no-break spaces.
    QString SammysLine() { return Text("SamTalk").replace(QChar(QChar::Nbsp), u' '); }

    int VisibleSammy() {
        int visible = 0;
        for (int p = 1; p <= 4; ++p)
            if (!Control(QStringLiteral("Sam%1").arg(p))->isHidden()) visible = visible ? -1 : p;
        return visible;
    }
};

TEST_F(RollTest, DrawsComeInTheirOrder) {
    ScriptedDraws draws;
    draws.Add({2, 3, 0, 1, 2, 3, 4, 6}); // sound, picture, five dice, Sammy's r = 7
    Click(Control("b_start"));
    EXPECT_EQ(draws.Ranges(), (std::vector<int>{3, 4, 6, 6, 6, 6, 6, 10}));
    EXPECT_EQ(played, QStringList({"Wuerfeln3", "KlStr1", "GrStr1"}));
    EXPECT_EQ(VisibleSammy(), 4);
    EXPECT_EQ(Text("SamTalk"), "Ich bau ne große Straße, trallala");
}

TEST_F(RollTest, AFullHouseMarksItsCategoriesAndSpeaks) {
    Roll({3, 3, 3, 6, 6}, /*sound*/ 1, /*picture*/ 0);
    EXPECT_EQ(SammysLine(), "F U L L H O U S E");
    EXPECT_EQ(Marked(), QStringList({"l_3er", "l_3pasch", "l_fullhouse"}));
    EXPECT_EQ(played, QStringList({"Wuerfeln2", "Fullhouse1"}));
    EXPECT_EQ(VisibleSammy(), 1);

    // The marks stay through the entry and go with the next roll command,
    // even a refused one.
    Enter("Dreier");
    EXPECT_EQ(Marked(), QStringList({"l_3er", "l_3pasch", "l_fullhouse"}));
    Roll({1, 2, 3, 5, 6}, 0, 0, /*r = 9*/ 8);
    EXPECT_EQ(Marked(), QStringList());
    EXPECT_EQ(Text("SamTalk"), "Bist Du schlecht!");
    Roll({3, 3, 3, 6, 6});
    EXPECT_EQ(Marked(), QStringList({"l_3pasch", "l_fullhouse", "l_chance"}))
        << "the taken 3 er falls back onto Chance";
    Roll({3, 3, 3, 6, 6});
    RefusedRoll();
    EXPECT_EQ(Marked(), QStringList());
}

// The tips are what the roll marked, not what a label's colour says: a colour
// changed from outside (a style, a theme) changes nothing a reader hears, and
// the next draw paints the tips again.
TEST_F(RollTest, TheReaderHearsTheTipsTheRollMarkedWhateverTheLabelsShow) {
    Roll({1, 2, 3, 4, 4});
    EXPECT_EQ(Marked(), QStringList({"l_4er", "l_kleine"}));
    const std::string fits = "Kleine Straße, Taste K: frei, passt, jetzt 35 Punkte";
    const std::string doesNotFit = "Große Straße, Taste L: frei, jetzt 0 Punkte";
    EXPECT_EQ(ReaderName("KlStr"), fits);
    EXPECT_EQ(ReaderName("GrStr"), doesNotFit);

    Paint("l_kleine", window->palette().color(QPalette::Window));
    Paint("l_grosse", Red);
    EXPECT_EQ(ReaderName("KlStr"), fits);
    EXPECT_EQ(ReaderName("GrStr"), doesNotFit);

    window->Draw();
    EXPECT_EQ(Marked(), QStringList({"l_4er", "l_kleine"}));

    // Kept through the entry, whatever colour a label was left in; a reader
    // hears that they are the last roll's.
    Paint("l_grosse", Red);
    Enter("Vierer");
    EXPECT_EQ(Marked(), QStringList({"l_4er", "l_kleine"}));
    EXPECT_EQ(ReaderName("KlStr"), "Kleine Straße, Taste K: frei, Tipp des letzten Wurfs");
    EXPECT_EQ(ReaderName("GrStr"), "Große Straße, Taste L: frei");
    EXPECT_EQ(ReaderName("Vierer"), "4 er, Taste D: 8 Punkte");
    Roll({6, 6, 2, 3, 1});
    EXPECT_EQ(Marked(), QStringList({"l_6er"}));
    EXPECT_EQ(ReaderName("GrStr"), doesNotFit);
    EXPECT_EQ(ReaderName("Sechser"), "6 er, Taste F: frei, passt, jetzt 12 Punkte");

    // A new game puts them out.
    Enter("Einer");
    EXPECT_EQ(Marked(), QStringList({"l_6er"}));
    Click(Control("b_neues_spiel"));
    EXPECT_EQ(Marked(), QStringList());
    EXPECT_EQ(ReaderName("Sechser"), "6 er, Taste F: frei");
}

TEST_F(RollTest, WithoutTipsNothingIsMarkedButLinesAndSoundsStay) {
    GameSettings.ShowTips = false;
    Roll({6, 6, 6, 6, 6});
    EXPECT_EQ(Marked(), QStringList());
    EXPECT_EQ(SammysLine(), "Super - ein Q U I N T R A! Du bist ein Genie!");
    EXPECT_EQ(played, QStringList({"Wuerfeln1", "Fullhouse1", "Quintra1"}));
}

TEST_F(RollTest, SoundSwitchesDecideWhatIsHeard) {
    const struct {
        bool soundOn, dice, speech, other;
        QStringList heard; // roll of a full house, a hold, an entry
    } cases[] = {
        {true, true, true, true, {"Wuerfeln1", "Fullhouse1", "Klick1", "Klick2"}},
        {false, true, true, true, {}},
        {true, false, true, true, {"Fullhouse1", "Klick1", "Klick2"}},
        {true, true, false, true, {"Wuerfeln1", "Klick1", "Klick2"}},
        {true, true, true, false, {"Wuerfeln1", "Fullhouse1"}},
    };
    for (const auto& c : cases) {
        played.clear();
        GameSettings.SoundOn = c.soundOn;
        GameSettings.DiceSound = c.dice;
        GameSettings.SpeechSound = c.speech;
        GameSettings.OtherSound = c.other;
        Roll({2, 2, 5, 5, 5}); // takes the roll sound's draw only when it plays
        Click(Control("W1"));
        Enter("Chance");
        Click(Control("W1")); // before the next roll: silent
        Enter("Einer");       // no roll since the entry: silent
        EXPECT_EQ(played, c.heard) << c.soundOn << c.dice << c.speech << c.other;
        Click(Control("b_neues_spiel"));
    }
}

TEST_F(RollTest, SammySpeaksOnlyAfterARollAndShowsHisLine) {
    {
        ScriptedDraws none; // any draw fails
        Click(Control("p_Sammy"));
        Click(Control("Sam3"));
    }
    EXPECT_EQ(Text("SamTalk"), "Hallo");

    QString message;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->accept();
    });
    Click(Control("SamTalk"));
    EXPECT_EQ(message, "Sammy sagt: Hallo");

    Roll({4, 4, 2, 1, 6}, 0, 2, /*r = 3*/ 2); // count line overwrites the advice
    EXPECT_EQ(Text("SamTalk"), "Das sind ja 2 mal die 4! Also 8 Punkte");
    {
        ScriptedDraws draws;
        draws.Add({2}); // r = 3: advice for die 3
        Click(Control("Sam2"));
        EXPECT_TRUE(draws.Exhausted());
    }
    EXPECT_EQ(Text("SamTalk"), "Wenn Du mich fragst, solltest Du die Zwei anklicken!");
    EXPECT_EQ(VisibleSammy(), 3) << "a click on Sammy does not change his picture";
}

TEST_F(RollTest, HiddenSammyGoesOnChoosingLines) {
    GameSettings.ShowSammy = false;
    window->ApplySettings();
    EXPECT_TRUE(Control("p_Sammy")->isHidden());
    Roll({1, 2, 4, 5, 6}, 0, 1, /*r = 10*/ 9);
    EXPECT_EQ(Text("SamTalk"), "Jetzt bin ich beleidigt!");
    EXPECT_EQ(VisibleSammy(), 2);
}

TEST_F(RollTest, EverySoundCarriesItsRecording) {
    // The main window's ten, and the high-score window's fanfare.
    const QList<TWave*> waves = window->findChildren<TWave*>();
    QStringList names;
    for (const TWave* wave : waves)
        names << wave->objectName();
    names.sort();
    EXPECT_EQ(names, QStringList({"Fullhouse1", "GrStr1", "KlStr1", "Klick1", "Klick2", "Pfiff1",
                                  "Quintra1", "Tada1", "Wuerfeln1", "Wuerfeln2", "Wuerfeln3"}));
    for (const TWave* wave : waves) {
        const QByteArray image = wave->WaveData()->Image();
        EXPECT_TRUE(image.startsWith("RIFF") && image.mid(8, 4) == "WAVE")
            << wave->objectName().toStdString();
    }
}

TEST_F(RollTest, ADrawOutsideItsRangeLeavesSammyAsHeIs) {
    for (const int broken : {-1, 4, 1000}) {
        SCOPED_TRACE(broken);
        SetRandomSource([broken](int) { return broken; });
        window->ShowSammyPicture();
        SetRandomSource({});
        EXPECT_EQ(VisibleSammy(), 3);
    }
}

TEST(ScriptedDrawsTest, ADrawOutOfItsRangeFailsTheTestAndStaysInRange) {
    static int drawn[2];
    static int broken;
    for (const int value : {6, -1}) {
        broken = value;
        EXPECT_NONFATAL_FAILURE(
            {
                ScriptedDraws draws;
                draws.Add({broken, 5});
                drawn[0] = Random(6);
                drawn[1] = Random(6);
            },
            "out of range for Random(6)");
        EXPECT_EQ(drawn[0], 0) << value;
        EXPECT_EQ(drawn[1], 5) << "the script goes on";
    }
}

} // namespace
