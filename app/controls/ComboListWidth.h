#pragma once
// The open list of a combo box as wide as its widest entry. A combo that is typed into opens its list only as wide as
// itself, so that in a narrow pane or window its entries would show cut ("Abweich…schrift").

class QComboBox;

namespace controls {

// Makes the list at least as wide as its entries ask, now; call it again once the entries changed.
void fitListToEntries(QComboBox &combo);

} // namespace controls
