#include "wayland_activation.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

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
