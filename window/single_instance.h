#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

// One calculator per user and display. The first start listens on a local
// socket in the user's runtime directory; a later start hands its launcher's
// activation token over to it and ends. Create it once QApplication exists.
class SingleInstance : public QObject {
public:
    // Called with the later start's activation token (empty where it had none).
    using Request = std::function<void(const QString& activationToken)>;

    SingleInstance();

    enum class Start {
        First,      // listening for later starts now
        HandedOver, // a running calculator took this start's request
        Unanswered, // a running calculator took the connection but did not answer
    };
    Start claim();

    void onRequest(Request request) { m_request = std::move(request); }

private:
    void listen(const QString& name);
    void answer();

    QLocalServer* m_server = nullptr;
    Request m_request;
};
