/*
 * Tests TTerminationWatcher, which turns SIGTERM, SIGHUP and SIGINT into one terminationRequested
 * signal, delivered on the Qt event loop and carrying the signal number. Each test raises signals
 * in-process with ::raise and calls WaitFor, which runs events until a QSignalSpy has counted
 * enough emissions. sigaction is used to read back the dispositions while the watcher lives and
 * after it is destroyed.
 */
#include "platform/termination.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Runs events in slices of up to 20 ms until the count is reached or the time is up, and reports
// whether it was reached.
bool WaitFor(QSignalSpy& spy, int count = 1, int timeoutMs = 3000) {
    QDeadlineTimer deadline(timeoutMs);
    while (spy.count() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return spy.count() >= count;
}

class TerminationTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationTest, ASignalBecomesOneRequestOnTheEventLoop) {
    TTerminationWatcher watcher;
    QSignalSpy requests(&watcher, &TTerminationWatcher::terminationRequested);
    ASSERT_EQ(::raise(GetParam()), 0);
    // Nothing happens inside the handler itself.
    EXPECT_EQ(requests.count(), 0);
    ASSERT_TRUE(WaitFor(requests));
    // The signal's only argument is the number of the signal that arrived.
    EXPECT_EQ(requests.takeFirst().at(0).toInt(), GetParam());

    // While the program closes, the same signal again and the others must not
    // end it (here the default action would end the test) nor ask a second time.
    for (const int again : TTerminationWatcher::Signals)
        ASSERT_EQ(::raise(again), 0);
    QCoreApplication::processEvents();
    // A further 300 ms passes without a second emission.
    EXPECT_FALSE(WaitFor(requests, 1, 300));
    EXPECT_TRUE(watcher.Requested());
}

TEST(TerminationWatcherTest, AfterARequestTheSignalsStayIgnoredToTheEnd) {
    // A null new action only reads the current SIGHUP disposition.
    struct sigaction before {};
    ::sigaction(SIGHUP, nullptr, &before);
    {
        TTerminationWatcher watcher;
        QSignalSpy requests(&watcher, &TTerminationWatcher::terminationRequested);
        ::raise(SIGHUP);
        ASSERT_TRUE(WaitFor(requests));
    }
    struct sigaction after {};
    ::sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "the program's last steps are not cut short";
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) {
                             // Gives each instance the signal's name instead of its number.
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGHUP ? "SIGHUP"
                                                                       : "SIGINT");
                         });

TEST(TerminationWatcherTest, SignalsThatCameTogetherMakeOneRequest) {
    TTerminationWatcher watcher;
    QSignalSpy requests(&watcher, &TTerminationWatcher::terminationRequested);
    ::raise(SIGHUP);
    ::raise(SIGTERM);
    ASSERT_TRUE(WaitFor(requests));
    // Two signals raised back to back must produce a single emission.
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.count(), 1);
}

TEST(TerminationWatcherTest, TheFormerHandlersComeBackWithTheWatcher) {
    struct sigaction ignore {};
    // Ignores SIGHUP first, saving the process's own action in before. The watcher must replace
    // SIG_IGN while it lives and bring it back when destroyed. The last sigaction then restores
    // the original.
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ::sigaction(SIGHUP, &ignore, &before);
    {
        TTerminationWatcher watcher;
        struct sigaction during {};
        ::sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_IGN);
    }
    struct sigaction after {};
    ::sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

} // namespace
