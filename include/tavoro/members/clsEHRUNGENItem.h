#pragma once
// One honour of a member: an entry of the catalogue of honours (STAMM2, kind "EH") by its number. The row has the
// layout of a department membership, of which the honours use the number, the dates and the kind letter; the
// other columns are carried as they are. The row always belongs to the member record that owns its collection.

#include "tavoro/members/MemberCatalogueRow.h"
#include "tavoro/members/MemberRowColumns.h"

// The row layout that honours and functions share; Nr is the catalogue number's property and column.
#define CLSEHRUNGEN_ROW_COLUMNS(X, Nr)                                                                                 \
    X(ID, "ID", Int32, Std, pattern::NotAudited)                                                                       \
    X(ART, "ART", Text, Std)                                                                                           \
    X(ADR_INR, "ADR_INR", Int32, Own, pattern::NotAudited)                                                             \
    X(Nr, #Nr, Int32, Std, pattern::WholeNumber)                                                                       \
    TAVORO_MEMBER_ROW_COLUMNS(X)                                                                                       \
    X(LUSER, "LUSER", Text, Std, pattern::NotAudited)

#define CLSEHRUNGEN_COLUMNS(X) CLSEHRUNGEN_ROW_COLUMNS(X, NR_EH)

class clsEHRUNGENItem : public tavoro::MemberCatalogueRow
{
public:
    enum Column { CLSEHRUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSEHRUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsEHRUNGENItem();

    CLSEHRUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)
    using MemberCatalogueRow::ADR_INR;

    // The name of the honour, read from the catalogue on every call.
    QString Ehrung() const;
};
