#pragma once
// One entry of the accounting's catalogue: account categories ('KA'), account kinds ('KTO') and communication
// kinds ('KM'), each numbered within its kind. The catalogue lives in the master database only.

#include "pattern/ItemBase.h"

#define CLSFIBUSTAMMDATEN_COLUMNS(X)                                                                                   \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ART, "ART", Text, Std)                                                                                           \
    X(LAND, "LAND", Text, Std)                                                                                         \
    X(NR, "NR", Int32, Std, pattern::WholeNumber)                                                                      \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(KZSTANDARD, "KZSTANDARD", Bool, Std)                                                                             \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

class clsFIBUSTAMMDATENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUSTAMMDATEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUSTAMMDATEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUSTAMMDATENItem();

    CLSFIBUSTAMMDATEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
