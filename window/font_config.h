#pragma once

// Loads fontconfig's configuration and makes it the current one: the same
// configuration FcInit() loads (FONTCONFIG_FILE or the system's fonts.conf
// with everything it includes, the user's own files among them) and the same
// fonts. FcInit() also reads every file of fontconfig's template directory, only
// for the descriptions a configuration tool would list, which takes a third of
// its time; this leaves that out. Where the configuration cannot be read, or
// names no cache directory, it falls back on FcInit() and its defaults.
//
// Call it once, before anything has read a font.
void loadFontConfiguration();
