#pragma once
// The lists of the pickers beside the letter editor (fields, text blocks, functions): a grid of the entries'
// captions without a header row or editing, the entries' positions ("ColIndex") and IDs hidden, and the frame
// "Beschreibung" that describes the current entry.

#include <memory>
#include <QString>

class basisMultiline;
class QGroupBox;
class QWidget;

namespace pattern {
class CollectionBase;
}

namespace platform {
class DataGrid;
}

namespace textscreens {

// A grid of three columns: "ColIndex" and "ID" hidden, `key` showing the entries' CAPTION under `caption`.
platform::DataGrid *pickerGrid(QWidget *parent, const char *name, const QString &key, const QString &caption);

// Shows the entries of `list` in the grid, none without a list, and reads the rows again.
void showPickerEntries(platform::DataGrid &grid, const std::shared_ptr<pattern::CollectionBase> &list,
                       const QString &key);

// The position (from 1) of the grid's current entry; 0 without one.
int currentPickerPosition(const platform::DataGrid &grid);

// The frame "Beschreibung" around `description`, which it makes read-only and as high as the pickers show it.
QGroupBox *descriptionFrame(basisMultiline &description);

} // namespace textscreens
