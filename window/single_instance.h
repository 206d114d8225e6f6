#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

// One calculator per user and display. The first start listens on a local
// socket in the user's runtime directory; a later start hands its launcher's
// activation token over to it and ends. Plain sockets, not Qt Network, whose
// libraries would cost every start a few milliseconds and 2 MiB. Create it
// once QApplication exists. Unix only; elsewhere every start is a first.
class SingleInstance : public QObject {
public:
    // Called with the later start's activation token (empty where it had none).
    using Request = std::function<void(const QString& activationToken)>;

    enum class Start {
        First,      // listening for later starts now
        HandedOver, // a running calculator took this start's request
        Unanswered, // a running calculator took the connection but did not answer
    };

    SingleInstance() = default;
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Start claim();
    void onRequest(Request request) { m_request = std::move(request); }

private:
    void answer();
    void readRequest(int connection, QSocketNotifier* notifier, QByteArray& received);

    int m_server = -1;
    QByteArray m_path; // the socket's, once this start listens on it
    Request m_request;
};
