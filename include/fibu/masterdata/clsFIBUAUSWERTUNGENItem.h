#pragma once
// One evaluation of a fiscal year by name (table AUSWERTUNGEN): TYP 1 a fixed evaluation, 2 a free one.

#include "pattern/ItemBase.h"

#define CLSFIBUAUSWERTUNGEN_COLUMNS(X)                                                                                 \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(TYP, "TYP", Int32, Std)                                                                                          \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(ART, "ART", Int32, Std)                                                                                          \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUAUSWERTUNGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUAUSWERTUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUAUSWERTUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUAUSWERTUNGENItem();

    CLSFIBUAUSWERTUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
