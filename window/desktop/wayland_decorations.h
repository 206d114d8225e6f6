#pragma once

// Whether the Wayland compositor can draw the windows' title bars
// (xdg-decoration), asked once; false where the program was built without
// libwayland-client. Where it cannot (weston, mutter), Qt would draw one of
// its own.
#ifdef CALVORA_HAVE_WAYLAND_CLIENT
bool offersServerDecorations();
#else
inline bool offersServerDecorations() { return false; }
#endif
