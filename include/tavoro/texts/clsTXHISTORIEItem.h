#pragma once
// One entry of a text document's history (table TXHISTORIE): the document, a date, a user, a kind and a reason.

#include "pattern/ItemBase.h"

// In the order of the table and its export file.
#define CLSTXHISTORIE_COLUMNS(X)                                                                                       \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_DOKUMENT, "ID_DOKUMENT", Int32, Std)                                                                          \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(BENUTZER, "BENUTZER", Text, Std)                                                                                 \
    X(Typ, "TYP", Int32, Std)                                                                                          \
    X(GRUND, "GRUND", Text, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsTXHISTORIEItem : public pattern::ItemBase
{
public:
    enum Column { CLSTXHISTORIE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSTXHISTORIE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsTXHISTORIEItem();

    CLSTXHISTORIE_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
