#include "accounting/printing/fFIBUDruckeigenschaftenKostenstellen.h"

#include "accounting/printing/CostPrintPeriod.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace accounting::printing {

fFIBUDruckeigenschaftenKostenstellen::fFIBUDruckeigenschaftenKostenstellen(const accreports::AccountingClub &club,
                                                                           QWidget *parent)
    : QDialog(parent), m_club(club), m_year(accreports::fiscalBounds(club)), m_period(new QWidget()),
      m_page(new QWidget())
{
    setObjectName(QStringLiteral("fFIBUDruckeigenschaftenKostenstellen"));
    setWindowTitle(QStringLiteral("Druckeigenschaften ..."));
    QWidget *settings = m_period.page;
    m_nachweis = new basisCheckbox(settings);
    m_nachweis->setObjectName(QStringLiteral("chkBuchungsnachweis"));
    m_nachweis->setCaption(QStringLiteral("Mit Buchungsnachweis"));
    m_von = controls::inputField(settings, QStringLiteral("txtVON"), QStringLiteral("Kostenstellen von"),
                                 controls::fmtInteger);
    m_bis = controls::inputField(settings, QStringLiteral("txtBIS"), QStringLiteral("bis"), controls::fmtInteger);
    for (basisTextbox *field : {m_von, m_bis}) {
        field->setMaxLength(7);
        field->setNumericMax(9999999);
    }
    m_von->setText(QStringLiteral("1"));
    m_bis->setText(QStringLiteral("9999999"));
    forms::column(settings,
                  {m_period.group(), forms::group(QStringLiteral("Einschränkungen"), {m_nachweis, m_von, m_bis}),
                   forms::stretch});
    followPeriodMode(this, m_period);
    connect(printDialogBody(*this, settings, m_page, m_cancel), &QPushButton::clicked, this,
            &fFIBUDruckeigenschaftenKostenstellen::cmdVorschau_Click);
}

void fFIBUDruckeigenschaftenKostenstellen::LoadData()
{
    m_period.load(m_year);
    m_period.preselectToday();
    m_page.load(true, false);
}

void fFIBUDruckeigenschaftenKostenstellen::setchkBuchungsnachweisVisible(bool value)
{
    m_nachweis->setVisible(value);
}

void fFIBUDruckeigenschaftenKostenstellen::setMyCaption(const QString &value)
{
    m_von->setCaption(value);
}

accreports::CostChoice fFIBUDruckeigenschaftenKostenstellen::choice() const
{
    accreports::CostChoice result;
    setPeriodAndMargins(result, m_period.chosen(m_year), m_page);
    result.buchungsnachweis = m_nachweis->isVisible() && m_nachweis->Value() == QStringLiteral("1");
    result.from = m_von->Text().trimmed().toInt();
    result.to = m_bis->Text().trimmed().toInt();
    return result;
}

void fFIBUDruckeigenschaftenKostenstellen::cmdVorschau_Click()
{
    const accreports::FiscalBounds chosen = m_period.chosen(m_year);
    if (!periodAccepted(chosen.von, chosen.bis, m_year))
        return;
    m_cancel = false;
    accept();
}

namespace {

bool runCostDialog(const accreports::AccountingClub &club, qint32 typ, bool evidence, QWidget *parent,
                   bool (*report)(const accreports::AccountingClub &, qint32, const accreports::CostChoice &))
{
    fFIBUDruckeigenschaftenKostenstellen dialog(club, parent);
    dialog.LoadData();
    dialog.setchkBuchungsnachweisVisible(evidence);
    if (typ == 2)
        dialog.setMyCaption(QStringLiteral("Kostenträger von"));
    platform::ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.Cancel())
        return true;
    report(club, typ, dialog.choice());
    return false;
}

} // namespace

bool printKostengruppenListe(const accreports::AccountingClub &club, qint32 typ, QWidget *parent)
{
    return runCostDialog(club, typ, false, parent, &accreports::printKostengruppenListe);
}

bool printKostengruppenKostenartenListe(const accreports::AccountingClub &club, qint32 typ, QWidget *parent)
{
    return runCostDialog(club, typ, true, parent, &accreports::printKostengruppenKostenartenListe);
}

} // namespace accounting::printing
