#pragma once
// A file attached to an address (table TXOLE): its name, title, kind, date and note, and whether it may be sent
// by e-mail or deleted. The file itself is not touched by the row.

#include "pattern/ItemBase.h"

// In the order of the table and its export file.
#define CLSTXOLE_COLUMNS(X)                                                                                            \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ADR_INR, "ADR_INR", Int32, Std)                                                                                  \
    X(BENUTZER, "BENUTZER", Text, Std)                                                                                 \
    X(TITEL, "TITEL", Text, Std)                                                                                       \
    X(DATEINAME, "DATEINAME", Text, Std)                                                                               \
    X(Typ, "TYP", Int32, Std)                                                                                          \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(KZERLAUBESENDMAIL, "KZERLAUBESENDMAIL", Bool, Std)                                                               \
    X(KZERLAUBELOESCHEN, "KZERLAUBELOESCHEN", Bool, Std)                                                               \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsTXOLEItem : public pattern::ItemBase
{
public:
    enum Column { CLSTXOLE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSTXOLE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsTXOLEItem();

    CLSTXOLE_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
