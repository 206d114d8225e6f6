#pragma once

class QString;

// The window and its picture boxes as a screen reader expects them: the window
// is a window, named by its title and active when it is; the background is a
// plain panel inside it, not a second frame. Call it before anything asks for
// the controls' accessibility.
void useScreenReaderRoles();

// Has a screen reader say the words at once, without moving the keyboard
// focus: as a change of the focused control's description, which screen
// readers present for the control they are on, followed at once by the
// description as it really is, so that nothing stays behind. Qt itself sends
// such a change without its new text, and says nothing for a display that
// does not have the focus.
void sayBesideFocus(const QString& words);
