#pragma once

class QLineEdit;

namespace ui {

// The shared behaviour of the program's entry boxes. Each call attaches a small event filter
// owned by the box; calling it again for the same box does nothing.

// The box selects its whole text when it receives the focus, so typing replaces it. A click
// that gives the focus selects everything once the button is released, unless the click dragged
// a selection of its own.
void SelectAllOnFocus(QLineEdit* box);

// Every character typed into the box is put in upper case before it is inserted. Text set by the
// program or pasted stays as it is.
void UpperCaseTyping(QLineEdit* box);

// A hemisphere box ("N"/"S", "W"/"E"): both of the above.
void MakeHemisphereBox(QLineEdit* box);

}  // namespace ui
