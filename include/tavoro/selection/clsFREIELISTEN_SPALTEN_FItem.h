#pragma once
// One field of a free list's column (table FREIELISTEN_SPALTEN_FELDER): the dictionary entry it shows, its place in
// the column, bold and italic in the printout, and whether the printout adds its values up (with a divisor for
// the printed sum). It is written with the ID of the column that owns its collection.

#include "platform/Amount.h"
#include "tavoro/core/OwnedRow.h"

#include <memory>

class clsFELDER;
class clsFELDERItem;

// In the order of the export file.
#define CLSFREIELISTEN_SPALTEN_F_COLUMNS(X)                                                                            \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_SPALTE, "ID_SPALTE", Int32, Std)                                                                              \
    X(ID_FELD, "ID_FELD", Int32, Std)                                                                                  \
    X(REIHENFOLGE, "REIHENFOLGE", Int32, Std)                                                                          \
    X(KZSUMME, "KZSUMME", Bool, Std)                                                                                   \
    X(TEILER, "TEILER", Text, Std)                                                                                     \
    X(KZFETT, "KZFETT", Bool, Std)                                                                                     \
    X(KZKURSIV, "KZKURSIV", Bool, Std)                                                                                 \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFREIELISTEN_SPALTEN_FItem : public tavoro::OwnedRow
{
public:
    enum Column { CLSFREIELISTEN_SPALTEN_F_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFREIELISTEN_SPALTEN_F_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFREIELISTEN_SPALTEN_FItem();
    ~clsFREIELISTEN_SPALTEN_FItem() override;

    CLSFREIELISTEN_SPALTEN_F_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // A new dictionary entry drops the one read before.
    void let(int column, const QVariant &value) override;

    // The dictionary entry of ID_FELD, read on first use and kept until ID_FELD changes; nullptr when there is none.
    std::shared_ptr<clsFELDERItem> Feld();

    // The running sum of the printout, in whole cents; never stored.
    double Summe() const { return m_summe.toDouble(); }
    void setSumme(double value) { m_summe = money::Amount::fromDouble(value); }
    // Adds a value of the printed row to the sum when the field is summed and the value is a number.
    void AddSumme(const QVariant &value);
    // The printed sum: "0.00", divided by TEILER when that is a number above 0.
    QString SummeText() const;

private:
    std::shared_ptr<clsFELDER> m_feld;
    money::Amount m_summe;
};
