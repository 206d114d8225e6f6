#pragma once

class QWidget;

// Asks the window manager to keep the window out of the task bar, where the
// platform has a way to say so (X11: _NET_WM_STATE_SKIP_TASKBAR). Call it
// after the native window exists and before it is mapped.
void keepOutOfTaskbar(QWidget& window);
