#pragma once
// One way of reaching a member: its kind (STAMM2, kind "KM"; 1 telephone private, 2 telephone business, 3 fax
// private, 4 fax business, 5 e-mail, 7 mobile, 8 homepage private, 9 pager, 10 homepage business) and the number
// or address in KOMTEXT. The row always belongs to the member record that owns its collection.

#include "tavoro/members/MemberCatalogueRow.h"

#define CLSKOMMUNIKATION_COLUMNS(X)                                                                                    \
    X(ID, "ID", Int32, Std, pattern::NotAudited)                                                                       \
    X(ADR_INR, "ADR_INR", Int32, Own, pattern::NotAudited)                                                             \
    X(NR, "NR", Int32, Std, pattern::WholeNumber)                                                                      \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(KOMTEXT, "KOMTEXT", Text, Std)                                                                                   \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std, pattern::NotAudited)

class clsKOMMUNIKATIONItem : public tavoro::MemberCatalogueRow
{
public:
    enum Column { CLSKOMMUNIKATION_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSKOMMUNIKATION_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsKOMMUNIKATIONItem();

    CLSKOMMUNIKATION_COLUMNS(PATTERN_COLUMN_ACCESSORS)
    using MemberCatalogueRow::ADR_INR;

    // The name of the kind, read from the catalogue once per kind number the entry holds.
    QString KommunikationText() const;

protected:
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
};
