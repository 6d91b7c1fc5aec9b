/*
 * Tests CloseForSessionEnd on the main window: it must close it once, as its close box would, even
 * when the window is hidden in the notification area, and close an open modal dialog first. A
 * CloseCounter event filter, installed on the window in SetUp, counts each Close event the window
 * gets.
 */
#include "mainwindowfixture.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>

namespace {

// Counts the close requests the main window gets and lets them through.
class CloseCounter : public QObject {
public:
    int closes = 0;
    // Returning false passes the event on to the window, so the close still happens and repeats
    // are counted too.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) ++closes;
        return false;
    }
};

class SessionEndTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window->installEventFilter(&counter);
    }
    CloseCounter counter;
};

TEST_F(SessionEndTest, ClosesTheWindowLikeItsCloseBoxOnce) {
    window->show();
    CloseForSessionEnd();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(counter.closes, 1);
    // Closed already, as after the close box: nothing is saved a second time.
    CloseForSessionEnd();
    EXPECT_EQ(counter.closes, 1);
}

TEST_F(SessionEndTest, AWindowHiddenInTheNotificationAreaIsClosedToo) {
    window->show();
    window->hide();
    WindowHidden = true;
    CloseForSessionEnd();
    EXPECT_EQ(counter.closes, 1);
}

TEST_F(SessionEndTest, AnOpenDialogIsClosedFirst) {
    window->show();
    bool dialogReturned = false;
    bool dialogLeftOpen = true;
    int closesWhileDialogOpen = -1;
    // The timer inside the dialog fires in box.exec()'s own loop, so CloseForSessionEnd runs while
    // the dialog is modal.
    QTimer::singleShot(0, window, [&] {
        QMessageBox box(QMessageBox::Information, "Quintra", "Ein Dialog", QMessageBox::Ok, window);
        QTimer::singleShot(50, window, [&] {
            ASSERT_EQ(QApplication::activeModalWidget(), &box);
            CloseForSessionEnd();
            closesWhileDialogOpen = counter.closes;
            dialogLeftOpen = box.isVisible();
            if (dialogLeftOpen) box.reject(); // so that the test goes on to fail
        });
        box.exec();
        dialogReturned = true;
    });
    QDeadlineTimer deadline(5000);
    // Runs the outer timer; the 5000 ms deadline stops a dialog that never returns from hanging
    // the test.
    while (!dialogReturned && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(dialogReturned);
    EXPECT_FALSE(dialogLeftOpen);
    EXPECT_EQ(closesWhileDialogOpen, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
