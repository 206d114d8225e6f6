/*
 * Queues Qt's messages while the application object is made, and replaces a fatal one with a
 * diagnosis and an exit. One shared Watch holds the arguments, the queue and the handler that was
 * there before. A normal start puts that handler back and replays the queue through it. On a fatal
 * message the platforms Qt would have tried are worked out again and their displays opened as a
 * test, which decides whether the display is to blame.
 */
#include "platform_start.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#ifdef CALVORA_HAVE_XCB
#include <xcb/xcb.h>
#endif
#ifdef CALVORA_HAVE_WAYLAND_CLIENT
#include <wayland-client.h>
#endif

namespace {

// Owns copies, because the context a handler is given holds bare pointers that need not outlive
// the call.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// The mutex guards the queue and the released flag; the arguments are filled in before the handler
// is installed and only read afterwards.
struct Watch {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    QByteArrayList arguments;
    std::vector<HeldMessage> held;
    bool released = false;
};

Watch& watch()
{
    static Watch watch;
    return watch;
}

// The value of Qt's option -NAME (or --NAME), the last one given.
QByteArray option(const QByteArrayList& arguments, const QByteArray& name)
{
    QByteArray value;
    // Stops one short of the end, so an option without a value is ignored. Stepping over a value
    // keeps it from being read as an option: "--display :1" yields ":1".
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        QByteArray argument = arguments[i];
        if (argument.startsWith("--"))
            argument.remove(0, 1);
        if (argument == '-' + name)
            value = arguments[++i];
    }
    return value;
}

// The platforms Qt tries, in its order: those named by -platform or else
// QT_QPA_PLATFORM; without either Wayland's where the session looks like one,
// then X11's.
QByteArrayList platforms(const QByteArrayList& arguments)
{
    QByteArray named = option(arguments, "platform");
    if (named.isEmpty())
        named = qgetenv("QT_QPA_PLATFORM");
    if (!named.isEmpty())
        return named.split(';');
    QByteArrayList tried;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        tried << "wayland";
    tried << "xcb";
    return tried;
}

// Without the library to ask, a display is taken to be the reason.
bool xDisplayOpens([[maybe_unused]] const QByteArray& name)
{
#ifdef CALVORA_HAVE_XCB
    // xcb_connect() returns an object even on failure, so the error is asked for separately and
    // the object is released either way.
    xcb_connection_t* connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
#else
    return false;
#endif
}

bool waylandDisplayOpens()
{
#ifdef CALVORA_HAVE_WAYLAND_CLIENT
    wl_display* display = wl_display_connect(nullptr);
    if (display)
        wl_display_disconnect(display);
    return display != nullptr;
#else
    return false;
#endif
}

// Keeps a missing file, function or category null instead of turning it into an empty string.
const char* orNull(const QByteArray& text)
{
    return text.isNull() ? nullptr : text.constData();
}

void releaseHeld()
{
    std::vector<HeldMessage> held;
    {
        // The old handler returns and the flag is set under one lock, so a thread waiting in
        // holdMessage() then prints for itself. The replay runs outside the lock, since a handler
        // may log in turn.
        const std::lock_guard lock(watch().mutex);
        qInstallMessageHandler(watch().previous);
        watch().released = true;
        held.swap(watch().held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                         orNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
}

// Qt found no platform to start on: its fatal message, on which it aborts.
[[noreturn]] void endStart(const QMessageLogContext& context, const QString& message)
{
    const QByteArrayList& arguments = watch().arguments;
    QByteArrayList unopened;
    bool noXDisplay = false;
    bool otherReason = false;
    for (const QByteArray& platform : platforms(arguments)) {
        // Drops a plugin's parameters: "xcb:name=value" becomes "xcb".
        const QByteArray plugin = platform.split(':').constFirst();
        QByteArray name;
        if (plugin == "xcb") {
            name = option(arguments, "display");
            if (name.isEmpty())
                name = qgetenv("DISPLAY");
            if (xDisplayOpens(name))
                otherReason = true;
            else if (name.isEmpty())
                noXDisplay = true;
        } else if (plugin.startsWith("wayland")) {
            name = qgetenv("WAYLAND_DISPLAY");
            if (name.isEmpty())
                name = "wayland-0";
            if (waylandDisplayOpens())
                otherReason = true;
        } else {
            otherReason = true;
        }
        // With Wayland's "wayland-0" and X11's ":1" both failing, the line reads "wayland-0" or
        // ":1"; a name met twice is listed once.
        if (!otherReason && !name.isEmpty() && !unopened.contains('"' + name + '"'))
            unopened << '"' + name + '"';
    }

    const QByteArray program = arguments.isEmpty() ? QByteArray("calvora") : arguments.constFirst().split('/').constLast();
    if (otherReason || (unopened.isEmpty() && !noXDisplay)) {
        // Not for want of a display (a plugin missing, say): Qt's own words,
        // but no abort.
        releaseHeld();
        qt_message_output(QtCriticalMsg, context, message);
    } else if (unopened.isEmpty()) {
        std::fprintf(stderr, "%s: cannot open a display: DISPLAY is not set\n", program.constData());
    } else {
        std::fprintf(stderr, "%s: cannot open display %s\n", program.constData(), unopened.join(" or ").constData());
    }
    // _exit() runs no exit handlers or destructors and flushes no streams.
    std::fflush(stderr);
    ::_exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Before the lock is taken: endStart() may call releaseHeld(), which locks the same
    // non-recursive mutex.
    if (type == QtFatalMsg)
        endStart(context, text);
    {
        const std::lock_guard lock(watch().mutex);
        if (!watch().released) {
            watch().held.push_back({type, QByteArray(context.file), context.line, QByteArray(context.function),
                                    QByteArray(context.category), text});
            return;
        }
    }
    // From another thread, while the start was let go.
    qt_message_output(type, context, text);
}

} // namespace

void watchPlatformStart(int argc, char** argv)
{
    Watch& started = watch();
    // Copied now, as QApplication removes the options it knows from argv.
    for (int i = 0; i < argc; ++i)
        started.arguments << QByteArray(argv[i]);
    // A message arriving as soon as the handler is in place waits until the previous one is
    // stored.
    const std::lock_guard lock(started.mutex);
    started.previous = qInstallMessageHandler(holdMessage);
}

void platformStarted()
{
    releaseHeld();
}

int platformEnded(int status)
{
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return status;
    // _Exit() skips static destructors and exit handlers, so buffered output has to be written
    // first.
    std::fflush(nullptr);
    std::_Exit(status);
}
