#include "members/addresses/fMitgliederBeitrag.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/AddressLookups.h"
#include "forms/Layout.h"
#include "reports/MemberReports.h"

#include <QGroupBox>
#include <QRadioButton>

namespace members::addresses {

namespace {

const forms::PickList fMitgliederBeitragDepartments = {"Select NR, NAME from STAMM1 WHERE ART='A' ORDER BY NAME ASC",
                                                       "NAME", "NR", "NR;NR|NAME;NAME", "NAME"};
const forms::PickList fMitgliederBeitragDuesKeys = {"Select NR, NAME from STAMM1 WHERE ART='B' ORDER BY NAME ASC",
                                                    "NAME", "NR", "NR;NR|NAME;NAME", "NAME"};

// A bound of the range: the chosen entry's number, -1 when the field is empty.
qint32 fMitgliederBeitragBound(const basisTextbox &field)
{
    return field.Text().isEmpty() ? -1 : field.Caption2().toInt();
}

void fMitgliederBeitragEmpty(basisTextbox &field)
{
    field.setText(QString());
    field.setCaption2(QStringLiteral("-1"));
}

} // namespace

fMitgliederBeitrag::fMitgliederBeitrag(const reports::ReportClub &club, QWidget *parent) : QDialog(parent), m_club(club)
{
    setObjectName(QStringLiteral("fMitgliederBeitrag"));
    setWindowTitle(QStringLiteral("Statistik: Mitglieder/Beitrag"));
    const auto rangeField = [this](const char *name, const char *caption, const forms::PickList &list) {
        basisTextbox *field =
            controls::inputField(this, QLatin1String(name), QString::fromUtf8(caption), controls::fmtChoice);
        forms::setPickList(*field, list);
        field->setButtonCaption(QString::fromUtf8("Wählen"));
        return field;
    };
    m_optABT = new QRadioButton(QStringLiteral("      nach Abteilung"), this);
    m_optABT->setObjectName(QStringLiteral("optABT"));
    m_optBS = new QRadioButton(QString::fromUtf8("      nach Beitragsschlüssel"), this);
    m_optBS->setObjectName(QStringLiteral("optBS"));
    m_txtAbteilungVon = rangeField("txtAbteilungVon", "Abteilung von", fMitgliederBeitragDepartments);
    m_txtAbteilungBis = rangeField("txtAbteilungBis", "Abteilung bis", fMitgliederBeitragDepartments);
    m_txtBSVon = rangeField("txtBSVon", "BS von", fMitgliederBeitragDuesKeys);
    m_txtBSBis = rangeField("txtBSBis", "BS bis", fMitgliederBeitragDuesKeys);
    const DialogButtons buttons = okCancelRow(this);
    forms::column(this, {m_optABT, m_txtAbteilungVon, m_txtAbteilungBis, m_optBS, m_txtBSVon, m_txtBSBis,
                         forms::stretch, buttons.row});
    resize(480, 300);
    for (basisTextbox *field : {m_txtBSVon, m_txtBSBis, m_txtAbteilungVon})
        field->setCaption2(QStringLiteral("-1"));
    m_optABT->setChecked(true);
    applyScope();
    connect(m_optABT, &QRadioButton::toggled, this, &fMitgliederBeitrag::applyScope);
    connect(buttons.ok, &QPushButton::clicked, this, &fMitgliederBeitrag::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fMitgliederBeitrag::cmdAbbrechen_Click);
}

void fMitgliederBeitrag::applyScope()
{
    const bool departments = m_optABT->isChecked();
    for (basisTextbox *field : {m_txtAbteilungVon, m_txtAbteilungBis}) {
        field->setReadOnly(!departments);
        if (!departments)
            fMitgliederBeitragEmpty(*field);
    }
    for (basisTextbox *field : {m_txtBSVon, m_txtBSBis}) {
        field->setReadOnly(departments);
        if (departments)
            fMitgliederBeitragEmpty(*field);
    }
}

void fMitgliederBeitrag::cmdOK_Click()
{
    reports::Mitgliedsbeitrag(m_club, fMitgliederBeitragBound(*m_txtBSVon), fMitgliederBeitragBound(*m_txtBSBis),
                              fMitgliederBeitragBound(*m_txtAbteilungVon), fMitgliederBeitragBound(*m_txtAbteilungBis));
}

void fMitgliederBeitrag::cmdAbbrechen_Click()
{
    reject();
}

} // namespace members::addresses
