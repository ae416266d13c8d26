/*
 * Prints members with their dues for a range of either departments or dues keys. The two radio
 * buttons choose the range; applyScope locks and empties the other pair of fields, and cmdOK_Click
 * then passes all four bounds without asking which scope is active.
 */
#include "members/addresses/fMitgliederBeitrag.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "members/addresses/RangeFields.h"
#include "reports/MemberReports.h"

#include <QGroupBox>
#include <QRadioButton>

namespace members::addresses {

fMitgliederBeitrag::fMitgliederBeitrag(const reports::ReportClub &club, QWidget *parent) : QDialog(parent), m_club(club)
{
    setObjectName(QStringLiteral("fMitgliederBeitrag"));
    setWindowTitle(QStringLiteral("Statistik: Mitglieder/Beitrag"));
    m_optABT = new QRadioButton(QStringLiteral("      nach Abteilung"), this);
    m_optABT->setObjectName(QStringLiteral("optABT"));
    m_optBS = new QRadioButton(QString::fromUtf8("      nach Beitragsschlüssel"), this);
    m_optBS->setObjectName(QStringLiteral("optBS"));
    m_txtAbteilungVon = rangeField(this, "txtAbteilungVon", "Abteilung von", RangeCatalogue::Abteilungen);
    m_txtAbteilungBis = rangeField(this, "txtAbteilungBis", "Abteilung bis", RangeCatalogue::Abteilungen);
    m_txtBSVon = rangeField(this, "txtBSVon", "BS von", RangeCatalogue::Beitragsschluessel);
    m_txtBSBis = rangeField(this, "txtBSBis", "BS bis", RangeCatalogue::Beitragsschluessel);
    const DialogButtons buttons = okCancelRow(this);
    forms::column(this, {m_optABT, m_txtAbteilungVon, m_txtAbteilungBis, m_optBS, m_txtBSVon, m_txtBSBis,
                         forms::stretch, buttons.row});
    resize(480, 300);
    m_optABT->setChecked(true);
    // Called by hand because the radio button is checked before its signal is connected; otherwise
    // both ranges would start open.
    applyScope();
    // One connection is enough: the radio buttons exclude each other, so choosing either toggles
    // optABT.
    connect(m_optABT, &QRadioButton::toggled, this, &fMitgliederBeitrag::applyScope);
    connect(buttons.ok, &QPushButton::clicked, this, &fMitgliederBeitrag::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fMitgliederBeitrag::cmdAbbrechen_Click);
}

// Emptying the inactive pair is what keeps the scopes apart. If those fields were merely locked,
// bounds typed earlier would still reach the printout.
void fMitgliederBeitrag::applyScope()
{
    const bool departments = m_optABT->isChecked();
    for (basisTextbox *field : {m_txtAbteilungVon, m_txtAbteilungBis}) {
        field->setReadOnly(!departments);
        if (!departments)
            emptyRange(*field);
    }
    for (basisTextbox *field : {m_txtBSVon, m_txtBSBis}) {
        field->setReadOnly(departments);
        if (departments)
            emptyRange(*field);
    }
}

void fMitgliederBeitrag::cmdOK_Click()
{
    // Dues keys come before departments in this call, the reverse of their order on screen. The
    // dialog stays open, so another range can be printed at once.
    reports::Mitgliedsbeitrag(m_club, rangeBound(*m_txtBSVon), rangeBound(*m_txtBSBis), rangeBound(*m_txtAbteilungVon),
                              rangeBound(*m_txtAbteilungBis));
}

void fMitgliederBeitrag::cmdAbbrechen_Click()
{
    reject();
}

} // namespace members::addresses
