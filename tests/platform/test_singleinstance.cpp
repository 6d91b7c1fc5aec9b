#include "mainwindowfixture.h"
#include "platform/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TStart = TSingleInstance::TStart;

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString Store(const QString& name) { return folder.filePath(name + "/Quintra.conf"); }
};

TEST_F(SingleInstanceTest, ASecondStartOnTheSameStoreHandsOverToTheRunningCopy) {
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First);
    int shown = 0;
    running.SetShowRequestHandler([&] { ++shown; });
    EXPECT_TRUE(QFileInfo::exists(running.LockFileName()));

    TSingleInstance later(Store("a"));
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

// A lock planted as a link, or as a second name of another file, is never
// written through: the game starts unguarded, and the file keeps its contents.
TEST_F(SingleInstanceTest, ALockThatIsALinkIsNotWrittenThrough) {
    const QString victim = folder.filePath("victim.txt");
    struct Case {
        const char* what;
        std::function<bool(const QString& lock)> plant;
    } cases[] = {
        {"a symbolic link", [&](const QString& lock) { return QFile::link(victim, lock); }},
        {"a dangling symbolic link",
         [&](const QString& lock) { return QFile::link(victim + ".none", lock); }},
        {"a hard link",
         [&](const QString& lock) {
             return ::link(QFile::encodeName(victim).constData(),
                           QFile::encodeName(lock).constData()) == 0;
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Inhalt eines anderen\n");
        file.close();
        const QString store = Store(QStringLiteral("s%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
        const QString lock = QFileInfo(store).absolutePath() + "/Quintra.lock";
        ASSERT_TRUE(c.plant(lock)) << c.what;
        TSingleInstance running(store);
        EXPECT_EQ(running.Start(500), TStart::First) << c.what << ": the game is still played";
        TSingleInstance later(store);
        EXPECT_EQ(later.Start(2000), TStart::HandedOver) << c.what << ": still one copy a store";
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "Inhalt eines anderen\n") << c.what;
        file.close();
        EXPECT_FALSE(QFileInfo::exists(victim + ".none")) << c.what << ": nothing created there";
    }
}

TEST_F(SingleInstanceTest, ALockThatNobodyAnswersForEndsInNoAnswer) {
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First);
    // Its socket gone, as with a copy that hangs before it listens.
    ASSERT_TRUE(QFile::remove(running.SocketName()));

    TSingleInstance later(Store("a"));
    QElapsedTimer clock;
    clock.start();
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
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QByteArray junk(200, 'x');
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
        closed = got == 0 || (got < 0 && errno != EAGAIN);
    }
    ::close(fd);
    EXPECT_TRUE(closed);
    EXPECT_EQ(answer, QByteArray());
    EXPECT_EQ(shown, 0);
}

// A client of our own on the running copy's socket; -1 when it cannot connect.
int ConnectTo(const QString& socketName) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketName);
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

bool IsPrivateFolder(const QString& name) {
    struct stat info {};
    return ::lstat(QFile::encodeName(name).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Where the socket goes when the session names no runtime folder, or one that
// others may enter: a temporary folder shared by every user, as on a console
// login or in a container.
class SocketPlaceTest : public SingleInstanceTest {
protected:
    void SetUp() override {
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        savedTemp = qgetenv("TMPDIR");
        hadTemp = qEnvironmentVariableIsSet("TMPDIR");
        ASSERT_TRUE(QDir().mkpath(Shared()));
        ::chmod(QFile::encodeName(Shared()).constData(), 01777);
        qputenv("TMPDIR", QFile::encodeName(Shared()));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        if (hadRuntime)
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        if (hadTemp)
            qputenv("TMPDIR", savedTemp);
        else
            qunsetenv("TMPDIR");
    }
    QString Shared() { return folder.filePath("shared-tmp"); }
    QString OwnFolder() { return Shared() + "/quintra-" + QString::number(::geteuid()); }

    QByteArray savedRuntime, savedTemp;
    bool hadRuntime = false, hadTemp = false;
};

TEST_F(SocketPlaceTest, TheSocketLiesInAFolderOnlyThePlayerCanEnter) {
    const QString open = folder.filePath("open-runtime");
    ASSERT_TRUE(QDir().mkpath(open));
    ::chmod(QFile::encodeName(open).constData(), 0777);
    for (const QString& runtime : {QString(), open}) {
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        TSingleInstance running(Store("a"));
        ASSERT_EQ(running.Start(), TStart::First);
        const QString socketFolder = QFileInfo(running.SocketName()).absolutePath();
        EXPECT_EQ(socketFolder, OwnFolder()) << runtime.toStdString();
        EXPECT_TRUE(IsPrivateFolder(socketFolder));
        TSingleInstance later(Store("a"));
        EXPECT_EQ(later.Start(2000), TStart::HandedOver);
    }
}

TEST_F(SocketPlaceTest, AFolderThatOthersCanEnterIsNotUsed) {
    // Made first by someone else, as another user could: open to all.
    ASSERT_TRUE(QDir().mkpath(OwnFolder()));
    ::chmod(QFile::encodeName(OwnFolder()).constData(), 0777);
    if (::geteuid() == 0) ::chown(QFile::encodeName(OwnFolder()).constData(), 65534, 65534);
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First) << "the game is still played";
    EXPECT_EQ(running.SocketName(), QString());
    EXPECT_EQ(QDir(OwnFolder()).entryList(QDir::System | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(Shared()).entryList(QDir::System | QDir::Files), QStringList());
    // A later start cannot hand its request to whoever listens there, nor
    // ask the running copy: it starts as a copy of its own, without waiting.
    TSingleInstance later(Store("a"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(later.Start(3000), TStart::First);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(QDir(OwnFolder()).entryList(QDir::System | QDir::NoDotAndDotDot), QStringList());
}

// A second start from another session of the same user (another runtime
// folder): it cannot reach the running copy's socket, and says so at once
// instead of waiting out the full time.
TEST_F(SocketPlaceTest, ASecondStartFromAnotherSessionGivesUpSoon) {
    const QString first = folder.filePath("session-1");
    const QString second = folder.filePath("session-2");
    for (const QString& runtime : {first, second})
        ASSERT_TRUE(QDir().mkpath(runtime) &&
                    ::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(first));
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(second));
    TSingleInstance later(Store("a"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(later.Start(5000), TStart::NoAnswer);
    EXPECT_LT(clock.elapsed(), 2500);
}

// Run as root, the test can be another user too: one that listens where the
// player's game should, and answers as if it were the game.
TEST_F(SingleInstanceTest, AnAnswerFromAnotherUserIsNotTaken) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First);
    const QString socketName = running.SocketName();
    TSingleInstance later(Store("a"));
    // A stranger takes the place of the player's copy on the socket.
    ASSERT_TRUE(QFile::remove(socketName));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t stranger = ::fork();
    ASSERT_GE(stranger, 0);
    if (stranger == 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketName);
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::chmod(path.constData(), 0777) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 ||
            ::listen(fd, 4) != 0)
            ::_exit(1);
        (void)!::write(ready[1], "r", 1);
        for (;;) {
            const int client = ::accept(fd, nullptr, nullptr);
            char buffer[16];
            (void)!::read(client, buffer, sizeof buffer);
            (void)!::write(client, "shown\n", 6);
            ::close(client);
        }
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(later.Start(500), TStart::NoAnswer);
    ::kill(stranger, SIGKILL);
    ::waitpid(stranger, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Connections that never say anything: the running copy lets them go after a
// while, keeps only a few at a time, and still answers a later start.
TEST_F(SingleInstanceTest, IdleConnectionsAreLetGoAndDoNotShutOutLaterStarts) {
    TSingleInstance running(Store("a"));
    ASSERT_EQ(running.Start(), TStart::First);
    int shown = 0;
    running.SetShowRequestHandler([&] { ++shown; });
    std::vector<int> idle;
    for (int i = 0; i < 40; ++i) {
        const int fd = ConnectTo(running.SocketName());
        if (fd >= 0) idle.push_back(fd);
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(idle.empty());

    TSingleInstance later(Store("a"));
    EXPECT_EQ(later.Start(5000), TStart::HandedOver);
    EXPECT_EQ(shown, 1);

    // Each idle connection is closed from the other end in time.
    std::size_t closed = 0;
    QDeadlineTimer deadline(6000);
    std::vector<bool> done(idle.size(), false);
    while (closed < idle.size() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (std::size_t i = 0; i < idle.size(); ++i) {
            char buffer[8];
            if (!done[i] && ::recv(idle[i], buffer, sizeof buffer, 0) == 0) {
                done[i] = true;
                ++closed;
            }
        }
    }
    for (const int fd : idle)
        ::close(fd);
    EXPECT_EQ(closed, idle.size());
}

class RestoreWindowTest : public MainWindowTest {};

TEST_F(RestoreWindowTest, ASecondStartBringsBackAWindowHiddenInTheNotificationArea) {
    window->show();
    window->hide();
    WindowHidden = true;
    QTemporaryDir folder;
    TSingleInstance running(folder.filePath("Quintra.conf"));
    ASSERT_EQ(running.Start(), TStart::First);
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
