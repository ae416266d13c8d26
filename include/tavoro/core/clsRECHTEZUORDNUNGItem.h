#pragma once
// One right granted to a user: a row naming the user's ID and the right's number in the rights catalogue.

#include "pattern/ItemBase.h"

#define CLSRECHTEZUORDNUNG_COLUMNS(X)                                                                                  \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_USER, "ID_USER", Int32, Std)                                                                                  \
    X(ID_USERGRUPPE, "ID_USERGRUPPE", Int32, Std)                                                                      \
    X(NR_RECHT, "NR_RECHT", Int32, Std)                                                                                \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsRECHTEZUORDNUNGItem : public pattern::ItemBase
{
public:
    enum Column { CLSRECHTEZUORDNUNG_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSRECHTEZUORDNUNG_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsRECHTEZUORDNUNGItem();

    CLSRECHTEZUORDNUNG_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Caption and area of the granted right in the catalogue; "" when the catalogue has no such right.
    QString RechtText() const;
    QString RechtBereich() const;

protected:
    // The row is written for the user who owns the collection, whatever the item's own ID_USER holds.
    void XX_Insert(pattern::HistoryWriter *HisObject) override;
};
