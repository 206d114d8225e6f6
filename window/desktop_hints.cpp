#include "desktop_hints.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

#if defined(CALVORA_HAVE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#endif

#ifdef CALVORA_HAVE_WAYLAND_CLIENT
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#endif

namespace {

constexpr char kKeeperName[] = "calvora_window_keeper";
// How long a compositor may take to activate the window when asked.
constexpr int kActivationWaitMs = 300;
constexpr Qt::WindowStates kStatesToUndo = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

void activate(QWidget& window)
{
    window.raise();
    window.activateWindow();
}

// The window's state as the widget knows it and as its native window does: a
// title bar that Qt draws itself (Wayland) changes only the latter.
Qt::WindowStates currentStates(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return window.windowState() | (handle ? handle->windowStates() : Qt::WindowStates());
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

bool activateAsRequestedNow(QWidget& window);
void moveToCurrentWorkspace(QWidget& window);

bool offersActivation();

// The window, or the box that holds it: what the user has to see.
QWidget& frontmost(QWidget& window)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? *modal : window;
}

// Brings one window to the front, on the workspace the user is on, and makes
// it active (activate) as the user's request of now.
void presentOne(QWidget& target, bool activate)
{
    target.show();
    if (!onWayland())
        moveToCurrentWorkspace(target);
    target.raise();
    if (!activate)
        return;
    if (onWayland() || !activateAsRequestedNow(target))
        target.activateWindow();
}

// A compositor that offers no xdg-activation (weston 10) cannot be asked to
// activate a window, and one that does refuses a request without its
// launcher's token (KWin, for a window it minimised without a word); either
// puts a new surface on top and gives it the keyboard. So a moment after a
// second start, the windows are shown again where the calculator or its box
// is not active: the calculator, and its box above it. The compositor places
// the new surface where it likes, but the user asked to see the calculator,
// and a window that stays hidden or minimised would be lost.
void showAgainWhereNotActivated(QWidget& window)
{
    QTimer::singleShot(kActivationWaitMs, &window, [&window] {
        QWidget& target = frontmost(window);
        if (!target.isVisible() || target.isActiveWindow())
            return;
        if (&target != &window)
            target.hide();
        window.hide();
        window.show();
        if (&target != &window)
            target.show();
        target.activateWindow();
    });
}

// Brings the window to the front, and above it the box that holds it, the
// box active.
void present(QWidget& window)
{
    // The calculator is not made active under its box: the box is.
    QWidget& target = frontmost(window);
    presentOne(window, &target == &window);
    if (&target != &window)
        presentOne(target, true);
}

// seen: the states the window was put in. Qt's Wayland shell integration
// reports a minimised window as no longer minimised right after it asked for
// it, as the compositor will never say; the surface is hidden all the same.
void bringBack(QWidget& window, Qt::WindowStates seen)
{
    const Qt::WindowStates state = seen | currentStates(window);
    if (!(state & kStatesToUndo) || !window.isVisible())
        return;
    // xdg-shell has no request that undoes a minimise. A maximised or full
    // screen size that the compositor sent (the widget's own state holds only
    // what it confirmed) binds the surface's next commit, which a window of
    // fixed size cannot meet: weston ends the program for it. Either way only
    // a new surface is shown again. A request the compositor refused needs no
    // new surface.
    const bool onlyAsNewSurface =
        onWayland() && ((state & Qt::WindowMinimized) ||
                        (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
    if (onlyAsNewSurface)
        window.hide();
    window.setWindowState(Qt::WindowNoState);
    if (QWindow* handle = window.windowHandle())
        handle->setWindowStates(Qt::WindowNoState);
    window.show();
    if (&frontmost(window) == &window)
        activate(window);
    else
        present(window);
}

// Watches the window for states it must not stay in.
class WindowKeeper : public QObject {
public:
    explicit WindowKeeper(QWidget& window) : QObject(&window), m_window(window)
    {
        setObjectName(QString::fromLatin1(kKeeperName));
        window.installEventFilter(this);
        watchNativeWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        if (event->type() == QEvent::WindowStateChange)
            bringBackLater();
        else if (event->type() == QEvent::Show)
            watchNativeWindow();
        else if (event->type() == QEvent::ActivationChange)
            bringBoxBack();
        return false;
    }

private:
    // The native window exists from the first show on, and outlives a hide.
    void watchNativeWindow()
    {
        QWindow* handle = m_window.windowHandle();
        if (!handle || m_watched)
            return;
        m_watched = true;
        connect(handle, &QWindow::windowStateChanged, this, [this, handle](Qt::WindowState state) {
            refuseAtOnce(*handle, state);
            bringBackLater();
        });
    }

    // Qt's own title bar on Wayland (weston, mutter) asks the compositor for a
    // maximise or full screen as it tells the window. The surface goes at
    // once, before the compositor can answer: a frame of the window's fixed
    // size committed in a state that binds the size is an error, for which
    // weston ends the program.
    void refuseAtOnce(QWindow& handle, Qt::WindowState state)
    {
        constexpr Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (!onWayland() || !(state & sized) || !m_window.isVisible())
            return;
        m_window.hide();
        m_window.setWindowState(Qt::WindowNoState);
        handle.setWindowStates(Qt::WindowNoState);
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_window.show();
                if (&frontmost(m_window) == &m_window)
                    activate(m_window);
                else
                    present(m_window);
            },
            Qt::QueuedConnection);
    }

    // The calculator made active while its box is not, as by a click on it: a
    // box minimised where the program cannot hear of it (KWin's own title
    // bar) would leave the calculator waiting on a box nobody sees.
    void bringBoxBack()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &m_window && m_window.isActiveWindow() && !modal->isActiveWindow())
            QMetaObject::invokeMethod(this, [this] { present(m_window); }, Qt::QueuedConnection);
    }

    // Undone once the state change is complete, not from inside it, and once
    // for the widget's and the native window's news of the same change.
    void bringBackLater()
    {
        const Qt::WindowStates seen = currentStates(m_window) & kStatesToUndo;
        if (!seen)
            return;
        const bool queued = m_seen != Qt::WindowStates();
        m_seen |= seen;
        if (!queued)
            QMetaObject::invokeMethod(
                this, [this] { bringBack(m_window, std::exchange(m_seen, Qt::WindowStates())); },
                Qt::QueuedConnection);
    }

    QWidget& m_window;
    Qt::WindowStates m_seen; // undone by the bringBack() already queued
    bool m_watched = false;
};

#if defined(CALVORA_HAVE_XCB) && QT_CONFIG(xcb)

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

struct Atoms {
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t motifHints = XCB_ATOM_NONE;
};

// All asked for before any answer is awaited: one round trip to the server, not one each.
template <std::size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t* connection, const std::array<std::string_view, N>& names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()), names[i].data());
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return atoms;
}

Atoms internHintAtoms(xcb_connection_t* connection)
{
    const auto atoms = internAtoms<3>(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_MOTIF_WM_HINTS"});
    return {atoms[0], atoms[1], atoms[2]};
}

void keepOutOfTaskbar(xcb_connection_t* connection, xcb_window_t id, const Atoms& atoms)
{
    const xcb_atom_t state = atoms.state;
    const xcb_atom_t skipTaskbar = atoms.skipTaskbar;
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;

    // Qt merges its own states into whatever the property holds when it maps
    // the window, so adding ours beforehand is the way it expects.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const std::span<const xcb_atom_t> present(
            static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())), reply->value_len);
        for (xcb_atom_t atom : present)
            if (atom == skipTaskbar)
                return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
}

// Qt's own hints for a fixed tool window leave icewm and fluxbox offering a
// minimise (and icewm a full screen and a roll-up) with buttons for them;
// these offer moving and closing only. openbox, xfwm4 and metacity offer the
// same with or without them.
void offerMoveAndCloseOnly(xcb_connection_t* connection, xcb_window_t id, const Atoms& atoms)
{
    const xcb_atom_t hints = atoms.motifHints;
    if (hints == XCB_ATOM_NONE)
        return;
    enum : std::uint32_t {
        kHintsFunctions = 1u << 0,
        kHintsDecorations = 1u << 1,
        kFunctionMove = 1u << 2,
        kFunctionClose = 1u << 5,
        kDecorationBorder = 1u << 1,
        kDecorationTitle = 1u << 3,
        kDecorationMenu = 1u << 4,
    };
    // flags, functions, decorations, input mode, status
    const std::array<std::uint32_t, 5> value{kHintsFunctions | kHintsDecorations, kFunctionMove | kFunctionClose,
                                             kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, std::uint32_t(value.size()),
                        value.data());
}

// The server's time now, from the change of a property on a window of a
// connection of its own, whose events Qt's reader does not take.
xcb_timestamp_t serverTime()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    const xcb_setup_t* setup = xcb_connection_has_error(connection) ? nullptr : xcb_get_setup(connection);
    if (setup) {
        const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
        const xcb_window_t window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
            const bool changed = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (changed)
                time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            if (changed)
                break;
        }
    }
    xcb_disconnect(connection);
    return time;
}

// Asks the window manager to activate the window as the user's request of
// now: Qt's own request carries the time of the last event the program had,
// and a window manager refuses one older than the user's last action in
// another window.
bool activateAsRequestedNow(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_timestamp_t time = serverTime();
    const auto [active, userTime] = internAtoms<2>(connection, {"_NET_ACTIVE_WINDOW", "_NET_WM_USER_TIME"});
    if (active == XCB_ATOM_NONE || time == XCB_CURRENT_TIME)
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (userTime != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, userTime, XCB_ATOM_CARDINAL, 32, 1, &time);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = active;
    message.data.data32[0] = 1; // from an application
    message.data.data32[1] = time;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

// Moves the window to the workspace the user is on. A window manager asked to
// activate a window on another workspace may only mark it as demanding
// attention (openbox, metacity), which nothing shows for a window without a
// task bar entry.
void moveToCurrentWorkspace(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto [current, desktop] = internAtoms<2>(connection, {"_NET_CURRENT_DESKTOP", "_NET_WM_DESKTOP"});
    if (current == XCB_ATOM_NONE || desktop == XCB_ATOM_NONE)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, current, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || reply->value_len != 1)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = desktop;
    message.data.data32[0] = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    message.data.data32[1] = 2; // from a pager, as the user's own choice
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

void applyX11Hints(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Atoms atoms = internHintAtoms(connection);
    keepOutOfTaskbar(connection, id, atoms);
    offerMoveAndCloseOnly(connection, id, atoms);
    xcb_flush(connection);
}

#else

void applyX11Hints(QWidget&) {}
void moveToCurrentWorkspace(QWidget&) {}
bool activateAsRequestedNow(QWidget&)
{
    return false;
}

#endif

#ifdef CALVORA_HAVE_WAYLAND_CLIENT

// Whether the compositor announces xdg-activation, asked once, on a
// connection of its own (Qt 6.4 does not share its own).
bool offersActivation()
{
    static const bool offered = [] {
        wl_display* display = wl_display_connect(nullptr);
        if (!display)
            return false;
        bool found = false;
        wl_registry* registry = wl_display_get_registry(display);
        const wl_registry_listener listener{
            [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
                if (std::strcmp(interface, "xdg_activation_v1") == 0)
                    *static_cast<bool*>(data) = true;
            },
            [](void*, wl_registry*, std::uint32_t) {},
        };
        wl_registry_add_listener(registry, &listener, &found);
        wl_display_roundtrip(display);
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return found;
    }();
    return offered;
}

#else

bool offersActivation()
{
    return false;
}

#endif

} // namespace

void keepAsOpened(QWidget& window)
{
    if (!window.findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly))
        new WindowKeeper(window);
}

void settleOnDesktop(QWidget& window)
{
    applyX11Hints(window);
    if (window.findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly))
        return;
    keepAsOpened(window);
    // Queued, so it comes after the show; Qt holds the request until the window
    // is mapped. A new window is on top already.
    QMetaObject::invokeMethod(&window, [&window] { window.activateWindow(); }, Qt::QueuedConnection);
}

void activateAfterBox(QWidget& window)
{
    if (!window.isVisible())
        return;
    // Never shown again on a new surface here: a compositor places that anew
    // (weston at random), and the calculator would jump from under the
    // user's pointer. weston offers no activation, but gives the keyboard
    // back to the window below once the box's surface is gone.
    if (onWayland() || !activateAsRequestedNow(window))
        window.activateWindow();
}

void bringToFront(QWidget& window, const QString& activationToken)
{
    // Qt's Wayland shell integration hands this to the compositor with its next
    // activation request (xdg-activation), and clears it.
    if (onWayland() && !activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    present(window);
    if (onWayland() && (activationToken.isEmpty() || !offersActivation()))
        showAgainWhereNotActivated(window);
}
