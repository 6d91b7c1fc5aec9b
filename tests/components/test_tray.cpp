/*
 * Tests the tray icon component and the main window's use of it. TShellNotifyIcon turns the
 * QSystemTrayIcon's activated reasons into mouse-down, mouse-up and double-click events. It keeps
 * its tip, picture and visibility while the notification area is absent. The main window hides
 * behind the icon and comes back. The pop-up caption names the next action, and the window never
 * hides when no icon could restore it. Each test swaps in a notification-area source through
 * SetNotificationAreaSource and resets it to an empty function afterwards, so later tests start
 * from the default.
 */
#include "mainwindowfixture.h"

#include "components/ShellNotifyIcon.h"
#include "platform/desktop.h"
#include "shell/uabout.h"

#include <QCursor>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// ---------------------------------------------------------------- the component

// Every event of a component as a line of text, in the order raised.
struct EventLog {
    // Each handler checks that the icon itself is the sender, then appends a line with the button
    // number and the position the event carries.
    explicit EventLog(TShellNotifyIcon& icon) {
        icon.OnMouseDown = [this, &icon](QObject* sender, TMouseButton button, int x, int y) {
            EXPECT_EQ(sender, &icon);
            lines.push_back(QStringLiteral("down %1 %2,%3").arg(button).arg(x).arg(y));
        };
        icon.OnMouseUp = [this, &icon](QObject* sender, TMouseButton button, int x, int y) {
            EXPECT_EQ(sender, &icon);
            lines.push_back(QStringLiteral("up %1 %2,%3").arg(button).arg(x).arg(y));
        };
        icon.OnDblClick = [this, &icon](QObject* sender, TMouseButton button) {
            EXPECT_EQ(sender, &icon);
            lines.push_back(QStringLiteral("dbl %1").arg(button));
        };
    }
    QStringList lines;
};

// All positions in the expected lines come from the cursor, so the cursor must first be placed at
// a known point.
TEST(ShellNotifyIcon, ReportsTheDesktopsClicksWithButtonAndCursorPosition) {
    const QPoint cursor(123, 45);
    QCursor::setPos(cursor);
    // If the platform ignores QCursor::setPos, every position below would differ, so the test
    // stops here.
    ASSERT_EQ(CursorPos(), cursor) << "the platform cannot place the cursor";

    const struct {
        QSystemTrayIcon::ActivationReason reason;
        QStringList events;
    } cases[] = {
        {QSystemTrayIcon::Context, {"down 1 123,45", "up 1 123,45"}},
        {QSystemTrayIcon::Trigger, {"down 0 123,45", "up 0 123,45"}},
        {QSystemTrayIcon::MiddleClick, {"down 2 123,45", "up 2 123,45"}},
        {QSystemTrayIcon::DoubleClick, {"dbl 0", "up 0 123,45"}},
        {QSystemTrayIcon::Unknown, {}},
    };
    // Each activation reason is fired on a fresh icon. A double click yields "dbl" then "up" with
    // no "down", and Unknown yields no event.
    for (const auto& c : cases) {
        TShellNotifyIcon icon;
        EventLog log(icon);
        emit icon.TrayIcon()->activated(c.reason);
        EXPECT_EQ(log.lines, c.events) << "reason " << c.reason;
    }

    // A double click as the desktop delivers it: a click first.
    TShellNotifyIcon icon;
    EventLog log(icon);
    // A desktop sends a Trigger before the DoubleClick, so the log holds the click's down and up
    // before the double click's pair.
    emit icon.TrayIcon()->activated(QSystemTrayIcon::Trigger);
    emit icon.TrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(log.lines, QStringList({"down 0 123,45", "up 0 123,45", "dbl 0", "up 0 123,45"}));
}

TEST(ShellNotifyIcon, KeepsItsPropertiesOnTheDesktopsIconWhileHidden) {
    // The source reports an available notification area.
    SetNotificationAreaSource([] { return true; });
    TShellNotifyIcon icon;
    EXPECT_FALSE(icon.Visible());
    EXPECT_FALSE(icon.TrayIcon()->isVisible());

    // 60 ASCII characters plus 10 more, with non-ASCII letters placed across the cut.
    const QString longTip = QString(60, QChar('x')) + QStringLiteral("ÄÖÜßabcdef");
    icon.SetTip(longTip);
    // The component keeps at most 64 characters, and the desktop icon is given one fewer, 63.
    EXPECT_EQ(icon.Tip(), longTip.left(64));
    EXPECT_EQ(icon.TrayIcon()->toolTip(), longTip.left(63)) << "the shown tip ends one earlier";
    icon.SetTip(QStringLiteral("Quintra"));
    EXPECT_EQ(icon.Tip(), "Quintra");

    // A solid red 16 by 16 pixmap is compared pixel for pixel after the round trip through QIcon.
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    icon.SetIcon(QIcon(picture));
    EXPECT_EQ(icon.TrayIcon()->icon().pixmap(16, 16).toImage(), picture.toImage());

    // Shown with the text and picture written while hidden; a second show keeps one icon.
    icon.SetVisible(true);
    icon.SetVisible(true);
    EXPECT_TRUE(icon.Visible());
    EXPECT_TRUE(icon.TrayIcon()->isVisible());
    EXPECT_EQ(icon.TrayIcon()->toolTip(), "Quintra");
    icon.SetVisible(false);
    EXPECT_FALSE(icon.TrayIcon()->isVisible());
    // Restores the default notification-area source for later tests.
    SetNotificationAreaSource({});
}

// Off X11 (here the offscreen platform, on a desktop Wayland) the toolkit can
// show an icon only where a notification area is at hand; asked anyway, it
// sets up an X11 watch that fails with a warning on the player's terminal.
QStringList warnings;
// Records only warnings; other message types are dropped.
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) warnings.append(text);
}

// The test needs a platform other than X11, which is why it asserts the platform name first.
TEST(ShellNotifyIcon, WithoutANotificationAreaOffX11ItIsNotShownAndWarnsOfNothing) {
    ASSERT_NE(QGuiApplication::platformName(), "xcb");
    // The source reports no notification area.
    SetNotificationAreaSource([] { return false; });
    warnings.clear();
    // The previous handler is kept so it can be reinstalled afterwards.
    const QtMessageHandler before = qInstallMessageHandler(KeepWarning);
    {
        // The icon is created, shown and destroyed while the recording handler is installed, so
        // warnings from any of these steps are caught.
        TShellNotifyIcon icon;
        icon.SetVisible(true);
        // The component still reports itself visible as requested, but the desktop icon stays
        // hidden.
        EXPECT_TRUE(icon.Visible());
        EXPECT_FALSE(icon.TrayIcon()->isVisible());
    }
    qInstallMessageHandler(before);
    SetNotificationAreaSource({});
    EXPECT_EQ(warnings, QStringList());
}

// ---------------------------------------------------------------- the main window

class TrayTest : public MainWindowTest {
protected:
    void SetUp() override {
        // The source must be installed before the base SetUp builds the main window. The lambda
        // reads trayAvailable on every call, so a test can change the answer later.
        SetNotificationAreaSource([this] { return trayAvailable; });
        MainWindowTest::SetUp();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override {
        // The base teardown runs first so the window is gone before the source is reset.
        MainWindowTest::TearDown();
        SetNotificationAreaSource({});
    }

    // Actions and the pop-up are looked up by object name on the main window.
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
    QMenu* Popup() { return window->findChild<QMenu*>("Popup"); }
    QSystemTrayIcon* TrayIcon() { return window->Taskicon->TrayIcon(); }
    // The pop-up's hide or restore entry; its text says what a click would do next.
    QString PopupCaption() { return Action("pm_minimieren")->text(); }

    void PressF12() {
        window->activateWindow();
        // F12 is sent only once the window is active. If activation fails, nothing is pressed and
        // the test's checks on the hidden state report it.
        if (QTest::qWaitForWindowActive(window)) QTest::keyClick(window, Qt::Key_F12);
    }

    // Runs `inside` while the window that `open` shows modally waits for an answer,
    // then closes that window. Returns the modal window seen.
    QWidget* WhileModal(const std::function<void()>& open, const std::function<void()>& inside) {
        QWidget* seen = nullptr;
        // The zero-delay timer fires only once the event loop runs, which happens inside the modal
        // window's own loop started by open().
        QTimer::singleShot(0, [&] {
            seen = QApplication::activeModalWidget();
            // If no modal window is up when the timer fires, inside is skipped and the function
            // returns null.
            if (!seen) return;
            inside();
            seen->close();
        });
        open();
        return seen;
    }

    // Read by the notification-area source installed in SetUp.
    bool trayAvailable = true;
};

// The pop-up caption starts as hide, the icon is shown with the program's tip, and the dice are
// set so the game state can be checked at the end.
TEST_F(TrayTest, HidesToTheIconAndComesBackWithTheCaptionTellingWhatComesNext) {
    EXPECT_EQ(PopupCaption(), "Programm &minimieren");
    EXPECT_TRUE(window->Taskicon->Visible());
    EXPECT_EQ(window->Taskicon->Tip(), "Quintra");
    Roll({2, 2, 5, 5, 5});

    // Each step hides or restores the window, and the pop-up caption flips between these two
    // texts.
    const QString hide = "Programm &minimieren";
    const QString restore = "Programm &maximieren";
    // The steps run in order on one window: each depends on the hidden state left by the previous
    // one. For example, the single click finds the window hidden and leaves it hidden.
    const struct {
        const char* step;
        std::function<void()> act;
        bool hidden;
        QString caption;
    } steps[] = {
        {"F12", [this] { PressF12(); }, true, restore},
        {"double click", [this] { emit TrayIcon()->activated(QSystemTrayIcon::DoubleClick); },
         false, hide},
        {"menu item", [this] { Action("m_Programmminimieren")->trigger(); }, true, restore},
        {"pop-up item while hidden", [this] { Action("pm_minimieren")->trigger(); }, false, hide},
        {"pop-up item while shown", [this] { Action("pm_minimieren")->trigger(); }, true, restore},
        {"a click", [this] { emit TrayIcon()->activated(QSystemTrayIcon::Trigger); }, true,
         restore},
        {"pop-up item again", [this] { Action("pm_minimieren")->trigger(); }, false, hide},
    };
    // After each step, both the widget and the WindowHidden flag must agree with the expected
    // state, and only the pop-up caption may change.
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(window->isHidden(), s.hidden) << s.step;
        EXPECT_EQ(WindowHidden, s.hidden) << s.step;
        EXPECT_EQ(PopupCaption(), s.caption) << s.step;
        EXPECT_EQ(Action("m_Programmminimieren")->text(), hide)
            << "the main menu keeps its caption";
    }
    // The game waited behind the icon.
    EXPECT_EQ(Faces(), (std::vector<int>{2, 2, 5, 5, 5}));
    EXPECT_EQ(Text("Versuch1"), "1. Versuch");
}

TEST_F(TrayTest, ADoubleClickWhileShownOpensTheAboutBox) {
    // A double click on a shown window opens the about box modally; WhileModal closes it again
    // right away.
    QWidget* seen =
        WhileModal([&] { emit TrayIcon()->activated(QSystemTrayIcon::DoubleClick); }, [] {});
    EXPECT_EQ(seen, FAbout);
    EXPECT_FALSE(window->isHidden());
}

TEST_F(TrayTest, OnlyTheRightButtonOpensThePopupOnceAtTheCursor) {
    // Counts every opening of the pop-up, including openings the test makes itself.
    QSignalSpy opened(Popup(), &QMenu::aboutToShow);
    QCursor::setPos(QPoint(200, 150));
    // The pop-up is also set as the tray icon's context menu.
    EXPECT_EQ(TrayIcon()->contextMenu(), Popup()) << "a desktop that draws the menu needs it";

    // Neither a single click nor a middle click opens the pop-up.
    emit TrayIcon()->activated(QSystemTrayIcon::Trigger);
    emit TrayIcon()->activated(QSystemTrayIcon::MiddleClick);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(opened.count(), 0);

    // A context click opens the pop-up once, at the cursor position set above.
    emit TrayIcon()->activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(Popup()->isVisible());
    EXPECT_EQ(Popup()->pos(), QPoint(200, 150));
    EXPECT_EQ(opened.count(), 1);
    Popup()->hide();

    // A tray drawn by the toolkit opens the icon's menu itself before it reports the click.
    Popup()->popup(QPoint(200, 150));
    // The count of 2 comes from the test's own popup call plus the first opening. The context
    // click after it does not open the menu a second time.
    emit TrayIcon()->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(opened.count(), 2) << "the menu opened twice for one click";
    Popup()->hide();
}

TEST_F(TrayTest, TheWindowIsNeverHiddenWithoutAnIconToBringItBack) {
    // Each case has the icon turned off, the notification area missing, or both.
    const struct {
        bool showTrayIcon;
        bool trayAvailable;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        GameSettings.ShowTrayIcon = c.showTrayIcon;
        trayAvailable = c.trayAvailable;
        // Applying the settings hides the hide command, while the component's visibility follows
        // only the ShowTrayIcon setting.
        window->ApplyTrayIcon();
        EXPECT_FALSE(Action("m_Programmminimieren")->isVisible());
        EXPECT_EQ(window->Taskicon->Visible(), c.showTrayIcon);

        // Every route to hiding is tried in turn: F12, the menu action, its click slot and the
        // pop-up item. None of them may hide the window.
        PressF12();
        Action("m_Programmminimieren")->trigger();
        window->m_ProgrammminimierenClick();
        Action("pm_minimieren")->trigger();
        EXPECT_FALSE(window->isHidden())
            << "ShowTrayIcon " << c.showTrayIcon << ", tray " << c.trayAvailable;
        EXPECT_FALSE(WindowHidden);
        EXPECT_EQ(PopupCaption(), "Programm &minimieren");
    }

    // Back on: the command is there again.
    GameSettings.ShowTrayIcon = true;
    // With both conditions met again, the hide command returns and F12 hides the window.
    trayAvailable = true;
    window->ApplyTrayIcon();
    EXPECT_TRUE(Action("m_Programmminimieren")->isVisible());
    PressF12();
    EXPECT_TRUE(window->isHidden());
}

TEST_F(TrayTest, TheFileMenuAsksForTheNotificationAreaAsItOpens) {
    // The start does not ask: the desktop may bring its notification area later.
    auto* fileMenu = window->findChild<QMenu*>("Datei1");
    // The menu is found by object name; the rest of the test needs it.
    ASSERT_NE(fileMenu, nullptr);
    int asked = 0;
    // This source counts how often it is consulted.
    SetNotificationAreaSource([&] {
        ++asked;
        return trayAvailable;
    });
    // Each opening of the file menu asks once and shows the hide command only when the area is
    // available. Three openings give three questions.
    for (const bool available : {false, true, false}) {
        trayAvailable = available;
        emit fileMenu->aboutToShow();
        EXPECT_EQ(Action("m_Programmminimieren")->isVisible(), available);
    }
    EXPECT_EQ(asked, 3);
}

TEST_F(TrayTest, WhileAWindowWaitsForAnAnswerTheIconOnlyBringsItForward) {
    // The window is hidden before the about box opens from the pop-up.
    Action("m_Programmminimieren")->trigger();
    ASSERT_TRUE(WindowHidden);

    // Set while the modal box is open and checked after it closes; popupInside starts true so that
    // a skipped inside callback fails the check.
    bool hiddenInside = false;
    bool popupInside = true;
    QWidget* seen = WhileModal([&] { Action("pm_about")->trigger(); },
                               [&] {
                                   // While the about box waits, a double click and the pop-up item
                                   // do not restore the window. The context click also does not
                                   // leave the pop-up showing.
                                   emit TrayIcon()->activated(QSystemTrayIcon::DoubleClick);
                                   Action("pm_minimieren")->trigger();
                                   // As a tray drawn by the toolkit reports a right click.
                                   Popup()->popup(QPoint(200, 150));
                                   emit TrayIcon()->activated(QSystemTrayIcon::Context);
                                   hiddenInside = window->isHidden() && WindowHidden;
                                   popupInside = Popup()->isVisible();
                               });
    EXPECT_EQ(seen, FAbout);
    EXPECT_TRUE(hiddenInside);
    EXPECT_FALSE(popupInside);

    // Once the box is closed, a double click restores the window and resets the caption.
    emit TrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(PopupCaption(), "Programm &minimieren");
}

TEST_F(TrayTest, EndingFromThePopupWhileHiddenEndsTheProgram) {
    // The hide and quit happen from inside the event loop that exec starts below.
    QTimer::singleShot(0, [this] {
        Action("m_Programmminimieren")->trigger();
        Action("pm_beenden")->trigger();
    });
    bool timedOut = false;
    // If the program has not ended within 5 seconds, this timer stops the loop with exit code 1
    // and marks the timeout.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    // An exit code of 0 together with no timeout means the quit from the pop-up ended the loop
    // while the window was hidden.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut) << "the program went on without a window";
}

} // namespace
