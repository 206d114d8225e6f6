#pragma once

class QWidget;

// A title bar of the program's own, inside the window at its top: the title,
// a close box and nothing else, and a drag on it moves the window. For a
// compositor that leaves the frame to the program (weston, mutter): Qt's own
// would offer minimise and maximise, which a window of fixed size can only
// undo there by coming back on a new surface, placed anew. Call it before the
// window's first show; the window grows by the bar's height.
void useOwnTitleBar(QWidget& window);
