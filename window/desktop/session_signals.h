#pragma once

#include <QtGlobal>

class QWidget;

// SIGTERM (the session's end at logout), SIGINT (Ctrl+C in a terminal) and
// SIGHUP close the window as its close box does, box or no box open, so that
// the program ends with status 0 and its single-instance socket removed. A
// signal the program was started with ignored (nohup) stays ignored. Call it
// once the window exists; Unix only.
#ifdef Q_OS_WIN
// Windows ends a program at logout by a message of its own.
inline void closeOnSessionSignals(QWidget&) {}
#else
void closeOnSessionSignals(QWidget& window);
#endif
