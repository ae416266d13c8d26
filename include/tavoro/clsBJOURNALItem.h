/*
 * Turns one row of the booking table into an item with typed access to its columns. One column
 * list is expanded twice in the class, into the column numbers and into the accessors, so the two
 * cannot drift apart. No method of ItemBase is overridden here, so checking, writing and deleting
 * a booking follow the base class alone.
 */
#pragma once
// One booking of the member account journal: a debit (SOLL) or a credit (HABEN) on the account of an address.
// For now the pair serves the loads of the business root (the donations of a period); the journal's own write
// path (balance of the address, transfer to the payer, history) joins it with the member accounts.

#include "tavoro/ItemBase.h"

// Std leaves the accessors to the macro, while an Own entry, such as ADR_INR in clsMERKMALEItem,
// has its getter declared by hand. The C++ name and the quoted column name may differ in case, as
// Buch_Text and "BUCH_TEXT" do, so renaming the first must leave the string alone. No // comment
// may stand between entries: the backslashes join the lines first, and the rest of the list would
// vanish into it.
#define CLSBJOURNAL_COLUMNS(X)                                                                                         \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ADR_INR, "ADR_INR", Double, Std)                                                                                 \
    X(ART, "ART", Text, Std)                                                                                           \
    X(BUCH_DAT, "BUCH_DAT", Date, Std)                                                                                 \
    X(EING_BETR, "EING_BETR", Double, Std)                                                                             \
    X(WKZ, "WKZ", Text, Std)                                                                                           \
    X(SOLL, "SOLL", Double, Std)                                                                                       \
    X(HABEN, "HABEN", Double, Std)                                                                                     \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(MITGL_NR, "MITGL_NR", Double, Std)                                                                               \
    X(Buch_Text, "BUCH_TEXT", Text, Std)                                                                               \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(ID_SOLLSTELLUNG, "ID_SOLLSTELLUNG", Int32, Std)                                                                  \
    X(BS_NR, "BS_NR", Int32, Std)                                                                                      \
    X(ID_LASTSCHRIFT, "ID_LASTSCHRIFT", Int32, Std)                                                                    \
    X(ID_RECHNUNGENPOS, "ID_RECHNUNGENPOS", Int32, Std)                                                                \
    X(ID_LASTSCHRIFTENPOS, "ID_LASTSCHRIFTENPOS", Int32, Std)                                                          \
    X(KUERZUNGUM, "KUERZUNGUM", Double, Std)                                                                           \
    X(KZSTORNIERT, "KZSTORNIERT", Bool, Std)                                                                           \
    X(KZKEINESPENDE, "KZKEINESPENDE", Bool, Std)                                                                       \
    X(SPENDENDRUCK, "SPENDENDRUCK", Date, Std)                                                                         \
    X(SPENDENBESCHREIBUNG1, "SPENDENBESCHREIBUNG1", Text, Std)                                                         \
    X(SPENDENBESCHREIBUNG2, "SPENDENBESCHREIBUNG2", Text, Std)                                                         \
    X(SPENDENBESCHREIBUNG3, "SPENDENBESCHREIBUNG3", Text, Std)                                                         \
    X(SACHSPENDENART, "SACHSPENDENART", Int32, Std)                                                                    \
    X(Spendennummer, "SPENDENNUMMER", Int32, Std)                                                                      \
    X(KZSACHSPENDENART_BELEGE, "KZSACHSPENDENART_BELEGE", Bool, Std)                                                   \
    X(bjoKZVerarbeitet, "BJOKZVERARBEITET", Bool, Std)                                                                 \
    X(bjoID_ID, "BJOID_ID", Int32, Std)                                                                                \
    X(LUSER, "LUSER", Text, Std)

class clsBJOURNALItem : public tavoro::ItemBase
{
    Q_OBJECT
public:
    // The numbers follow the order of the list from 0: the entry ID gets 0, WKZ 5, and ColumnCount
    // is 30. An entry inserted before WKZ moves it to 6, so use the enumerators, not literal
    // numbers.
    enum Column { CLSBJOURNAL_COLUMNS(TAVORO_COLUMN_ENUM) ColumnCount };
    // Static, so the layout can be read without creating a booking.
    static const tavoro::TableLayout &tableLayout();

    clsBJOURNALItem();

    // ADR_INR is Double here but Int32 in clsMERKMALEItem; a double holds every 32-bit integer
    // exactly, so the keys still compare equal. SOLL and HABEN are Double too, where 0.1 + 0.2 is
    // not exactly 0.3, so round totals to cents before comparing them.
    CLSBJOURNAL_COLUMNS(TAVORO_COLUMN_ACCESSORS)
};
