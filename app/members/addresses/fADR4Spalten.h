#pragma once
// "Statistik: Adressen (4 Spalten)": the members of a saved selection, each beside four empty columns whose
// captions and widths the user gives, printed through the member printouts (reports::ADR4Spalten).

#include "reports/ReportFrame.h"
#include "selection/SelectionPick.h"

#include <array>
#include <QDialog>

class basisTextbox;

namespace members::addresses {

class fADR4Spalten : public QDialog
{
    Q_OBJECT
public:
    fADR4Spalten(const reports::ReportClub &club, QWidget *parent = nullptr);

    // The selection chosen in the field, loaded once after its pick; nullptr when none is chosen.
    std::shared_ptr<clsSELEKTIONENItem> Selektion();
    // The four widths read as numbers (a width that is no number counts 0), rounded.
    qint32 SummeSpalten() const;

    void cmdOK_Click();
    void cmdAbbrechen_Click();
    void txtSelektion_ButtonClick();
    // A column is at least as wide as its caption: applied when its caption or width field is left.
    void widthGuard(int column);

private:
    reports::ReportClub m_club;
    basisTextbox *m_txtUeberschrift;
    std::array<basisTextbox *, 4> m_captions{};
    std::array<basisTextbox *, 4> m_widths{};
    basisTextbox *m_txtSelektion;
    selectionscreens::PickedSelection m_picked;
};

} // namespace members::addresses
