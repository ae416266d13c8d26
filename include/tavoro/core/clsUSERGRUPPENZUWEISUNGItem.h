/*
 * Links a user to a group by two ID columns, with column numbers, property members and accessors
 * generated from one list and nothing added by hand.
 */
#pragma once
// One membership of a user in a user group. Deleting the user or the group leaves it in place.

#include "pattern/ItemBase.h"

// The row has its own ID, and that is the key in the collection. Two rows naming the same ID_USER
// and ID_GRUPPE therefore have different keys, and finding a membership by user and group means
// comparing both columns.
#define CLSUSERGRUPPENZUWEISUNG_COLUMNS(X)                                                                             \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_USER, "ID_USER", Int32, Std)                                                                                  \
    X(ID_GRUPPE, "ID_GRUPPE", Int32, Std)                                                                              \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsUSERGRUPPENZUWEISUNGItem : public pattern::ItemBase
{
public:
    enum Column { CLSUSERGRUPPENZUWEISUNG_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSUSERGRUPPENZUWEISUNG_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsUSERGRUPPENZUWEISUNGItem();

    CLSUSERGRUPPENZUWEISUNG_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
