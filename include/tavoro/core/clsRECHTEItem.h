#pragma once
// One right of the rights catalogue: its number, the area the rights screen lists it under, its name and
// description. The refusal message of the row is read by the rights test's look-up, not by the item.

#include "pattern/ItemBase.h"

#define CLSRECHTE_COLUMNS(X)                                                                                           \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(Bereich, "BEREICH", Text, Std)                                                                                   \
    X(CAPTION, "Caption", Text, Std)                                                                                   \
    X(Beschreibung, "Beschreibung", Text, Std)                                                                         \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsRECHTEItem : public pattern::ItemBase
{
public:
    enum Column { CLSRECHTE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSRECHTE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsRECHTEItem();

    CLSRECHTE_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
