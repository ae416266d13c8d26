#pragma once
// One postal code of the catalogue with the name of its town. The code is text, so leading zeros stay.

#include "pattern/ItemBase.h"

#define CLSPLZ_COLUMNS(X)                                                                                              \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(PLZ, "PLZ", Text, Std)                                                                                           \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Text, Std)

class clsPLZItem : public pattern::ItemBase
{
public:
    enum Column { CLSPLZ_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSPLZ_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsPLZItem();

    CLSPLZ_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
