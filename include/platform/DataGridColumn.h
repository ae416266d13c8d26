#pragma once
// One column of the data grid, found by its key: caption, width, visibility and display position, how its cells
// look (format text, alignment, check box) and how it sorts. Changes reach the grid at once.

#include "platform/DataGridTypes.h"

#include <QString>

namespace platform {

class DataGridModel;

class DataGridColumn
{
public:
    DataGridColumn(const DataGridColumn &) = delete;
    DataGridColumn &operator=(const DataGridColumn &) = delete;

    QString Key() const { return m_key; }
    // Added for an item property: a source given to the grid must hold a field of that name.
    bool ShowsProperty() const { return m_showsProperty; }
    // The column's number in the order the columns were added (1-based); it never changes with the display.
    int Index() const { return m_index + 1; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &value);
    // Width in pixels.
    int Width() const { return m_width; }
    void setWidth(int value);
    bool Visible() const { return m_visible; }
    void setVisible(bool value);
    // Display position from the left (1-based, hidden columns counted). Setting it moves the column there.
    int Position() const;
    void setPosition(int value);

    // Basic's format text for numbers and dates ("##0.00", "dd.mm.yyyy"), shown with German separators; empty
    // shows the value's regional text.
    QString Format() const { return m_format; }
    void setFormat(const QString &value);
    // Horizontal alignment of the cells.
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment value);
    DataGridColumnType ColumnType() const { return m_columnType; }
    void setColumnType(DataGridColumnType value);
    DataGridSortType SortType() const { return m_sortType; }
    void setSortType(DataGridSortType value);
    // A cell of this column may be edited in place when the grid allows editing.
    bool Editable() const { return m_editable; }
    void setEditable(bool value);
    // The text in front of the value in a group row of this column: the caption and ": " until set (also to "").
    QString GroupCaption() const;
    void setGroupCaption(const QString &value);

private:
    friend class DataGridModel;
    DataGridColumn(DataGridModel *model, int index, const QString &key, const QString &caption);

    DataGridModel *m_model;
    int m_index;
    QString m_key;
    QString m_caption;
    int m_width = 100;
    bool m_visible = true;
    QString m_format;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    DataGridColumnType m_columnType = DataGridColumnType::Text;
    DataGridSortType m_sortType = DataGridSortType::Text;
    bool m_editable = false;
    QString m_groupCaption;
    bool m_groupCaptionSet = false;
    bool m_showsProperty = false;
};

} // namespace platform
