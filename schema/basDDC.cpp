#include "basDDC.h"

#include "DDCModule.h"
#include "dblayer/clsDbLayer.h"

namespace basDDC {

namespace {
const QString moduleName = QStringLiteral("basDDC");
const QString upgradeRoutine = QStringLiteral("DDCAbgleichen");

bool sameIndex(const IndexDef &a, const IndexDef &b)
{
    if (a.primary != b.primary || a.unique != b.unique || a.ignoreNulls != b.ignoreNulls ||
        a.fields.size() != b.fields.size())
        return false;
    for (qsizetype i = 0; i < a.fields.size(); ++i) {
        if (a.fields.at(i).compare(b.fields.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool sameField(const FieldDef &a, const FieldDef &b)
{
    return a.type == b.type && (a.type != jetText || a.size == b.size);
}

// Table and field names are written in upper case, as the dictionary writes them.
bool normaliseNames(clsDbLayer &Quelle, TableDef &table)
{
    TableDefs &defs = Quelle.tableDefs();
    const QString upper = table.name.trimmed().toUpper();
    if (upper != table.name) {
        if (!defs.renameTable(table.name, upper, moduleName, upgradeRoutine))
            return false;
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

bool alignIndexes(clsDbLayer &Quelle, const TableDef &current, const TableDef &target)
{
    TableDefs &defs = Quelle.tableDefs();
    for (const IndexDef &index : current.indexes) {
        const IndexDef *wanted = target.index(index.name);
        if (!wanted || !sameIndex(index, *wanted)) {
            if (!defs.dropIndex(current.name, index.name, moduleName, upgradeRoutine))
                return false;
        }
    }
    for (const IndexDef &index : target.indexes) {
        const IndexDef *existing = current.index(index.name);
        if (!existing || !sameIndex(*existing, index)) {
            if (!defs.createIndex(target.name, index, moduleName, upgradeRoutine))
                return false;
        }
    }
    return true;
}

bool alignTable(clsDbLayer &Quelle, TableDef current, const TableDef &target, QStringList &notes)
{
    if (!normaliseNames(Quelle, current))
        return false;
    for (const FieldDef &field : current.fields) {
        if (!target.field(field.name))
            notes << QStringLiteral("Das Feld %1.%2 steht nicht im Datenwörterbuch; es bleibt mit seinen Daten erhalten.")
                         .arg(current.name, field.name);
    }
    bool typeChanged = false;
    for (const FieldDef &field : target.fields) {
        const FieldDef *existing = current.field(field.name);
        if (existing && !sameField(*existing, field))
            typeChanged = true;
    }
    TableDefs &defs = Quelle.tableDefs();
    if (typeChanged) {
        // A changed type needs a new table; it takes every value along and gets the dictionary's indexes.
        TableDef wanted = target;
        return defs.rebuildTable(current, wanted, moduleName, upgradeRoutine);
    }
    for (const FieldDef &field : target.fields) {
        if (!current.field(field.name) && !defs.addField(current.name, field, moduleName, upgradeRoutine))
            return false;
    }
    return alignIndexes(Quelle, current, target);
}

} // namespace

std::vector<TableDef> readDictionary(clsDbLayer &dictionary, const QString &area, bool *ok)
{
    std::vector<TableDef> tables;
    const DBRecordsetPtr rows = dictionary.OpenRecordset(
        QStringLiteral("SELECT * FROM DDC WHERE BEREICH=? ORDER BY DDCID"), {area}, moduleName, upgradeRoutine);
    *ok = bool(rows);
    if (!rows)
        return tables;
    const auto tableNamed = [&tables](const QString &name) -> TableDef & {
        for (TableDef &table : tables) {
            if (table.name == name)
                return table;
        }
        tables.push_back(TableDef{name, {}, {}});
        return tables.back();
    };
    const auto flag = [&rows](const char *column) { return rows->FieldValue(QLatin1String(column)).toInt() == 1; };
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
        IndexDef *index = nullptr;
        for (IndexDef &existing : table.indexes) {
            if (existing.name.compare(indexName, Qt::CaseInsensitive) == 0)
                index = &existing;
        }
        if (!index) {
            table.indexes.push_back(IndexDef{indexName, flag("PRIMARYKENNZ"), flag("UNIQUEKENNZ"),
                                             flag("IGNORENULLSKENNZ"), {}});
            index = &table.indexes.back();
        }
        index->fields << fieldName;
    }
    return tables;
}

bool DDCErstellen(clsDbLayer &dictionary, clsDbLayer &Quelle)
{
    const QString routine = QStringLiteral("DDCErstellen");
    const std::vector<TableDef> tables = Quelle.tableDefs().read();
    if (!dictionary.BeginTrans())
        return false;
    bool ok = dictionary.ExecuteSQL(QStringLiteral("DELETE FROM DDC"), moduleName, routine);
    qint32 id = 0;
    const QString insert = QStringLiteral("INSERT INTO DDC (DDCID, TABELLENNAME, FELDNAME, INDEXNAME, PRIMARYKENNZ, "
                                          "UNIQUEKENNZ, IGNORENULLSKENNZ, FELDTYP, FELDLAENGE, FELDPOSITION) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const TableDef &table : tables) {
        qint32 position = 0;
        for (const FieldDef &field : table.fields) {
            ok = ok && dictionary.ExecuteSQL(insert,
                                             {++id, table.name, field.name, QVariant(), QVariant(), QVariant(),
                                              QVariant(), field.type, field.size, ++position},
                                             moduleName, routine);
        }
        for (const IndexDef &index : table.indexes) {
            position = 0;
            for (const QString &field : index.fields) {
                ok = ok && dictionary.ExecuteSQL(insert,
                                                 {++id, table.name, field, index.name, index.primary ? 1 : 0,
                                                  index.unique ? 1 : 0, index.ignoreNulls ? 1 : 0, QVariant(),
                                                  QVariant(), ++position},
                                                 moduleName, routine);
            }
        }
    }
    if (ok)
        return dictionary.CommitTrans();
    dictionary.RollbackTrans();
    return false;
}

bool DDCAbgleichen(const std::vector<TableDef> &target, clsDbLayer &Quelle, QStringList &notes)
{
    TableDefs &defs = Quelle.tableDefs();
    const std::vector<TableDef> current = defs.read();
    for (const TableDef &table : current) {
        bool known = false;
        for (const TableDef &wanted : target)
            known = known || wanted.name.compare(table.name, Qt::CaseInsensitive) == 0;
        if (!known)
            notes << QStringLiteral("Die Tabelle %1 steht nicht im Datenwörterbuch; sie bleibt mit ihren Daten erhalten.")
                         .arg(table.name);
    }
    for (const TableDef &wanted : target) {
        const TableDef *existing = nullptr;
        for (const TableDef &table : current) {
            if (table.name.compare(wanted.name, Qt::CaseInsensitive) == 0)
                existing = &table;
        }
        const bool ok = existing ? alignTable(Quelle, *existing, wanted, notes)
                                 : defs.createTable(wanted, moduleName, upgradeRoutine);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace basDDC
