#pragma once
// The stored print layout of one grid (table LISTEN), found by the grid's key: header and footer texts at the left,
// centre and right with their placeholders, margins, orientation, the print options, and the grid's columns with
// whether each is printed (Felder). It saves and deletes its columns with itself.

#include "pattern/ItemBase.h"

#include <memory>

class clsLISTEN_FELDER;

// In the order of the export file.
#define CLSLISTEN_COLUMNS(X)                                                                                           \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(AUTHOR, "AUTHOR", Text, Std)                                                                                     \
    X(DATUMZEIT, "DATUMZEIT", Date, Std)                                                                               \
    X(KEY, "KEY", Text, Std)                                                                                           \
    X(KOPF_LINKS, "KOPF_LINKS", Text, Std)                                                                             \
    X(KOPF_MITTE, "KOPF_MITTE", Text, Std)                                                                             \
    X(KOPF_RECHTS, "KOPF_RECHTS", Text, Std)                                                                           \
    X(FUSS_LINKS, "FUSS_LINKS", Text, Std)                                                                             \
    X(FUSS_MITTE, "FUSS_MITTE", Text, Std)                                                                             \
    X(FUSS_RECHTS, "FUSS_RECHTS", Text, Std)                                                                           \
    X(RAND_OBEN, "RAND_OBEN", Int32, Std)                                                                              \
    X(RAND_UNTEN, "RAND_UNTEN", Int32, Std)                                                                            \
    X(RAND_RECHTS, "RAND_RECHTS", Int32, Std)                                                                          \
    X(RAND_LINKS, "RAND_LINKS", Double, Std)                                                                           \
    X(AUSRICHTUNG, "AUSRICHTUNG", Int32, Std)                                                                          \
    X(KZFITCOLUMNS, "KZFITCOLUMNS", Bool, Std)                                                                         \
    X(KZTRANSLATECOLORS, "KZTRANSLATECOLORS", Bool, Std)                                                               \
    X(KZREPEATHEADER, "KZREPEATHEADER", Bool, Std)                                                                     \
    X(KZPRINTSELECTED, "KZPRINTSELECTED", Bool, Std)                                                                   \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsLISTENItem : public pattern::ItemBase
{
public:
    enum Column { CLSLISTEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSLISTEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsLISTENItem();
    ~clsLISTENItem() override;

    CLSLISTEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The grid's columns, read on first use and kept; a layout not saved yet starts with none.
    std::shared_ptr<clsLISTEN_FELDER> Felder();

protected:
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    std::shared_ptr<clsLISTEN_FELDER> m_felder;
};
