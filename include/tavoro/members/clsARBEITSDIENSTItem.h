#pragma once
// One stint of work duty a member did for a department membership: the department number (NR_ABTEILUNG, not the
// membership's ID), the member, the day, the hours and what was done. Saved without change history.

#include "pattern/ItemBase.h"

#define CLSARBEITSDIENST_COLUMNS(X)                                                                                    \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_ABT, "ID_ABT", Int32, Std)                                                                                    \
    X(ADR_INR, "ADR_INR", Int32, Std)                                                                                  \
    X(STUNDEN, "STUNDEN", Double, Std)                                                                                 \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(Beschreibung, "BESCHREIBUNG", Text, Std)                                                                         \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsARBEITSDIENSTItem : public pattern::ItemBase
{
public:
    enum Column { CLSARBEITSDIENST_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSARBEITSDIENST_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsARBEITSDIENSTItem();

    CLSARBEITSDIENST_COLUMNS(PATTERN_COLUMN_ACCESSORS)

protected:
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
};
