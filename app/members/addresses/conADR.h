#pragma once
// The address module: the content of the "Adressen" program window. It shows the application's shared address list
// in the address grid, keeps the side panel on the selected address and answers the shell's commands by name.
// It edits nothing itself: the member record window saves its own changes.

#include <memory>
#include <QWidget>

class basisDockable;
class bapiADRGrid;
class clsADRESSEN;

namespace members::addresses {

class bapiADRDockable;

class conADR : public QWidget
{
    Q_OBJECT
public:
    explicit conADR(QWidget *parent = nullptr);

    Q_INVOKABLE int CurrentColIndex() const;
    std::shared_ptr<clsADRESSEN> ParentObj() const { return m_list; }
    // nullptr empties the grid.
    void setParentObj(const std::shared_ptr<clsADRESSEN> &list);
    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value);
    Q_INVOKABLE bool IsDirty() const { return false; }
    Q_INVOKABLE void Apply() {}
    Q_INVOKABLE void DoPrint();
    // The text arrives with the search bar's wildcards.
    Q_INVOKABLE void Search(const QString &SearchFor);
    Q_INVOKABLE void ShowAll();
    Q_INVOKABLE void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE void Reload();
    Q_INVOKABLE void AddNew();
    Q_INVOKABLE void Delete();
    Q_INVOKABLE void LoadRes() {}
    Q_INVOKABLE void ShowProperties();
    Q_INVOKABLE void Init() {}
    Q_INVOKABLE void SetParentObj();
    Q_INVOKABLE void ApplyStatusbar();
    Q_INVOKABLE void ApplyMenu(qint16 ProgKey);
    Q_INVOKABLE void RefreshContent();
    Q_INVOKABLE void MoveNext() {}
    Q_INVOKABLE void MoveLast() {}
    Q_INVOKABLE void MovePrevious() {}
    Q_INVOKABLE void MoveFirst() {}
    Q_INVOKABLE void PrintBeitragsvorschau();
    Q_INVOKABLE void PrintMitgliederStatistik();
    Q_INVOKABLE void ExtendedSearch() {}

    bapiADRGrid *Grid() const { return m_grid; }
    bapiADRDockable *SidePanel() const { return m_panel; }
    // The text the frame header shows under the caption.
    QString HeaderSubText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setSelectionText(const QString &text);
    void grid_Click(int position);

    std::shared_ptr<clsADRESSEN> m_list;
    bool m_readOnly = true;
    basisDockable *m_dock;
    bapiADRDockable *m_panel;
    bapiADRGrid *m_grid;
};

} // namespace members::addresses
