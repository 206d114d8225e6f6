#include "single_instance.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QUrl>
#include <QtDebug>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#endif

namespace {

// A running calculator answers once it has brought its window to the front.
constexpr int kAnswerWaitMs = 5000;
// An activation token is a short printable string.
constexpr qsizetype kLongestRequest = 4096;

#ifdef Q_OS_UNIX

// The display this start opens its window on: two displays, or two users
// (each has a runtime directory of their own), never share a calculator.
QString displayName()
{
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        return qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    QString display = qEnvironmentVariable("DISPLAY");
    // ":0.1" is a screen of display ":0".
    const qsizetype screen = display.indexOf(u'.', display.lastIndexOf(u':') + 1);
    if (screen > 0)
        display.truncate(screen);
    return display;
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
    const QString name = QStringLiteral("org.tovik.Calvora.") + QGuiApplication::platformName() + u'.' +
                         QString::fromLatin1(QUrl::toPercentEncoding(displayName()));
    return QFile::encodeName(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name));
}

// Sends this start's token and waits for the running calculator's answer.
bool handOver(int fd)
{
    const QByteArray request = qgetenv("XDG_ACTIVATION_TOKEN").left(kLongestRequest - 1) + '\n';
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t written = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno != EINTR)
            return false;
        sent += written > 0 ? written : 0;
    }
    pollfd answer{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&answer, 1, kAnswerWaitMs) == 1 && ::recv(fd, &byte, 1, 0) == 1;
}

#endif

} // namespace

SingleInstance::~SingleInstance()
{
#ifdef Q_OS_UNIX
    if (m_server >= 0) {
        ::close(m_server);
        ::unlink(m_path.constData());
    }
#endif
}

SingleInstance::Start SingleInstance::claim()
{
#ifdef Q_OS_UNIX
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
        if (Fd client(0); client && ::connect(client.get(), where, sizeof address) == 0) {
            if (handOver(client.get()))
                return Start::HandedOver;
            qWarning("A calculator runs on this display, but did not answer.");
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
            m_server = server.release();
            m_path = path;
            auto* notifier = new QSocketNotifier(qintptr(m_server), QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::answer);
            return Start::First;
        }
        if (errno != EADDRINUSE)
            break;
    }
    // The calculator still works; a later start opens another.
    qWarning("Later starts cannot reach this calculator: %s", std::strerror(errno));
#endif
    return Start::First;
}

void SingleInstance::answer()
{
#ifdef Q_OS_UNIX
    for (;;) {
        const int connection = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            return;
        auto* notifier = new QSocketNotifier(qintptr(connection), QSocketNotifier::Read, this);
        auto received = std::make_shared<QByteArray>();
        connect(notifier, &QSocketNotifier::activated, this,
                [this, connection, notifier, received] { readRequest(connection, notifier, *received); });
    }
#endif
}

void SingleInstance::readRequest(int connection, QSocketNotifier* notifier, QByteArray& received)
{
#ifdef Q_OS_UNIX
    char buffer[512];
    ssize_t count = 0;
    while ((count = ::recv(connection, buffer, sizeof buffer, 0)) > 0 && received.size() <= kLongestRequest)
        received.append(buffer, count);
    const qsizetype end = received.indexOf('\n');
    const bool pending = end < 0 && count < 0 && (errno == EAGAIN || errno == EINTR);
    if (pending && received.size() <= kLongestRequest)
        return;
    if (end >= 0) {
        if (m_request)
            m_request(QString::fromUtf8(received.left(end).trimmed()));
        ::send(connection, "\n", 1, MSG_NOSIGNAL);
    }
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(connection);
#else
    Q_UNUSED(connection);
    Q_UNUSED(notifier);
    Q_UNUSED(received);
#endif
}
