#pragma once

class QWidget;

// Keeps the key combinations with Ctrl, Alt or Meta that Editor does not use
// for editing from typing into it. Qt's text controls type the letter of
// Alt+S as if S alone had been pressed, so an access key that the window
// does not have would put an "s" into the text. Editor's own editing keys
// (undo and redo, cut, copy and paste, select all, moving and selecting by
// word, line and document, deleting words) work as before, and the window's
// shortcuts are taken before any key reaches Editor.
void KeepUnusedKeysFromTyping(QWidget* Editor);
