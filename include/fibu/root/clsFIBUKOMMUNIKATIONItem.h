#pragma once
// One communication note of a client: a dated entry of a kind of the catalogue ('KM') with its text.

#include "pattern/OwnedRow.h"

#define CLSFIBUKOMMUNIKATION_COLUMNS(X)                                                                                \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_MANDANT, "ID_MANDANT", Int32, Std)                                                                            \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(DATUM, "DATUM", Date, Std)                                                                                       \
    X(KOMTEXT, "KOMTEXT", Text, Std)                                                                                   \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

class clsFIBUKOMMUNIKATIONItem : public pattern::OwnedRow
{
public:
    enum Column { CLSFIBUKOMMUNIKATION_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUKOMMUNIKATION_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUKOMMUNIKATIONItem();

    CLSFIBUKOMMUNIKATION_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The name of the note's kind in the catalogue, read on every call; "" when the catalogue has none.
    QString KommunikationText() const;
};
