#include "accounting/printing/fFIBUDruckeigenschaften.h"

#include "accounting/printing/CostPrintPeriod.h"
#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

namespace accounting::printing {

fFIBUDruckeigenschaften::fFIBUDruckeigenschaften(const accreports::AccountingClub &club, QWidget *parent)
    : QDialog(parent), m_year(accreports::fiscalBounds(club))
{
    setObjectName(QStringLiteral("fFIBUDruckeigenschaften"));
    setWindowTitle(QStringLiteral("Druckeigenschaften"));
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
    m_txtSortierung = new QComboBox(settings);
    m_txtSortierung->setObjectName(QStringLiteral("txtSortierung"));
    m_verbuchte = periodOption(settings, "optVerbuchte", QStringLiteral("nur verbuchte Buchungen"));
    m_nichtVerbuchte = periodOption(settings, "optNichtVerbuchte", QStringLiteral("nur nicht verbuchte Buchungen"));
    m_alle = periodOption(settings, "optAlle", QStringLiteral("alle Buchungen"));
    m_links = controls::inputField(margins, QStringLiteral("txtRandLinks"), QStringLiteral("Rand links (in cm)"),
                                   controls::fmtDecimal);
    m_oben = controls::inputField(margins, QStringLiteral("txtRandOben"), QStringLiteral("Rand oben (in cm)"),
                                  controls::fmtDecimal);
    m_unten = controls::inputField(margins, QStringLiteral("txtRandUnten"), QStringLiteral("Rand unten (in cm)"),
                                   controls::fmtDecimal);
    m_hoch = periodOption(margins, "optHochformat", QStringLiteral("Hochformat"));
    m_quer = periodOption(margins, "optQuerformat", QStringLiteral("Querformat"));
    auto *period = forms::group(QStringLiteral("Zeitraum"),
                                {forms::row({m_optMonat, m_optQuartal, m_optWJ, m_optDatum}), m_txtMonat, m_txtQuartal,
                                 m_datumVon, m_datumBis});
    auto *selection = forms::group(QStringLiteral("Datenauswahl"), {m_verbuchte, m_nichtVerbuchte, m_alle});
    forms::column(settings, {period, forms::group(QStringLiteral("Sortierung"), {m_txtSortierung}), selection,
                             forms::stretch});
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
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUDruckeigenschaften::cmdVorschau_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        reject();
    });
}

bool fFIBUDruckeigenschaften::planKind() const
{
    return m_kind == QStringLiteral("hh") || m_kind == QStringLiteral("pi");
}

void fFIBUDruckeigenschaften::LoadData(const QString &kind)
{
    m_kind = kind.toLower();
    m_optMonat->setChecked(true);
    m_txtMonat->clear();
    m_txtQuartal->clear();
    if (planKind()) {
        const int j = m_year.von.year();
        QStringList years;
        for (int y = j - 5; y <= j + 5; ++y)
            years << QString::number(y);
        const bool budget = m_kind == QStringLiteral("hh");
        m_optMonat->setText(budget ? QStringLiteral("Planjahr 1") : QStringLiteral("Planjahr"));
        m_optQuartal->setText(QStringLiteral("Planjahr 2"));
        m_optQuartal->setEnabled(budget);
        m_txtMonat->addItems(years);
        m_txtMonat->setCurrentText(QString::number(j));
        m_txtQuartal->addItems(years);
        m_txtQuartal->setCurrentText(QString::number(j + 1));
        m_txtQuartal->setVisible(budget);
        m_txtMonat->setVisible(true);
        m_optWJ->setEnabled(false);
        m_optDatum->setEnabled(false);
        for (basisTextbox *field : {m_datumVon, m_datumBis}) {
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::NoFocus);
        }
        m_txtSortierung->setEnabled(false);
    } else {
        m_txtMonat->addItems(fiscalMonthTexts(m_year));
        m_txtQuartal->addItems(fiscalQuarterTexts(m_year));
        // The current month and quarter, where the fiscal year holds them.
        const QDate today = platform::now().date();
        for (int i = 0; i < m_txtMonat->count(); ++i)
            if (monthPeriod(m_txtMonat->itemText(i)).value_or(accreports::FiscalBounds{}).von ==
                QDate(today.year(), today.month(), 1))
                m_txtMonat->setCurrentIndex(i);
        for (int i = 0; i < m_txtQuartal->count(); ++i) {
            const auto quarter = quarterPeriod(m_txtQuartal->itemText(i));
            if (quarter && quarter->von <= today && today <= quarter->bis)
                m_txtQuartal->setCurrentIndex(i);
        }
        m_txtSortierung->addItems({QStringLiteral("Belegnummer aufsteigend"), QStringLiteral("Belegnummer absteigend"),
                                   QStringLiteral("Belegdatum aufsteigend"), QStringLiteral("Belegdatum absteigend")});
        m_txtSortierung->setCurrentText(QStringLiteral("Belegdatum aufsteigend"));
        m_txtSortierung->setEnabled(m_kind != QStringLiteral("guv"));
        showFieldsForPeriod();
    }
    // Every evaluation prints in its own orientation.
    m_hoch->setChecked(planKind());
    m_quer->setChecked(!planKind());
    m_quer->setEnabled(!planKind());
    m_links->setText(QStringLiteral("2"));
    m_oben->setText(QStringLiteral("1"));
    m_unten->setText(QStringLiteral("2"));
    m_verbuchte->setChecked(true);
}

void fFIBUDruckeigenschaften::showFieldsForPeriod()
{
    if (planKind())
        return;
    m_txtMonat->setVisible(m_optMonat->isChecked());
    m_txtQuartal->setVisible(m_optQuartal->isChecked());
    for (basisTextbox *field : {m_datumVon, m_datumBis})
        field->setReadOnly(!m_optDatum->isChecked());
}

accreports::FiscalBounds fFIBUDruckeigenschaften::Zeitraum() const
{
    if (m_optMonat->isChecked())
        return monthPeriod(m_txtMonat->currentText()).value_or(accreports::FiscalBounds{});
    if (m_optQuartal->isChecked())
        return quarterPeriod(m_txtQuartal->currentText()).value_or(accreports::FiscalBounds{});
    if (m_optDatum->isChecked())
        return {fieldDate(*m_datumVon), fieldDate(*m_datumBis)};
    return m_year;
}

qint16 fFIBUDruckeigenschaften::Datenauswahl() const
{
    if (m_alle->isChecked())
        return 1;
    return m_nichtVerbuchte->isChecked() ? 3 : 2;
}

QString fFIBUDruckeigenschaften::Wert1() const
{
    return m_txtMonat->currentText();
}

QString fFIBUDruckeigenschaften::Wert2() const
{
    return m_txtQuartal->currentText();
}

accreports::EvaluationChoice fFIBUDruckeigenschaften::choice() const
{
    accreports::EvaluationChoice result;
    const accreports::FiscalBounds chosen = Zeitraum();
    result.von = chosen.von;
    result.bis = chosen.bis;
    result.links = marginOf(*m_links);
    result.oben = marginOf(*m_oben);
    result.unten = marginOf(*m_unten);
    result.datenauswahl = Datenauswahl();
    return result;
}

void fFIBUDruckeigenschaften::cmdVorschau_Click()
{
    const accreports::FiscalBounds chosen = Zeitraum();
    if (!planKind() && !periodAccepted(chosen.von, chosen.bis, m_year))
        return;
    m_cancel = false;
    accept();
}

void printEvaluation(const accreports::AccountingClub &club, const QString &kind,
                     bool (*report)(const accreports::AccountingClub &, const accreports::EvaluationChoice &),
                     QWidget *parent)
{
    fFIBUDruckeigenschaften dialog(club, parent);
    dialog.LoadData(kind);
    platform::ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.Cancel())
        return;
    report(club, dialog.choice());
}

} // namespace accounting::printing
