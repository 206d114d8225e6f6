#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// One calculator per user and display. The first start listens for later
// starts; a later start hands its launcher's activation token over to it and
// ends. Each platform has its own way to meet, behind this one interface (on
// Unix a local socket in the user's runtime directory, plain sockets, not Qt
// Network, whose libraries would cost every start a few milliseconds and
// 2 MiB). Create it once QApplication exists.
class SingleInstance : public QObject {
public:
    // Called with the later start's activation token (empty where it had none).
    using Request = std::function<void(const QString& activationToken)>;

    enum class Start {
        First,      // listening for later starts now
        HandedOver, // a running calculator took this start's request
        Unanswered, // a running calculator did not answer within a second:
                    // this start opens a window of its own, unreachable
    };

    SingleInstance();
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Start claim();
    void onRequest(Request request) { m_request = std::move(request); }

private:
    class Listener; // the platform's, once this start listens
    std::unique_ptr<Listener> m_listener;
    Request m_request;
};
