#pragma once
// One function (office) a member holds or held: an entry of the catalogue of functions (STAMM2, kind "FU") by its
// number, with DATUM1 held from and DATUM2 held until. The row layout and the behaviour are those of honours.

#include "tavoro/members/clsEHRUNGENItem.h"

#define CLSFUNKTIONEN_COLUMNS(X) CLSEHRUNGEN_ROW_COLUMNS(X, NR_FU)

class clsFUNKTIONENItem : public tavoro::MemberCatalogueRow
{
public:
    enum Column { CLSFUNKTIONEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFUNKTIONEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFUNKTIONENItem();

    CLSFUNKTIONEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)
    using MemberCatalogueRow::ADR_INR;

    // The name of the function, read from the catalogue on every call.
    QString Funktion() const;
};
