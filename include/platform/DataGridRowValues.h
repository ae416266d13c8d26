#pragma once
// The cells of one row while the grid asks a screen for them (UnboundReadData) or for the row's style
// (RowFormat): read and written by column key, without regard to case.

#include <QString>
#include <QVariant>

namespace platform {

class DataGridModel;

class DataGridRowValues
{
public:
    // The position of the item the row shows (1-based): the screen's collection item of that position.
    int Row() const { return m_row; }
    QVariant Value(const QString &key) const;
    // A key that names no column is ignored.
    void setValue(const QString &key, const QVariant &value);

private:
    friend class DataGridModel;
    DataGridRowValues(const DataGridModel &model, int row, QVariant *cells) : m_model(model), m_row(row), m_cells(cells)
    {}

    const DataGridModel &m_model;
    int m_row;
    QVariant *m_cells;
};

} // namespace platform
