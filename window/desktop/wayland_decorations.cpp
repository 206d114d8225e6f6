/*
 * Searches the globals a Wayland compositor announces for its decoration manager and keeps the
 * answer for the life of the process.
 */
#include "wayland_decorations.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

// Asked once, on a connection of its own (Qt 6.4 does not share its own).
bool offersServerDecorations()
{
    // A failed connection is kept as false too: later calls do not try again.
    static const bool offered = [] {
        bool found = false;
        wl_display* display = wl_display_connect(nullptr);
        if (!display)
            return found;
        wl_registry* registry = wl_display_get_registry(display);
        const wl_registry_listener listener{
            [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
                if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                    *static_cast<bool*>(data) = true;
            },
            [](void*, wl_registry*, std::uint32_t) {},
        };
        wl_registry_add_listener(registry, &listener, &found);
        // The listener runs only inside this call, which waits for the announcements; without it
        // found would still be false when returned.
        wl_display_roundtrip(display);
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return found;
    }();
    return offered;
}
