#pragma once
// Enter in a field of a detail dialog moves on as Tab does, but only to what can take an entry: a field that is
// not read-only or an enabled command button. A field that refuses what was typed sends the focus back to itself
// when it is left, so moving on is all Enter has to do.

class QWidget;
class basisTextbox;

namespace forms {

// The focus from `current` to the next visible field that is not read-only, or enabled push button, in tab order
// within its window; nothing moves when there is none.
void focusNextField(QWidget *current);
// Enter in `field` moves the focus on to the next field.
void enterMovesOn(basisTextbox &field);

} // namespace forms
