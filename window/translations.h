#pragma once

class QCoreApplication;

// Loads the window's words in the user's language, where there is a
// translation for it, and lays out the boxes, menus and tooltips in that
// language's direction. The captions, the notice and the numbers stay as they
// are in every language.
void installTranslations(QCoreApplication& application);
