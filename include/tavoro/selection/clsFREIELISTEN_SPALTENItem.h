#pragma once
// One column of a free list (table FREIELISTEN_SPALTEN): two heading lines, a width in characters, its position,
// and the fields it shows one below the other. It is written with the ID of the list that owns its collection, and
// saves and deletes its fields with itself.

#include "tavoro/core/OwnedRow.h"

#include <memory>

class clsFREIELISTEN_SPALTEN_F;

// In the order of the export file.
#define CLSFREIELISTEN_SPALTEN_COLUMNS(X)                                                                              \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_LISTE, "ID_LISTE", Int32, Std)                                                                                \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(CAPTION1, "CAPTION1", Text, Std)                                                                                 \
    X(CAPTION2, "CAPTION2", Text, Std)                                                                                 \
    X(REIHENFOLGE, "REIHENFOLGE", Int32, Std)                                                                          \
    X(BREITE, "BREITE", Int32, Std)                                                                                    \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(KZVISIBLE, "KZVISIBLE", Bool, Std)                                                                               \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFREIELISTEN_SPALTENItem : public tavoro::OwnedRow
{
public:
    enum Column { CLSFREIELISTEN_SPALTEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFREIELISTEN_SPALTEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFREIELISTEN_SPALTENItem();
    ~clsFREIELISTEN_SPALTENItem() override;

    CLSFREIELISTEN_SPALTEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The fields by REIHENFOLGE, read on first use and kept; a column not saved yet starts with none.
    std::shared_ptr<clsFREIELISTEN_SPALTEN_F> Felder();

protected:
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    std::shared_ptr<clsFREIELISTEN_SPALTEN_F> m_felder;
};
