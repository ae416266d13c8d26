#include "pattern/TableLayout.h"

#include "dblayer/TableDefs.h"
#include "platform/BasicConversions.h"

#include <QStringList>

namespace pattern {

QVariant initialValue(ColType type)
{
    switch (type) {
    case ColType::Text:
        return QString();
    case ColType::Int16:
    case ColType::Int32:
        return qint32(0);
    case ColType::Double:
        return 0.0;
    case ColType::Date:
        return conv::dateTime(conv::zeroDate());
    case ColType::Bool:
        return false;
    }
    return QVariant();
}

int TableLayout::columnIndex(const QString &name) const
{
    for (size_t c = 0; c < columns.size(); ++c) {
        if (name.compare(QLatin1String(columns[c].column), Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return -1;
}

int TableLayout::propertyIndex(const QString &name) const
{
    for (size_t c = 0; c < columns.size(); ++c) {
        if (name.compare(QLatin1String(columns[c].property), Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return columnIndex(name);
}

void TableLayout::resolveStandardColumns()
{
    idColumn = columnIndex(QStringLiteral("ID"));
    luserColumn = columnIndex(QStringLiteral("LUSER"));
    laenderungColumn = columnIndex(QStringLiteral("LAENDERUNG"));
    ownGetters = false;
    initialValues.clear();
    QStringList inserted;
    QStringList marks;
    for (const ColumnLayout &column : columns) {
        ownGetters = ownGetters || column.ownGetter;
        initialValues.push_back(initialValue(column.type));
        if (column.flags & NotInserted)
            continue;
        inserted << TableDefs::quoted(QString::fromLatin1(column.column));
        marks << QStringLiteral("?");
    }
    insertSql = DBStatement(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(TableDefs::quoted(table), inserted.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", "))));
    Q_ASSERT(idColumn >= 0 && luserColumn >= 0 && laenderungColumn >= 0);
}

} // namespace pattern
