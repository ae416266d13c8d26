#pragma once
// One characteristic attached to a member: an entry of the catalogue of characteristics (STAMM2, kind "ME") by
// its number. The row always belongs to the member record that owns its collection.

#include "tavoro/members/MemberCatalogueRow.h"

#define CLSMERKMALE_COLUMNS(X)                                                                                         \
    X(ID, "ID", Int32, Std, pattern::NotAudited)                                                                       \
    X(ADR_INR, "ADR_INR", Int32, Own, pattern::NotAudited)                                                             \
    X(NR, "NR", Int32, Std, pattern::WholeNumber)                                                                      \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std, pattern::NotAudited)

class clsMERKMALEItem : public tavoro::MemberCatalogueRow
{
public:
    enum Column { CLSMERKMALE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSMERKMALE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsMERKMALEItem();

    CLSMERKMALE_COLUMNS(PATTERN_COLUMN_ACCESSORS)
    using MemberCatalogueRow::ADR_INR;

    // The name of the characteristic, read from the catalogue once per number the row holds.
    QString MerkmalText() const;

protected:
    bool beforeWrite(bool inserting) override;
};
