#pragma once
// An input field as the forms are designed: named, captioned, in its input format, and with the look-up button
// only where the field looks something up. A new basisTextbox shows the button with "Wählen" (its stored default);
// a plain field of a form has none, a date field keeps it for its picker.

#include "controls/basisTextboxRules.h"

#include <QString>

class QWidget;
class basisTextbox;

namespace controls {

basisTextbox *inputField(QWidget *parent, const QString &name, const QString &caption, int inputFormat = fmtText);

} // namespace controls
