// The running calculator's side of the single instance, on a real socket in a
// runtime directory of the test's own: what it makes of what a connection
// sends, and that it neither spins nor stays deaf when the process is out of
// descriptors.
#include "single_instance.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fcntl.h>

namespace {

class Client {
public:
    explicit Client(const QByteArray& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { ::close(m_fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return m_connected; }
    void send(const QByteArray& bytes) { QCOMPARE(::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size()); }
    void finish() { ::shutdown(m_fd, SHUT_WR); }

    // What the calculator did with the connection within the time given,
    // the event loop running meanwhile: "answered", "closed" or "open".
    QString outcome(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, 5) == 1) {
                char byte = 0;
                return ::recv(m_fd, &byte, 1, 0) == 1 && byte == '\n' ? QStringLiteral("answered")
                                                                      : QStringLiteral("closed");
            }
        }
        return QStringLiteral("open");
    }

private:
    int m_fd;
    bool m_connected = false;
};

// Lowers the soft limit on descriptors so that no new one can be opened, and
// puts it back on leaving.
class OutOfDescriptors {
public:
    OutOfDescriptors()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_was);
        const int lowestFree = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
        ::close(lowestFree);
        rlimit low = m_was;
        low.rlim_cur = rlim_t(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &low);
    }
    ~OutOfDescriptors() { ::setrlimit(RLIMIT_NOFILE, &m_was); }
    OutOfDescriptors(const OutOfDescriptors&) = delete;
    OutOfDescriptors& operator=(const OutOfDescriptors&) = delete;

private:
    rlimit m_was{};
};

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;
    std::unique_ptr<SingleInstance> m_instance;
    QStringList m_requests;

    QByteArray socketPath() const
    {
        const QStringList sockets = QDir(m_runtime.path()).entryList({QStringLiteral("org.tovik.Calvora.*")}, QDir::System);
        return sockets.size() == 1 ? QFile::encodeName(QDir(m_runtime.path()).filePath(sockets.front())) : QByteArray();
    }

private slots:
    void init()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_requests.clear();
        m_instance = std::make_unique<SingleInstance>();
        m_instance->onRequest([this](const QString& token) { m_requests << token; });
        QCOMPARE(m_instance->claim(), SingleInstance::Start::First);
        QVERIFY(!socketPath().isEmpty());
    }

    void cleanup()
    {
        m_instance.reset();
        QVERIFY2(socketPath().isEmpty(), "the socket is left behind");
    }

    void aConnectionIsMetByWhatItSends_data()
    {
        QTest::addColumn<QByteArrayList>("parts");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("requests");

        QTest::newRow("a token") << QByteArrayList{"launcher-token\n"} << false << "answered" << QStringList{"launcher-token"};
        QTest::newRow("no token") << QByteArrayList{"\n"} << false << "answered" << QStringList{""};
        QTest::newRow("a token in pieces")
            << QByteArrayList{"laun", "cher-", "token\n"} << false << "answered" << QStringList{"launcher-token"};
        QTest::newRow("ended before the line's end") << QByteArrayList{"launcher"} << true << "closed" << QStringList{};
        QTest::newRow("ended at once") << QByteArrayList{} << true << "closed" << QStringList{};
        QTest::newRow("a line too long for a token")
            << QByteArrayList{QByteArray(5000, 'x') + '\n'} << false << "closed" << QStringList{};
        QTest::newRow("too long, never a line") << QByteArrayList{QByteArray(5000, 'x')} << false << "closed" << QStringList{};
        // Closed once silent a short while: within the 3 s waited here.
        QTest::newRow("silent") << QByteArrayList{} << false << "closed" << QStringList{};
        QTest::newRow("silent after a beginning") << QByteArrayList{"launcher"} << false << "closed" << QStringList{};
    }

    void aConnectionIsMetByWhatItSends()
    {
        QFETCH(QByteArrayList, parts);
        QFETCH(bool, ended);
        QFETCH(QString, outcome);
        QFETCH(QStringList, requests);

        Client client(socketPath());
        QVERIFY(client.connected());
        for (qsizetype i = 0; i < parts.size(); ++i) {
            client.send(parts[i]);
            if (i + 1 < parts.size())
                QCOMPARE(client.outcome(50), u"open");
        }
        if (ended)
            client.finish();
        QCOMPARE(client.outcome(3000), outcome);
        QCOMPARE(m_requests, requests);
    }

    // Silent connections by the dozen: the oldest make room, and a start
    // among them is still answered.
    void aStartAmongManySilentConnectionsIsAnswered()
    {
        std::vector<std::unique_ptr<Client>> silent;
        for (int i = 0; i < 40; ++i) {
            silent.push_back(std::make_unique<Client>(socketPath()));
            QVERIFY(silent.back()->connected());
            QCOMPARE(silent.back()->outcome(5), u"open");
        }
        int open = 0;
        for (const auto& client : silent)
            open += client->outcome(1) == u"open";
        QVERIFY2(open < 20, qPrintable(QStringLiteral("%1 of 40 silent connections are held").arg(open)));

        Client start(socketPath());
        start.send("token\n");
        QCOMPARE(start.outcome(1000), u"answered");
        QCOMPARE(m_requests, QStringList{"token"});
    }

    // With no descriptor to spare, the socket stays readable: the calculator
    // waits rather than spin on it, and answers the start once it can.
    void outOfDescriptorsItNeitherSpinsNorStaysDeaf()
    {
        Client start(socketPath());
        QVERIFY(start.connected());
        start.send("token\n");
        {
            OutOfDescriptors limit;
            const double before = cpuSeconds();
            QCOMPARE(start.outcome(1000), u"open");
            // Spinning would take about all of that second.
            QCOMPARE_LT(cpuSeconds() - before, 0.4);
        }
        QCOMPARE(start.outcome(2000), u"answered");
        QCOMPARE(m_requests, QStringList{"token"});
    }
};

int main(int argc, char** argv)
{
    // The socket is named after the platform; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
