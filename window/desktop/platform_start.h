#pragma once

#include <QtGlobal>

// Where Qt cannot open the display it is to run on, X11's or Wayland's, the
// program ends with one line naming it and status 1, rather than with Qt's
// messages and an abort. Call watchPlatformStart() right before QApplication
// is made, with the same arguments, and platformStarted() right after it: the
// messages of Qt's start, held meanwhile, then go out as they would have.
// Unix only.
//
// platformEnded(status) ends the program once the event loop has, and the
// window and everything that cleans up after it are gone. On Wayland it ends
// the process at once: Qt 6.4's teardown of the Wayland connection can wait
// forever for its event thread, which waits on the main thread's read of the
// display (seen now and then on busy CPUs, the main thread in
// ~QWaylandDisplay); nothing of that teardown outlives the process.
#ifdef Q_OS_WIN
// Windows has no display to be missing.
inline void watchPlatformStart(int, char**) {}
inline void platformStarted() {}
inline int platformEnded(int status) { return status; }
#else
void watchPlatformStart(int argc, char** argv);
void platformStarted();
int platformEnded(int status);
#endif
