#pragma once

#include <functional>

class QObject;
struct QMetaObject;
class QString;
class QWidget;

// The window and its picture boxes as a screen reader expects them: widgets of
// the window's class are a window, named by its title and active when it is;
// those of the panel's class (the background) a plain panel inside it, not a
// second frame. Call it before anything asks for the controls' accessibility.
void useScreenReaderRoles(const QMetaObject& window, const QMetaObject& panel);

// Has a screen reader say the words at once, without moving the keyboard
// focus: as a change of the focused control's description, which screen
// readers present for the control they are on, followed at once by the
// description as it really is, so that nothing stays behind. Qt itself sends
// such a change without its new text, and says nothing for a display that
// does not have the focus.
void sayBesideFocus(const QString& words);

// Calls back, once Qt's bridge to the screen reader is set up, each time it
// comes up, for as long as the context lives. Qt connects to the
// accessibility bus in the background after the program starts, and what
// happened before, such as the window's activation, no screen reader heard.
void whenScreenReaderConnects(QObject& context, std::function<void()> connected);

// Tells the screen reader that the window is the active one and which of its
// controls has the focus, as Qt does when the window is activated.
void presentActiveWindow(QWidget& window);
