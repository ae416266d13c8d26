/*
 * Builds the options dialog for budget proposals and hands the choices back through const getters.
 * The constructor checks none of the options, so the opener calls LoadData before showing the
 * dialog, then reads Cancel and the getters while the object still lives. The getters read the
 * widgets directly, so nothing is copied when the dialog closes.
 */
#include "accounting/chart/fFIBUEtatVorschlag.h"

#include "accounting/chart/ChartAccess.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace accounting::chart {

fFIBUEtatVorschlag::fFIBUEtatVorschlag(QWidget *parent)
    : QDialog(parent), m_alle(new QRadioButton(QStringLiteral("Alle Konten"))),
      m_bilanz(new QRadioButton(QStringLiteral("Nur Bilanz-Konten"))),
      m_guv(new QRadioButton(QStringLiteral("Nur GUV-Konten"))), m_aktuell(new QCheckBox(QStringLiteral("Etat"))),
      m_kommend(new QCheckBox(QStringLiteral("Etat"))), m_loeschen(new QCheckBox(QStringLiteral("Etats löschen")))
{
    setObjectName(QStringLiteral("fFIBUEtatVorschlag"));
    setWindowTitle(QStringLiteral("Automatischer Vorschlag"));
    m_alle->setObjectName(QStringLiteral("optAlle"));
    m_bilanz->setObjectName(QStringLiteral("optBilanz"));
    m_guv->setObjectName(QStringLiteral("optGUV"));
    m_aktuell->setObjectName(QStringLiteral("chkEtatAktuellesJahr"));
    m_kommend->setObjectName(QStringLiteral("chkKommendesJahr"));
    m_loeschen->setObjectName(QStringLiteral("chkLoeschen"));
    auto *page = new QWidget(this);
    // Qt makes radio buttons with the same parent exclude each other, so the three account choices
    // belong on one page and need no button group.
    forms::column(page, {m_alle, m_bilanz, m_guv, m_aktuell, m_kommend, m_loeschen, forms::stretch});
    auto *tabs = new QTabWidget(this);
    tabs->addTab(page, QStringLiteral("Einschränkungen"));
    auto *start = new QPushButton(QStringLiteral("Starten"), this);
    start->setObjectName(QStringLiteral("cmdStarten"));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {tabs, forms::row({forms::stretch, start, cancel})});
    // Only this handler sets m_cancel to false. It starts as true, so a fresh dialog closed with
    // Escape or the window frame counts as cancelled too.
    connect(start, &QPushButton::clicked, this, [this] {
        m_cancel = false;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        reject();
    });
}

void fFIBUEtatVorschlag::LoadData()
{
    m_guv->setChecked(true);
    const auto year = currentYear();
    // A year of 2024 gives the captions "Etat 2024" and "Etat 2025"; without a current year the
    // calculation starts from 0.
    const qint32 jahr = year ? year->JAHR() : 0;
    m_aktuell->setText(QStringLiteral("Etat %1").arg(jahr));
    m_kommend->setText(QStringLiteral("Etat %1").arg(jahr + 1));
    m_aktuell->setChecked(false);
    m_kommend->setChecked(true);
    m_loeschen->setChecked(false);
}

int fFIBUEtatVorschlag::WelcheKonten() const
{
    // The numbers are compared directly with BIL_GUV of an account by the budget screen, so 1 and
    // 2 must keep matching that field. 0 is also the answer when no button is checked.
    if (m_bilanz->isChecked())
        return 1;
    return m_guv->isChecked() ? 2 : 0;
}

bool fFIBUEtatVorschlag::EtatAktuellesJahr() const
{
    return m_aktuell->isChecked();
}

bool fFIBUEtatVorschlag::EtatKommendesJahr() const
{
    return m_kommend->isChecked();
}

bool fFIBUEtatVorschlag::EtatsLoeschen() const
{
    return m_loeschen->isChecked();
}

} // namespace accounting::chart
