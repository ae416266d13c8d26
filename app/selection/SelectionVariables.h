#pragma once
// Before a stored selection is used: its key date and the values of its variables are asked, and the statement the
// caller wants is returned.

#include <QString>

class clsSELEKTIONENItem;
class QWidget;

namespace selectionscreens {

// Asks the key date when the selection uses "{STICHTAG}" and a value for every variable in braces, keeping the
// answers in the selection; then its Formel2 (wantFormel2) or its Formel. Cancelling a question stops the asking
// and gives an empty statement.
QString GetSelektionSQL(clsSELEKTIONENItem &selection, bool wantFormel2, QWidget *parent = nullptr);

} // namespace selectionscreens
