/*
 * Describes one user group through a column list from which the column numbers, the property
 * members and the accessors are generated, with no behaviour added by hand.
 */
#pragma once
// One user group. Groups grant no rights: the rights test reads only the rows that name the user.

#include "pattern/ItemBase.h"

// ID is the key in the collection, while NR is a separate number of the group, so the two aren't
// interchangeable in a lookup. The rows carry no flags and no substitute for null.
#define CLSUSERGRUPPEN_COLUMNS(X)                                                                                      \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(GRUPPENNAME, "GRUPPENNAME", Text, Std)                                                                           \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsUSERGRUPPENItem : public pattern::ItemBase
{
public:
    enum Column { CLSUSERGRUPPEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSUSERGRUPPEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsUSERGRUPPENItem();

    CLSUSERGRUPPEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
