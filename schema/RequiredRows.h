#pragma once
// The rows certain tables must hold (the dictionary's table INHALTE): a missing row is inserted, an existing one
// found by its key columns gets the dictionary's values in its other columns, except those the club may change
// itself (KZBEHALTEN: a catalogue entry's name, a counter), which only an insert writes.

#include <QString>

class clsDbLayer;

namespace RequiredRows {

bool apply(clsDbLayer &dictionary, clsDbLayer &Quelle, const QString &area);

// The value of a dictionary text for a column of the given Jet type: numbers with a point, dates dd.mm.yyyy.
QVariant valueOf(const QString &text, int type, bool *ok);

} // namespace RequiredRows
