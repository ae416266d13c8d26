#pragma once
// "Statistik: Mitglieder/Beitrag": the members with their dues, of a range of departments or of dues keys,
// printed through the member printouts (reports::Mitgliedsbeitrag).

#include "reports/ReportFrame.h"

#include <QDialog>

class QRadioButton;
class basisTextbox;

namespace members::addresses {

class fMitgliederBeitrag : public QDialog
{
    Q_OBJECT
public:
    fMitgliederBeitrag(const reports::ReportClub &club, QWidget *parent = nullptr);

    void cmdOK_Click();
    void cmdAbbrechen_Click();

private:
    void applyScope();

    reports::ReportClub m_club;
    QRadioButton *m_optABT;
    QRadioButton *m_optBS;
    basisTextbox *m_txtAbteilungVon;
    basisTextbox *m_txtAbteilungBis;
    basisTextbox *m_txtBSVon;
    basisTextbox *m_txtBSBis;
};

} // namespace members::addresses
