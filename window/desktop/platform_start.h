#pragma once

#include <QtGlobal>

// Where Qt cannot open the display it is to run on, X11's or Wayland's, the
// program ends with one line naming it and status 1, rather than with Qt's
// messages and an abort. Call watchPlatformStart() right before QApplication
// is made, with the same arguments, and platformStarted() right after it: the
// messages of Qt's start, held meanwhile, then go out as they would have.
// Unix only.
#ifdef Q_OS_WIN
// Windows has no display to be missing.
inline void watchPlatformStart(int, char**) {}
inline void platformStarted() {}
#else
void watchPlatformStart(int argc, char** argv);
void platformStarted();
#endif
