#pragma once
// The input fields of the member screens: named as the forms name them, captioned, with their input format and
// length; only a date field keeps its look-up button (the date picker).

class QWidget;
class basisTextbox;

namespace members {

basisTextbox *newField(QWidget *parent, const char *name, const char *caption, int inputFormat = 0, int maxLength = 0);

} // namespace members
