#include "session_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <QtDebug>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The handler may only write: the window is closed on Qt's thread, once the
// event loop reads what it wrote.
int g_signalled = -1;

extern "C" void noteSignal(int)
{
    const int saved = errno;
    const char byte = 0;
    // A full pipe has a close waiting already.
    [[maybe_unused]] const ssize_t written = ::write(g_signalled, &byte, 1);
    errno = saved;
}

} // namespace

void closeOnSessionSignals(QWidget& window)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("The calculator cannot watch for the session's end: %s", std::strerror(errno));
        return;
    }
    g_signalled = pipe[1];
    auto* notifier = new QSocketNotifier(qintptr(pipe[0]), QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, fd = pipe[0]] {
        char bytes[64];
        while (::read(fd, bytes, sizeof bytes) > 0) {
        }
        window.close();
        // An open box outlives its window's close; quitting closes it too.
        QCoreApplication::quit();
    });

    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Once noted, a signal has its default action back: where the event loop
    // is stuck and cannot close the window, a second one ends the program.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction inherited {};
        if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}
