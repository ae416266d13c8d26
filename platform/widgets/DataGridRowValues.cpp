/*
 * Reads and writes a row's cells by key, through the model's column index.
 */
#include "platform/DataGridRowValues.h"

#include "platform/DataGridModel.h"

namespace platform {

QVariant DataGridRowValues::Value(const QString &key) const
{
    const int column = m_model.columnOf(key);
    return column < 0 ? QVariant() : m_cells[column];
}

void DataGridRowValues::setValue(const QString &key, const QVariant &value)
{
    const int column = m_model.columnOf(key);
    // A write to an unknown key (negative column) is dropped silently; Value() returns an invalid
    // QVariant.
    if (column >= 0)
        m_cells[column] = value;
}

} // namespace platform
