#pragma once

class QWidget;

// What the window asks of an X11 window manager, through XCB on Qt's own
// connection; nothing where the program runs on another platform or was built
// without XCB.

#ifdef CALVORA_HAVE_XCB
// Out of the task bar, with moving and closing only.
void applyX11Hints(QWidget& window);

// Asks the window manager to activate the window as the user's request of
// now; false where it could not ask.
bool activateAsRequestedNow(QWidget& window);

// Moves the window to the workspace the user is on.
void moveToCurrentWorkspace(QWidget& window);
#else
inline void applyX11Hints(QWidget&) {}
inline bool activateAsRequestedNow(QWidget&) { return false; }
inline void moveToCurrentWorkspace(QWidget&) {}
#endif
