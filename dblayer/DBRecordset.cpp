/*
 * Moves a cursor over rows kept in memory, one after another in a single flat vector. The cursor
 * steps from -1, before the first row, up to m_rowCount, past the last; reads at either end, or of
 * an unknown column, give an invalid QVariant.
 */
#include "dblayer/DBRecordset.h"

void DBRecordset::MoveNext()
{
    if (m_current < m_rowCount)
        ++m_current;
}

void DBRecordset::MovePrevious()
{
    if (m_current >= 0)
        --m_current;
}

void DBRecordset::MoveFirst()
{
    m_current = 0;
}

void DBRecordset::MoveLast()
{
    m_current = m_rowCount > 0 ? m_rowCount - 1 : 0;
}

void DBRecordset::CloseIt()
{
    m_values.clear();
    m_rowCount = 0;
    m_current = 0;
}

int DBRecordset::FieldIndex(const QString &name) const
{
    return m_index.value(name.toCaseFolded(), -1);
}

QVariant DBRecordset::Value(int index) const
{
    if (index < 0 || index >= m_names.size() || m_current < 0 || m_current >= m_rowCount)
        return QVariant();
    // With 4 columns, column 1 of row 2 lies at 2 * 4 + 1 = 9.
    return m_values[size_t(m_current * m_names.size() + index)];
}

QVariant DBRecordset::TakeValue(int index)
{
    if (index < 0 || index >= m_names.size() || m_current < 0 || m_current >= m_rowCount)
        return QVariant();
    // Moved out instead of copied, so a cell can be taken only once.
    return std::move(m_values[size_t(m_current * m_names.size() + index)]);
}

QVariant DBRecordset::FieldValue(const QString &name, bool emptyForNull) const
{
    const QVariant value = Value(FieldIndex(name));
    if (value.isNull() && emptyForNull)
        return QString();
    return value;
}

QVector<QVector<QVariant>> DBRecordset::GetRows(int rows)
{
    QVector<QVector<QVariant>> result;
    // Starts at the current row and leaves the cursor behind the last one copied; a negative count
    // takes all that remain.
    while (!Eof() && (rows < 0 || result.size() < rows)) {
        QVector<QVariant> row;
        row.reserve(m_names.size());
        for (int c = 0; c < m_names.size(); ++c)
            row << Value(c);
        result << row;
        MoveNext();
    }
    return result;
}
