#pragma once

// Whether the Wayland compositor offers xdg-activation; false where the
// program was built without libwayland-client.
#ifdef CALVORA_HAVE_WAYLAND_CLIENT
bool offersActivation();
#else
inline bool offersActivation() { return false; }
#endif
