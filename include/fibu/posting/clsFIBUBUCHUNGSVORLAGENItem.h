#pragma once
// One booking template of a fiscal year (table BUCHUNGSVORLAGEN): a booking text with a default amount, whose sign
// chooses the booking's side, the contra account HABENKONTO, a tax key number and a cost centre, which the booking
// entry fills into a booking when its text is chosen.

#include "pattern/ItemBase.h"

#define CLSFIBUBUCHUNGSVORLAGEN_COLUMNS(X)                                                                             \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(BUCHTEXT, "BUCHTEXT", Text, Std)                                                                                 \
    X(BETRAG, "BETRAG", Double, Std)                                                                                   \
    X(SOLLKONTO, "SOLLKONTO", Int32, Std)                                                                              \
    X(HABENKONTO, "HABENKONTO", Int32, Std)                                                                            \
    X(NR_STEUER, "NR_STEUER", Int32, Std)                                                                              \
    X(KOSTENSTELLE1, "KOSTENSTELLE1", Text, Std)                                                                       \
    X(KOSTENSTELLE2, "KOSTENSTELLE2", Text, Std)                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUBUCHUNGSVORLAGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUBUCHUNGSVORLAGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUBUCHUNGSVORLAGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUBUCHUNGSVORLAGENItem();

    CLSFIBUBUCHUNGSVORLAGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The rate of the template's tax key in the year; 0 when the year has no such key.
    double SteuerschluesselProzent() const;

protected:
    void validateRules(ValCollection &messages) const override;
};
