#pragma once
// One column of a grid print layout (table LISTEN_FELDER): the grid column's key and whether it is printed. It is
// written with the ID of the layout that owns its collection.

#include "tavoro/core/OwnedRow.h"

// In the order of the export file.
#define CLSLISTEN_FELDER_COLUMNS(X)                                                                                    \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_LISTE, "ID_LISTE", Int32, Std)                                                                                \
    X(Feld, "FELD", Text, Std)                                                                                         \
    X(KZSELEKTIERT, "KZSELEKTIERT", Bool, Std)                                                                         \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsLISTEN_FELDERItem : public tavoro::OwnedRow
{
public:
    enum Column { CLSLISTEN_FELDER_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSLISTEN_FELDER_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsLISTEN_FELDERItem();

    CLSLISTEN_FELDER_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
