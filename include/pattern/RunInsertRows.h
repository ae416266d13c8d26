#pragma once
// New rows of one table that a run writes in groups, each row holding only the columns it sets itself.

#include "pattern/RunInsertRow.h"

#include <algorithm>
#include <map>

namespace pattern {

// Rows that agree in all but a few columns (a run's bookings share the run, the writer, the stamp and every initial
// value): what they share is one whole row, as RunInsertRow::values makes it, bound once per statement; each row
// holds its own values alone, converted as RunInsertRow::set converts them, and always sets the same columns in the
// same order. The rows are written in their order, many to a statement, as RunInsertRow::insertAll writes them, in a
// unit of work that goes back whole when a row fails: a failed statement may leave its earlier rows behind.
class RunInsertRows
{
public:
    RunInsertRows(const RunInsertRow &row, QVariantList shared) : m_row(row), m_shared(std::move(shared)) {}

    // Adds a row with these values; the columns are those of the first row.
    void add(std::initializer_list<std::pair<int, QVariant>> given)
    {
        if (m_columns.empty()) {
            for (const auto &[column, value] : given)
                m_columns.push_back(m_row.position(column));
            for (int position = 0; position < int(m_shared.size()); ++position) {
                if (std::find(m_columns.begin(), m_columns.end(), position) == m_columns.end())
                    m_sharedPositions.push_back(position);
            }
        }
        Q_ASSERT(given.size() == m_columns.size());
        for (const auto &[column, value] : given)
            m_values.push_back(m_row.converted(column, value));
        ++m_count;
    }

    size_t size() const { return m_count; }
    void clear()
    {
        m_values.clear();
        m_count = 0;
    }

    // Writes the rows added since the last call and forgets them. Not inside an operation that has failed; false
    // when any row was not written.
    bool insertAll(DataContext &context)
    {
        const size_t count = m_count;
        m_count = 0;
        if (count == 0)
            return true;
        if (!RunInsertRow::writable(context)) {
            m_values.clear();
            return false;
        }
        clsDbLayer *layer = context.DBLayer();
        const ErrorScope write(context);
        bool written = true;
        for (size_t first = 0; written && first < count; first += RunInsertRow::rowsPerStatement) {
            const size_t rows = std::min(RunInsertRow::rowsPerStatement, count - first);
            written = layer->ExecuteNative(statement(rows), Values(*this, first, rows), m_row.layout().itemClass,
                                           RunInsertRow::insertRoutine()) &&
                      !write.failed();
        }
        m_values.clear();
        return written;
    }

private:
    // The shared values first (?1 ... in the order of the insert's columns), then the rows' own, row after row.
    class Values final : public DBBoundValues
    {
    public:
        Values(const RunInsertRows &rows, size_t first, size_t count) : m_rows(rows), m_first(first), m_count(count) {}
        int count() const override { return int(m_rows.m_sharedPositions.size() + m_count * m_rows.m_columns.size()); }
        const QVariant &at(int position, QVariant &) const override
        {
            const size_t shared = m_rows.m_sharedPositions.size();
            if (size_t(position) < shared)
                return m_rows.m_shared[m_rows.m_sharedPositions[size_t(position)]];
            return m_rows.m_values[m_first * m_rows.m_columns.size() + size_t(position) - shared];
        }

    private:
        const RunInsertRows &m_rows;
        size_t m_first;
        size_t m_count;
    };

    // "INSERT OR FAIL INTO table (columns) VALUES (...), (...)" for `count` rows, each naming the shared values by
    // their numbers, made once per count. A statement that could stop halfway (a key taken twice) has SQLite copy
    // every page it changes into a statement journal first, to take back its own rows alone; a run writes its rows
    // in its unit of work, which goes back whole when any of them fails, so OR FAIL spares those copies (for the
    // bookings, a page of the journal's account index for nearly every row).
    const DBStatement &statement(size_t count)
    {
        DBStatement &made = m_statements[count];
        if (!made.isEmpty())
            return made;
        const int width = int(m_shared.size());
        const int shared = int(m_sharedPositions.size());
        const int own = int(m_columns.size());
        QStringList tuples;
        for (int row = 0; row < int(count); ++row) {
            QStringList parameters;
            for (int position = 0; position < width; ++position) {
                const auto column = std::find(m_columns.begin(), m_columns.end(), position);
                const int number = column != m_columns.end()
                                       ? shared + row * own + int(column - m_columns.begin()) + 1
                                       : int(std::find(m_sharedPositions.begin(), m_sharedPositions.end(), position) -
                                             m_sharedPositions.begin()) +
                                             1;
                parameters << QStringLiteral("?%1").arg(number);
            }
            tuples << QLatin1Char('(') + parameters.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        made = DBStatement(QStringLiteral("INSERT OR FAIL INTO %1 (%2) VALUES %3")
                               .arg(TableDefs::quoted(m_row.layout().table), m_row.layout().insertedColumnList,
                                    tuples.join(QStringLiteral(", "))));
        return made;
    }

    const RunInsertRow &m_row;
    const QVariantList m_shared;
    std::vector<int> m_columns;         // the positions in the insert of the columns each row sets
    std::vector<int> m_sharedPositions; // the others
    std::vector<QVariant> m_values;     // the rows' own values, row after row
    size_t m_count = 0;
    std::map<size_t, DBStatement> m_statements; // by row count
};

} // namespace pattern
