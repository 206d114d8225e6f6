#include "single_instance.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QUrl>
#include <QtDebug>

namespace {

// A local connection is made or refused at once; the running calculator
// answers once it has brought its window to the front.
constexpr int kWaitMs = 5000;
// An activation token is a short printable string.
constexpr qint64 kLongestRequest = 4096;

// The display this start would open its window on: two displays, or two users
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

QString serverName()
{
    QString name = QStringLiteral("org.tovik.Calvora.") + QGuiApplication::platformName() + u'.' +
                   QString::fromLatin1(QUrl::toPercentEncoding(displayName()));
#ifdef Q_OS_UNIX
    // The user's own directory, mode 0700; Qt makes one where XDG_RUNTIME_DIR
    // is not set.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name);
#else
    return name + u'.' + qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::Start SingleInstance::claim()
{
    const QString name = serverName();
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(kWaitMs)) {
        socket.write(qgetenv("XDG_ACTIVATION_TOKEN") + '\n');
        const bool answered = socket.waitForBytesWritten(kWaitMs) && socket.waitForReadyRead(kWaitMs);
        if (!answered)
            qWarning("A calculator is running on this display, but did not answer.");
        return answered ? Start::HandedOver : Start::Unanswered;
    }
    // Nobody listens: whatever socket is left there belongs to a calculator
    // that ended without closing it.
    QLocalServer::removeServer(name);
    listen(name);
    return Start::First;
}

void SingleInstance::listen(const QString& name)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    // Without it the calculator still works; a later start opens a second one.
    if (!m_server->listen(name))
        qWarning("Later starts cannot reach this calculator: %s", qPrintable(m_server->errorString()));
}

void SingleInstance::answer()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kLongestRequest)
                    socket->abort();
                return;
            }
            const QString token = QString::fromUtf8(socket->readLine(kLongestRequest).trimmed());
            if (m_request)
                m_request(token);
            socket->write("\n");
            socket->disconnectFromServer();
        });
    }
}
