#include "x11_window.h"

#include <QGuiApplication>
#include <QWidget>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

namespace {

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

} // namespace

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
