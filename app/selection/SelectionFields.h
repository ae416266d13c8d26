#pragma once
// The choice of a field of the field dictionary that the simple page and the criterion dialog share: a combo of the
// selectable fields by caption, keyed by the entry's ID, and the value inputs shaped after the chosen field.

#include <memory>
#include <QString>

class basisTextbox;
class clsFELDERItem;
class QWidget;

namespace selectionscreens {

// A combo field of the selectable fields of FELDER by caption; its entry's key is the field's ID.
basisTextbox *fieldChoice(QWidget *parent, const QString &name, const QString &caption);
// The ID of the chosen field; 0 for none.
qint32 chosenField(const basisTextbox &choice);
void chooseField(basisTextbox &choice, qint32 id);
// The dictionary entry with that ID, read fresh; nullptr for none.
std::shared_ptr<clsFELDERItem> dictionaryField(qint32 id);
// Gives a value input the field's input format, allowed characters and look-up; without a field a plain text.
void shapeValueInput(basisTextbox &value, const clsFELDERItem *field);
// The same for a value field that is also a combo of the field's list when the field is entered so (CONTROLTYP 1),
// its list filled; the field comes back empty.
void shapeValueField(basisTextbox &value, const clsFELDERItem *field);

} // namespace selectionscreens
