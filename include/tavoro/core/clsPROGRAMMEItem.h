/*
 * Describes one registry row through a column list that is expanded into column numbers, property
 * members and accessors, and adds a button picture that exists in memory alone. The collection
 * finds an item by its trimmed NAME, so neither ID nor the column called KEY serves as the lookup
 * key.
 */
#pragma once
// One program of the program registry: a content control that a program window can host, with its button.

#include "pattern/ItemBase.h"

// The last four rows carry NullIsError and give no substitute value, unlike a column with
// NullGivesValue, so these columns need a value. LUSER is Int32 in this table although the user
// group tables hold it as Text; don't copy the row from one list to another unchanged.
#define CLSPROGRAMME_COLUMNS(X)                                                                                        \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(GRUPPE, "GRUPPE", Text, Std)                                                                                     \
    X(TITEL, "TITEL", Text, Std)                                                                                       \
    X(PROGID, "PROGID", Text, Std)                                                                                     \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(TOOLTIP, "TOOLTIP", Text, Std)                                                                                   \
    X(ICONSMALL, "ICONSMALL", Text, Std)                                                                               \
    X(ICONLARGE, "ICONLARGE", Text, Std)                                                                               \
    X(ORDERNR, "ORDERNR", Int32, Std)                                                                                  \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Int32, Std)                                                                                      \
    X(KZSEARCHABLE, "KZSEARCHABLE", Bool, Std, pattern::NullIsError)                                                   \
    X(KEY, "KEY", Int16, Std, pattern::NullIsError)                                                                    \
    X(KZMULTIRUN, "KZMULTIRUN", Bool, Std, pattern::NullIsError)                                                       \
    X(KZVISIBLE, "KZVISIBLE", Bool, Std, pattern::NullIsError)

class clsPROGRAMMEItem : public pattern::ItemBase
{
public:
    enum Column { CLSPROGRAMME_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSPROGRAMME_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsPROGRAMMEItem();

    CLSPROGRAMME_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The button bar's picture of the program; never loaded or saved.
    QVariant Image() const { return m_image; }
    // Assigns the member and does nothing else: the base class isn't told, so a new picture
    // doesn't count as a change to a column.
    void setImage(const QVariant &value) { m_image = value; }

private:
    // Kept out of the column list on purpose, so it has no column number and no entry in Prop. It
    // starts as an invalid QVariant until setImage is called.
    QVariant m_image;
};
