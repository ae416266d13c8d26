#include "ddc/DictionaryWriter.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "platform/clsErrors.h"
#include "platform/PrivateFiles.h"

#include <QFile>

namespace ddc {

namespace {
const QString objekt = QStringLiteral("DictionaryWriter");
const QString routine = QStringLiteral("writeDictionaryDatabase");

// The dictionary database's own tables.
std::vector<TableDef> dictionaryTables()
{
    const auto text = [](const char *name, int size) { return FieldDef{QLatin1String(name), jetText, size}; };
    const auto typed = [](const char *name, int type) {
        return FieldDef{QLatin1String(name), type, TableDefs::defaultSize(type)};
    };
    const auto primary = [](const char *field) {
        return IndexDef{QStringLiteral("PrimaryKey"), true, true, false, {QLatin1String(field)}};
    };
    return {
        {QStringLiteral("DDC"),
         {typed("DDCID", jetLong), text("BEREICH", 20), text("TABELLENNAME", 64), text("INDEXNAME", 64),
          text("FELDNAME", 64), typed("FELDPOSITION", jetLong), typed("PRIMARYKENNZ", jetLong),
          typed("UNIQUEKENNZ", jetLong), typed("IGNORENULLSKENNZ", jetLong), typed("FELDTYP", jetLong),
          typed("FELDLAENGE", jetLong), text("BEDINGUNG", 255)},
         {primary("DDCID")}},
        {QStringLiteral("INHALTE"),
         {typed("ID", jetLong), text("BEREICH", 20), typed("GRUPPE", jetLong), text("TABELLE", 64),
          text("FELDNAME", 64), typed("FELDTYP", jetLong), typed("WERT", jetMemo), typed("KZSUCHFELD", jetBoolean),
          typed("KZBEHALTEN", jetBoolean)},
         {primary("ID")}},
        {QStringLiteral("PARAMETER"), {typed("ID", jetLong), text("FELD", 50), text("WERT", 255)}, {primary("ID")}},
        {QStringLiteral("ABFRAGEN"),
         {typed("ID", jetLong), text("BEREICH", 20), typed("POSITION", jetLong), text("NAME", 64),
          typed("ABFRAGE", jetMemo)},
         {primary("ID")}},
    };
}

bool fill(const DictionaryText &dictionary, clsDbLayer &db)
{
    qint32 ddcId = 0;
    qint32 contentId = 0;
    qint32 group = 0;
    qint32 viewId = 0;
    const QString insertDdc = QStringLiteral(
        "INSERT INTO DDC (DDCID, BEREICH, TABELLENNAME, INDEXNAME, FELDNAME, FELDPOSITION, PRIMARYKENNZ, "
        "UNIQUEKENNZ, IGNORENULLSKENNZ, FELDTYP, FELDLAENGE, BEDINGUNG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString insertContent =
        QStringLiteral("INSERT INTO INHALTE (ID, BEREICH, GRUPPE, TABELLE, FELDNAME, FELDTYP, WERT, KZSUCHFELD, "
                       "KZBEHALTEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const DictionaryArea &area : dictionary.areas()) {
        for (const TableDef &table : area.tables) {
            qint32 position = 0;
            for (const FieldDef &field : table.fields) {
                if (!db.ExecuteSQL(insertDdc,
                                   {++ddcId, area.name, table.name, QVariant(), field.name, ++position, QVariant(),
                                    QVariant(), QVariant(), field.type, field.size, QVariant()},
                                   objekt, routine))
                    return false;
            }
            for (const IndexDef &index : table.indexes) {
                position = 0;
                for (const QString &field : index.fields) {
                    if (!db.ExecuteSQL(insertDdc,
                                       {++ddcId, area.name, table.name, index.name, field, ++position,
                                        index.primary ? 1 : 0, index.unique ? 1 : 0, index.ignoreNulls ? 1 : 0,
                                        QVariant(), QVariant(), index.condition},
                                       objekt, routine))
                        return false;
                }
            }
        }
        for (const RequiredRow &row : area.rows) {
            ++group;
            for (size_t c = 0; c < row.columns.size(); ++c) {
                const RequiredColumn &column = row.columns[c];
                if (!db.ExecuteSQL(insertContent,
                                   {++contentId, area.name, group, row.table, column.name, column.type,
                                    row.values.at(qsizetype(c)), column.key, column.kept},
                                   objekt, routine))
                    return false;
            }
        }
        qint32 position = 0;
        for (const ViewDef &view : area.views) {
            if (!db.ExecuteSQL(QStringLiteral("INSERT INTO ABFRAGEN (ID, BEREICH, POSITION, NAME, ABFRAGE) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                               {++viewId, area.name, ++position, view.name, view.sql}, objekt, routine))
                return false;
        }
    }
    return db.ExecuteSQL(QStringLiteral("INSERT INTO PARAMETER (ID, FELD, WERT) VALUES (1, 'VERSION', ?)"),
                         {dictionary.version()}, objekt, routine);
}
} // namespace

bool writeDictionaryDatabase(const DictionaryText &dictionary, const QString &path, clsErrors *errors, QString *failure)
{
    const QString temporary = path + QStringLiteral(".neu");
    QFile::remove(temporary);
    const qint32 errorsBefore = errors ? errors->Count() : 0;
    bool ok;
    {
        clsDbLayer db;
        db.setErrors(errors);
        ok = db.CreateDatabase(temporary, objekt, routine) && db.OpenIt(temporary, false, true) && db.BeginTrans();
        for (const TableDef &table : dictionaryTables())
            ok = ok && db.tableDefs().createTable(table, objekt, routine);
        ok = ok && fill(dictionary, db) && db.CommitTrans();
        db.CloseIt();
    }
    if (!ok || (errors && errors->Count() > errorsBefore)) {
        QFile::remove(temporary);
        if (failure)
            *failure = errors && errors->Count() > errorsBefore
                           ? errors->Item(errors->Count())->DescriptionOriginal
                           : QStringLiteral("Das Datenwörterbuch konnte nicht geschrieben werden.");
        return false;
    }
    if (!platform::replaceByRename(temporary, path, failure)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace ddc
