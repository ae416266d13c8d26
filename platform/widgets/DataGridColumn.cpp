/*
 * Holds the settings of one column and tells the model of changes, which passes them on to the
 * grid. Caption, look and ordering are reported by separate calls, and the last covers what
 * affects sorting and grouping. Places count from 1 here and from 0 in the model.
 */
#include "platform/DataGridColumn.h"

#include "platform/DataGridModel.h"

namespace platform {

DataGridColumn::DataGridColumn(DataGridModel *model, int index, const QString &key, const QString &caption)
    : m_model(model), m_index(index), m_key(key), m_caption(caption)
{}

void DataGridColumn::setCaption(const QString &value)
{
    m_caption = value;
    m_model->columnCaptionChanged(m_index);
}

void DataGridColumn::setWidth(int value)
{
    // An unchanged width is not reported, which also quiets repeated calls from the grid.
    if (value == m_width)
        return;
    m_width = qMax(0, value);
    m_model->columnLookChanged(m_index);
}

void DataGridColumn::setVisible(bool value)
{
    if (value == m_visible)
        return;
    m_visible = value;
    m_model->columnLookChanged(m_index);
}

int DataGridColumn::Position() const
{
    return m_model->positionOf(m_index) + 1;
}

void DataGridColumn::setPosition(int value)
{
    m_model->moveColumn(m_index, value - 1);
}

void DataGridColumn::setFormat(const QString &value)
{
    m_format = value;
    m_model->columnLookChanged(m_index);
}

void DataGridColumn::setAlignment(Qt::Alignment value)
{
    // Only the horizontal part is kept: AlignRight with AlignVCenter is stored as AlignRight.
    m_alignment = value & Qt::AlignHorizontal_Mask;
    m_model->columnLookChanged(m_index);
}

void DataGridColumn::setColumnType(DataGridColumnType value)
{
    m_columnType = value;
    m_model->columnLookChanged(m_index);
}

void DataGridColumn::setSortType(DataGridSortType value)
{
    if (value == m_sortType)
        return;
    m_sortType = value;
    m_model->columnOrderingChanged(m_index);
}

void DataGridColumn::setEditable(bool value)
{
    m_editable = value;
}

QString DataGridColumn::GroupCaption() const
{
    // Until one is set, the group caption follows the column's: "Total" gives "Total: ". A caption
    // set to an empty string stays empty.
    return m_groupCaptionSet ? m_groupCaption : m_caption + QStringLiteral(": ");
}

void DataGridColumn::setGroupCaption(const QString &value)
{
    m_groupCaption = value;
    m_groupCaptionSet = true;
    m_model->columnOrderingChanged(m_index);
}

} // namespace platform
