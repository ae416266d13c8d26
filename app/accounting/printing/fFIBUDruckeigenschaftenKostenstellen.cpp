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
#include <QTabWidget>

namespace accounting::printing {

fFIBUDruckeigenschaftenKostenstellen::fFIBUDruckeigenschaftenKostenstellen(const accreports::AccountingClub &club,
                                                                           QWidget *parent)
    : QDialog(parent), m_club(club), m_year(accreports::fiscalBounds(club)), m_period(new QWidget()),
      m_page(new QWidget())
{
    setObjectName(QStringLiteral("fFIBUDruckeigenschaftenKostenstellen"));
    setWindowTitle(QStringLiteral("Druckeigenschaften ..."));
    auto *tabs = new QTabWidget(this);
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
    tabs->addTab(settings, QStringLiteral("Einstellungen"));
    tabs->addTab(m_page.page, QStringLiteral("Seitenränder + Layout"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Vorschau"), QStringLiteral("cmdVorschau"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    for (QRadioButton *option : {m_period.optMonat, m_period.optQuartal, m_period.optWJ, m_period.optDatum})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                m_period.showForMode();
        });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUDruckeigenschaftenKostenstellen::cmdVorschau_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        reject();
    });
}

void fFIBUDruckeigenschaftenKostenstellen::LoadData()
{
    m_period.load(m_year);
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
    const accreports::FiscalBounds chosen = m_period.chosen(m_year);
    result.von = chosen.von;
    result.bis = chosen.bis;
    result.links = marginOf(*m_page.links);
    result.oben = marginOf(*m_page.oben);
    result.unten = marginOf(*m_page.unten);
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
