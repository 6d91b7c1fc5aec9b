/*
 * Tests the high-score window FHigh: its fixed geometry and the fixed-pitch lines of the top ten,
 * the red mark on a tagged place and its clearing on close, the fanfare, and that every paint
 * reads the list afresh. Each test opens the window modally, through a button, a menu action or
 * exec. Before that, a callback is registered with ModalAnswers::Then; it reads the window and
 * closes it, so that the opening call can return.
 */
#include "recordsfixture.h"

#include "components/UWave.h"

#include <QFile>

namespace {

using HighScoreWindowTest = RecordsTest;

TEST_F(HighScoreWindowTest, LaysOutTheTopTenInFixedColumns) {
    EXPECT_EQ(FHigh->windowTitle(), "Bestenliste");
    EXPECT_EQ(FHigh->size(), QSize(401, 393));
    EXPECT_EQ(Find(FHigh, "Panel1")->geometry(), QRect(0, 0, 401, 369));
    EXPECT_EQ(Find(FHigh, "box_topten")->geometry(), QRect(32, 32, 337, 305));
    EXPECT_EQ(Find(FHigh, "b_schliessen")->geometry(), QRect(0, 368, 401, 25));
    EXPECT_EQ(Find<QPushButton>(FHigh, "b_schliessen")->text(), "&Schließen");
    EXPECT_EQ(Find(FHigh, "Nr1")->pos(), QPoint(16, 40));
    EXPECT_EQ(Find(FHigh, "Nr10")->pos(), QPoint(16, 256));
    EXPECT_TRUE(QFontInfo(Find(FHigh, "Nr1")->font()).fixedPitch());

    // Edge entries: an empty name with a shorter date, a 20-character name, a seven-digit score
    // and a negative one.
    HighScores[2] = {"", 0, "01.01.00"};
    HighScores[3] = {"ABCDEFGHIJKLMNOPQRST", 12345, "17.12.26"};
    HighScores[4] = {"Hand", 1234567, "01.01.2002"};
    HighScores[5] = {"Neg", -42, "01.01.2002"};
    std::vector<QString> lines;
    ModalAnswers answers;
    answers.Then([&lines](QWidget* high) {
        for (int place = 1; place <= 10; ++place)
            lines.push_back(Line(place));
        ModalAnswers::ClickButton(high, {"Schließen"});
    });
    Click(Control("b_bestenliste"));
    ASSERT_EQ(lines.size(), 10u);
    // A line of 42 is made of 4 for the number, 25 shared by the name and the right-aligned score,
    // a blank and 12 for the date; a 20-character name and a 5-digit score fill the 25 with no
    // gap, and the short date of place 3 gives a shorter line.
    EXPECT_EQ(lines[0], " 1) Unbekannt             100 [01.01.2002]");
    EXPECT_EQ(lines[0].size(), 42);
    EXPECT_EQ(lines[1], " 2) Unbekannt              90 [01.01.2002]");
    EXPECT_EQ(lines[2], " 3)                         0 [01.01.00]");
    EXPECT_EQ(lines[3], " 4) ABCDEFGHIJKLMNOPQRST12345 [17.12.26]");
    EXPECT_EQ(lines[4], " 5) Hand                1234567 [01.01.2002]");
    EXPECT_EQ(lines[5], " 6) Neg                   -42 [01.01.2002]");
    EXPECT_EQ(lines[9], "10) Unbekannt              10 [01.01.2002]");
}

TEST_F(HighScoreWindowTest, MarksTheTaggedPlaceInRedAndAnyCloseClearsTheMark) {
    const struct {
        int tag;
        std::vector<int> red;
    } cases[] = {{0, {}}, {3, {3}}, {10, {10}}, {11, {}}, {-1, {}}};
    for (const auto& c : cases) {
        std::vector<int> red;
        ModalAnswers answers;
        answers.Then([&red](QWidget* high) {
            red = RedLines();
            high->close(); // the title bar's close box
        });
        FHigh->Tag = c.tag;
        // exec returns once the callback has closed the window, so the Tag check that follows sees
        // the state after closing.
        FHigh->exec();
        EXPECT_EQ(red, c.red) << "Tag " << c.tag;
        EXPECT_EQ(FHigh->Tag, 0) << "closing clears the mark";
    }

    // A later showing from the menu marks nothing.
    FHigh->Tag = 4;
    // Starts as {-1} so that a callback which never runs fails the check below.
    std::vector<int> red = {-1};
    {
        ModalAnswers answers;
        answers.Then([](QWidget* high) { ModalAnswers::ClickButton(high, {"Schließen"}); });
        FHigh->exec();
    }
    ModalAnswers answers;
    answers.Then([&red](QWidget* high) {
        red = RedLines();
        high->close();
    });
    window->findChild<QAction*>("m_Bestenliste")->trigger();
    EXPECT_EQ(red, std::vector<int>{});
}

TEST_F(HighScoreWindowTest, FanfarePlaysOncePerShowingWhenSoundsAreOn) {
    // The window carries the whole recording.
    QFile recording(QStringLiteral(":/sounds/Tada1.wav"));
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
    EXPECT_EQ(FHigh->Tada1->WaveData()->Size(), recording.size());
    int fanfares = 0;
    // Counts each play request instead of listening for sound.
    FHigh->Tada1->OnPlay = [&fanfares](QObject*) { ++fanfares; };
    const struct {
        bool soundOn;
        bool otherSound;
        int plays;
    } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const auto& c : cases) {
        GameSettings.SoundOn = c.soundOn;
        GameSettings.OtherSound = c.otherSound;
        fanfares = 0;
        ModalAnswers answers;
        answers.Then([](QWidget* high) {
            // Repainted as when another window passes over it.
            high->repaint();
            high->update();
            // The wait lets the queued update paint run, so a play tied to painting would show up
            // as extra fanfares.
            QTest::qWait(30);
            high->repaint();
            high->close();
        });
        FHigh->exec();
        EXPECT_EQ(fanfares, c.plays) << c.soundOn << c.otherSound;
    }
    GameSettings.SoundOn = GameSettings.OtherSound = true;
    fanfares = 0;
    // Two showings in a row, each with sound on, must give exactly two plays.
    for (int showing = 0; showing < 2; ++showing) {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Close());
        FHigh->exec();
    }
    EXPECT_EQ(fanfares, 2) << "each showing plays it once";
}

TEST_F(HighScoreWindowTest, ShowsTheListAsItIsNowAtEveryPaint) {
    QString before, after;
    ModalAnswers answers;
    answers.Then([&](QWidget* high) {
        before = Line(1);
        // Changed while the window is open; the line read after the repaint must show the new
        // name.
        HighScores[0].Name = "Nachher";
        high->repaint();
        after = Line(1);
        high->close();
    });
    FHigh->exec();
    EXPECT_TRUE(before.startsWith(" 1) Unbekannt ")) << before.toStdString();
    EXPECT_TRUE(after.startsWith(" 1) Nachher ")) << after.toStdString();
}

} // namespace
