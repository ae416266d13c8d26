#pragma once
// One batch of bookings of a fiscal year: number, name and period; a posted batch is closed (KZGESCHLOSSEN).
// The batch's bookings and its own save rules come with the posting objects.

#include "pattern/ItemBase.h"

#include <memory>

class clsFIBUBUCHUNGEN;

#define CLSFIBUSTAPEL_COLUMNS(X)                                                                                       \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(VON, "VON", Date, Std)                                                                                            \
    X(BIS, "BIS", Date, Std)                                                                                           \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(KZGESCHLOSSEN, "KZGESCHLOSSEN", Bool, Std)                                                                       \
    X(GESCHLOSSEN_AM, "GESCHLOSSEN_AM", Date, Std)                                                                     \
    X(GESCHLOSSEN_VON, "GESCHLOSSEN_VON", Int32, Std)                                                                  \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(Buchungsjahr, "BUCHUNGSJAHR", Text, Std)                                                                         \
    X(ID_BUCHUNGSJAHR, "ID_BUCHUNGSJAHR", Int32, Std)                                                                  \
    X(SEITEN_JOURNAL, "SEITEN_JOURNAL", Int32, Std)                                                                    \
    X(SEITEN_PRIMANOTA, "SEITEN_PRIMANOTA", Int32, Std)                                                                \
    X(KZKONTOBLATT, "KZKONTOBLATT", Bool, Std)                                                                         \
    X(KZKONTOFIX, "KZKONTOFIX", Bool, Std)                                                                             \
    X(KZGEGENKONTOFIX, "KZGEGENKONTOFIX", Bool, Std)                                                                   \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUSTAPELItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUSTAPEL_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    static const pattern::TableLayout &tableLayout();

    clsFIBUSTAPELItem();
    ~clsFIBUSTAPELItem() override;

    CLSFIBUSTAPEL_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The batch's bookings by date, voucher and running number, read on first use and kept (bookings added to it
    // stay in it); Neu reads them again.
    std::shared_ptr<clsFIBUBUCHUNGEN> Buchungen(bool Neu = false);

private:
    std::shared_ptr<clsFIBUBUCHUNGEN> m_buchungen;
};
