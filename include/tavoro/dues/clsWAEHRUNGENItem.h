#pragma once
// One currency of the club's catalogue: its abbreviation, name and rate against the euro. Addresses and journal
// bookings name their currency by its ID (column WKZ). The rate is kept only; no amount is converted by it.

#include "pattern/ItemBase.h"

#define CLSWAEHRUNGEN_COLUMNS(X)                                                                                       \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(Kuerzel, "Kuerzel", Text, Std)                                                                                   \
    X(NAME, "Name", Text, Std)                                                                                         \
    X(KursEuro, "KursEuro", Double, Std)                                                                               \
    X(LUSER, "LUser", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAenderung", Date, Std)

class clsWAEHRUNGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSWAEHRUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSWAEHRUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsWAEHRUNGENItem();

    CLSWAEHRUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
