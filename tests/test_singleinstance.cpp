/*
 * Exercises the single-instance guard, which keeps a lock file and a Unix socket named from a
 * settings store's path. A first Start on a store reports First. A later Start on the same store,
 * even through a linked folder, hands over to the running copy, which calls its show-request
 * handler once per hand-over. The tests also cover separate stores, a store freed when its guard
 * is destroyed, and a lock whose socket is gone. They also cover a malformed request, and the main
 * window coming back from the notification area or from being minimised.
 */
#include "mainwindowfixture.h"
#include "platform/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using TStart = TSingleInstance::TStart;

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Each name gets its own subfolder, so "a" and "b" are separate stores; the folder itself is
    // not created here.
    QString Store(const QString& name) { return folder.filePath(name + "/Quintra.conf"); }
};

TEST_F(SingleInstanceTest, ASecondStartOnTheSameStoreHandsOverToTheRunningCopy) {
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First);
    int shown = 0;
    running.SetShowRequestHandler([&] { ++shown; });
    EXPECT_TRUE(QFileInfo::exists(running.LockFileName()));

    TSingleInstance later(Store("a"));
    // The number limits how long Start may wait for the running copy, as the NoAnswer test
    // measures; both copies share this thread, so the handler must have run by the time Start
    // returns.
    EXPECT_EQ(later.Start(2000), TStart::HandedOver);
    EXPECT_EQ(shown, 1);
    // And again: the running copy goes on answering.
    TSingleInstance third(Store("a"));
    EXPECT_EQ(third.Start(2000), TStart::HandedOver);
    EXPECT_EQ(shown, 2);
}

TEST_F(SingleInstanceTest, CopiesOnDifferentStoresDoNotMeet) {
    TSingleInstance one(Store("a"));
    TSingleInstance other(Store("b"));
    EXPECT_EQ(one.Start(), TStart::First);
    EXPECT_EQ(other.Start(500), TStart::First);
    EXPECT_NE(one.SocketName(), other.SocketName());
}

TEST_F(SingleInstanceTest, AStoreReachedThroughALinkedFolderIsTheSameStore) {
    ASSERT_TRUE(QDir().mkpath(folder.filePath("a")));
    // The link points at a's folder, so both store paths resolve to the same place.
    ASSERT_TRUE(QFile::link(folder.filePath("a"), folder.filePath("link")));
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First);
    TSingleInstance later(Store("link"));
    EXPECT_EQ(later.Start(2000), TStart::HandedOver);
}

TEST_F(SingleInstanceTest, TheStoreIsFreeAgainOnceTheRunningCopyEnds) {
    {
        TSingleInstance running(Store("a"));
        ASSERT_EQ(running.Start(), TStart::First);
    }
    TSingleInstance next(Store("a"));
    EXPECT_EQ(next.Start(500), TStart::First);
}

TEST_F(SingleInstanceTest, ALockThatNobodyAnswersForEndsInNoAnswer) {
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First);
    // Its socket gone, as with a copy that hangs before it listens.
    ASSERT_TRUE(QFile::remove(running.SocketName()));

    TSingleInstance later(Store("a"));
    QElapsedTimer clock;
    clock.start();
    // Start is expected to use nearly all of its 400 ms before reporting NoAnswer: at least 350
    // ms, but well under 3 s.
    EXPECT_EQ(later.Start(400), TStart::NoAnswer);
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(SingleInstanceTest, AGarbledRequestShowsNothing) {
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First);
    int shown = 0;
    running.SetShowRequestHandler([&] { ++shown; });

    // A client of our own that sends a long line of junk.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(running.SocketName());
    // Strictly less, so that the zeroed address keeps a terminating zero after the copied path.
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    // Non-blocking, so the recv below returns at once and the loop can keep running the Qt events
    // that serve the running copy on this same thread.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QByteArray junk(200, 'x');
    // MSG_NOSIGNAL keeps a peer that has already hung up from raising SIGPIPE and ending the test
    // program.
    ASSERT_EQ(::send(fd, junk.constData(), junk.size(), MSG_NOSIGNAL), junk.size());

    // The running copy hangs up without an answer.
    QByteArray answer;
    bool closed = false;
    QDeadlineTimer deadline(3000);
    while (!closed && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        char buffer[64];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) answer.append(buffer, got);
        // A result of 0 means the peer hung up, and any error other than EAGAIN is also taken as
        // closed; EAGAIN only means nothing has arrived yet.
        closed = got == 0 || (got < 0 && errno != EAGAIN);
    }
    ::close(fd);
    EXPECT_TRUE(closed);
    EXPECT_EQ(answer, QByteArray());
    EXPECT_EQ(shown, 0);
}

class RestoreWindowTest : public MainWindowTest {};

TEST_F(RestoreWindowTest, ASecondStartBringsBackAWindowHiddenInTheNotificationArea) {
    window->show();
    window->hide();
    // Set by hand to mark the window as sent to the notification area; a hand-over must then clear
    // it through RestoreWindow.
    WindowHidden = true;
    QTemporaryDir folder;
    TSingleInstance running(folder.filePath("Quintra.conf"));
    ASSERT_EQ(running.Start(), TStart::First);
    // The handler is the same call the program uses, so the hand-over goes through RestoreWindow
    // on the main window.
    running.SetShowRequestHandler([] { Fmain->RestoreWindow(); });

    TSingleInstance later(folder.filePath("Quintra.conf"));
    ASSERT_EQ(later.Start(2000), TStart::HandedOver);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(WindowHidden);
}

TEST_F(RestoreWindowTest, AMinimisedWindowComesBackToNormal) {
    window->showMinimized();
    Fmain->RestoreWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
}

} // namespace
