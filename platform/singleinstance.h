#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

// One running copy of the game per settings store. Two copies on one store
// would each write the list when they close, the later one wiping the other's
// new entry; so the first copy holds a lock beside the store and listens on a
// local socket, and a second start asks it to come to the front instead.
// Copies on different stores never meet.
//
// The lock is the system's lock on an open file (flock), which ends with the
// process however it ends: a copy that crashed leaves no lock behind, only an
// unlocked file and a dead socket, both taken over by the next start. Plain Unix
// sockets, too: the toolkit's lock file syncs the disk at every start, and its
// network library would load more than the whole game needs of it.
//
// The socket lies in a folder only the player can enter, and both ends check
// that the other runs as the same user: no other user can take the request to
// show the window, nor answer it.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    // storeFile: the settings store this copy reads and writes.
    explicit TSingleInstance(const QString& storeFile, QObject* parent = nullptr);
    ~TSingleInstance() override;

    enum class TStart {
        First,      // the only copy on the store: play, and answer later starts
        HandedOver, // another copy runs and has shown its window: end
        NoAnswer,   // another copy holds the store but did not answer in time
    };
    // Takes the store, or else asks the copy that holds it to show its window,
    // waiting up to timeoutMs (a copy that is just starting or just ending may
    // need a moment to answer or to let go).
    TStart Start(int timeoutMs = 5000);

    // Called in the running copy whenever a later start asks for the window.
    void SetShowRequestHandler(std::function<void()> handler);

    QString LockFileName() const { return lockFileName; }
    QString SocketName() const { return socketName; }

    // What a later start sends, and what the running copy answers once shown.
    static constexpr char ShowRequest[] = "show\n";
    static constexpr char ShownAnswer[] = "shown\n";

private:
    enum class TLock { Taken, HeldByAnother, Unavailable };
    TLock TakeLock();
    TLock TakeFolderLock();
    void Listen();
    void AnswerConnections();

    QString lockFileName;
    QString socketName;
    int lock = -1;
    int listening = -1;
    QSocketNotifier* connections = nullptr;
    int openRequests = 0;
    std::function<void()> showRequested;
};
