#pragma once
// One fixed account of a fiscal year (table STEUERFESTKONTEN): TYP 1 the opening-balance account whose bookings
// carry the opening balances, 2 the input-tax account, 3 the output-tax account.

#include "pattern/ItemBase.h"

#define CLSFIBUSTEUERFESTKONTEN_COLUMNS(X)                                                                             \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(BEZEICHNUNG, "BEZEICHNUNG", Text, Std)                                                                           \
    X(KONTO, "KONTO", Int32, Std)                                                                                      \
    X(TYP, "TYP", Int32, Std)                                                                                          \
    X(KZSTANDARD, "KZSTANDARD", Bool, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUSTEUERFESTKONTENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUSTEUERFESTKONTEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUSTEUERFESTKONTEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUSTEUERFESTKONTENItem();

    CLSFIBUSTEUERFESTKONTEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Whether any booking names the account, as account, contra account or tax account; true after an error.
    bool InUSE() const;

protected:
    // A fixed account in use is not deleted: its bookings would lose their tax or opening-balance account.
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
};
