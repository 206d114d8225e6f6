// One calculator per user session on Windows. The first start holds a mutex
// named for the user in the session's namespace and answers on a named pipe
// that only the same user, on this machine, can open; a later start finds the
// mutex, lets the running calculator take the foreground, asks it to come to
// the front, and ends.

#include "single_instance.h"

#include <QByteArray>
#include <QTimer>
#include <QWinEventNotifier>
#include <QtDebug>

#include <windows.h>

#include <sddl.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Held while the program runs, in the session's namespace and in the global
// one, for installers to test whether any user's calculator runs. Read by
// packaging/windows/calvora.nsi as it stands here.
constexpr wchar_t kRunningMutex[] = L"org.tovik.Calvora";
// How long a later start waits for the running calculator to answer, and
// the running one for a cancelled operation on its pipe to end.
constexpr DWORD kAnswerWaitMs = 1000;
// A request is one line; anything longer is not one of ours.
constexpr qsizetype kLongestRequest = 256;
// Everyone may wait on the running mutexes, which is all an installer does.
constexpr wchar_t kEveryoneSynchronize[] = L"(A;;0x00100000;;;WD)";

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    Handle(Handle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }

    explicit operator bool() const { return m_handle != nullptr; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle = nullptr;
};

// The user of a process's token, as a string ("S-1-5-21-…"); empty if unknown.
std::wstring tokenUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    Handle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> buffer(size);
    wchar_t* text = nullptr;
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size) ||
        !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text))
        return {};
    std::wstring user(text);
    LocalFree(text);
    return user;
}

// Full access for the user alone, and what `extra` grants.
class Security {
public:
    Security(const std::wstring& user, const wchar_t* extra = L"")
    {
        const std::wstring sddl = L"D:P(A;;GA;;;" + user + L")" + extra;
        if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &m_descriptor,
                                                                 nullptr))
            m_attributes = {sizeof m_attributes, m_descriptor, FALSE};
    }
    ~Security() { LocalFree(m_descriptor); }
    Security(const Security&) = delete;
    Security& operator=(const Security&) = delete;

    explicit operator bool() const { return m_descriptor != nullptr; }
    SECURITY_ATTRIBUTES* attributes() { return &m_attributes; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

std::wstring pipeName(const std::wstring& user)
{
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return L"\\\\.\\pipe\\org.tovik.Calvora." + user + L'.' + std::to_wstring(session);
}

// Waits until the overlapped operation ends or `until` (GetTickCount64) has
// passed, cancelling it then; true if it ended well.
bool finish(HANDLE file, OVERLAPPED& overlapped, ULONGLONG until, DWORD* bytes)
{
    const ULONGLONG now = GetTickCount64();
    const DWORD wait = until > now ? DWORD(until - now) : 0;
    if (WaitForSingleObject(overlapped.hEvent, wait) != WAIT_OBJECT_0)
        CancelIoEx(file, &overlapped);
    return GetOverlappedResult(file, &overlapped, bytes, TRUE) != 0;
}

// A running calculator, reached by its pipe: asked to come to the front once
// it may take the foreground.
SingleInstance::Start handOver(const std::wstring& user)
{
    const std::wstring name = pipeName(user);
    const ULONGLONG until = GetTickCount64() + kAnswerWaitMs;
    Handle pipe;
    // The running calculator makes its pipe right after its mutex, and has one
    // connection at a time.
    while (!(pipe = Handle(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                                       nullptr)))) {
        const DWORD error = GetLastError();
        const ULONGLONG now = GetTickCount64();
        if (now >= until)
            return SingleInstance::Start::Unanswered;
        if (error == ERROR_PIPE_BUSY)
            WaitNamedPipeW(name.c_str(), DWORD(until - now));
        else
            Sleep(20);
    }

    // Only the user's own calculator is handed the foreground.
    ULONG server = 0;
    if (!GetNamedPipeServerProcessId(pipe.get(), &server))
        return SingleInstance::Start::Unanswered;
    Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, server));
    if (!process || tokenUser(process.get()) != user) {
        qWarning("The single calculator's pipe is held by another user's program.");
        return SingleInstance::Start::Unanswered;
    }
    AllowSetForegroundWindow(server);

    Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    DWORD bytes = 0;
    const char request = '\n';
    if (!event || (!WriteFile(pipe.get(), &request, 1, nullptr, &overlapped) && GetLastError() != ERROR_IO_PENDING) ||
        !finish(pipe.get(), overlapped, until, &bytes) || bytes != 1)
        return SingleInstance::Start::Unanswered;
    char answer = 0;
    overlapped = OVERLAPPED{};
    overlapped.hEvent = event.get();
    if ((!ReadFile(pipe.get(), &answer, 1, nullptr, &overlapped) && GetLastError() != ERROR_IO_PENDING) ||
        !finish(pipe.get(), overlapped, until, &bytes) || bytes != 1)
        return SingleInstance::Start::Unanswered;
    return SingleInstance::Start::HandedOver;
}

} // namespace

// Holds the mutexes while the program runs, and answers later starts on the
// pipe, one connection at a time, each closed once answered and its start
// has closed it, or after kAnswerWaitMs.
//
// An operation on the pipe that is cancelled is waited for, for at most
// kAnswerWaitMs: under Wine, a read cancelled as its start ends has been seen
// never to end, and an unbounded wait hung the window, unpainted, for good.
// One that outlasts the wait is left to Windows with its own OVERLAPPED,
// event and buffer, which it may still write, and the pipe listens anew with
// new ones.
class SingleInstance::Listener : public QObject {
public:
    Listener(std::vector<Handle> mutexes, Handle pipe, const Request& request)
        : m_mutexes(std::move(mutexes)), m_pipe(std::move(pipe)), m_operation(new Operation),
          m_request(request), m_notifier(m_operation->event.get())
    {
        connect(&m_notifier, &QWinEventNotifier::activated, this, &Listener::proceed);
        m_deadline.setSingleShot(true);
        m_deadline.setInterval(int(kAnswerWaitMs));
        connect(&m_deadline, &QTimer::timeout, this, &Listener::restart);
        if (m_pipe && m_operation->event)
            listen();
        else
            m_notifier.setEnabled(false);
    }

    ~Listener() override
    {
        m_notifier.setEnabled(false);
        cancel();
        m_notifier.setEnabled(false);
        // What was left to Windows may be written still: never freed, as the
        // program is ending.
        for (std::unique_ptr<Operation>& operation : m_abandoned)
            static_cast<void>(operation.release());
    }

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    struct Operation {
        Handle event{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        OVERLAPPED overlapped{};
        std::array<char, 64> buffer{};
    };

    void start()
    {
        m_operation->overlapped = OVERLAPPED{};
        m_operation->overlapped.hEvent = m_operation->event.get();
    }

    // Cancels the operation under way, if any, and waits for its end, or
    // leaves it to Windows (see above).
    void cancel()
    {
        if (!m_pipe || !CancelIoEx(m_pipe.get(), &m_operation->overlapped))
            return;
        DWORD bytes = 0;
        if (GetOverlappedResultEx(m_pipe.get(), &m_operation->overlapped, &bytes, kAnswerWaitMs, FALSE))
            return;
        const DWORD error = GetLastError();
        if (error != WAIT_TIMEOUT && error != ERROR_IO_INCOMPLETE)
            return;
        qWarning("An operation on the single calculator's pipe did not end when cancelled; left to Windows.");
        m_abandoned.push_back(std::move(m_operation));
        m_operation = std::make_unique<Operation>();
        m_notifier.setHandle(m_operation->event.get());
        m_notifier.setEnabled(true);
    }

    void listen()
    {
        m_connected = false;
        m_answered = false;
        m_received.clear();
        start();
        if (ConnectNamedPipe(m_pipe.get(), &m_operation->overlapped))
            return;
        const DWORD error = GetLastError();
        if (error == ERROR_PIPE_CONNECTED)
            SetEvent(m_operation->event.get()); // a start connected before this call
        else if (error != ERROR_IO_PENDING)
            stop(error);
    }

    void read()
    {
        start();
        if (!ReadFile(m_pipe.get(), m_operation->buffer.data(), DWORD(m_operation->buffer.size()), nullptr,
                      &m_operation->overlapped) &&
            GetLastError() != ERROR_IO_PENDING)
            restart();
    }

    void proceed()
    {
        DWORD bytes = 0;
        const bool done = GetOverlappedResult(m_pipe.get(), &m_operation->overlapped, &bytes, FALSE);
        if (!done && GetLastError() == ERROR_IO_INCOMPLETE)
            return;
        if (!m_connected) {
            if (!done && GetLastError() != ERROR_PIPE_CONNECTED) {
                restart();
                return;
            }
            m_connected = true;
            m_deadline.start();
            read();
            return;
        }
        if (!done) { // the later start closed its end
            restart();
            return;
        }
        m_received.append(m_operation->buffer.data(), qsizetype(bytes));
        if (m_received.size() > kLongestRequest) {
            restart();
            return;
        }
        if (!m_answered && m_received.contains('\n')) {
            m_answered = true;
            if (m_request)
                m_request(QString());
            answer();
        }
        read();
    }

    void answer()
    {
        Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        OVERLAPPED overlapped{};
        overlapped.hEvent = event.get();
        DWORD bytes = 0;
        const char reply = '\n';
        if (event && (WriteFile(m_pipe.get(), &reply, 1, nullptr, &overlapped) || GetLastError() == ERROR_IO_PENDING))
            finish(m_pipe.get(), overlapped, GetTickCount64() + kAnswerWaitMs, &bytes);
    }

    void restart()
    {
        m_deadline.stop();
        cancel();
        DisconnectNamedPipe(m_pipe.get());
        listen();
    }

    void stop(DWORD error)
    {
        m_notifier.setEnabled(false);
        qWarning("Later starts cannot reach this calculator (error %lu)", error);
    }

    std::vector<Handle> m_mutexes;
    Handle m_pipe;
    std::unique_ptr<Operation> m_operation;
    std::vector<std::unique_ptr<Operation>> m_abandoned;
    const Request& m_request;
    QWinEventNotifier m_notifier;
    QTimer m_deadline;
    QByteArray m_received;
    bool m_connected = false;
    bool m_answered = false;
};

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::claim()
{
    const std::wstring user = tokenUser(GetCurrentProcess());
    Security own(user);
    if (user.empty() || !own) {
        qWarning("Later starts cannot reach this calculator: the user is not known");
        return Start::First;
    }
    const std::wstring instanceName = std::wstring(L"Local\\") + kRunningMutex + L'.' + user;
    Handle instance(CreateMutexW(own.attributes(), FALSE, instanceName.c_str()));
    const DWORD created = GetLastError();
    if (!instance && created != ERROR_ACCESS_DENIED) {
        qWarning("Later starts cannot reach this calculator (error %lu)", created);
        return Start::First;
    }
    if (created == ERROR_ALREADY_EXISTS || created == ERROR_ACCESS_DENIED) {
        const Start start = handOver(user);
        if (start == Start::HandedOver)
            return start;
        qWarning("A calculator runs in this session, but did not answer.");
        return start;
    }

    std::vector<Handle> mutexes;
    mutexes.push_back(std::move(instance));
    Security shared(user, kEveryoneSynchronize);
    for (const wchar_t* space : {L"Local\\", L"Global\\"}) {
        const std::wstring name = space + std::wstring(kRunningMutex);
        // Another user's calculator may hold it already; waiting on it is
        // all this one needs.
        if (Handle running(CreateMutexExW(shared ? shared.attributes() : nullptr, name.c_str(), 0, SYNCHRONIZE));
            running)
            mutexes.push_back(std::move(running));
    }

    Handle pipe(CreateNamedPipeW(pipeName(user).c_str(),
                                 PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                 PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                 64, 64, 0, own.attributes()));
    if (!pipe)
        qWarning("Later starts cannot reach this calculator (error %lu)", GetLastError());
    // Without its pipe it still holds the mutexes, for the installers.
    m_listener = std::make_unique<Listener>(std::move(mutexes), std::move(pipe), m_request);
    return Start::First;
}
