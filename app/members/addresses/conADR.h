#pragma once
// The address module: the content of the "Adressen" program window. It shows the application's shared address list
// in the address grid, keeps the side panel on the selected address and answers the shell's commands by name.
// It edits nothing itself: the member record window saves its own changes.

#include "shell/ContentControl.h"

#include <memory>

class basisDockable;
class bapiADRGrid;
class clsADRESSEN;

namespace members::addresses {

class bapiADRDockable;

class conADR : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conADR(QWidget *parent = nullptr);
    ~conADR() override;

    qint16 CurrentColIndex() const override;
    std::shared_ptr<clsADRESSEN> ParentObj() const { return m_list; }
    // nullptr empties the grid.
    void setParentObj(const std::shared_ptr<clsADRESSEN> &list);
    void DoPrint() override;
    // The text arrives with the search bar's wildcards.
    void Search(const QString &SearchFor) override;
    void ShowAll() override;
    void Reload() override;
    void AddNew(bool Buchungsjahr = false) override;
    void Delete() override;
    void ShowProperties() override;
    void SetParentObj() override;
    void ApplyStatusbar() override;
    void ApplyMenu(qint16 ProgKey) override;
    void RefreshContent() override;
    void PrintBeitragsvorschau() override;
    void PrintMitgliederStatistik() override;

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
