#pragma once
// The question that follows the choice of a selection for a run or a printout: among the departments of the
// selection's members the user may choose one to which the run is restricted.

#include <QString>

class basisTextbox;
class clsSELEKTIONENItem;
class QWidget;

namespace selectionscreens {

// Asks for one department of the selection's members and notes the answer after the selection's title in the
// field: " (Abt: [number] name)" with `abteilungen` the department's number, or " (Alle Abteilungen!)" with
// `abteilungen` empty. Without a selection, members or departments nothing is asked and `abteilungen` stays.
void XX_AbteilungWaehlen(clsSELEKTIONENItem *selection, basisTextbox &selectionField, QString &abteilungen,
                         QWidget *parent = nullptr);

} // namespace selectionscreens
