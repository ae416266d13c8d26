#pragma once
// One German bank code of the catalogue with the bank's name, postal code and town. The code is kept as it was
// entered: it is never padded, so a code that is not eight digits is refused.

#include "pattern/ItemBase.h"

#define CLSBLZ_COLUMNS(X)                                                                                              \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(BLZ, "Blz", Int32, Std)                                                                                          \
    X(BANKNAME, "Bankname", Text, Std)                                                                                 \
    X(Postleitzahl, "Postleitzahl", Int32, Std)                                                                        \
    X(Ort, "Ort", Text, Std)                                                                                           \
    X(Code, "Code", Int32, Std)                                                                                        \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsBLZItem : public pattern::ItemBase
{
public:
    enum Column { CLSBLZ_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSBLZ_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsBLZItem();

    CLSBLZ_COLUMNS(PATTERN_COLUMN_ACCESSORS)

protected:
    void validateRules(ValCollection &messages) const override;
};
