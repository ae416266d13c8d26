/*
 * Builds the layouts that describe database tables and keeps a list of the functions that return
 * them. makeLayout resolves column indexes, start values and the INSERT text, then lets an
 * optional callback adjust the result. rowsKeeping and ownerKeysOf walk the registered layouts
 * once, on their first call, and answer later calls from maps keyed by owner table. A layout
 * registered after that first call is not found by them, and rowsKeeping holds pointers into the
 * layouts, so these must stay alive and unmoved.
 */
#include "pattern/TableLayout.h"

#include "dblayer/TableDefs.h"
#include "platform/BasicConversions.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace pattern {

// Int16 and Int32 both start as a 32-bit zero, so code reading the QVariant sees one type for the
// two.
QVariant initialValue(ColType type)
{
    switch (type) {
    case ColType::Text:
        return QString();
    case ColType::Int16:
    case ColType::Int32:
        return qint32(0);
    case ColType::Int64:
        return qint64(0);
    case ColType::Double:
        return 0.0;
    case ColType::Date:
        return conv::dateTime(conv::zeroDate());
    case ColType::Bool:
        return false;
    }
    return QVariant();
}

// The caller can complete the returned entry, for example its keptNotice, but should do so before
// the next call, which may move the entries. An unknown column name is stored as -1, and
// rowsKeeping leaves such an entry out.
TableLayout::Owner &TableLayout::belongsTo(const char *column, const QString &ownerTable, const QString &ownerKey,
                                           const QString &ownerNamed, clsDbLayer *(*database)())
{
    owners.push_back({columnIndex(QString::fromLatin1(column)), ownerTable, ownerKey,
                      ownerNamed + QStringLiteral(", wurde mittlerweile von einem anderen Benutzer gelöscht. Die "
                                                  "Änderungen wurden nicht gespeichert."),
                      database, QString()});
    owners.back().goneHereMessage =
        ownerNamed + QStringLiteral(", wurde mittlerweile gelöscht. Die Änderungen wurden nicht gespeichert.");
    return owners.back();
}

TableLayout::Reference &TableLayout::refersTo(const char *column, const QString &table, const QString &key)
{
    references.push_back({columnIndex(QString::fromLatin1(column)), table, key, QString(), QString()});
    return references.back();
}

// Case is ignored and the first match wins, so "luser" finds LUSER; -1 means there is no such
// column.
int TableLayout::columnIndex(const QString &name) const
{
    for (size_t c = 0; c < columns.size(); ++c) {
        if (name.compare(QLatin1String(columns[c].column), Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return -1;
}

// Property names take precedence: if a name is one column's property and another's column name,
// the property's column is returned.
int TableLayout::propertyIndex(const QString &name) const
{
    for (size_t c = 0; c < columns.size(); ++c) {
        if (name.compare(QLatin1String(columns[c].property), Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return columnIndex(name);
}

// Starts from cleared values, so it can be run again after the columns change. initialValues gets
// one entry per column in the same order, which lets a column index serve for both.
void TableLayout::resolveStandardColumns()
{
    idColumn = columnIndex(QStringLiteral("ID"));
    luserColumn = columnIndex(QStringLiteral("LUSER"));
    laenderungColumn = columnIndex(QStringLiteral("LAENDERUNG"));
    ownGetters = false;
    initialValues.clear();
    for (const ColumnLayout &column : columns) {
        ownGetters = ownGetters || column.ownGetter;
        // A column without a field must stay out of every statement.
        Q_ASSERT(!(column.flags & NotStored) ||
                 (column.flags & (NotInserted | NotUpdated)) == (NotInserted | NotUpdated));
        initialValues.push_back(initialValue(column.type));
    }
    resolveColumnFlags();
    Q_ASSERT(idColumn >= 0 && luserColumn >= 0 && laenderungColumn >= 0);
}

// Everything derived from the column flags is rebuilt here, so it must run again whenever a flag
// changes.
void TableLayout::resolveColumnFlags()
{
    insertedColumns.clear();
    numberTextColumns.clear();
    QStringList inserted;
    QStringList marks;
    for (size_t c = 0; c < columns.size(); ++c) {
        const ColumnLayout &column = columns[c];
        // Tested before the NotInserted check, so that a column left out of the INSERT is still
        // listed here.
        if (column.flags & NumberInTable)
            numberTextColumns.push_back(int(c));
        if (column.flags & NotInserted)
            continue;
        // Index, name and mark are added together, so values must be bound in the order of
        // insertedColumns. With three columns and NotInserted on the first, the list holds 1 and 2
        // and the statement ends in VALUES (?, ?).
        insertedColumns.push_back(int(c));
        inserted << TableDefs::quoted(QString::fromLatin1(column.column));
        marks << QStringLiteral("?");
    }
    insertedColumnList = inserted.join(QStringLiteral(", "));
    insertSql = DBStatement(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(TableDefs::quoted(table), insertedColumnList, marks.join(QStringLiteral(", "))));
}

namespace {
// Filled while libraries are loaded, before main; a function's static so that no library's registrations can
// come before the list exists.
std::vector<LayoutAccess> &registry()
{
    static std::vector<LayoutAccess> accesses;
    return accesses;
}
} // namespace

// The callback runs once the indexes are resolved and may use them. Afterwards only the
// flag-dependent parts are redone, so a callback that adds, moves or retypes columns must call
// resolveStandardColumns itself.
TableLayout makeLayout(const char *table, const char *collectionClass, const char *itemClass,
                       std::vector<ColumnLayout> columns, const std::function<void(TableLayout &)> &variants)
{
    TableLayout layout;
    layout.table = QString::fromUtf8(table);
    layout.collectionClass = QString::fromUtf8(collectionClass);
    layout.itemClass = QString::fromUtf8(itemClass);
    layout.columns = std::move(columns);
    layout.resolveStandardColumns();
    if (variants) {
        variants(layout);
        // A variant may have changed a column's flags.
        layout.resolveColumnFlags();
    }
    return layout;
}

LayoutRegistration::LayoutRegistration(LayoutAccess access)
{
    // Only the function is stored; it isn't called until registeredLayouts runs, so registering
    // builds no layout.
    registry().push_back(access);
}

std::vector<const TableLayout *> registeredLayouts()
{
    std::vector<const TableLayout *> layouts;
    layouts.reserve(registry().size());
    for (LayoutAccess access : registry())
        layouts.push_back(&access());
    return layouts;
}

const std::vector<KeepingRows> &rowsKeeping(const QString &ownerTable)
{
    // Made on the first delete, when every library has registered its layouts; the layouts never change.
    static const std::map<QString, std::vector<KeepingRows>> keeping = [] {
        std::map<QString, std::vector<KeepingRows>> found;
        for (const TableLayout *layout : registeredLayouts()) {
            for (const TableLayout::Owner &owner : layout->owners) {
                // An entry counts only with a notice text, no database function and a resolved
                // column. Upper-case keys let the lookup ignore the case of the table name.
                if (!owner.keptNotice.isEmpty() && !owner.database && owner.column >= 0)
                    found[owner.table.toUpper()].push_back({layout, &owner});
            }
        }
        return found;
    }();
    static const std::vector<KeepingRows> none;
    const auto rows = keeping.find(ownerTable.toUpper());
    return rows == keeping.end() ? none : rows->second;
}

const std::vector<QString> &ownerKeysOf(const QString &ownerTable)
{
    static const std::map<QString, std::vector<QString>> keys = [] {
        std::map<QString, std::vector<QString>> found;
        for (const TableLayout *layout : registeredLayouts()) {
            for (const TableLayout::Owner &owner : layout->owners) {
                // The list is created even if the owner has a database function, which then adds
                // no key; the caller gets an empty list either way. Keys are compared in upper
                // case, so "Id" and "ID" are kept once.
                std::vector<QString> &named = found[owner.table.toUpper()];
                if (!owner.database && std::find(named.begin(), named.end(), owner.key.toUpper()) == named.end())
                    named.push_back(owner.key.toUpper());
            }
        }
        return found;
    }();
    // Static because the function returns a reference, which must outlive the call even when
    // nothing is found.
    static const std::vector<QString> none;
    const auto named = keys.find(ownerTable.toUpper());
    return named == keys.end() ? none : named->second;
}

} // namespace pattern
