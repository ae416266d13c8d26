#include "RequiredRows.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "platform/BasicConversions.h"

#include <map>
#include <QLocale>

namespace RequiredRows {

namespace {
const QString objekt = QStringLiteral("clsDDCApplication");
const QString routine = QStringLiteral("AbgleichInhalte");
const QString newIdMarker = QStringLiteral("{NEWID}");

struct Column
{
    QString name;
    int type;
    QString value;
    bool key;
    bool kept;
};

struct Group
{
    QString table;
    std::vector<Column> columns;
};
} // namespace

QVariant valueOf(const QString &text, int type, bool *ok)
{
    *ok = true;
    switch (type) {
    case jetText:
    case jetMemo:
        return text;
    case jetDate: {
        const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        *ok = date.isValid();
        return conv::dateTime(date);
    }
    case jetBoolean: {
        const int value = text.toInt(ok);
        return value != 0 ? -1 : 0;
    }
    default: {
        // The dictionary writes numbers with a decimal point, whatever the regional settings say.
        const double value = QLocale::c().toDouble(text, ok);
        return value;
    }
    }
}

bool apply(clsDbLayer &dictionary, clsDbLayer &Quelle, const QString &area)
{
    const DBRecordsetPtr rows = dictionary.OpenRecordset(
        QStringLiteral("SELECT GRUPPE, TABELLE, FELDNAME, FELDTYP, WERT, KZSUCHFELD, KZBEHALTEN FROM INHALTE "
                       "WHERE BEREICH=? ORDER BY GRUPPE, ID"),
        {area}, objekt, routine);
    if (!rows)
        return false;
    std::map<qint64, Group> groups;
    for (; !rows->Eof(); rows->MoveNext()) {
        Group &group = groups[rows->Value(0).toLongLong()];
        group.table = rows->Value(1).toString();
        group.columns.push_back({rows->Value(2).toString(), rows->Value(3).toInt(), rows->Value(4).toString(),
                                 rows->Value(5).toBool(), rows->Value(6).toBool()});
    }
    for (const auto &[number, group] : groups) {
        Q_UNUSED(number);
        QStringList conditions;
        QVariantList keyValues;
        QStringList assignments;
        QVariantList setValues;
        QStringList insertColumns;
        QStringList marks;
        QVariantList insertValues;
        QStringList newIdColumns; // their values are drawn only when the row is inserted
        bool ok = true;
        for (const Column &column : group.columns) {
            const QString name = TableDefs::quoted(column.name);
            if (column.value.isEmpty())
                continue;
            if (column.value == newIdMarker) {
                if (column.key) {
                    ok = false; // a key that changes on every upgrade could never find its row
                    break;
                }
                newIdColumns << column.name;
                continue;
            }
            bool converted = false;
            const QVariant value = valueOf(column.value, column.type, &converted);
            if (!converted) {
                Quelle.reportError(3075,
                                   QStringLiteral("Der Wert \"%1\" passt nicht zur Spalte %2.%3.")
                                       .arg(column.value, group.table, column.name),
                                   objekt, routine);
                ok = false;
                break;
            }
            insertColumns << name;
            marks << QStringLiteral("?");
            insertValues << value;
            if (column.key) {
                conditions << name + QStringLiteral(" = ?");
                keyValues << value;
            } else if (!column.kept) {
                assignments << name + QStringLiteral(" = ?");
                setValues << value;
            }
        }
        if (!ok)
            return false;
        if (conditions.isEmpty())
            continue;
        const QString table = TableDefs::quoted(group.table);
        const DBRecordsetPtr found = Quelle.OpenNative(
            QStringLiteral("SELECT ID FROM %1 WHERE %2").arg(table, conditions.join(QStringLiteral(" AND "))),
            keyValues, objekt, routine);
        if (!found)
            return false;
        if (found->RecordCount() == 0) {
            for (const QString &column : newIdColumns) {
                const qint32 id = Quelle.GetNewId(group.table, column, objekt, routine + QStringLiteral("-GetNewID"));
                if (id < 1)
                    return false;
                insertColumns << TableDefs::quoted(column);
                marks << QStringLiteral("?");
                insertValues << id;
            }
            if (!Quelle.ExecuteNative(
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, insertColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    insertValues, objekt, routine))
                return false;
        } else if (!assignments.isEmpty()) {
            // Only the first row found is brought into line; its key, its ID and what the club made of it stay.
            setValues << found->Value(0);
            if (!Quelle.ExecuteNative(
                    QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(table, assignments.join(QStringLiteral(", "))),
                    setValues, objekt, routine))
                return false;
        }
    }
    return true;
}

} // namespace RequiredRows
