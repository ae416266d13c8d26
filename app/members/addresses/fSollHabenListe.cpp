/*
 * Reads a range of departments, closes itself and prints the debit and credit list for it.
 */
#include "members/addresses/fSollHabenListe.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "members/addresses/RangeFields.h"
#include "reports/MemberReports.h"

namespace members::addresses {

fSollHabenListe::fSollHabenListe(const reports::ReportClub &club, QWidget *parent) : QDialog(parent), m_club(club)
{
    setObjectName(QStringLiteral("fSollHabenListe"));
    setWindowTitle(QStringLiteral("Statistik: Soll/Haben"));
    m_txtAbteilungVon = rangeField(this, "txtAbteilungVon", "Abteilung von", RangeCatalogue::Abteilungen);
    m_txtAbteilungBis = rangeField(this, "txtAbteilungBis", "Abteilung bis", RangeCatalogue::Abteilungen);
    const DialogButtons buttons = okCancelRow(this);
    forms::column(this, {m_txtAbteilungVon, m_txtAbteilungBis, forms::stretch, buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fSollHabenListe::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fSollHabenListe::cmdAbbrechen_Click);
}

void fSollHabenListe::cmdOK_Click()
{
    // Both bounds are taken while the dialog is still open, so nothing that happens on closing can
    // affect them.
    const qint32 from = rangeBound(*m_txtAbteilungVon);
    const qint32 to = rangeBound(*m_txtAbteilungBis);
    // Closes the dialog before the printout starts. m_club is still read afterwards, so the object
    // has to survive accept() until this slot returns.
    accept();
    reports::SollHaben(m_club, from, to);
}

void fSollHabenListe::cmdAbbrechen_Click()
{
    reject();
}

} // namespace members::addresses
