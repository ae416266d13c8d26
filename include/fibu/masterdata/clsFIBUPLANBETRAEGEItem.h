/*
 * Describes a table record through one macro list of columns, which the item class expands three
 * times, into the Column enum, the Prop struct and the accessors, so that the three stay in step.
 */
#pragma once
// One planned amount of an evaluation rubric for one year (table PLANBETRAEGE); one amount per rubric and year.

#include "pattern/ItemBase.h"

// The order of the entries is the order in which the enum names the columns, so moving an entry
// moves its place there too.
#define CLSFIBUPLANBETRAEGE_COLUMNS(X)                                                                                 \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_AUSWERTUNGSGRUPPE, "ID_AUSWERTUNGSGRUPPE", Int32, Std)                                                        \
    X(KEY_AUSWERTUNGSGRUPPE, "KEY_AUSWERTUNGSGRUPPE", Text, Std)                                                       \
    X(JAHR, "JAHR", Int32, Std)                                                                                        \
    X(BETRAG, "BETRAG", Double, Std)                                                                                   \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUPLANBETRAEGEItem : public pattern::ItemBase
{
public:
    // ColumnCount has to stay behind the expanded list, since it marks the end of the columns.
    enum Column { CLSFIBUPLANBETRAEGE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUPLANBETRAEGE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUPLANBETRAEGEItem();

    CLSFIBUPLANBETRAEGE_COLUMNS(PATTERN_COLUMN_ACCESSORS)

protected:
    // Being const, the check reports through messages and leaves the item's own values as they
    // are.
    void validateRules(ValCollection &messages) const override;
};
