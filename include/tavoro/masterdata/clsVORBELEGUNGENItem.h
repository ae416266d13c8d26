#pragma once
// One default value of a user: the text that a field of the field dictionary (FELDER) takes in new member
// records and new department memberships.

#include "pattern/ItemBase.h"

#define CLSVORBELEGUNGEN_COLUMNS(X)                                                                                    \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_USER, "ID_USER", Int32, Std)                                                                                  \
    X(USER, "USER", Text, Std)                                                                                         \
    X(ID_FELD, "ID_FELD", Int32, Std)                                                                                  \
    X(Wert, "WERT", Text, Std)                                                                                         \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsVORBELEGUNGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSVORBELEGUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSVORBELEGUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsVORBELEGUNGENItem();

    CLSVORBELEGUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The caption of the field in the field dictionary; "" when the field no longer exists.
    QString Feldname() const;
    // Nothing refers to a default, so it is never in use.
    bool KZinUSE() const { return false; }

protected:
    // Stops at the first failed rule.
    void validateRules(ValCollection &messages) const override;
};
