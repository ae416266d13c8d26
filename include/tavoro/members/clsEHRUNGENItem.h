#pragma once
// One honour of a member: an entry of the catalogue of honours (STAMM2, kind "EH") by its number. The row has the
// layout of a department membership, of which the honours use the number, the dates and the kind letter; the
// other columns are carried as they are. The row always belongs to the member record that owns its collection.

#include "tavoro/members/MemberCatalogueRow.h"

// The row layout that honours and functions share; Nr is the catalogue number's property and column.
#define CLSEHRUNGEN_ROW_COLUMNS(X, Nr)                                                                                 \
    X(ID, "ID", Int32, Std, pattern::NotAudited)                                                                        \
    X(ART, "ART", Text, Std)                                                                                           \
    X(ADR_INR, "ADR_INR", Int32, Own, pattern::NotAudited)                                                              \
    X(Nr, #Nr, Int32, Std, pattern::WholeNumber)                                                                       \
    X(DATUM1, "DATUM1", Date, Std)                                                                                     \
    X(DATUM2, "DATUM2", Date, Std)                                                                                     \
    X(DATUM3, "DATUM3", Date, Std)                                                                                     \
    X(DATUM4, "DATUM4", Date, Std)                                                                                     \
    X(ZEICHEN1, "ZEICHEN1", Text, Std)                                                                                 \
    X(ZEICHEN2, "ZEICHEN2", Text, Std)                                                                                 \
    X(ZEICHEN3, "ZEICHEN3", Text, Std)                                                                                 \
    X(ZEICHEN4, "ZEICHEN4", Text, Std)                                                                                 \
    X(ZAHL1, "ZAHL1", Double, Std)                                                                                     \
    X(ZAHL2, "ZAHL2", Double, Std)                                                                                     \
    X(ZAHL3, "ZAHL3", Double, Std)                                                                                     \
    X(ZAHL4, "ZAHL4", Double, Std)                                                                                     \
    X(ZAHL5, "ZAHL5", Double, Std)                                                                                     \
    X(ZAHL6, "ZAHL6", Double, Std)                                                                                     \
    X(ZAHL7, "ZAHL7", Double, Std)                                                                                     \
    X(EINTRITT, "EINTRITT", Date, Std)                                                                                 \
    X(AUSTRITT, "AUSTRITT", Date, Std)                                                                                 \
    X(KUEND_EING, "KUEND_EING", Date, Std)                                                                             \
    X(KUEND_BEST, "KUEND_BEST", Date, Std)                                                                             \
    X(STILL_VON, "STILL_VON", Date, Std)                                                                               \
    X(STILL_BIS, "STILL_BIS", Date, Std)                                                                               \
    X(STILL_GRND, "STILL_GRND", Text, Std)                                                                             \
    X(AKTIV, "AKTIV", Text, Std)                                                                                       \
    X(BEI_KUE_1J, "BEI_KUE_1J", Double, Std)                                                                           \
    X(KZBEI_KUE_JN, "BEI_KUE_JN", Bool, Std)                                                                           \
    X(ARBD_SOLL, "ARBD_SOLL", Double, Std)                                                                             \
    X(ARBD_GELDWERT, "ARBD_GELDWERT", Double, Std)                                                                     \
    X(ARBD_IST, "ARBD_IST", Double, Std)                                                                               \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std, pattern::NotAudited)

#define CLSEHRUNGEN_COLUMNS(X) CLSEHRUNGEN_ROW_COLUMNS(X, NR_EH)

class clsEHRUNGENItem : public tavoro::MemberCatalogueRow
{
public:
    enum Column { CLSEHRUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    static const pattern::TableLayout &tableLayout();

    clsEHRUNGENItem();

    CLSEHRUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)
    using MemberCatalogueRow::ADR_INR;

    // The name of the honour, read from the catalogue on every call.
    QString Ehrung() const;
};
