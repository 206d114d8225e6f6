#pragma once

class QString;
class QWidget;

// Keeps a window as it opened: a minimise, maximise or full screen that the
// window manager or compositor does anyway is undone at once, at the window's
// size (without a task bar entry a minimised window would be lost).
void keepAsOpened(QWidget& window);

// A frame that offers moving and closing only. On Windows the thin frame of a
// fixed-size dialog for the calculator; on Wayland, where the compositor
// leaves the frame to the program, a title bar of the program's own, for the
// calculator and its box; elsewhere the window manager's hints do it
// (settleOnDesktop). Call it before the window's first show.
void useFixedFrame(QWidget& window);

// The calculator's window: kept as it opened, and on X11 out of the task bar
// with moving and closing only; active once mapped. Call it from the show
// event, before the map; a later show only renews the X11 hints.
void settleOnDesktop(QWidget& window);

// At another start's request: the window (or the box that holds it) comes to
// the front and becomes active where the desktop allows it, with the
// launcher's activation token on Wayland (empty where it gave none). It is
// never moved for it.
void bringToFront(QWidget& window, const QString& activationToken);

// The window the keyboard goes back to when its box closes: a window manager
// may give it to no window (openbox) or to another program's (xfwm4, icewm,
// KWin, after a second start raised the box).
void activateAfterBox(QWidget& window);
