#pragma once
// Commands of the member record whose screens come with later work: present, disabled and saying so, never faked.
// Every catalogue button ("Bearbeiten" beside a catalogue field) of the record's pages is set up by
// connectCatalogueButton.

#include <QString>

class QAbstractButton;
class basisTextbox;

namespace members::record {

// The catalogue numbers the record's fields open the catalogue window on.
enum Catalogue { CatalogueWohngebiete = 3, CatalogueAnreden = 10, CatalogueTitel = 11 };

QString laterVersionText();
// Disables the button with the tooltip that its function comes later.
void disableForLaterVersion(QAbstractButton *button);
// The field's "Bearbeiten" button opens the catalogue on that page and afterwards reloads the field's list, keeping
// its text.
void connectCatalogueButton(basisTextbox *field, Catalogue catalogue);

} // namespace members::record
