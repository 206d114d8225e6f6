#pragma once

#include <QtGlobal>

// Loads the configuration FcInit() would, less its pass over fontconfig's
// template directory (only descriptions for configuration tools, a third of
// its time), and makes it current; falls back on FcInit() where it cannot.
// Call it once, before anything has read a font.
#ifdef Q_OS_WIN
// Windows lists its fonts itself.
inline void loadFontConfiguration() {}
#else
void loadFontConfiguration();
#endif
