// How the main window takes the player's mouse and keys: focus, double
// clicks, and fields that only display.
#include "mainwindowfixture.h"

#include <QGroupBox>
#include <QTextLayout>

namespace {

class InputTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ListenToSounds();
        ShowActive();
    }

    // The draws of one roll of five free dice.
    static void ScriptRoll(ScriptedDraws& draws) { draws.Add({0, 2, 0, 1, 2, 3, 5, 4}); }

    // Where a control is in the window, for events that come through the
    // window as the system delivers them (a double click as press, release,
    // press with double click, release).
    QPoint InWindow(QWidget* control, QPoint at = {}) {
        return control->mapTo(window, at.isNull() ? control->rect().center() : at);
    }
    void DoubleClick(QWidget* control) {
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, InWindow(control));
    }

    static void Key(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(focus, key);
    }
};

TEST_F(InputTest, AClickedButtonTakesTheKeysSoSpaceCannotEndTheGame) {
    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
    ASSERT_NE(QApplication::focusWidget(), Control("b_start"));
    {
        ScriptedDraws draws;
        ScriptRoll(draws);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, InWindow(Control("b_start")));
    }
    EXPECT_EQ(QApplication::focusWidget(), Control("b_start"));
    {
        ScriptedDraws draws;
        ScriptRoll(draws);
        Key(Qt::Key_Space);
        EXPECT_TRUE(draws.Exhausted());
    }
    EXPECT_TRUE(window->isVisible()) << "Space pressed another button";
    EXPECT_EQ(window->State.RollCount, 2);

    // Enter presses the focused button as well.
    {
        ScriptedDraws draws;
        ScriptRoll(draws);
        Key(Qt::Key_Return);
        // The button shows its press for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return draws.Exhausted(); }, 5000));
    }
    EXPECT_EQ(window->State.RollCount, 3);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      InWindow(Control("b_neues_spiel")));
    EXPECT_EQ(QApplication::focusWidget(), Control("b_neues_spiel"));
}

TEST_F(InputTest, ADoubleClickIsOneClickOnDiceMarkersAndSammy) {
    Roll({1, 2, 3, 4, 5});
    played.clear();
    DoubleClick(Control("W2"));
    DoubleClick(Control("R4"));
    EXPECT_EQ(window->State.Held, (std::array<bool, 5>{false, true, false, true, false}));
    EXPECT_EQ(played, QStringList({"Klick1", "Klick1"}));

    // Sammy draws one remark for a double click, not two.
    ScriptedDraws draws;
    draws.Add({0});
    DoubleClick(Control("Sam3"));
    EXPECT_TRUE(draws.Exhausted());

    // A plain click right after still counts.
    Click(Control("W2"));
    EXPECT_FALSE(window->State.Held[1]);
}

TEST_F(InputTest, ScoreFieldsShowNoSelectionAndNoCaret) {
    Roll({3, 3, 3, 6, 6});
    DoubleClick(Control("Fullhouse")); // enters, and the second press selects nothing
    auto* entered = Find<QLineEdit>(window, "Fullhouse");
    EXPECT_EQ(entered->text(), "30");
    EXPECT_FALSE(entered->hasSelectedText());

    auto* total = Find<QLineEdit>(window, "GesPunkte");
    DoubleClick(total);
    EXPECT_FALSE(total->hasSelectedText());
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, InWindow(total, {2, 10}));
    QTest::mouseMove(window->windowHandle(), InWindow(total, {38, 10}));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, InWindow(total, {38, 10}));
    EXPECT_FALSE(total->hasSelectedText());
    EXPECT_FALSE(entered->hasFocus());
    EXPECT_FALSE(total->hasFocus());
}

TEST_F(InputTest, SammysLineStaysInsideHisBox) {
    Roll({2, 3, 4, 5, 1}); // a long line: "Kleine Straße" and more
    auto* box = Find<QGroupBox>(window, "p_Sammy");
    ASSERT_GT(Text("SamTalk").size(), 20);
    const QImage picture = box->grab().toImage();
    const QRect line = Control("SamTalk")->geometry();
    // The right frame lines look the same beside the speech line as further up.
    for (int x = picture.width() - 2; x < picture.width(); ++x)
        for (int y = line.top(); y <= line.bottom(); ++y)
            EXPECT_EQ(picture.pixel(x, y), picture.pixel(x, 40)) << "at " << x << "," << y;
}

// The lines the speech line shows, as the label wraps its text.
QStringList ShownLines(const QLabel* label) {
    QTextLayout layout(label->text(), label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        EXPECT_LE(line.naturalTextWidth(), label->contentsRect().width() + 0.5)
            << "the line runs out of its box: " << label->text().toStdString();
        lines << label->text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// A word Sammy says spaced out is wrapped as one word: never "Q U I N T R" and
// "A!" on two lines.
TEST_F(InputTest, SammysSpacedOutWordsAreNeverBrokenInside) {
    const struct {
        std::vector<int> dice;
        QString word;
    } cases[] = {{{6, 6, 6, 6, 6}, "Q U I N T R A!"}, {{3, 3, 3, 6, 6}, "F U L L H O U S E"}};
    auto* label = Find<QLabel>(window, "SamTalk");
    for (const auto& c : cases) {
        Roll(c.dice);
        const QStringList lines = ShownLines(label);
        const bool whole = std::any_of(lines.begin(), lines.end(), [&](QString line) {
            return line.replace(QChar(QChar::Nbsp), u' ').contains(c.word);
        });
        EXPECT_TRUE(whole) << c.word.toStdString() << " in: " << lines.join(" | ").toStdString();
        Enter(c.dice[0] == 6 ? "Quintra" : "Fullhouse");
    }
}

} // namespace
