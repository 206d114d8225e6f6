#pragma once

// What the Wayland compositor offers, asked once; nothing where the program
// was built without libwayland-client.
#ifdef CALVORA_HAVE_WAYLAND_CLIENT
// xdg-activation: a window can be made active on a launcher's token.
bool offersActivation();
// xdg-decoration: the compositor can draw the windows' title bars. Where it
// cannot (weston, mutter), Qt draws one of its own.
bool offersServerDecorations();
#else
inline bool offersActivation() { return false; }
inline bool offersServerDecorations() { return false; }
#endif
