#pragma once
// The values of new rows that a run writes by statement, without an item per row: the one builder of such rows, for
// the member runs on their data context and for the accounting's runs that write a fiscal year's rows in bulk.

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBStatement.h"
#include "dblayer/TableDefs.h"
#include "pattern/DataContext.h"
#include "pattern/HistoryWriter.h"
#include "pattern/ItemBase.h"
#include "pattern/TableLayout.h"
#include "pattern/WriterStamp.h"

#include <algorithm>
#include <initializer_list>
#include <QStringList>
#include <QVariantList>
#include <span>
#include <utility>
#include <vector>

namespace pattern {

// The values of new rows of a table class in the order of its INSERT, as the item's own insert writes them: every
// column at its initial value but those a row sets.
class RunInsertRow
{
public:
    explicit RunInsertRow(const TableLayout &layout) : m_layout(layout), m_position(layout.columns.size(), -1)
    {
        for (const int c : layout.insertedColumns) {
            m_position[size_t(c)] = int(m_initial.size());
            m_initial << layout.initialValues[size_t(c)];
        }
    }

    // The one of the table class Item, made on first use: a run that writes many rows builds its initial values once.
    template <class Item> static const RunInsertRow &of()
    {
        static const RunInsertRow row(Item::tableLayout());
        return row;
    }

    const DBStatement &statement() const { return m_layout.insertSql; }
    // "INSERT INTO table (columns) SELECT ..." for rows made by a statement: `given` names the SQL expression of a
    // column (over the FROM that the caller appends), every other column takes its initial value, bound as a value
    // appended to `values`.
    QString insertSelect(std::initializer_list<std::pair<int, QString>> given, QVariantList &values) const
    {
        return insertSelect(given, values, nullptr);
    }
    // The same for rows that carry the writer's stamp: its columns are bound to its values.
    QString insertSelect(std::initializer_list<std::pair<int, QString>> given, QVariantList &values,
                         const WriterStamp &writerStamp) const
    {
        return insertSelect(given, values, &writerStamp);
    }
    QVariantList values(std::initializer_list<std::pair<int, QVariant>> given) const
    {
        return values(m_initial, given);
    }
    // The values of a row with the writer's stamp, for a run that gives all its rows the stamp of its start.
    QVariantList values(const WriterStamp &writerStamp, std::initializer_list<std::pair<int, QVariant>> given) const
    {
        QVariantList row = values(m_initial, given);
        stamp(writerStamp, row);
        return row;
    }
    // The same from a row of values made once (by the call above) with what every row of a run shares (the run, the
    // writer, the stamp), so that those are not converted again for each row.
    QVariantList values(const QVariantList &shared, std::initializer_list<std::pair<int, QVariant>> given) const
    {
        QVariantList row = shared;
        for (const auto &[column, value] : given)
            set(row, column, value);
        return row;
    }
    // The value as the item holds it (a time in whole seconds, a number of the column's type); one that is none is
    // written as given.
    void set(QVariantList &row, int column, const QVariant &value) const
    {
        row[m_position[size_t(column)]] = converted(column, value);
    }
    QVariant converted(int column, const QVariant &value) const
    {
        bool ok = false;
        QVariant held = ItemBase::coerced(m_layout, column, value, &ok);
        if (ok)
            return held;
        return value;
    }
    // The column's place among the inserted columns.
    int position(int column) const { return m_position[size_t(column)]; }
    const TableLayout &layout() const { return m_layout; }
    // Writes the row as the item's save does: with a new ID and the writer's stamps, not inside an operation that has
    // failed, judged by its own errors alone. The row's ID; 0 when it was not written.
    qint32 insert(DataContext &context, QVariantList &row) const
    {
        if (!writable(context))
            return 0;
        const ErrorScope errors(context);
        const qint32 id = stamped(context, row);
        return id > 0 && write(*context.DBLayer(), row, m_layout.itemClass, insertRoutine()) && !errors.failed() ? id
                                                                                                                 : 0;
    }
    // Gives the row its new ID and the writer's stamps as insert does, without writing it, for insertAll. The ID; 0
    // when there is none (no database, or inside an operation that has failed).
    qint32 prepare(DataContext &context, QVariantList &row) const
    {
        return writable(context) ? stamped(context, row) : 0;
    }
    // The writer's stamps of now on a row, as prepare sets them: a run that makes many rows a second stamps one row
    // and copies it (see prepareKeyed).
    void stamp(DataContext &context, QVariantList &row) const { stamp(context.writerStamp(), row); }
    void stamp(const WriterStamp &writerStamp, QVariantList &row) const
    {
        writerStamp.apply(m_layout, [&](int column, const QVariant &value) { set(row, column, value); });
    }
    // The row under a new ID of `layer`'s table, the failure reported for `objekt` and `routine`; the ID, 0 when none
    // was drawn. With stamp and write: a run on a database of its own (a fiscal year's) with its own stamp.
    qint32 key(clsDbLayer &layer, QVariantList &row, const QString &objekt, const QString &routine) const
    {
        const qint32 id = layer.GetNewId(m_layout.table, QStringLiteral("ID"), objekt, routine);
        if (id < 1)
            return 0;
        // A key column of whole numbers holds the number as it is (set would convert it to the same value).
        if (m_layout.columns[size_t(m_layout.idColumn)].type == ColType::Int32)
            put(row, m_layout.idColumn, id);
        else
            set(row, m_layout.idColumn, id);
        return id;
    }
    // Writes one row with the table's insert; false (reported) when it was not written.
    bool write(clsDbLayer &layer, const QVariantList &row, const QString &objekt, const QString &routine) const
    {
        return layer.ExecuteNative(m_layout.insertSql, row, objekt, routine);
    }
    // prepare for a row that holds the stamps of now already: gives it its new ID alone.
    qint32 prepareKeyed(DataContext &context, QVariantList &row) const
    {
        return writable(context) ? keyed(context, row) : 0;
    }
    // A column set to a value of its own type (a qint32 for a whole number of 32 bits, a QString for a text), as set
    // holds such a value, without converting it.
    void put(QVariantList &row, int column, QVariant value) const
    {
        row[m_position[size_t(column)]] = std::move(value);
    }
    // Writes prepared rows in their order, many to a statement: what one insert per row writes, with a fraction of
    // the statements. Not inside an operation that has failed; false when any row was not written. Each caller
    // writes in a unit of work that goes back whole when a row fails, so a statement need not take back its own
    // earlier rows: OR FAIL spares SQLite the statement journal, a copy of every page the statement changes.
    bool insertAll(DataContext &context, const std::vector<QVariantList> &rows) const
    {
        if (rows.empty())
            return true;
        if (!writable(context))
            return false;
        clsDbLayer *layer = context.DBLayer();
        const ErrorScope write(context);
        for (size_t first = 0; first < rows.size();) {
            const size_t count = rowsInStatement(rows.size() - first);
            if (!layer->ExecuteNative(multiRowStatement(count), RowValues(rows, first, count, int(m_initial.size())),
                                      m_layout.itemClass, insertRoutine()) ||
                write.failed())
                return false;
            first += count;
        }
        return true;
    }
    // What a new row holds in an inserted column it does not set.
    const QVariant &initial(int column) const { return m_initial[m_position[size_t(column)]]; }
    // The change history of a new row as the item's insert records it: a change for each column of `audited` that
    // the row sets to other than its initial value. `change` brings the user, the row's ID and its address.
    void recordHistory(HistoryWriter &writer, const QVariantList &row, std::span<const int> audited,
                       HistoryChange change) const
    {
        change.TABELLE = m_layout.table;
        // The column names as the history names them, made on the first row of a run.
        if (m_names.empty()) {
            m_names.reserve(m_layout.columns.size());
            for (const ColumnLayout &column : m_layout.columns)
                m_names.push_back(QString::fromLatin1(column.column));
        }
        for (const int column : audited) {
            const int position = m_position[size_t(column)];
            if (position < 0 || row[position] == m_initial[position])
                continue;
            change.Feld = m_names[size_t(column)];
            change.WERTALT = m_initial[position];
            change.WERTNEU = row[position];
            writer.AddChange(change);
        }
    }

private:
    friend class RunInsertRows;

    QString insertSelect(std::initializer_list<std::pair<int, QString>> given, QVariantList &values,
                         const WriterStamp *writerStamp) const
    {
        QVariantList row = m_initial;
        if (writerStamp)
            stamp(*writerStamp, row);
        QStringList selected;
        for (const int c : m_layout.insertedColumns) {
            const auto expression = std::find_if(given.begin(), given.end(),
                                                 [c](const std::pair<int, QString> &g) { return g.first == c; });
            if (expression != given.end()) {
                selected << expression->second;
            } else {
                values << row[m_position[size_t(c)]];
                selected << QStringLiteral("?%1").arg(values.size());
            }
        }
        return QStringLiteral("INSERT INTO %1 (%2) SELECT %3")
            .arg(TableDefs::quoted(m_layout.table), m_layout.insertedColumnList, selected.join(QStringLiteral(", ")));
    }

    // The values of consecutive rows, one after the other, read where the rows hold them.
    class RowValues final : public DBBoundValues
    {
    public:
        RowValues(const std::vector<QVariantList> &rows, size_t first, size_t count, int width)
            : m_rows(rows), m_first(first), m_count(count), m_width(width)
        {}
        int count() const override { return int(m_count) * m_width; }
        const QVariant &at(int position, QVariant &) const override
        {
            return m_rows[m_first + size_t(position / m_width)][position % m_width];
        }

    private:
        const std::vector<QVariantList> &m_rows;
        size_t m_first;
        size_t m_count;
        int m_width;
    };

    // Rows a multi-row insert writes at most: well inside SQLite's limit on the values of one statement.
    static constexpr size_t rowsPerStatement = 50;
    // The rows of the next statement of `left`: as many as one takes, and of the rest the largest power of two, so
    // that a run writes its rows with a few statements of the same sizes, each prepared once, whatever their number.
    static size_t rowsInStatement(size_t left)
    {
        if (left >= rowsPerStatement)
            return rowsPerStatement;
        size_t count = 1;
        while (count * 2 <= left)
            count *= 2;
        return count;
    }

    static QString insertRoutine() { return QStringLiteral("XX_Insert"); }
    // Rows are written to a database, and not inside an operation that has failed.
    static bool writable(DataContext &context)
    {
        return context.DBLayer() && !(context.InOperation() && context.HasErrors());
    }
    // The row with its new ID and the writer's stamps; its ID, 0 when none was drawn.
    qint32 stamped(DataContext &context, QVariantList &row) const
    {
        const qint32 id = keyed(context, row);
        if (id > 0)
            stamp(context, row);
        return id;
    }
    // The row with its new ID; the ID, 0 when none was drawn.
    qint32 keyed(DataContext &context, QVariantList &row) const
    {
        return key(*context.DBLayer(), row, m_layout.itemClass, insertRoutine());
    }
    // "INSERT INTO table (columns) VALUES (...), (...)" for `count` rows, made once per count.
    const DBStatement &multiRowStatement(size_t count) const
    {
        if (m_multiRow.size() <= count)
            m_multiRow.resize(count + 1);
        DBStatement &statement = m_multiRow[count];
        if (statement.isEmpty()) {
            QStringList placeholders(m_initial.size(), QStringLiteral("?"));
            const QString oneRow = QLatin1Char('(') + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
            statement = DBStatement(QStringLiteral("INSERT OR FAIL INTO %1 (%2) VALUES %3")
                                        .arg(TableDefs::quoted(m_layout.table), m_layout.insertedColumnList,
                                             QStringList(qsizetype(count), oneRow).join(QStringLiteral(", "))));
        }
        return statement;
    }

    const TableLayout &m_layout;
    std::vector<int> m_position;
    QVariantList m_initial;
    mutable std::vector<QString> m_names;        // the column names, as the change history names them
    mutable std::vector<DBStatement> m_multiRow; // by row count
};

} // namespace pattern
