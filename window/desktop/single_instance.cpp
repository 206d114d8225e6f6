// The Unix side: a local socket in the user's runtime directory.
#include "single_instance.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QtDebug>
#include <QtGui/qguiapplication_platform.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <list>
#include <utility>

#if QT_CONFIG(xcb) && __has_include(<X11/Xlib.h>)
// Last: its macros (None, Bool, KeyPress, ...) would clash with Qt's names.
#include <X11/Xlib.h>
#define CALVORA_HAVE_XLIB_DISPLAY 1
#endif

namespace {

// A later start gives up on a running calculator that has not answered by
// then (hung, or swamped with connections) and opens a window of its own.
constexpr int kGiveUpMs = 1000;
// A later start sends its request right after connecting; a connection still
// silent after the time any start waits for its answer is no start's.
constexpr int kIdleMs = kGiveUpMs;
// Starts come one at a time; past this many connections the oldest goes.
constexpr std::size_t kMostConnections = 8;
// Out of descriptors with none of its own to give back, the listening socket
// stays readable: it is left alone this long rather than spun on.
constexpr int kPauseMs = 200;
// An activation token is a short printable string.
constexpr qsizetype kLongestRequest = 4096;

// The display this start opened its window on: two displays, or two users
// (each has a runtime directory of their own), never share a calculator.
QString displayName()
{
    if (QGuiApplication::platformName().startsWith(u"wayland")) {
        // Qt has libwayland connect where WAYLAND_DISPLAY names, a socket in
        // the runtime directory or, given as a path, anywhere.
        const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        const QFileInfo file(name);
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        return file.isAbsolute() && !runtime.isEmpty() && QDir(file.absolutePath()) == QDir(runtime) ? file.fileName()
                                                                                                   : name;
    }
    QString display;
#ifdef CALVORA_HAVE_XLIB_DISPLAY
    // The display Qt opened: -display's where given, else DISPLAY's.
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (Display* opened = x11->display())
            display = QString::fromLocal8Bit(DisplayString(opened));
#endif
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    // ":0.1" is a screen of display ":0".
    const qsizetype screen = display.indexOf(u'.', display.lastIndexOf(u':') + 1);
    if (screen > 0)
        display.truncate(screen);
    return display;
}

// Every Wayland platform plugin of Qt's reaches the same compositor.
QString platformFamily()
{
    const QString platform = QGuiApplication::platformName();
    return platform.startsWith(u"wayland") ? QStringLiteral("wayland") : platform;
}

class Fd {
public:
    explicit Fd(int flags) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0)) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    explicit operator bool() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// In the user's own directory, mode 0700; Qt makes one where XDG_RUNTIME_DIR
// is not set.
QByteArray socketPath()
{
    const QString name = QStringLiteral("org.tovik.Calvora.") + platformFamily() + u'.' +
                         QString::fromLatin1(QUrl::toPercentEncoding(displayName()));
    return QFile::encodeName(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name));
}

// Connecting and sending wait no longer than the deadline: a running
// calculator that accepts nobody leaves connect() waiting otherwise.
void sendNoLaterThan(int fd, QDeadlineTimer deadline)
{
    const qint64 left = qMax<qint64>(1, deadline.remainingTime());
    timeval wait{time_t(left / 1000), suseconds_t(left % 1000 * 1000)};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
}

// Sends this start's token and waits for the running calculator's answer.
bool handOver(int fd, QDeadlineTimer deadline)
{
    const QByteArray request = qgetenv("XDG_ACTIVATION_TOKEN").left(kLongestRequest - 1) + '\n';
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t written = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && (errno != EINTR || deadline.hasExpired()))
            return false;
        sent += written > 0 ? written : 0;
    }
    for (;;) {
        pollfd answer{fd, POLLIN, 0};
        const int ready = ::poll(&answer, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR && !deadline.hasExpired())
            continue;
        char byte = 0;
        return ready == 1 && ::recv(fd, &byte, 1, 0) == 1;
    }
}

} // namespace

// Answers later starts: each connection is read as it comes, closed once it
// has sent its request, or when it sends nothing in time, or to make room.
class SingleInstance::Listener : public QObject {
public:
    Listener(int server, QByteArray path, const Request& request)
        : m_server(server), m_path(std::move(path)), m_request(request),
          m_incoming(qintptr(server), QSocketNotifier::Read)
    {
        connect(&m_incoming, &QSocketNotifier::activated, this, &Listener::accept);
        m_idle.setSingleShot(true);
        connect(&m_idle, &QTimer::timeout, this, &Listener::dropIdle);
        m_resume.setSingleShot(true);
        m_resume.setInterval(kPauseMs);
        connect(&m_resume, &QTimer::timeout, this, [this] { m_incoming.setEnabled(true); });
    }

    ~Listener() override
    {
        m_incoming.setEnabled(false);
        for (const Connection& connection : m_connections) {
            connection.notifier->setEnabled(false);
            ::close(connection.fd);
        }
        ::close(m_server);
        ::unlink(m_path.constData());
    }

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    struct Connection {
        int fd;
        QDeadlineTimer deadline;
        QSocketNotifier* notifier = nullptr;
        QByteArray received;
    };
    using Connections = std::list<Connection>;

    void accept()
    {
        // A few at a time, so that a flood of connections leaves the window
        // its share of the event loop.
        for (std::size_t taken = 0; taken < 2 * kMostConnections; ++taken) {
            const int fd = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    return;
                const bool exhausted = errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM;
                if (exhausted && !m_connections.empty()) {
                    drop(m_connections.begin());
                    continue;
                }
                m_incoming.setEnabled(false);
                m_resume.start();
                return;
            }
            if (m_connections.size() >= kMostConnections)
                drop(m_connections.begin());
            const auto connection = m_connections.insert(m_connections.end(), {fd, QDeadlineTimer(kIdleMs), nullptr, {}});
            connection->notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
            connect(connection->notifier, &QSocketNotifier::activated, this, [this, connection] { read(connection); });
            if (!m_idle.isActive())
                m_idle.start(kIdleMs);
            // A start sends right after connecting: its request is often here.
            read(connection);
        }
    }

    void read(Connections::iterator connection)
    {
        char buffer[512];
        ssize_t count = 0;
        QByteArray& received = connection->received;
        while (!received.contains('\n') && received.size() <= kLongestRequest &&
               (count = ::recv(connection->fd, buffer, sizeof buffer, 0)) > 0)
            received.append(buffer, count);
        const qsizetype end = received.indexOf('\n');
        if (end < 0 || end >= kLongestRequest) {
            const bool pending = count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
            if (!pending || received.size() > kLongestRequest)
                drop(connection);
            return;
        }
        const QString token = QString::fromUtf8(received.left(end).trimmed());
        // Out of the list before the request is met, which may run events.
        const int fd = std::exchange(connection->fd, -1);
        drop(connection);
        if (m_request)
            m_request(token);
        ::send(fd, "\n", 1, MSG_NOSIGNAL);
        ::close(fd);
    }

    void drop(Connections::iterator connection)
    {
        // Deleted later: this may run in the notifier's own signal.
        connection->notifier->setEnabled(false);
        connection->notifier->deleteLater();
        if (connection->fd >= 0)
            ::close(connection->fd);
        m_connections.erase(connection);
        if (m_connections.empty())
            m_idle.stop();
        // A descriptor is free again.
        if (m_resume.isActive()) {
            m_resume.stop();
            m_incoming.setEnabled(true);
        }
    }

    // The oldest connection is the first to be past its time.
    void dropIdle()
    {
        while (!m_connections.empty() && m_connections.front().deadline.hasExpired())
            drop(m_connections.begin());
        if (!m_connections.empty())
            m_idle.start(int(qMax<qint64>(1, m_connections.front().deadline.remainingTime())));
    }

    int m_server;
    QByteArray m_path;
    const Request& m_request;
    QSocketNotifier m_incoming;
    QTimer m_idle;
    QTimer m_resume;
    Connections m_connections;
};

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::claim()
{
    const QDeadlineTimer deadline(kGiveUpMs);
    const QByteArray path = socketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path)) {
        qWarning("Later starts cannot reach this calculator: %s is too long a socket path", path.constData());
        return Start::First;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const auto* where = reinterpret_cast<const sockaddr*>(&address);

    // Twice at most: a start that binds the socket between this one's
    // connect and bind is the first, and is then reached.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Fd client(0);
        if (client)
            sendNoLaterThan(client.get(), deadline);
        if (client && ::connect(client.get(), where, sizeof address) == 0) {
            if (handOver(client.get(), deadline))
                return Start::HandedOver;
            qWarning("A calculator runs on this display, but did not answer; this one opens a window of its own.");
            return Start::Unanswered;
        }
        // Its queue of connections stayed full until the deadline.
        if (errno == EAGAIN || errno == EINTR) {
            qWarning("A calculator runs on this display, but took no connection; this one opens a window of its own.");
            return Start::Unanswered;
        }
        // Refused: the socket was left by a calculator that ended without
        // closing it.
        if (errno == ECONNREFUSED)
            ::unlink(path.constData());

        Fd server(SOCK_NONBLOCK);
        if (server && ::bind(server.get(), where, sizeof address) == 0) {
            // The directory is the user's alone already; the socket is too.
            ::chmod(path.constData(), S_IRUSR | S_IWUSR);
            if (::listen(server.get(), 8) != 0)
                break;
            m_listener = std::make_unique<Listener>(server.release(), path, m_request);
            return Start::First;
        }
        if (errno != EADDRINUSE)
            break;
    }
    // The calculator still works; a later start opens another.
    qWarning("Later starts cannot reach this calculator: %s", std::strerror(errno));
    return Start::First;
}
