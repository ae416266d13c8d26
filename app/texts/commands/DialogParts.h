#pragma once
// What the format dialogs of the text editor are made of: their fields above the "OK" / "Abbrechen" row, and the
// choice of a paragraph's or table's alignment.

#include <Qt>

class QComboBox;
class QDialog;
class QLayout;
class QWidget;

namespace texts {

// Lays the dialog out: the fields above the "OK" / "Abbrechen" row, which accept and reject it.
void layOutAboveOkCancel(QDialog &dialog, QLayout *fields);

// "Links", "Zentriert", "Rechts" and, with `justify`, "Blocksatz", the alignment of `current` chosen; the chosen
// alignment is the box's current data.
QComboBox *alignmentBox(QWidget *parent, Qt::Alignment current, bool justify);

} // namespace texts
