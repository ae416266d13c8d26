#pragma once
// One movement of a fixed asset (table ANLAGENZUABGAENGE): ART 1 an addition, 2 a disposal, 3 a depreciation
// entry, 4 a depreciation of disposals. It is written with the ID of the asset that holds it, and never before that
// asset is saved.

#include "pattern/OwnedRow.h"

#define CLSFIBUANLAGENZUABGAENGE_COLUMNS(X)                                                                            \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_ANLAGE, "ID_ANLAGE", Int32, Std)                                                                              \
    X(BETRAG, "BETRAG", Double, Std)                                                                                   \
    X(ART, "ART", Int32, Std)                                                                                          \
    X(DATUM, "DATUM", Date, Std)                                                                                       \
    X(GRUND, "GRUND", Text, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUANLAGENZUABGAENGEItem : public pattern::OwnedRow
{
public:
    enum Column { CLSFIBUANLAGENZUABGAENGE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUANLAGENZUABGAENGE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    // The kinds of movement.
    enum Art : qint32 { Zugang = 1, Abgang = 2, AfA = 3, AfAAbgang = 4 };

    clsFIBUANLAGENZUABGAENGEItem();

    CLSFIBUANLAGENZUABGAENGE_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
