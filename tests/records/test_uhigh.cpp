/*
 * Checks the high-score dialog FHigh from the records fixture: its fixed layout and column text,
 * the red mark set through Tag, the fanfare, and what it shows and tells a screen reader. Each
 * test changes the global HighScores or GameSettings, then runs the modal dialog with exec. While
 * the dialog is shown, a ModalAnswers callback reads its labels, repaints it or closes it, and
 * exec returns once the callback closes it. Lines and red places are read through the fixture's
 * Line and RedLines helpers.
 */
#include "recordsfixture.h"

#include "components/UWave.h"

#include <QAccessible>
#include <QFile>
#include <QTextLayout>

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
    // Columns are lined up by padding with spaces, which aligns only in a fixed-pitch font.
    EXPECT_TRUE(QFontInfo(Find(FHigh, "Nr1")->font()).fixedPitch());

    // Edge entries: an empty name with a short date, a name of exactly 20 characters, a score too
    // wide for its field, and a negative score.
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
    // Traced from this line: 4 characters for the place, the name padded to 20, the score
    // right-aligned in 5, a space and the bracketed date, so 4 + 20 + 5 + 1 + 12 gives the 42
    // checked next.
    EXPECT_EQ(lines[0], " 1) Unbekannt             100 [01.01.2002]");
    EXPECT_EQ(lines[0].size(), 42);
    EXPECT_EQ(lines[1], " 2) Unbekannt              90 [01.01.2002]");
    EXPECT_EQ(lines[2], " 3)                         0 [01.01.00]");
    // A full 20-character name meets a five-digit score with no space between them.
    EXPECT_EQ(lines[3], " 4) ABCDEFGHIJKLMNOPQRST12345 [17.12.26]");
    // Seven digits overflow the score field of 5, so the date moves two places right and the name
    // is not cut.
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
        FHigh->exec();
        EXPECT_EQ(red, c.red) << "Tag " << c.tag;
        EXPECT_EQ(FHigh->Tag, 0) << "closing clears the mark";
    }

    // A later showing from the menu marks nothing.
    FHigh->Tag = 4;
    // Starts non-empty so that the check fails if the callback never runs.
    std::vector<int> red = {-1};
    {
        // This first showing is closed by its button, which clears Tag 4, so the menu showing
        // after it must mark nothing.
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
            // Several paints within one showing must not play it again; the wait lets the queued
            // update be painted.
            high->update();
            QTest::qWait(30);
            high->repaint();
            high->close();
        });
        FHigh->exec();
        EXPECT_EQ(fanfares, c.plays) << c.soundOn << c.otherSound;
    }
    GameSettings.SoundOn = GameSettings.OtherSound = true;
    fanfares = 0;
    // Two showings give two plays, so the fanfare plays once per showing and not only at the
    // first.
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
        // Changed while the dialog is open: the next paint must show the new name, so the labels
        // cannot be filled only when the window opens.
        HighScores[0].Name = "Nachher";
        high->repaint();
        after = Line(1);
        high->close();
    });
    FHigh->exec();
    EXPECT_TRUE(before.startsWith(" 1) Unbekannt ")) << before.toStdString();
    EXPECT_TRUE(after.startsWith(" 1) Nachher ")) << after.toStdString();
}

// A reader passes over the lines, which their titled group labels: the window
// tells the whole list as it opens, as the list stands at that showing.
TEST_F(HighScoreWindowTest, TellsAReaderTheWholeListAsItOpens) {
    const auto told = [] {
        QString text;
        ModalAnswers answers;
        answers.Then([&](QWidget* high) {
            // The description is read while the dialog is shown, so it holds the list as it stood
            // at that showing.
            text = QAccessible::queryAccessibleInterface(high)->text(QAccessible::Description);
            high->close();
        });
        FHigh->exec();
        return text.toStdString();
    };
    HighScores[0] = {"Erste", 300, "17.12.2026"};
    // A line break in a name is told as a space, and no place is lost: all ten places are counted.
    HighScores[9] = {"Zeile\neins", 12, "01.01.2002"};
    const std::string first = told();
    EXPECT_EQ(QString::fromStdString(first).count(QString::fromUtf8(". Platz: ")), 10) << first;
    EXPECT_EQ(first.rfind("1. Platz: Erste, 300 Punkte, 17.12.2026. 2. Platz: ", 0), 0u) << first;
    EXPECT_TRUE(first.ends_with(" 10. Platz: Zeile eins, 12 Punkte, 01.01.2002.")) << first;

    HighScores[0].Name = "Nachher";
    EXPECT_EQ(told().rfind("1. Platz: Nachher, 300 Punkte", 0), 0u);
}

// Where each part of a line lands on screen, left to right, as the label lays
// it out: the x of a character in the middle of each text given.
std::vector<qreal> PlacesOnScreen(const QLabel* label, const QStringList& parts) {
    // The label's text is laid out again as a single line in its font and layout direction, so
    // cursorToX gives where each character lands after any reordering of right-to-left runs.
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setTextDirection(label->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<qreal> xs;
    for (const QString& part : parts) {
        const qsizetype at = label->text().indexOf(part);
        EXPECT_GE(at, 0) << part.toStdString() << " in " << label->text().toStdString();
        // Measured at the middle of each part, away from its ends, where a change of direction
        // could put the cursor on either side.
        xs.push_back(line.cursorToX(static_cast<int>(at + part.size() / 2)));
    }
    return xs;
}

// Names are the players' own text: shown as written, on one line, in the
// line's own order whatever their writing direction, padded by characters.
TEST_F(HighScoreWindowTest, ShowsNamesAsWrittenAndKeepsEachLineInOrder) {
    // Names that look like markup or entities must show literally, which the check for plain text
    // format backs.
    HighScores[0] = {"<b>Fett</b>", 100, "01.01.2002"};
    HighScores[1] = {"<img src=x>", 90, "01.01.2002"};
    HighScores[2] = {"a&lt;b", 80, "01.01.2002"};
    HighScores[3] = {"Zeile\neins", 70, "01.01.2002"};
    // The names in right-to-left scripts, at places 5 and 6, are the ones whose screen order is
    // measured below.
    HighScores[4] = {QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"), 60,
                     "17.12.2026"};
    HighScores[5] = {QString::fromUtf8("\u0633\u0644\u0627\u0645"), 50, "17.12.2026"};
    HighScores[6] = {QString::fromUtf8("ABCDEFGHIJKLMNOPQRS\U0001F600"), 40, "01.01.2002"};
    std::vector<QString> lines;
    std::vector<std::vector<qreal>> order;
    std::vector<bool> plain;
    ModalAnswers answers;
    answers.Then([&](QWidget* high) {
        for (int place = 1; place <= 10; ++place) {
            auto* label = Find<QLabel>(FHigh, QStringLiteral("Nr%1").arg(place));
            lines.push_back(label->text());
            plain.push_back(label->textFormat() == Qt::PlainText);
        }
        for (int place : {5, 6}) {
            const auto& entry = HighScores[static_cast<std::size_t>(place - 1)];
            // Two inner characters of the name stand for it, so the measured x lies inside the
            // name's run.
            order.push_back(PlacesOnScreen(Find<QLabel>(FHigh, QStringLiteral("Nr%1").arg(place)),
                                           {QStringLiteral("%1)").arg(place), entry.Name.mid(1, 2),
                                            QString::number(entry.Score), entry.Date}));
        }
        high->close();
    });
    FHigh->exec();
    ASSERT_EQ(lines.size(), 10u);
    for (bool isPlain : plain)
        EXPECT_TRUE(isPlain);
    EXPECT_EQ(lines[0], " 1) <b>Fett</b>           100 [01.01.2002]");
    EXPECT_EQ(lines[1], " 2) <img src=x>            90 [01.01.2002]");
    EXPECT_EQ(lines[2], " 3) a&lt;b                 80 [01.01.2002]");
    EXPECT_EQ(lines[3], " 4) Zeile eins             70 [01.01.2002]");
    EXPECT_EQ(lines[6], QString::fromUtf8(" 7) ABCDEFGHIJKLMNOPQRS\U0001F600   40 [01.01.2002]"));
    // Place, name, score and date must lie left to right on screen, so a right-to-left name does
    // not reorder its line.
    for (const auto& xs : order) {
        ASSERT_EQ(xs.size(), 4u);
        EXPECT_LT(xs[0], xs[1]) << "the place left of the name";
        EXPECT_LT(xs[1], xs[2]) << "the name left of the score";
        EXPECT_LT(xs[2], xs[3]) << "the score left of the date";
    }
}

} // namespace
