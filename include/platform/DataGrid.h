#pragma once
// The data grid of every list screen: rows from a source through a column map, or by count that the screen fills on
// request; columns by key, sorting
// from header clicks or code, grouping with group rows, named row styles, current and selected rows, a hit test,
// in-place editing of check-box and text cells where allowed, and stored layouts. Rows, items and columns are
// counted from 1 (0: none); see DataGridModel for rows and items.

#include "platform/DataGridModel.h"

#include <QPoint>
#include <QWidget>
#include <set>

class QTreeView;

namespace platform {

class DataGridView;

class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    DataGridModel *Model() const { return m_model; }
    QTreeView *View() const;

    // Columns
    DataGridColumn &AddColumn(const QString &key, const QString &caption = QString());
    DataGridColumn &AddColumn(const pattern::Property &property, const QString &caption = QString());
    void ClearColumns();
    int ColumnCount() const { return m_model->ColumnCount(); }
    DataGridColumn *Column(const QString &key) const { return m_model->Column(key); }
    DataGridColumn *Column(int index) const { return m_model->Column(index); }
    std::vector<DataGridColumn *> ColumnsInDisplayOrder() const { return m_model->ColumnsInDisplayOrder(); }
    // Fits a shown column's width to its caption and the rows in view.
    void AutoSizeColumn(const QString &key);
    void AutoSizeColumns();
    // The grid widens its shown columns to their captions and the cells of the rows in view, within the width of the
    // list, when it is shown and whenever its rows are read anew, never narrowing one: a date with its time, a name
    // or a key's text reads whole where the list opens. A column the user sized by hand keeps that width.
    void WidenToContents();

    // Rows. A new count or a new reading keeps the current row on what it showed: for a source with keys
    // (RowSource::RowKey) on the row with the key chosen, wherever it stands now (the source read anew in another
    // order or with other rows); otherwise, and when that key is gone, on its item's place, the last item when that
    // was the last; without a current row before, the first row becomes current.
    int ItemCount() const { return m_model->ItemCount(); }
    void setItemCount(int value);
    void Refetch();
    // Rows from a source through a column map (see DataGridModel::setSource); Refetch reads them again. A source
    // that sorts its rows itself keeps the current row on its row number, not on its item.
    bool setSource(std::shared_ptr<RowSource> source, const DataGridColumnMap &map = {},
                   CallSite where = CallSite::here())
    {
        return m_model->setSource(std::move(source), map, where);
    }
    const std::shared_ptr<RowSource> &Source() const { return m_model->Source(); }
    int RowCount() const { return m_model->RowCount(); }
    DataGridRowType RowType(int row) const { return m_model->RowType(row); }
    int ItemPosition(int row) const { return m_model->ItemPosition(row); }
    int RowOfItem(int item) const { return m_model->RowOfItem(item); }

    // The current row (0: none); setting it selects that row alone and scrolls it into view.
    int Row() const;
    void setRow(int row);
    // A cell of the current row, and of any row.
    QVariant Value(const QString &key) const { return m_model->Value(Row(), key); }
    QVariant CellValue(int row, const QString &key) const { return m_model->Value(row, key); }
    QString CellText(int row, const QString &key) const { return m_model->Text(row, key); }
    // The value of the column "ColIndex" in the current row (the item's position where the screen fills it
    // otherwise, or no such column exists); 0 on a group row or without a current row.
    int CurrentColIndex() const;

    // Selection: one row unless MultiSelect is on.
    bool MultiSelect() const;
    void setMultiSelect(bool value);
    int SelectedItemsCount() const;
    // The selected rows in the order they are shown.
    std::vector<DataGridSelectedItem> SelectedItems() const;
    bool IsRowSelected(int row) const;
    void SelectAll();

    // Sorting and grouping. With SortOnHeaderClick (on until switched off) a header click sorts by the click
    // rule of DataGridModel before ColumnHeaderClick is raised; screens that sort otherwise switch it off.
    std::vector<DataGridSortKey> SortKeys() const { return m_model->SortKeys(); }
    void setSortKeys(const std::vector<DataGridSortKey> &keys) { m_model->setSortKeys(keys); }
    void ClearSortKeys() { m_model->ClearSortKeys(); }
    void AddSortKey(const QString &key, Qt::SortOrder order = Qt::AscendingOrder) { m_model->AddSortKey(key, order); }
    bool SortOnHeaderClick() const { return m_sortOnHeaderClick; }
    void setSortOnHeaderClick(bool value) { m_sortOnHeaderClick = value; }
    std::vector<DataGridSortKey> Groups() const { return m_model->Groups(); }
    void ClearGroups() { m_model->ClearGroups(); }
    void AddGroup(const QString &key, Qt::SortOrder order = Qt::AscendingOrder) { m_model->AddGroup(key, order); }

    // What lies under a point given in the grid's own coordinates (as MouseDown reports them).
    DataGridHitArea HitTest(const QPoint &position) const;

    // Row styles and colours.
    void AddFormatStyle(const QString &name, const DataGridStyle &style) { m_model->AddFormatStyle(name, style); }
    bool AlternatingRowColors() const;
    void setAlternatingRowColors(bool value);
    // The colours of odd and even rows (counted from 1) when rows alternate; odd rows are also the background.
    void setRowColors(const QColor &odd, const QColor &even);

    // Switches: in-place editing of editable columns (off), dragging columns to other places (off).
    bool AllowEdit() const { return m_model->AllowEdit(); }
    void setAllowEdit(bool value);
    bool AllowColumnDrag() const;
    void setAllowColumnDrag(bool value);

    QByteArray SaveLayout() const { return m_model->SaveLayout(); }
    bool LoadLayout(const QByteArray &layout) { return m_model->LoadLayout(layout); }

Q_SIGNALS:
    // Connect directly: the handler fills Values by column key before the grid goes on.
    void UnboundReadData(int Row, platform::DataGridRowValues &Values);
    void RowFormat(const platform::DataGridRowValues &Values, QString &Style);
    void UnboundUpdate(int Row, const QString &Key, const QVariant &Value);
    // The current row changed; LastRow is the row current before (0: none).
    void RowColChange(int LastRow);
    void ColumnHeaderClick(const QString &Key);
    void DblClick();
    // Pos in the grid's own coordinates, for HitTest.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &Pos);
    void KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A new column at least as wide as its caption.
    DataGridColumn &fitToCaption(DataGridColumn &column);
    void syncColumns(int column);
    void syncSortIndicator();
    void headerClicked(int section);
    void sectionResized(int section, int oldSize, int newSize);
    void sectionMoved();
    void rememberCurrent();
    void restoreCurrent();
    int firstShownColumn() const;

    DataGridModel *m_model;
    DataGridView *m_view;
    bool m_sortOnHeaderClick = true;
    bool m_syncing = false;
    int m_rememberedItem = 0;
    // The source's key of the row last made current, taken when it was chosen: when the grid learns that the rows
    // were read anew, its source already holds the new ones.
    QVariant m_chosenKey;
    int m_lastRow = 0;
    // The user is dragging a column's edge, and the columns sized so.
    bool m_headerPressed = false;
    std::set<int> m_sizedByHand;
};

} // namespace platform
