/*
 * Describes one row of the backup and restore records through a single column list, which is
 * expanded three times in the class: into the column enum, the property struct and the accessors.
 * A column added to or removed from the list therefore changes all three together, and none of
 * them is edited by hand.
 */
#pragma once
// One backup (ART 1) or restore (ART 2) of accounting data, recorded under the client whose lists hold it.

#include "pattern/OwnedRow.h"

// The first argument is the name used in C++, the second the column's name in the table; they can
// differ in case, as Mandant and "MANDANT" do. MANDANT and BUCHUNGSJAHR are text columns of the
// record itself, separate from the numeric ID_MANDANT.
#define CLSFIBUDATENSICHERUNG_COLUMNS(X)                                                                               \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_MANDANT, "ID_MANDANT", Int32, Std)                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(DATUM, "DATUM", Date, Std)                                                                                       \
    X(VON, "VON", Text, Std)                                                                                           \
    X(ART, "ART", Int32, Std)                                                                                          \
    X(KZKOMPLETT, "KZKOMPLETT", Bool, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(Mandant, "MANDANT", Text, Std)                                                                                   \
    X(Buchungsjahr, "BUCHUNGSJAHR", Text, Std)                                                                         \
    X(Speicherort, "SPEICHERORT", Text, Std)                                                                           \
    X(NOTIZ, "NOTIZ", Text, Std)

class clsFIBUDATENSICHERUNGItem : public pattern::OwnedRow
{
public:
    // ColumnCount has to stay behind the expanded list, since its value follows from the
    // enumerators before it.
    enum Column { CLSFIBUDATENSICHERUNG_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUDATENSICHERUNG_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUDATENSICHERUNGItem();

    CLSFIBUDATENSICHERUNG_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
