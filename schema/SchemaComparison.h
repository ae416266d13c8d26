#pragma once
// A database file from outside (a backup to be restored) held against the structure the program makes: every table
// and index the file's schema keeps must be written as the program writes it, so that nothing in it runs code on a
// later save (a CHECK, a default or a generated column computed by a function, an index over an expression or with a
// condition of its own), and a file of the dictionary's version must have the dictionary's tables, fields and
// indexes. Judged from the statements SQLite keeps and from SQLite's reading of them; nothing of the file runs.

#include "dblayer/TableDefs.h"

#include <QStringList>
#include <vector>

struct DatabaseFileCheck;

namespace ddc {

// What differs, as the names of the tables, fields and indexes concerned.
struct SchemaDifference
{
    QStringList otherTables;  // a table written otherwise than the program writes it
    QStringList otherIndexes; // an index written otherwise, or (at the dictionary's version) one it does not define
    QStringList otherFields;  // a field of another type than the dictionary's ("TABLE.FIELD")
    // What the dictionary has and the file lacks (a field as "TABLE.FIELD", an index as "TABLE.INDEX").
    QStringList missingTables;
    QStringList missingFields;
    QStringList missingIndexes;

    bool empty() const
    {
        return otherTables.isEmpty() && otherIndexes.isEmpty() && otherFields.isEmpty() && missingTables.isEmpty() &&
               missingFields.isEmpty() && missingIndexes.isEmpty();
    }
};

// `dictionary`: the area's tables as the dictionary describes them. `sameVersion`: the file carries the
// dictionary's version, so it must hold the dictionary's structure itself; an older file needs only the program's
// way of writing it, and its upgrade brings the rest (after which it is held against the dictionary again).
SchemaDifference compareSchema(const DatabaseFileCheck &check, const std::vector<TableDef> &dictionary,
                               bool sameVersion);

// Whether two indexes are the same in the dictionary's terms (flags, fields in order, condition).
bool sameIndex(const IndexDef &a, const IndexDef &b);
// Whether a field has the other's type (and, for text, length).
bool sameField(const FieldDef &a, const FieldDef &b);

} // namespace ddc
