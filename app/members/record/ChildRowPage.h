#pragma once
// A page of the member record that lists one kind of child rows (honours, functions, communication entries,
// characteristics, the work duty entries of a membership): new entries and edits through the kind's entry dialog,
// kept in memory until the record is saved; a deletion written at once. The kind (ChildRowKind) says what differs.

#include "forms/RecordPage.h"

#include <memory>

class QToolBar;
class bapiMitgliedskopf;
namespace pattern {
class CollectionBase;
}
namespace platform {
class DataGrid;
}

namespace members::record {

struct ChildRowKind;

class ChildRowPage : public forms::RecordPage
{
    Q_OBJECT
public:
    ChildRowPage(const ChildRowKind &kind, QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &object) override;
    std::shared_ptr<pattern::CollectionBase> ParentObj() const { return m_rows; }
    void setReadOnly(bool value) override { m_readOnly = value; }
    bool ReadOnly() const { return m_readOnly; }
    // An entry added or changed and not yet saved with the record.
    bool IsDirty() const override;
    void UpdateHeader() override;
    // The position of the current row's entry in the collection; 0 without one.
    int CurrentColIndex() const;

    platform::DataGrid *grid() const { return m_grid; }
    QToolBar *toolbar() const { return m_toolbar; }

    // The toolbar's commands (keys in lower case) and the double-click on a row.
    void Toolbar_ButtonClick(const QString &key);
    void XX_Neuanlage();
    void XX_Loeschen();
    void GridEX_DblClick();

Q_SIGNALS:
    // The entries may have changed: after every dialog and every deletion.
    void GridexUpdate();

private:
    void XX_DataToForm();
    void openEntry(int position, bool readOnly);
    void selectPosition(int position);

    const ChildRowKind &m_kind;
    std::shared_ptr<pattern::CollectionBase> m_rows;
    bapiMitgliedskopf *m_header = nullptr;
    QToolBar *m_toolbar = nullptr;
    platform::DataGrid *m_grid = nullptr;
    bool m_readOnly = true;
};

// The four child-row pages of the member record, by the names the record window gives its tabs.
ChildRowPage *newFunkGrid(QWidget *parent = nullptr); // bapiFunkGrid: functions
ChildRowPage *newEHRGRID(QWidget *parent = nullptr);  // bapiEHRGRID: honours
ChildRowPage *newMERKGRID(QWidget *parent = nullptr); // bapiMERKGRID: characteristics
ChildRowPage *newKOMGRID(QWidget *parent = nullptr);  // bapiKOMGRID: communication entries

} // namespace members::record
