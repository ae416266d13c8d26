#pragma once
// One entry of a simple catalogue (honours, functions, kinds of communication, characteristics, residential
// areas, salutations, titles, kinds of contribution, donation kinds, payment rhythms, calculation kinds). Other
// tables store its NR, so a changed number is carried into them when the entry is saved.

#include "pattern/ItemBase.h"

#define CLSSTAMM2_COLUMNS(X)                                                                                           \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ART, "ART", Text, Std)                                                                                           \
    X(LAND, "LAND", Text, Std)                                                                                         \
    X(NR, "NR", Text, Std, pattern::WholeNumber | pattern::NumberInTable)                                              \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(KZSTANDARD, "KZSTANDARD", Bool, Std)                                                                             \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

class clsSTAMM2Item : public pattern::ItemBase
{
public:
    enum Column { CLSSTAMM2_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSSTAMM2_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsSTAMM2Item();

    CLSSTAMM2_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Whether another table stores the entry's number; True after a failed look-up, so that it is not deleted.
    bool KZinUSE() const;
    // Whether the entry came with the database, for the catalogues that have such entries.
    bool KZisSTANDARD() const;

protected:
    void validateRules(ValCollection &messages) const override;
    void afterWrite(bool inserting) override;

private:
};
