#include "accounting/printing/fFIBUDruckeigenschaftenGUV.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"

#include <cmath>
#include <QGroupBox>
#include <QRadioButton>

namespace accounting::printing {

namespace {

const QString kBoth = QStringLiteral("Beides");
const QString kBalanceSheet = QStringLiteral("Bilanz-Konten");
const QString kProfitLoss = QStringLiteral("GuV-Konten");

qint32 leadingAccountNumber(const basisTextbox &field)
{
    return qint32(std::lround(conv::Val(field.Text())));
}

} // namespace

fFIBUDruckeigenschaftenGUV::fFIBUDruckeigenschaftenGUV(const accreports::AccountingClub &club, QWidget *parent)
    : QDialog(parent), m_year(accreports::fiscalBounds(club)), m_period(new QWidget()), m_page(new QWidget())
{
    setObjectName(QStringLiteral("fFIBUDruckeigenschaftenGUV"));
    setWindowTitle(QStringLiteral("Druckeigenschaften ..."));
    QWidget *settings = m_period.page;
    m_von = controls::inputField(settings, QStringLiteral("txtVON"), QStringLiteral("Kontonummer von"),
                                 controls::fmtInteger);
    m_bis = controls::inputField(settings, QStringLiteral("txtBIS"), QStringLiteral("bis"), controls::fmtInteger);
    // Room for the preset's six digits: account numbers may be longer than four.
    for (basisTextbox *field : {m_von, m_bis})
        field->setMaxLength(6);
    m_auswahl = controls::inputField(settings, QStringLiteral("txtAuswahl"), QStringLiteral("Bilanz /GuV-Konten"),
                                     controls::fmtChoice);
    m_auswahl->setTyp(1);
    m_auswahl->setAuswahlSQL(QStringList{kBoth, kBalanceSheet, kProfitLoss}.join(QLatin1Char(';')));
    forms::column(
        settings,
        {m_period.group(), forms::group(QStringLiteral("Einschränkungen"), {m_von, m_bis, m_auswahl}), forms::stretch});
    followPeriodMode(this, m_period);
    connect(printDialogBody(*this, settings, m_page, m_cancel), &QPushButton::clicked, this,
            &fFIBUDruckeigenschaftenGUV::cmdVorschau_Click);
}

void fFIBUDruckeigenschaftenGUV::LoadData()
{
    m_auswahl->LoadDataForCombo();
    m_auswahl->setText(kBoth);
    m_von->setText(QStringLiteral("1"));
    m_bis->setText(QStringLiteral("999999"));
    m_period.load(m_year);
    m_period.preselectToday();
    m_page.load(true, false);
}

accreports::FiscalBounds fFIBUDruckeigenschaftenGUV::Zeitraum() const
{
    return m_period.chosen(m_year);
}

qint32 fFIBUDruckeigenschaftenGUV::Einschraenkung() const
{
    const QString chosen = m_auswahl->Text().trimmed().toLower();
    if (chosen == kBalanceSheet.toLower())
        return 1;
    return chosen == kProfitLoss.toLower() ? 2 : 0;
}

qint32 fFIBUDruckeigenschaftenGUV::vonKonto() const
{
    return leadingAccountNumber(*m_von);
}

qint32 fFIBUDruckeigenschaftenGUV::bisKonto() const
{
    return leadingAccountNumber(*m_bis);
}

accreports::AccountBudgetChoice fFIBUDruckeigenschaftenGUV::choice() const
{
    accreports::AccountBudgetChoice result;
    setPeriodAndMargins(result, Zeitraum(), m_page);
    result.bilGuv = Einschraenkung();
    result.vonKonto = vonKonto();
    result.bisKonto = bisKonto();
    return result;
}

void fFIBUDruckeigenschaftenGUV::cmdVorschau_Click()
{
    const accreports::FiscalBounds chosen = Zeitraum();
    if (!periodAccepted(chosen.von, chosen.bis, m_year))
        return;
    m_cancel = false;
    accept();
}

void printSollIstVergleich(const accreports::AccountingClub &club, QWidget *parent)
{
    fFIBUDruckeigenschaftenGUV dialog(club, parent);
    dialog.LoadData();
    platform::ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.Cancel())
        return;
    accreports::printSollIstVergleich(club, dialog.choice());
}

} // namespace accounting::printing
