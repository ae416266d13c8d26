#pragma once
// The address module: the content of the "Adressen" program window. It shows the application's shared address list
// in the address grid, keeps the side panel on the selected address and answers the shell's commands by name.
// It edits nothing itself: the member record window saves its own changes.

#include "forms/ContentControl.h"

#include <memory>

class basisDockable;
class bapiADRGrid;
class clsADRESSEN;

namespace members::addresses {

class bapiADRDockable;

class conADR : public forms::ContentControl
{
    Q_OBJECT
public:
    explicit conADR(QWidget *parent = nullptr);
    ~conADR() override;

    Q_INVOKABLE int CurrentColIndex() const;
    std::shared_ptr<clsADRESSEN> ParentObj() const { return m_list; }
    // nullptr empties the grid.
    void setParentObj(const std::shared_ptr<clsADRESSEN> &list);
    void DoPrint() override;
    // The text arrives with the search bar's wildcards.
    Q_INVOKABLE void Search(const QString &SearchFor);
    Q_INVOKABLE void ShowAll();
    void Reload() override;
    Q_INVOKABLE void AddNew();
    void Delete() override;
    void ShowProperties() override;
    void SetParentObj() override;
    void ApplyStatusbar() override;
    void ApplyMenu(qint16 ProgKey) override;
    void RefreshContent() override;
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
    basisDockable *m_dock;
    bapiADRDockable *m_panel;
    bapiADRGrid *m_grid;
};

} // namespace members::addresses
