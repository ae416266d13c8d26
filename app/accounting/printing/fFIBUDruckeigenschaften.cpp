#include "accounting/printing/fFIBUDruckeigenschaften.h"

#include "accounting/printing/CostPrintPeriod.h"
#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace accounting::printing {

fFIBUDruckeigenschaften::fFIBUDruckeigenschaften(const accreports::AccountingClub &club, QWidget *parent)
    : QDialog(parent), m_year(accreports::fiscalBounds(club)), m_period(new QWidget()), m_page(new QWidget())
{
    setObjectName(QStringLiteral("fFIBUDruckeigenschaften"));
    setWindowTitle(QStringLiteral("Druckeigenschaften"));
    QWidget *settings = m_period.page;
    m_txtSortierung = new QComboBox(settings);
    m_txtSortierung->setObjectName(QStringLiteral("txtSortierung"));
    m_verbuchte = periodOption(settings, "optVerbuchte", QStringLiteral("nur verbuchte Buchungen"));
    m_nichtVerbuchte = periodOption(settings, "optNichtVerbuchte", QStringLiteral("nur nicht verbuchte Buchungen"));
    m_alle = periodOption(settings, "optAlle", QStringLiteral("alle Buchungen"));
    forms::column(settings, {m_period.group(), forms::group(QStringLiteral("Sortierung"), {m_txtSortierung}),
                             forms::group(QStringLiteral("Datenauswahl"), {m_verbuchte, m_nichtVerbuchte, m_alle}),
                             forms::stretch});
    for (QRadioButton *option : {m_period.optMonat, m_period.optQuartal, m_period.optWJ, m_period.optDatum})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // For the plan kinds the month and quarter options only label the plan years.
            if (on && !planKind())
                m_period.showForMode();
        });
    connect(printDialogBody(*this, settings, m_page, m_cancel), &QPushButton::clicked, this,
            &fFIBUDruckeigenschaften::cmdVorschau_Click);
}

bool fFIBUDruckeigenschaften::planKind() const
{
    return m_kind == QStringLiteral("hh") || m_kind == QStringLiteral("pi");
}

void fFIBUDruckeigenschaften::LoadData(const QString &kind)
{
    m_kind = kind.toLower();
    m_period.load(m_year);
    if (planKind()) {
        const int j = m_year.von.year();
        QStringList years;
        for (int y = j - 5; y <= j + 5; ++y)
            years << QString::number(y);
        const bool budget = m_kind == QStringLiteral("hh");
        m_period.optMonat->setText(budget ? QStringLiteral("Planjahr 1") : QStringLiteral("Planjahr"));
        m_period.optQuartal->setText(QStringLiteral("Planjahr 2"));
        m_period.optQuartal->setEnabled(budget);
        for (QComboBox *list : {m_period.txtMonat, m_period.txtQuartal}) {
            list->clear();
            list->addItems(years);
        }
        m_period.txtMonat->setCurrentText(QString::number(j));
        m_period.txtQuartal->setCurrentText(QString::number(j + 1));
        m_period.txtQuartal->setVisible(budget);
        m_period.optWJ->setEnabled(false);
        m_period.optDatum->setEnabled(false);
        for (basisTextbox *field : {m_period.datumVon, m_period.datumBis}) {
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::NoFocus);
        }
        m_txtSortierung->setEnabled(false);
    } else {
        m_period.preselectToday();
        m_txtSortierung->addItems({QStringLiteral("Belegnummer aufsteigend"), QStringLiteral("Belegnummer absteigend"),
                                   QStringLiteral("Belegdatum aufsteigend"), QStringLiteral("Belegdatum absteigend")});
        m_txtSortierung->setCurrentText(QStringLiteral("Belegdatum aufsteigend"));
        m_txtSortierung->setEnabled(m_kind != QStringLiteral("guv"));
    }
    // Every evaluation prints in its own orientation; the plan kinds show portrait.
    m_page.load(planKind(), !planKind());
    m_verbuchte->setChecked(true);
}

accreports::FiscalBounds fFIBUDruckeigenschaften::Zeitraum() const
{
    return m_period.chosen(m_year);
}

qint16 fFIBUDruckeigenschaften::Datenauswahl() const
{
    if (m_alle->isChecked())
        return 1;
    return m_nichtVerbuchte->isChecked() ? 3 : 2;
}

QString fFIBUDruckeigenschaften::Wert1() const
{
    return m_period.txtMonat->currentText();
}

QString fFIBUDruckeigenschaften::Wert2() const
{
    return m_period.txtQuartal->currentText();
}

accreports::EvaluationChoice fFIBUDruckeigenschaften::choice() const
{
    accreports::EvaluationChoice result;
    setPeriodAndMargins(result, Zeitraum(), m_page);
    result.datenauswahl = Datenauswahl();
    if (planKind()) {
        result.wert1 = Wert1();
        result.wert2 = Wert2();
    }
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
    // An evaluation by rubrics of a year without them would print its headings only.
    if (const QString missing = accreports::missingRubrics(club, kind); !missing.isEmpty()) {
        platform::MsgBox(missing, platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    fFIBUDruckeigenschaften dialog(club, parent);
    dialog.LoadData(kind);
    platform::ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.Cancel())
        return;
    report(club, dialog.choice());
}

} // namespace accounting::printing
