#pragma once
// A label or card format (table ETIKETTEN): rows and labels per row of a sheet, the label's size, the sheet's
// margins, the gaps between labels and a label's inner margins in centimetres; for cards the validity date and
// whether the birth date is printed. The inner margins read as fixed values whatever was stored or set.

#include "pattern/ItemBase.h"

// In the order of the insert statement.
#define CLSETIKETTEN_COLUMNS(X)                                                                                        \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(CAPTION, "CAPTION", Text, Std)                                                                                   \
    X(KEY, "KEY", Text, Std)                                                                                           \
    X(ANZBAHNEN, "ANZBAHNEN", Double, Std)                                                                             \
    X(ANZETIKETTENPROBAHN, "ANZETIKETTENPROBAHN", Double, Std)                                                         \
    X(ETIKETTENHOEHE, "ETIKETTENHOEHE", Double, Std)                                                                   \
    X(ETIKETTENBREITE, "ETIKETTENBREITE", Double, Std)                                                                 \
    X(RANDLINKS, "RANDLINKS", Double, Std)                                                                             \
    X(RANDOBEN, "RANDOBEN", Double, Std)                                                                               \
    X(RANDRECHTS, "RANDRECHTS", Double, Std)                                                                           \
    X(RANDUNTEN, "RANDUNTEN", Double, Std)                                                                             \
    X(ABSTANDVERTIKAL, "ABSTANDVERTIKAL", Double, Std)                                                                 \
    X(ABSTANDHORIZONTAL, "ABSTANDHORIZONTAL", Double, Std)                                                             \
    X(INNENRANDLINKS, "INNENRANDLINKS", Double, Own)                                                                   \
    X(INNENRANDRECHTS, "INNENRANDRECHTS", Double, Own)                                                                 \
    X(INNENRANDOBEN, "INNENRANDOBEN", Double, Own)                                                                     \
    X(INNENRANDUNTEN, "INNENRANDUNTEN", Double, Own)                                                                   \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(Typ, "TYP", Int32, Std)                                                                                          \
    X(KZGEBURTSTAG, "KZGEBURTSTAG", Bool, Std)                                                                         \
    X(GUELTIGBIS, "GUELTIGBIS", Date, Std)                                                                             \
    X(SCHRIFTGRAD, "SCHRIFTGRAD", Int32, Std)

class clsETIKETTENItem : public pattern::ItemBase
{
public:
    enum Column { CLSETIKETTEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSETIKETTEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsETIKETTENItem();

    CLSETIKETTEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The inner margins every format prints with; the stored values are not read.
    double INNENRANDLINKS() const { return 0.4; }
    double INNENRANDRECHTS() const { return 0.5; }
    double INNENRANDOBEN() const { return 0.5; }
    double INNENRANDUNTEN() const { return 0.5; }

protected:
    // Reads of the margins by position give the fixed ones too, and so does the stored row: a save writes the
    // getter's values.
    const QVariant &getterValue(int column, QVariant &computed) const override;
};
