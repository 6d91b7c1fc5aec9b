#pragma once

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

// Turns the requests to end the program from outside (SIGTERM from the session or
// the system, SIGHUP when the terminal goes, SIGINT from Ctrl+C, and the end of
// the desktop session) into one signal on the event loop, where the program can
// close the way the close box does. Nothing can be done safely inside a signal
// handler, so the handler only writes the signal's number into a pipe that the
// event loop watches.
//
// The handlers stay until the watcher goes: once a close has begun, a second
// signal (a session that sends SIGTERM twice, an impatient Ctrl+C) must not end
// the program before it has kept the player's records. A program that really
// hangs is still ended by SIGKILL.
class TTerminationWatcher : public QObject {
    Q_OBJECT

public:
    // Installs the handlers; the destructor puts the previous ones back, unless
    // a request came: then the program is ending and the signals stay ignored.
    // One watcher at a time.
    explicit TTerminationWatcher(QObject* parent = nullptr);
    ~TTerminationWatcher() override;
    TTerminationWatcher(const TTerminationWatcher&) = delete;
    TTerminationWatcher& operator=(const TTerminationWatcher&) = delete;

    static constexpr std::array<int, 3> Signals = {SIGTERM, SIGHUP, SIGINT};

    // Whether a request came; for the code that runs before the event loop,
    // which no request reaches by itself.
    bool Requested() const { return requested; }

signals:
    // Once per watcher: the first request wins. signalNumber is 0 for the end of
    // the desktop session.
    void terminationRequested(int signalNumber);

private:
    void ReadPipe();
    void Request(int signalNumber);

    int pipeEnds[2] = {-1, -1};
    QSocketNotifier* notifier = nullptr;
    std::array<struct sigaction, Signals.size()> previous{};
    bool installed = false;
    bool requested = false;
};
