#pragma once
// The bounds of a printout's range of departments or dues keys: a field that shows the chosen catalogue entry's
// name and keeps its number as the field's key (Caption2), "-1" while none is chosen.

#include <QtGlobal>

class QString;
class QWidget;
class basisTextbox;

namespace members::addresses {

enum class RangeCatalogue { Abteilungen, Beitragsschluessel };

// A look-up field over the catalogue's entries by name; a choice shows the entry's name and keeps its number.
basisTextbox *rangeField(QWidget *parent, const char *name, const char *caption, RangeCatalogue catalogue);
// The chosen entry's number, -1 when the field is empty.
qint32 rangeBound(const basisTextbox &field);
// No entry chosen.
void emptyRange(basisTextbox &field);

} // namespace members::addresses
