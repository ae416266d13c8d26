#pragma once
// One sort field of a selection (table SELEKTIONEN_SORT); no statement is ordered by it, the selection editor
// lists and moves it. It is written with the ID of the selection that owns its collection.

#include "tavoro/core/OwnedRow.h"

#define CLSSELEKTIONEN_SORT_COLUMNS(X)                                                                                 \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_SELEKTION, "ID_SELEKTION", Int32, Std)                                                                        \
    X(Feld, "FELD", Text, Std)                                                                                         \
    X(REIHENFOLGE, "REIHENFOLGE", Int32, Std)                                                                          \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsSELEKTIONEN_SORTItem : public tavoro::OwnedRow
{
public:
    enum Column { CLSSELEKTIONEN_SORT_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSSELEKTIONEN_SORT_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsSELEKTIONEN_SORTItem();

    CLSSELEKTIONEN_SORT_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
