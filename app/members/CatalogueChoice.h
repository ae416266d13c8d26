#pragma once
// Choosing a catalogue entry in an entry dialog: a number field beside a combo of the catalogue. Typing a number
// chooses its entry, choosing an entry shows its number, and "Bearbeiten" opens the catalogue window and reads the
// list again with the choice kept.

#include <QtGlobal>

class QWidget;
class basisTextbox;

namespace members {

// True when the typed number (or none) stands; otherwise says so and empties the number field.
bool chooseByNumber(basisTextbox &number, basisTextbox &combo);
// The number of the combo's chosen entry, empty for none.
void showChosenNumber(basisTextbox &number, const basisTextbox &combo);
// The catalogue window on its page, then the list read again with the entry (or, in a list of names, the text)
// it held before.
void editCatalogue(basisTextbox &combo, qint32 typ, QWidget *parent);

} // namespace members
