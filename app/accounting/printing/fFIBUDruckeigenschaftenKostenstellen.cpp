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
    : QDialog(parent), m_club(club), m_year(accreports::fiscalBounds(club))
{
    setObjectName(QStringLiteral("fFIBUDruckeigenschaftenKostenstellen"));
    setWindowTitle(QStringLiteral("Druckeigenschaften ..."));
    auto *tabs = new QTabWidget(this);
    auto *settings = new QWidget(tabs);
    auto *margins = new QWidget(tabs);
    m_optMonat = periodOption(settings, "optMonat", QStringLiteral("Monat"));
    m_optQuartal = periodOption(settings, "optQuartal", QStringLiteral("Quartal"));
    m_optWJ = periodOption(settings, "optWJ", QStringLiteral("Wirtschaftsjahr"));
    m_optDatum = periodOption(settings, "optDatum", QStringLiteral("Datum"));
    m_txtMonat = new QComboBox(settings);
    m_txtMonat->setObjectName(QStringLiteral("txtMonat"));
    m_txtQuartal = new QComboBox(settings);
    m_txtQuartal->setObjectName(QStringLiteral("txtQuartal"));
    m_datumVon = controls::inputField(settings, QStringLiteral("txtDatumVON"), QStringLiteral("von"), controls::fmtDate);
    m_datumBis = controls::inputField(settings, QStringLiteral("txtDatumBIS"), QStringLiteral("bis"), controls::fmtDate);
    m_nachweis = new basisCheckbox(settings);
    m_nachweis->setObjectName(QStringLiteral("chkBuchungsnachweis"));
    m_nachweis->setCaption(QStringLiteral("Mit Buchungsnachweis"));
    m_von = controls::inputField(settings, QStringLiteral("txtVON"), QStringLiteral("Kostenstellen von"), controls::fmtInteger);
    m_bis = controls::inputField(settings, QStringLiteral("txtBIS"), QStringLiteral("bis"), controls::fmtInteger);
    for (basisTextbox *field : {m_von, m_bis}) {
        field->setMaxLength(7);
        field->setNumericMax(9999999);
    }
    m_von->setText(QStringLiteral("1"));
    m_bis->setText(QStringLiteral("9999999"));
    m_links = controls::inputField(margins, QStringLiteral("txtRandLinks"), QStringLiteral("Rand links (in cm)"),
                                   controls::fmtDecimal);
    m_oben = controls::inputField(margins, QStringLiteral("txtRandOben"), QStringLiteral("Rand oben (in cm)"),
                                  controls::fmtDecimal);
    m_unten = controls::inputField(margins, QStringLiteral("txtRandUnten"), QStringLiteral("Rand unten (in cm)"),
                                   controls::fmtDecimal);
    m_hoch = periodOption(margins, "optHochformat", QStringLiteral("Hochformat"));
    m_quer = periodOption(margins, "optQuerformat", QStringLiteral("Querformat"));
    forms::column(settings,
                  {forms::group(QStringLiteral("Zeitraum"),
                                {forms::row({m_optMonat, m_optQuartal, m_optWJ, m_optDatum}), m_txtMonat, m_txtQuartal,
                                 m_datumVon, m_datumBis}),
                   forms::group(QStringLiteral("Einschränkungen"), {m_nachweis, m_von, m_bis}), forms::stretch});
    forms::column(margins, {forms::group(QStringLiteral("Ränder"), {m_links, m_oben, m_unten}),
                            forms::group(QStringLiteral("Papierausrichtung"), {m_hoch, m_quer}), forms::stretch});
    tabs->addTab(settings, QStringLiteral("Einstellungen"));
    tabs->addTab(margins, QStringLiteral("Seitenränder + Layout"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Vorschau"), QStringLiteral("cmdVorschau"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    for (QRadioButton *option : {m_optMonat, m_optQuartal, m_optWJ, m_optDatum})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showFieldsForPeriod();
        });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUDruckeigenschaftenKostenstellen::cmdVorschau_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        reject();
    });
}

void fFIBUDruckeigenschaftenKostenstellen::LoadData()
{
    m_optMonat->setChecked(true);
    m_txtMonat->clear();
    m_txtMonat->addItems(fiscalMonthTexts(m_year));
    m_txtQuartal->clear();
    m_txtQuartal->addItems(fiscalQuarterTexts(m_year));
    showFieldsForPeriod();
    m_quer->setChecked(false);
    m_quer->setEnabled(false);
    m_hoch->setChecked(true);
    m_links->setText(QStringLiteral("2"));
    m_oben->setText(QStringLiteral("1"));
    m_unten->setText(QStringLiteral("2"));
}

void fFIBUDruckeigenschaftenKostenstellen::setchkBuchungsnachweisVisible(bool value)
{
    m_nachweis->setVisible(value);
}

void fFIBUDruckeigenschaftenKostenstellen::setMyCaption(const QString &value)
{
    m_von->setCaption(value);
}

void fFIBUDruckeigenschaftenKostenstellen::showFieldsForPeriod()
{
    m_txtMonat->setVisible(m_optMonat->isChecked());
    m_txtQuartal->setVisible(m_optQuartal->isChecked());
    for (basisTextbox *field : {m_datumVon, m_datumBis})
        field->setReadOnly(!m_optDatum->isChecked());
}

accreports::FiscalBounds fFIBUDruckeigenschaftenKostenstellen::period() const
{
    if (m_optMonat->isChecked())
        return monthPeriod(m_txtMonat->currentText()).value_or(accreports::FiscalBounds{});
    if (m_optQuartal->isChecked())
        return quarterPeriod(m_txtQuartal->currentText()).value_or(accreports::FiscalBounds{});
    if (m_optDatum->isChecked())
        return {fieldDate(*m_datumVon), fieldDate(*m_datumBis)};
    return m_year;
}

accreports::CostChoice fFIBUDruckeigenschaftenKostenstellen::choice() const
{
    accreports::CostChoice result;
    const accreports::FiscalBounds chosen = period();
    result.von = chosen.von;
    result.bis = chosen.bis;
    result.links = marginOf(*m_links);
    result.oben = marginOf(*m_oben);
    result.unten = marginOf(*m_unten);
    result.buchungsnachweis = m_nachweis->isVisible() && m_nachweis->Value() == QStringLiteral("1");
    result.from = m_von->Text().trimmed().toInt();
    result.to = m_bis->Text().trimmed().toInt();
    return result;
}

void fFIBUDruckeigenschaftenKostenstellen::cmdVorschau_Click()
{
    const accreports::FiscalBounds chosen = period();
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
