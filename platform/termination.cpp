#include "termination.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Written by the handler, which may run at any moment: a plain int is all it touches.
volatile std::sig_atomic_t writeEnd = -1;

extern "C" void OnSignal(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    if (writeEnd >= 0) {
        // Nothing to do if the pipe is full: a request is already waiting in it.
        const ssize_t written = ::write(writeEnd, &byte, 1);
        static_cast<void>(written);
    }
    errno = savedErrno;
}

} // namespace

TTerminationWatcher::TTerminationWatcher(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
    } else {
        notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &TTerminationWatcher::ReadPipe);
        writeEnd = pipeEnds[1];
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < Signals.size(); ++i)
            ::sigaction(Signals[i], &action, &previous[i]);
        installed = true;
    }
    // The desktop session asks the program to keep its data before it ends.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] { Request(0); });
}

TTerminationWatcher::~TTerminationWatcher() {
    if (installed) {
        // After a request the program is on its way out after an orderly
        // close: a late signal would only cut short its last steps and report
        // a failure. Otherwise the handlers from before come back.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (std::size_t i = 0; i < Signals.size(); ++i)
            ::sigaction(Signals[i], requested ? &ignore : &previous[i], nullptr);
    }
    writeEnd = -1;
    for (const int end : pipeEnds)
        if (end >= 0) ::close(end);
}

void TTerminationWatcher::ReadPipe() {
    unsigned char byte = 0;
    int last = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1)
        last = byte;
    if (last != 0) Request(last);
}

void TTerminationWatcher::Request(int signalNumber) {
    if (requested) return;
    requested = true;
    emit terminationRequested(signalNumber);
}
