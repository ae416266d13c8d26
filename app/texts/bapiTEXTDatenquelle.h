#pragma once
// The letter's merge rows on the editor's "Adressen" tab: one grid row per addressee, and the switch between the
// fields' names and a row's contents. The pane reads the rows from their collection whenever it shows one, so a
// row that the letter drops (a letter turned into a template) is never touched again.

#include <QWidget>

#include <memory>

class clsTXDOKUMENTE_DATASOURCE;
class QRadioButton;

namespace platform {
class DataGrid;
}

namespace texts {

class bapiTEXTDatenquelle : public QWidget
{
    Q_OBJECT
public:
    explicit bapiTEXTDatenquelle(QWidget *parent = nullptr);
    ~bapiTEXTDatenquelle() override;

    // The merge rows. Setting them fills the pane: the switch as the rows' FieldView says, one grid row per merge
    // row, the grid on the row of the letter's own addressee (else the first); nullptr empties the grid.
    const std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> &ParentObj() const { return m_rows; }
    void setParentObj(std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> rows);
    // Reads the rows again (their number may have changed), keeping the row shown where it is still there.
    void refresh();

    // The position (from 1) of the merge row the grid shows; 0 without one.
    int CurrentColIndex() const;
    // Puts the grid on the merge row of that position, which raises Click as a click does.
    void setCurrentColIndex(int colIndex);
    // Sets the switch to field names (1) or contents (any other value) without raising ChangeView.
    void showView(qint16 fieldView);

    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    void DataToBapi() {}
    void GoToField(const QString &) {}

    platform::DataGrid *grid() const { return m_grid; }
    QRadioButton *optFeldnamen() const { return m_fieldNames; }
    QRadioButton *optDateninhalte() const { return m_contents; }

Q_SIGNALS:
    // The grid went to another merge row.
    void Click(int ColIndex);
    // 1 after "Feldnamen", 2 after "Dateninhalte".
    void ChangeView(qint16 FieldView);

private:
    int rowOfOwnAddressee() const;

    std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> m_rows;
    bool m_readOnly = true;
    bool m_filling = false;
    QRadioButton *m_contents;
    QRadioButton *m_fieldNames;
    platform::DataGrid *m_grid;
};

} // namespace texts
