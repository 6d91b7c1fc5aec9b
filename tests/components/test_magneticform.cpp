/*
 * Exercises the window-magnet helpers of MagneticForm one by one and then together on a live
 * window. SnapToScreen decides where a proposed window rectangle lands relative to the screen
 * edges, TRatio and SizeToRatio keep a corner drag at a stored width-to-height ratio, and HitTest
 * maps a point in the client area to a frame part. TMoveEchoGuard tells the program's own moves
 * apart from the user's. TMagneticForm combines these on a QWidget, which the fixture shows before
 * each test. Its Moving call and its OnMoving handler see every proposed position.
 */
#include "testsupport.h"

#include "components/MagneticForm.h"

#include <QWidget>

// Prints a failing rectangle as its two corners, so the table-driven tests below can say which
// case went wrong.
static std::ostream& operator<<(std::ostream& out, const TRect& r) {
    return out << "(" << r.Left << "," << r.Top << " - " << r.Right << "," << r.Bottom << ")";
}

namespace {

// Builds a rectangle from position and size; for example, At(9, 200, 400, 300) becomes the corners
// (9,200) and (409,500).
TRect At(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// ---------------------------------------------------------------- snapping

constexpr TExtent Screen{1280, 1024};

// The band is asymmetric: an edge 9 pixels inside snaps but one 10 inside does not, and an edge 4
// pixels past the screen snaps but one 5 past does not. Snapping keeps the window's size and only
// shifts it.
TEST(MagneticSnap, PullsAnEdgeFromFourOutsideToNineInsideOntoTheScreensEdge) {
    const TExtent window{400, 300};
    const struct {
        TRect proposed;
        TRect expected;
    } cases[] = {
        // left edge
        {At(9, 200, 400, 300), At(0, 200, 400, 300)},
        {At(-4, 200, 400, 300), At(0, 200, 400, 300)},
        {At(10, 200, 400, 300), At(10, 200, 400, 300)},
        {At(-5, 200, 400, 300), At(-5, 200, 400, 300)},
        // top edge
        {At(300, 9, 400, 300), At(300, 0, 400, 300)},
        {At(300, -4, 400, 300), At(300, 0, 400, 300)},
        {At(300, 10, 400, 300), At(300, 10, 400, 300)},
        {At(300, -5, 400, 300), At(300, -5, 400, 300)},
        // right edge, measured from the screen's right inwards
        {At(1280 - 400 - 9, 200, 400, 300), At(880, 200, 400, 300)},
        {At(1280 - 400 + 4, 200, 400, 300), At(880, 200, 400, 300)},
        {At(1280 - 400 - 10, 200, 400, 300), At(870, 200, 400, 300)},
        {At(1280 - 400 + 5, 200, 400, 300), At(885, 200, 400, 300)},
        // bottom edge
        {At(300, 1024 - 300 - 9, 400, 300), At(300, 724, 400, 300)},
        {At(300, 1024 - 300 + 4, 400, 300), At(300, 724, 400, 300)},
        {At(300, 1024 - 300 - 10, 400, 300), At(300, 714, 400, 300)},
        {At(300, 1024 - 300 + 5, 400, 300), At(300, 729, 400, 300)},
        // a corner snaps on both of its edges
        {At(3, 1024 - 300 - 2, 400, 300), At(0, 724, 400, 300)},
    };
    // A default TMargin is used with the always-on-screen pull off, so only the snap band can move
    // the window.
    for (const auto& c : cases)
        EXPECT_EQ(SnapToScreen(c.proposed, window, Screen, TMargin{}, false), c.expected)
            << "proposed " << c.proposed;
}

// When both opposite edges lie in the band, the expected result shows that the right or bottom
// snap decides the position.
TEST(MagneticSnap, AWindowFittingBothSidesEndsOnTheRightAndBottom) {
    // 3 pixels from the left and 2 from the right edge.
    const TRect wide = At(3, 100, 1275, 300);
    // Left 3 would snap to 0 and right 1278 would snap to 1280; the expected left of 5 puts the
    // right edge on 1280.
    EXPECT_EQ(SnapToScreen(wide, {1275, 300}, Screen, TMargin{}, false), At(5, 100, 1275, 300));
    // 6 pixels from the top and 1 from the bottom edge.
    const TRect tall = At(100, 6, 300, 1017);
    // The bottom edge is at 6 + 1017 = 1023, one short of 1024; the expected top 7 puts it on
    // 1024.
    EXPECT_EQ(SnapToScreen(tall, {300, 1017}, Screen, TMargin{}, false), At(100, 7, 300, 1017));
}

// With snapping disabled, the only move comes from the always-on-screen flag.
TEST(MagneticSnap, WithoutMarginsOnlyAlwaysOnScreenPullsEdgesBack) {
    TMargin off;
    off.Enabled = false;
    const TExtent window{400, 300};
    const struct {
        TRect proposed;
        bool alwaysOnScreen;
        TRect expected;
    } cases[] = {
        {At(-50, -1, 400, 300), true, At(0, 0, 400, 300)},
        {At(1000, 900, 400, 300), true, At(880, 724, 400, 300)},
        {At(5, 5, 400, 300), true, At(5, 5, 400, 300)},
        {At(-50, -1, 400, 300), false, At(-50, -1, 400, 300)},
        {At(5, 5, 400, 300), false, At(5, 5, 400, 300)},
    };
    // A window past the left and top edges is pulled to (0,0). One past the right and bottom edges
    // is pulled to (1280-400, 1024-300) = (880,724). A window already inside stays where it is.
    for (const auto& c : cases)
        EXPECT_EQ(SnapToScreen(c.proposed, window, Screen, off, c.alwaysOnScreen), c.expected)
            << "proposed " << c.proposed << " always on screen " << c.alwaysOnScreen;

    // Margins of their own: the left edge snaps from 20 pixels inside.
    TMargin wider;
    // With LeftMax raised to 21, a left edge 20 pixels inside snaps. With the default margins, one
    // 10 pixels inside did not.
    wider.LeftMax = 21;
    EXPECT_EQ(SnapToScreen(At(20, 200, 400, 300), window, Screen, wider, false),
              At(0, 200, 400, 300));
}

// ---------------------------------------------------------------- sizing

TEST(MagneticRatio, WidthHeightAndAspectRatioFollowOneAnother) {
    TRatio ratio;
    // The width stays at 100 and the height follows as 100 / 1.6 = 62.5, truncated to 62.
    ratio.SetAspectRatio(1.6f);
    EXPECT_EQ(ratio.Width(), 100);
    EXPECT_EQ(ratio.Height(), 62);

    // A zero height gives a ratio of 0 instead of a division by zero. After that, width 100 over
    // height 40 gives 2.5, and width 30 over height 40 gives 0.75.
    ratio.SetHeight(0);
    EXPECT_EQ(ratio.AspectRatio(), 0.0f);
    ratio.SetHeight(40);
    EXPECT_FLOAT_EQ(ratio.AspectRatio(), 2.5f);
    ratio.SetWidth(30);
    EXPECT_FLOAT_EQ(ratio.AspectRatio(), 0.75f);

    // A ratio of 0 resets the width to 100 and the height to 0. A width set afterwards still gives
    // no ratio.
    ratio.SetAspectRatio(0);
    EXPECT_EQ(ratio.Width(), 100);
    EXPECT_EQ(ratio.Height(), 0);
    ratio.SetWidth(50);
    EXPECT_EQ(ratio.AspectRatio(), 0.0f) << "no height, no ratio";

    // The main window's stored ratio, read in its stored order.
    ratio.SetWidth(100);
    // Setting the ratio last must not disturb the stored height, because 100 / 1.53047 = 65.34
    // truncates back to 65.
    ratio.SetHeight(65);
    ratio.SetAspectRatio(1.53047406673431f);
    EXPECT_EQ(ratio.Width(), 100);
    EXPECT_EQ(ratio.Height(), 65);

    // A ratio too small for a whole height stays within range.
    ratio.SetAspectRatio(1e-30f);
    EXPECT_GT(ratio.Height(), 0);
}

// The ratio 3:2 is 1.5, so a proposed height of 101 asks for a width of 151.5, which is kept as
// 151.
TEST(MagneticRatio, ACornerMakesTheWidthFollowTheHeight) {
    TRatio ratio;
    ratio.SetEnabled(true);
    ratio.SetWidth(3);
    ratio.SetHeight(2);
    // The pixel sizes 80 by 101 use an odd height, so the half pixel shows how the width is
    // rounded.
    const TRect proposed = At(100, 100, 80, 101); // 101 * 1.5 = 151.5
    const struct {
        TSizingEdge edge;
        TRect expected;
    } cases[] = {
        {TSizingEdge::BottomRight, {100, 100, 251, 201}},
        {TSizingEdge::TopRight, {100, 100, 251, 201}},
        {TSizingEdge::BottomLeft, {29, 100, 180, 201}},
        {TSizingEdge::TopLeft, {29, 100, 180, 201}},
        {TSizingEdge::Left, proposed},
        {TSizingEdge::Right, proposed},
        {TSizingEdge::Top, proposed},
        {TSizingEdge::Bottom, proposed},
    };
    // Right corners keep the left edge at 100 and give a right edge of 100 + 151 = 251. Left
    // corners keep the right edge at 180 and give a left edge of 180 - 151 = 29. Side edges pass
    // the rectangle through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(SizeToRatio(proposed, c.edge, ratio), c.expected)
            << "edge " << static_cast<int>(c.edge);

    // Neither a disabled ratio nor a zero ratio changes the rectangle.
    TRatio off = ratio;
    off.SetEnabled(false);
    EXPECT_EQ(SizeToRatio(proposed, TSizingEdge::BottomRight, off), proposed);
    TRatio none;
    none.SetEnabled(true);
    none.SetAspectRatio(0);
    EXPECT_EQ(SizeToRatio(proposed, TSizingEdge::BottomRight, none), proposed);
}

// ---------------------------------------------------------------- hit test

TEST(MagneticHitTest, TheFrameOfFivePixelsOnAHundredByHundredClientArea) {
    // The frame band reaches 5 pixels into the 100 by 100 client area. The expected values show
    // the right band starting at x 95, and the bottom band starting at y 96.
    TResize resize;
    resize.Enabled = true;
    const TExtent client{100, 100};
    const struct {
        int x, y;
        int expected;
    } cases[] = {
        {0, 50, HitLeft},         {4, 50, HitLeft},         {5, 50, HitClient},
        {94, 50, HitClient},      {95, 50, HitRight},       {99, 50, HitRight},
        {50, 0, HitTop},          {50, 4, HitTop},          {50, 5, HitClient},
        {50, 95, HitClient},      {50, 96, HitBottom},      {50, 99, HitBottom},
        {0, 0, HitTopLeft},       {4, 4, HitTopLeft},       {99, 0, HitTopRight},
        {0, 99, HitBottomLeft},   {99, 99, HitBottomRight}, {95, 96, HitBottomRight},
        {50, -20, HitTop}, // the caption above the client area
        {-3, 120, HitBottomLeft},
    };
    // HitClient is passed as the hit the system would have reported. Points outside the client
    // area still map to the nearest frame part, for example (-3,120) maps to bottom-left.
    for (const auto& c : cases)
        EXPECT_EQ(HitTest(HitClient, c.x, c.y, client, resize, false), c.expected)
            << "at " << c.x << "," << c.y;
}

TEST(MagneticHitTest, TheClientAreaMovesTheWindowOnlyWhenAskedTo) {
    TResize off;
    const TExtent client{100, 100};
    // With the frame off and no request to move by the inside, the client hit is passed through.
    EXPECT_EQ(HitTest(HitClient, 0, 0, client, off, false), HitClient) << "no frame";
    EXPECT_EQ(HitTest(HitClient, 0, 0, client, off, true), HitCaption);
    // Only a client hit is turned into a caption; a frame hit from the system is kept.
    EXPECT_EQ(HitTest(HitBottom, 50, 50, client, off, true), HitBottom);
    TResize on;
    on.Enabled = true;
    EXPECT_EQ(HitTest(HitClient, 50, 50, client, on, true), HitCaption);
    // The frame band is checked before the client area becomes a caption.
    EXPECT_EQ(HitTest(HitClient, 2, 50, client, on, true), HitLeft) << "the frame comes first";
}

// ---------------------------------------------------------------- the window

TEST(MagneticEchoGuard, TheAnswerToTheProgramsOwnMoveIsNotTheUsers) {
    // Before any Expect call, no rectangle counts as an echo.
    TMoveEchoGuard guard;
    EXPECT_FALSE(guard.IsEcho(At(9, 9, 100, 100))) << "nothing asked for yet";

    // The expected rectangle is accepted any number of times until a different one is reported.
    // From then on, even the expected rectangle counts as the user's.
    guard.Expect(At(0, 0, 100, 100));
    EXPECT_TRUE(guard.IsEcho(At(0, 0, 100, 100)));
    EXPECT_TRUE(guard.IsEcho(At(0, 0, 100, 100))) << "the same answer reported twice";
    EXPECT_FALSE(guard.IsEcho(At(3, 0, 100, 100))) << "the user moved it on";
    EXPECT_FALSE(guard.IsEcho(At(0, 0, 100, 100))) << "and back";

    // The window manager put it a little elsewhere than asked.
    guard.Expect(At(0, 0, 100, 100));
    // The first report after Expect is accepted even though it lies a little off, and repeats of
    // it stay echoes. A report far away does not.
    EXPECT_TRUE(guard.IsEcho(At(1, 2, 100, 100)));
    EXPECT_TRUE(guard.IsEcho(At(1, 2, 100, 100)));
    EXPECT_FALSE(guard.IsEcho(At(500, 2, 100, 100)));
}

class MagneticWindow : public ::testing::Test {
protected:
    // The window starts at (300,200) with size 200 by 100, away from every screen edge. It must be
    // exposed before a move is reported like the window manager's.
    void SetUp() override {
        window.setGeometry(300, 200, 200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // As the window manager reports the end of the user's drag.
    void UserMoves(int x, int y) {
        // Two rounds of event processing, so work posted while handling the first round also runs
        // before the test checks the position.
        window.move(x, y);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QWidget window;
};

TEST_F(MagneticWindow, SnapsWhenTheUserHasMovedItAndLeavesItsOwnMoveAlone) {
    // A window with the normal border cannot be dragged by its client area; a frameless one can.
    TMagneticForm magnet(&window);
    EXPECT_FALSE(magnet.AlwaysMoveable()) << "only a window without a border moves by its inside";
    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    EXPECT_TRUE(TMagneticForm(&frameless).AlwaysMoveable());
    // On construction, the resize ratio takes its width from the window's frame.
    EXPECT_EQ(magnet.Resize().Ratio.Width(), window.frameGeometry().width());

    // Left 9 is inside the band and snaps to 0; left 40 is outside it and stays.
    UserMoves(9, 250);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 250));
    UserMoves(40, 250);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(40, 250));

    // A handler that nudges every proposal would run the window away if the
    // program's own moves came back to it.
    int calls = 0;
    // The handler shifts every proposal 3 pixels right.
    magnet.OnMoving = [&](QObject* sender, TRect& rect) {
        EXPECT_EQ(sender, &magnet);
        ++calls;
        rect.Left += 3;
        rect.Right += 3;
    };
    // Ending at 103 after exactly one call shows that the snap move the program made itself was
    // not fed back into OnMoving. Otherwise the window would keep creeping right.
    UserMoves(100, 100);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(103, 100));
    EXPECT_EQ(calls, 1);
}

// What the component's settings change when the user moves the window: the
// snapping margins, the pull back onto the screen, and the sizing frame.
TEST_F(MagneticWindow, ItsSettingsChangeHowItAnswersAMove) {
    TMagneticForm magnet(&window);
    const TExtent size{200, 100};
    const TRect nearTheEdge = At(9, 250, 200, 100);
    const TRect pastTheEdge = At(-50, 250, 200, 100);
    // With the defaults, 9 pixels inside snaps to 0, while 50 pixels past the edge is outside the
    // band and is left alone.
    EXPECT_EQ(magnet.Moving(nearTheEdge, size, Screen), At(0, 250, 200, 100));
    EXPECT_EQ(magnet.Moving(pastTheEdge, size, Screen), pastTheEdge);

    TMargin off;
    off.Enabled = false;
    magnet.SetMargin(off);
    EXPECT_EQ(magnet.Moving(nearTheEdge, size, Screen), nearTheEdge);
    // Turning on always-on-screen pulls the window at -50 back to 0, and with margins still off
    // the window at 9 stays put.
    magnet.SetAlwaysOnScreen(true);
    EXPECT_EQ(magnet.Moving(pastTheEdge, size, Screen), At(0, 250, 200, 100));
    EXPECT_EQ(magnet.Moving(nearTheEdge, size, Screen), nearTheEdge);

    // The sizing frame follows the pointer to show its cursors.
    EXPECT_FALSE(window.hasMouseTracking());
    // Enabling the sizing frame turns on mouse tracking, so pointer moves arrive without a button
    // held.
    TResize sizing;
    sizing.Enabled = true;
    magnet.SetResize(sizing);
    EXPECT_TRUE(window.hasMouseTracking());
}

} // namespace
