#pragma once
// One level of a selection (table SELEKTIONEN_EBENEN): a named group of criteria joined by their own connectors,
// chained to the next level by OPERANDNACHHER ("AND", "OR" or "AND NOT"). It is written with the ID of the
// selection that owns its collection, and saves, validates and deletes its criteria with itself.

#include "tavoro/core/OwnedRow.h"

#include <memory>

class clsSELEKTIONEN_KRITERIEN;

#define CLSSELEKTIONEN_EBENEN_COLUMNS(X)                                                                               \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_SELEKTION, "ID_SELEKTION", Int32, Std)                                                                        \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(CAPTION, "CAPTION", Text, Std)                                                                                   \
    X(OPERANDNACHHER, "OPERANDNACHHER", Text, Std)                                                                     \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsSELEKTIONEN_EBENENItem : public tavoro::OwnedRow
{
public:
    enum Column { CLSSELEKTIONEN_EBENEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSSELEKTIONEN_EBENEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsSELEKTIONEN_EBENENItem();
    ~clsSELEKTIONEN_EBENENItem() override;

    CLSSELEKTIONEN_EBENEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // "[UND]", "[ODER]", "[AUSSER]" for AND, OR, AND NOT; "[?" and the value and "]" for anything else.
    QString OPERANDNACHHER_FORMAT() const;
    // The criteria by REIHENFOLGE, read on first use and kept; a level not saved yet starts with none.
    std::shared_ptr<clsSELEKTIONEN_KRITERIEN> Kriterien();
    // The given table name followed by the level's position.
    QString TABELLE(const QString &TabelleOriginal) const;
    // Marks the level and all its criteria deleted; the next Apply deletes their rows.
    void Clear();

protected:
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    std::shared_ptr<clsSELEKTIONEN_KRITERIEN> m_kriterien;
};
