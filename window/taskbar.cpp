/*
 * Adds one atom to a window's _NET_WM_STATE property on X11, and does nothing in builds without
 * xcb. Both atoms are interned first, then the current list is read, and the new atom is appended
 * only if absent, so repeated calls add no duplicate.
 */
#include "taskbar.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(CALVORA_HAVE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

namespace {

// xcb replies are malloc'ed, so they need free rather than delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name)
{
    // The 0 lets the server create an unknown name, so XCB_ATOM_NONE means the request failed.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

void keepOutOfTaskbar(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null when Qt runs on another platform, such as Wayland.
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;

    // Qt merges its own states into whatever the property holds when it maps
    // the window, so adding ours beforehand is the way it expects.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    // An unset property replies with format 0, which skips the scan and goes on to the append.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const std::span<const xcb_atom_t> present(
            static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())), reply->value_len);
        for (xcb_atom_t atom : present)
            if (atom == skipTaskbar)
                return;
    }
    // Appending keeps the states already listed.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
    // xcb buffers requests, and no reply is awaited here to push this one out.
    xcb_flush(connection);
}

#else

void keepOutOfTaskbar(QWidget&) {}

#endif
