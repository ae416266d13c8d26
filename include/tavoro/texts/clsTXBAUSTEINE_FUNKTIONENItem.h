#pragma once
// A text block (TYP 1) or function (TYP 2) the letter editor inserts as a field (table TXBAUSTEINE_FUNKTIONEN): the
// field shows MASKE and carries KEY as its data; KZMULTI allows it more than once in one letter.

#include "pattern/ItemBase.h"

// In the order of the table and its export file.
#define CLSTXBAUSTEINE_FUNKTIONEN_COLUMNS(X)                                                                           \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(CAPTION, "CAPTION", Text, Std)                                                                                   \
    X(KEY, "KEY", Text, Std)                                                                                           \
    X(Typ, "TYP", Int32, Std)                                                                                          \
    X(Beschreibung, "BESCHREIBUNG", Text, Std)                                                                         \
    X(SPARTE, "SPARTE", Text, Std)                                                                                     \
    X(KZMULTI, "KZMULTI", Bool, Std)                                                                                   \
    X(MASKE, "MASKE", Text, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsTXBAUSTEINE_FUNKTIONENItem : public pattern::ItemBase
{
public:
    enum Column { CLSTXBAUSTEINE_FUNKTIONEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSTXBAUSTEINE_FUNKTIONEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsTXBAUSTEINE_FUNKTIONENItem();

    CLSTXBAUSTEINE_FUNKTIONEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
