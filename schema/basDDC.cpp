/*
 * Turns the dictionary's rows into table definitions, writes a database's structure back as such
 * rows, and changes a database until it matches the definitions. The list from readDictionary is
 * the target that DDCAbgleichen compares with the structure it reads from Quelle. Each target
 * table is then created or aligned: names first, then fields or a rebuild, and indexes last,
 * because they depend on both. The first failed step ends the run with false, and undoing the
 * earlier steps is left to the caller's transaction. What was kept or weakened on the way is told
 * in `notes`.
 */
#include "basDDC.h"

#include "dblayer/clsDbLayer.h"
#include "DDCModule.h"
#include "SchemaComparison.h"

namespace basDDC {

namespace {
using ddc::sameField;
using ddc::sameIndex;

const QString moduleName = QStringLiteral("basDDC");
const QString upgradeRoutine = QStringLiteral("DDCAbgleichen");

// Table and field names are written in upper case, as the dictionary writes them.
bool normaliseNames(clsDbLayer &Quelle, TableDef &table)
{
    TableDefs &defs = Quelle.tableDefs();
    const QString upper = table.name.trimmed().toUpper();
    if (upper != table.name) {
        if (!defs.renameTable(table.name, upper, moduleName, upgradeRoutine))
            return false;
        // The definition in memory follows the rename, because the field renames below and the
        // caller's later steps address the table by this name.
        table.name = upper;
    }
    for (FieldDef &field : table.fields) {
        const QString fieldUpper = field.name.trimmed().toUpper();
        if (fieldUpper != field.name) {
            if (!defs.renameField(table.name, field.name, fieldUpper, moduleName, upgradeRoutine))
                return false;
            field.name = fieldUpper;
        }
    }
    return true;
}

// The values that more than one row of the table holds in the index's fields (at most a few groups, each as
// "a, b"). Rows with a Null in any of the fields never collide in a unique index, so they are left out.
QStringList duplicateValues(clsDbLayer &Quelle, const QString &table, const IndexDef &index, bool *ok)
{
    QStringList columns;
    QStringList shown;
    // The flag is set on a copy, so the filter leaves out Null rows whatever the index itself
    // says, and the caller's definition keeps its own flag.
    IndexDef present = index;
    present.ignoreNulls = true;
    for (const QString &field : index.fields) {
        columns << TableDefs::quoted(field);
        // Texts equal without regard to case are one group; the note shows one spelling, always the same.
        shown << QStringLiteral("min(%1 COLLATE BINARY)").arg(TableDefs::quoted(field));
    }
    // If two rows hold 1 and 2 in the index's fields, they form one group, shown as "1, 2". The
    // sort by the first shown value comes before the limit, so the note names the lowest groups
    // and not chance ones.
    const DBRecordsetPtr rows = Quelle.OpenNative(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %4 HAVING count(*) > 1 ORDER BY 1 LIMIT 5")
            .arg(shown.join(QStringLiteral(", ")), TableDefs::quoted(table), TableDefs::indexFilter(present),
                 columns.join(QStringLiteral(", "))),
        {}, moduleName, upgradeRoutine);
    *ok = bool(rows);
    // After a failed query the list is empty, just as when there are no duplicates, so the caller
    // must look at *ok first.
    QStringList groups;
    for (; rows && !rows->Eof(); rows->MoveNext()) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << rows->Value(i).toString();
        groups << values.join(QStringLiteral(", "));
    }
    return groups;
}

// A unique index that the rows already break cannot be made, and a club must not stay closed for it: the index
// is made without uniqueness and the note names the values, so that they can be cleared. The program's own
// checks on saving still refuse new duplicates; a later upgrade makes the index unique.
bool leaveOutBrokenUniqueness(clsDbLayer &Quelle, const TableDef &current, TableDef &target, QStringList &notes)
{
    for (IndexDef &index : target.indexes) {
        // An equal unique index already in place proves that the rows are unique, so the query
        // over the whole table is spared.
        const IndexDef *existing = current.index(index.name);
        if (!index.unique || index.primary || (existing && sameIndex(*existing, index)))
            continue;
        bool ok = false;
        const QStringList duplicates = duplicateValues(Quelle, target.name, index, &ok);
        if (!ok)
            return false;
        if (duplicates.isEmpty())
            continue;
        // The flag is cleared in the target itself, so alignIndexes compares with the weaker form.
        // An equal non-unique index from an earlier run then stays as it is. Once the rows are
        // cleared up the flag stays set, the two differ, and the index is replaced by a unique
        // one.
        index.unique = false;
        notes << QStringLiteral("Der Index %1.%2 ist nicht eindeutig angelegt worden, weil mehrere Zeilen dieselben "
                                "Werte in %3 haben: %4. Bitte bereinigen Sie diese Zeilen; bis dahin prüft nur das "
                                "Programm beim Speichern, dass die Werte eindeutig sind.")
                     .arg(target.name, index.name, index.fields.join(QStringLiteral(", ")),
                          duplicates.join(QStringLiteral("; ")));
    }
    return true;
}

// `target` is taken by value because uniqueness may be cleared in it. All drops run before the
// first creation, so a changed index, say on A and now on A and B, has given up its name when it
// is made again. An index the target lacks is dropped without a note, as it holds no data of its
// own.
bool alignIndexes(clsDbLayer &Quelle, const TableDef &current, TableDef target, QStringList &notes)
{
    if (!leaveOutBrokenUniqueness(Quelle, current, target, notes))
        return false;
    TableDefs &defs = Quelle.tableDefs();
    for (const IndexDef &index : current.indexes) {
        const IndexDef *wanted = target.index(index.name);
        if (!wanted || !sameIndex(index, *wanted)) {
            if (!defs.dropIndex(current.name, index.name, moduleName, upgradeRoutine))
                return false;
        }
    }
    // `current` still describes the state before the drops, so the test that dropped a differing
    // index also has it created here.
    for (const IndexDef &index : target.indexes) {
        const IndexDef *existing = current.index(index.name);
        if (!existing || !sameIndex(*existing, index)) {
            if (!defs.createIndex(target.name, index, moduleName, upgradeRoutine))
                return false;
        }
    }
    return true;
}

// Works on its own copy of `current`, which normaliseNames rewrites. The names must be settled
// first: the lookups by name below compare with the dictionary's upper-case names.
bool alignTable(clsDbLayer &Quelle, TableDef current, const TableDef &target, QStringList &notes)
{
    if (!normaliseNames(Quelle, current) || !Quelle.tableDefs().addRowVersion(current.name, moduleName, upgradeRoutine))
        return false;
    for (const FieldDef &field : current.fields) {
        if (!target.field(field.name))
            notes << QStringLiteral(
                         "Das Feld %1.%2 steht nicht im Datenwörterbuch; es bleibt mit seinen Daten erhalten.")
                         .arg(current.name, field.name);
    }
    // One differing field is enough to rebuild the whole table, for example a text field of length
    // 50 that the dictionary gives 100. A field that is merely missing does not count here.
    bool typeChanged = false;
    for (const FieldDef &field : target.fields) {
        const FieldDef *existing = current.field(field.name);
        if (existing && !sameField(*existing, field))
            typeChanged = true;
    }
    TableDefs &defs = Quelle.tableDefs();
    if (typeChanged) {
        // A changed type needs a new table; it takes every value along. Its unique indexes come afterwards, as
        // on any table, so that rows which break one do not stop the rebuild.
        TableDef wanted = target;
        wanted.indexes.clear();
        for (const IndexDef &index : target.indexes) {
            if (index.primary || !index.unique)
                wanted.indexes.push_back(index);
        }
        if (!defs.rebuildTable(current, wanted, moduleName, upgradeRoutine))
            return false;
        // The structure is read again because `current` describes the table before the rebuild.
        // The full `target` goes along, so the unique indexes held back above are now checked
        // against the rows and made.
        const std::optional<TableDef> rebuilt = defs.table(target.name);
        return rebuilt && alignIndexes(Quelle, *rebuilt, target, notes);
    }
    // New fields come before the indexes, since an index may cover a field that is only added
    // here.
    for (const FieldDef &field : target.fields) {
        if (!current.field(field.name) && !defs.addField(current.name, field, moduleName, upgradeRoutine))
            return false;
    }
    return alignIndexes(Quelle, current, target, notes);
}

} // namespace

// One table holds two kinds of row: without INDEXNAME a row describes a field, with it one field
// of an index. DDCID alone sets the order of both. A failed read and an area without rows both
// give an empty list, and only *ok tells them apart.
std::vector<TableDef> readDictionary(clsDbLayer &dictionary, const QString &area, bool *ok)
{
    std::vector<TableDef> tables;
    const DBRecordsetPtr rows = dictionary.OpenRecordset(
        QStringLiteral("SELECT * FROM DDC WHERE BEREICH=? ORDER BY DDCID"), {area}, moduleName, upgradeRoutine);
    *ok = bool(rows);
    if (!rows)
        return tables;
    // The reference points into the vector and may become invalid when another table is appended,
    // so the loop asks for it anew on each row.
    const auto tableNamed = [&tables](const QString &name) -> TableDef & {
        for (TableDef &table : tables) {
            if (table.name == name)
                return table;
        }
        tables.push_back(TableDef{name, {}, {}});
        return tables.back();
    };
    const auto flag = [&rows](const char *column) { return rows->FieldValue(QLatin1String(column)).toInt() == 1; };
    // Null becomes -1, which keeps a value that is not given apart from a real 0.
    const auto number = [&rows](const char *column) {
        const QVariant value = rows->FieldValue(QLatin1String(column));
        return value.isNull() ? -1 : value.toInt();
    };
    for (; !rows->Eof(); rows->MoveNext()) {
        const QString tableName = rows->FieldValue(QStringLiteral("TABELLENNAME")).toString().trimmed().toUpper();
        const QString indexName = rows->FieldValue(QStringLiteral("INDEXNAME")).toString().trimmed();
        const QString fieldName = rows->FieldValue(QStringLiteral("FELDNAME")).toString().trimmed().toUpper();
        if (tableName.isEmpty() || fieldName.isEmpty())
            continue;
        TableDef &table = tableNamed(tableName);
        if (indexName.isEmpty()) {
            table.fields.push_back(FieldDef{fieldName, number("FELDTYP"), number("FELDLAENGE")});
            continue;
        }
        // Flags and condition are taken from the first row of an index; later rows only add their
        // field. Two rows for IX1 with the fields A and B thus give one index over A, B. Names
        // that differ only in case are one index, in the first row's spelling.
        IndexDef *index = nullptr;
        for (IndexDef &existing : table.indexes) {
            if (existing.name.compare(indexName, Qt::CaseInsensitive) == 0)
                index = &existing;
        }
        if (!index) {
            table.indexes.push_back(IndexDef{indexName,
                                             flag("PRIMARYKENNZ"),
                                             flag("UNIQUEKENNZ"),
                                             flag("IGNORENULLSKENNZ"),
                                             {},
                                             rows->FieldValue(QStringLiteral("BEDINGUNG")).toString().trimmed()});
            index = &table.indexes.back();
        }
        index->fields << fieldName;
    }
    return tables;
}

// Replaces the whole content of DDC, whatever the area, in one transaction, so a failure leaves
// the earlier rows in place.
bool DDCErstellen(clsDbLayer &dictionary, clsDbLayer &Quelle)
{
    const QString routine = QStringLiteral("DDCErstellen");
    const std::vector<TableDef> tables = Quelle.tableDefs().read();
    if (!dictionary.BeginTrans())
        return false;
    bool ok = dictionary.ExecuteSQL(QStringLiteral("DELETE FROM DDC"), moduleName, routine);
    // The number runs on through all tables, since readDictionary sorts by it, while the position
    // restarts for each table and each index. A first table with two fields and an index over both
    // gets the numbers 1 to 4 and the positions 1, 2, 1, 2.
    qint32 id = 0;
    const QString insert = QStringLiteral("INSERT INTO DDC (DDCID, TABELLENNAME, FELDNAME, INDEXNAME, PRIMARYKENNZ, "
                                          "UNIQUEKENNZ, IGNORENULLSKENNZ, FELDTYP, FELDLAENGE, FELDPOSITION, "
                                          "BEDINGUNG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const TableDef &table : tables) {
        qint32 position = 0;
        for (const FieldDef &field : table.fields) {
            // After the first failure `ok` short-circuits the remaining inserts, and the rollback
            // below is reached.
            ok = ok && dictionary.ExecuteSQL(insert, {++id, table.name, field.name, QVariant(), QVariant(), QVariant(),
                                                      QVariant(), field.type, field.size, ++position, QVariant()});
        }
        for (const IndexDef &index : table.indexes) {
            position = 0;
            for (const QString &field : index.fields) {
                ok = ok && dictionary.ExecuteSQL(insert, {++id, table.name, field, index.name, index.primary ? 1 : 0,
                                                          index.unique ? 1 : 0, index.ignoreNulls ? 1 : 0, QVariant(),
                                                          QVariant(), ++position, index.condition});
            }
        }
    }
    if (ok)
        return dictionary.CommitTrans();
    dictionary.RollbackTrans();
    return false;
}

// The structure is read once, before any change, and each target table is compared with that
// reading.
bool DDCAbgleichen(const std::vector<TableDef> &target, clsDbLayer &Quelle, QStringList &notes)
{
    TableDefs &defs = Quelle.tableDefs();
    const std::vector<TableDef> current = defs.read();
    for (const TableDef &table : current) {
        // Case is ignored because the tables get their upper-case names only later, in alignTable.
        bool known = false;
        for (const TableDef &wanted : target)
            known = known || wanted.name.compare(table.name, Qt::CaseInsensitive) == 0;
        if (!known)
            notes << QStringLiteral(
                         "Die Tabelle %1 steht nicht im Datenwörterbuch; sie bleibt mit ihren Daten erhalten.")
                         .arg(table.name);
    }
    for (const TableDef &wanted : target) {
        const TableDef *existing = nullptr;
        for (const TableDef &table : current) {
            if (table.name.compare(wanted.name, Qt::CaseInsensitive) == 0)
                existing = &table;
        }
        // A new table has no rows that could break a unique index, so its definition is passed on
        // whole, without the check for duplicates.
        const bool ok = existing ? alignTable(Quelle, *existing, wanted, notes)
                                 : defs.createTable(wanted, moduleName, upgradeRoutine);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace basDDC
