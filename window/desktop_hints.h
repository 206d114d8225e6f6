#pragma once

class QWidget;

// Makes the window a good citizen of the desktop it opens on. Call it from the
// window's show event, after the native window exists and before it is mapped:
//
// - on X11 it asks to stay out of the task bar (_NET_WM_STATE_SKIP_TASKBAR) and
//   offers moving and closing only (_MOTIF_WM_HINTS: no minimise, maximise or
//   resize, a title bar with its menu);
// - with no task bar entry a minimised window would be lost, so where a window
//   manager or compositor minimises (or maximises) it all the same, it is
//   brought back as it was at once;
// - once mapped, it asks to be made the active window, so that the keyboard
//   reaches it without a click.
//
// Calling it again, on a later show, only re-applies the X11 hints.
void settleOnDesktop(QWidget& window);
