#include "singleinstance.h"

#include "foreignhome.h"
#include "logging.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

// Waiting for a later start's request: a connection that says nothing is let go
// after this long, and no more than so many are kept at once.
constexpr int RequestTimeoutMs = 2000;
constexpr int MaxOpenRequests = 8;
// How long a later start waits for the socket of the copy holding the lock to appear.
constexpr int MissingSocketGraceMs = 1000;

// A folder only this user can enter: a real folder (no link), this user's own,
// and no rights for anybody else.
bool IsPrivateFolder(const QString& name) {
    struct stat info {};
    return ::lstat(QFile::encodeName(name).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The socket belongs where no other user can reach it or put one of theirs in
// its place: the user's runtime folder, or else a folder of this user's own in
// the temporary folder. Empty when neither can be had (someone else took the
// name): then there is no handshake rather than one with a stranger.
QString SocketFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
    const QString own =
        QDir::tempPath() + QStringLiteral("/quintra-") + QString::number(::geteuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return IsPrivateFolder(own) ? own : QString();
}

// Whether the other end of a connection runs as this very user.
bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

// The socket's address; false when the name is too long for one.
bool Address(const QString& name, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(name);
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// A socket that closes itself.
class TSocket {
public:
    TSocket() : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    explicit TSocket(int adopted) : fd(adopted) {}
    ~TSocket() {
        if (fd >= 0) ::close(fd);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    int Fd() const { return fd; }
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

bool WriteAll(int fd, const char* text) {
    const std::size_t size = std::strlen(text);
    return ::send(fd, text, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

// Asks once; false when nobody listens or nobody answers in time.
bool AskToShow(const QString& socketName, const QDeadlineTimer& deadline) {
    sockaddr_un address;
    TSocket socket;
    if (socket.Fd() < 0 || !Address(socketName, address)) return false;
    if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    if (!PeerIsThisUser(socket.Fd())) return false; // not the player's own game
    if (!WriteAll(socket.Fd(), TSingleInstance::ShowRequest)) return false;

    // An event loop rather than a blocking wait: the running copy may be this
    // very process (in tests), and it must get to answer.
    QEventLoop loop;
    QSocketNotifier readable(socket.Fd(), QSocketNotifier::Read);
    QByteArray answer;
    bool shown = false;
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
        char buffer[64];
        const ssize_t got = ::recv(socket.Fd(), buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got > 0) answer.append(buffer, got);
        shown = answer.contains(TSingleInstance::ShownAnswer);
        if (got <= 0 || shown || answer.size() > 64) loop.quit();
    });
    QTimer::singleShot(qMax<qint64>(0, deadline.remainingTime()), &loop, &QEventLoop::quit);
    loop.exec();
    return shown;
}

// One later start talking to the running copy: it asks, the copy shows its window
// and answers, and the connection ends.
class TShowRequest : public QObject {
public:
    TShowRequest(int fd, std::function<void()> show, QObject* parent)
        : QObject(parent), socket(fd), readable(fd, QSocketNotifier::Read, this),
          show(std::move(show)) {
        connect(&readable, &QSocketNotifier::activated, this, &TShowRequest::Read);
        // A connection that never says anything must not stay for ever.
        QTimer::singleShot(RequestTimeoutMs, this, &QObject::deleteLater);
    }

private:
    void Read() {
        char buffer[64];
        const ssize_t got = ::recv(socket.Fd(), buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got > 0) request.append(buffer, got);
        if (got > 0 && request.size() < static_cast<qsizetype>(sizeof buffer) &&
            !request.contains('\n'))
            return; // the rest of the line is still on its way
        readable.setEnabled(false);
        if (request == TSingleInstance::ShowRequest) {
            if (show) show();
            WriteAll(socket.Fd(), TSingleInstance::ShownAnswer);
        }
        deleteLater();
    }

    TSocket socket;
    QSocketNotifier readable;
    std::function<void()> show;
    QByteArray request;
};

} // namespace

TSingleInstance::TSingleInstance(const QString& storeFile, QObject* parent) : QObject(parent) {
    const QFileInfo store(storeFile);
    if (!InAnotherUsersHome(store.absolutePath())) QDir().mkpath(store.absolutePath());
    // One store reached by two paths (a linked folder) is still one store.
    QString folder = QFileInfo(store.absolutePath()).canonicalFilePath();
    if (folder.isEmpty()) folder = store.absolutePath();
    lockFileName = folder + QLatin1Char('/') + store.completeBaseName() + QStringLiteral(".lock");
    const QByteArray key =
        QCryptographicHash::hash(lockFileName.toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    if (const QString folder = SocketFolder(); !folder.isEmpty())
        socketName = folder + QStringLiteral("/quintra-") + QString::fromLatin1(key);
}

TSingleInstance::~TSingleInstance() {
    if (listening >= 0) {
        ::close(listening);
        // Still holding the lock, so the name is still this copy's to remove.
        ::unlink(QFile::encodeName(socketName).constData());
    }
    // The file stays: removing it under a lock would let two later starts lock
    // two different files of the same name.
    if (lock >= 0) ::close(lock);
}

TSingleInstance::TStart TSingleInstance::Start(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // A copy that holds the lock listens a moment later; one whose socket stays
    // missing runs in another session (another runtime folder) and cannot be
    // asked from here: no use waiting for it.
    const QDeadlineTimer socketGrace(qMin(timeoutMs, MissingSocketGraceMs));
    for (;;) {
        switch (TakeLock()) {
        case TLock::Taken:
            Listen();
            return TStart::First;
        case TLock::Unavailable:
            // The store's folder cannot hold a lock: this copy cannot guard the
            // store, but it need not keep the player from the game either.
            return TStart::First;
        case TLock::HeldByAnother:
            if (socketName.isEmpty()) {
                // No folder only this user can reach (another user took the
                // name first): no copy can be asked, and waiting helps nobody.
                qCWarning(lcInstance) << "no private folder for the hand-over socket; "
                                         "starting as a copy of its own";
                return TStart::First;
            }
            if (AskToShow(socketName, deadline)) return TStart::HandedOver;
            if (struct stat info{}; socketGrace.hasExpired() &&
                                    ::lstat(QFile::encodeName(socketName).constData(), &info) != 0)
                return TStart::NoAnswer;
            break;
        }
        if (deadline.hasExpired()) return TStart::NoAnswer;
        QEventLoop pause;
        QTimer::singleShot(qMin<qint64>(100, deadline.remainingTime()), &pause, &QEventLoop::quit);
        pause.exec();
    }
}

TSingleInstance::TLock TSingleInstance::TakeLock() {
    // A lock made by root would keep the home's owner from ever taking it.
    if (InAnotherUsersHome(lockFileName)) return TLock::Unavailable;
    // Never through a link, and only a plain file of this user's: run as root, a
    // lock planted as a link (or a hard link) would otherwise have the PID
    // written over another file.
    const int fd = ::open(QFile::encodeName(lockFileName).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return TakeFolderLock();
    if (struct stat info{}; ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
                            info.st_uid != ::geteuid() || info.st_nlink != 1) {
        ::close(fd);
        return TakeFolderLock();
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock = fd;
        // Who holds it, for a person who looks.
        const QByteArray pid = QByteArray::number(::getpid()) + '\n';
        if (::ftruncate(fd, 0) == 0) {
            const ssize_t written = ::pwrite(fd, pid.constData(), pid.size(), 0);
            static_cast<void>(written);
        }
        return TLock::Taken;
    }
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? TLock::HeldByAnother : TLock::Unavailable;
}

// A lock file that cannot be used (a link, another user's file) would leave
// every copy unguarded: the store's folder itself is locked instead, which
// every copy that meets the same lock file does alike.
TSingleInstance::TLock TSingleInstance::TakeFolderLock() {
    const QByteArray folder = QFile::encodeName(QFileInfo(lockFileName).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return TLock::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock = fd;
        return TLock::Taken;
    }
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? TLock::HeldByAnother : TLock::Unavailable;
}

void TSingleInstance::Listen() {
    sockaddr_un address;
    TSocket socket;
    if (socket.Fd() < 0 || !Address(socketName, address)) return;
    const QByteArray path = QFile::encodeName(socketName);
    // Holding the lock, this copy owns the name: a socket left there is from a
    // copy that crashed.
    ::unlink(path.constData());
    const mode_t mask = ::umask(0077); // only this user may ask
    const bool bound =
        ::bind(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(socket.Fd(), 8) != 0) return;
    listening = socket.Release();
    connections = new QSocketNotifier(listening, QSocketNotifier::Read, this);
    connect(connections, &QSocketNotifier::activated, this, &TSingleInstance::AnswerConnections);
}

void TSingleInstance::SetShowRequestHandler(std::function<void()> handler) {
    showRequested = std::move(handler);
}

void TSingleInstance::AnswerConnections() {
    for (;;) {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The waiting connection stays waiting: rather than spin on it,
                // look again once something may have been let go.
                connections->setEnabled(false);
                QTimer::singleShot(200, this, [this] { connections->setEnabled(true); });
            }
            return;
        }
        TSocket socket(fd);
        if (!PeerIsThisUser(fd) || openRequests >= MaxOpenRequests) continue; // closed at once
        // Through this object, so that a handler set later still counts.
        auto* request = new TShowRequest(
            socket.Release(),
            [this] {
                if (showRequested) showRequested();
            },
            this);
        ++openRequests;
        connect(request, &QObject::destroyed, this, [this] { --openRequests; });
    }
}
