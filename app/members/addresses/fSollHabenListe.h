#pragma once
// "Statistik: Soll/Haben": the range of departments whose members the debit and credit list prints
// (reports::SollHaben); "OK" closes the dialog and prints.

#include "reports/ReportFrame.h"

#include <QDialog>

class basisTextbox;

namespace members::addresses {

class fSollHabenListe : public QDialog
{
    Q_OBJECT
public:
    fSollHabenListe(const reports::ReportClub &club, QWidget *parent = nullptr);

    void cmdOK_Click();
    void cmdAbbrechen_Click();

private:
    reports::ReportClub m_club;
    basisTextbox *m_txtAbteilungVon;
    basisTextbox *m_txtAbteilungBis;
};

} // namespace members::addresses
