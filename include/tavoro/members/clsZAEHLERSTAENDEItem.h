#pragma once
// One meter reading billed on a dues-key assignment: the reading date, the meter values of the previous and of
// this reading and the amount charged. A reading always belongs to the assignment that owns its collection.
// Saved without change history; it has no rules.

#include "pattern/ItemBase.h"

#define CLSZAEHLERSTAENDE_COLUMNS(X)                                                                                   \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_BEITRAGSSCHLUESSEL, "ID_BEITRAGSSCHLUESSEL", Int32, Std)                                                      \
    X(ABGELESEN, "ABGELESEN", Date, Std)                                                                               \
    X(ZAEHLERALT, "ZAEHLERALT", Double, Std)                                                                           \
    X(ZAEHLERNEU, "ZAEHLERNEU", Double, Std)                                                                           \
    X(BETRAG, "BETRAG", Double, Std)                                                                                   \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsZAEHLERSTAENDEItem : public pattern::ItemBase
{
public:
    enum Column { CLSZAEHLERSTAENDE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSZAEHLERSTAENDE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsZAEHLERSTAENDEItem();

    CLSZAEHLERSTAENDE_COLUMNS(PATTERN_COLUMN_ACCESSORS)

protected:
    bool beforeWrite(bool inserting) override;
};
