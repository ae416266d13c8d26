#pragma once
// One row of the change history: which column of which row of which table changed, to which member it belongs,
// the old and the new value as text, when and by whom. A history row has no rules and no history of its own.
// Exports leave out the row and member keys; a copy belongs to no member.

#include "pattern/ItemBase.h"

#include <memory>

class clsFELDER;
class clsFELDERItem;

#define CLSHISTORY_COLUMNS(X)                                                                                          \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(TABELLE, "TABELLE", Text, Std)                                                                                   \
    X(ZEITSTEMPEL, "ZEITSTEMPEL", Date, Std)                                                                           \
    X(Feld, "FELD", Text, Std)                                                                                         \
    X(WERTALT, "WERTALT", Text, Std)                                                                                   \
    X(WERTNEU, "WERTNEU", Text, Std)                                                                                   \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(DATENSATZ_ID, "DATENSATZ_ID", Int32, Std, pattern::NotInFile)                                                    \
    X(ADR_INR, "ADR_INR", Int32, Std, pattern::NotInFile | pattern::NotCopied)                                         \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsHISTORYItem : public pattern::ItemBase
{
public:
    enum Column { CLSHISTORY_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSHISTORY_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsHISTORYItem();

    CLSHISTORY_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The field dictionary's entry of the changed column, so that history views show its caption instead of the
    // bare column name; nullptr when the dictionary has none. Looked up once: the item keeps what it found, even
    // when TABELLE or Feld change later.
    std::shared_ptr<clsFELDERItem> FeldOBJ() const;

private:
    mutable std::shared_ptr<clsFELDER> m_felder;
};
