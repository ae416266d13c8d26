/*
 * Shows what a run produced, bookings on one tab and errors on the other, and prints either as a
 * list. setParentObj hands each tab its own collection from the same run; the print commands work
 * on the run itself. The caller sets the run, starts the rebind timer and then shows the window
 * modally.
 */
#include "runs/debitpositions/fSollstellungErgebnis.h"

#include "forms/Layout.h"
#include "members/MemberPrinting.h"
#include "reports/MemberReports.h"
#include "runs/debitpositions/bapiSOLLSTELLUNGERGEBNIS.h"
#include "runs/debitpositions/bapiSOLLSTELLUNGERGEBNIS_F.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"

#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace runs::debitpositions {

fSollstellungErgebnis::fSollstellungErgebnis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSollstellungErgebnis"));
    setWindowTitle(QStringLiteral("Ergebnis der Sollstellung"));
    resize(980, 560);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    m_bookings = new bapiSOLLSTELLUNGERGEBNIS(tabs);
    m_errors = new bapiSOLLSTELLUNGERGEBNIS_F(tabs);
    tabs->addTab(m_bookings, QStringLiteral("Buchungen"));
    tabs->addTab(m_errors, QStringLiteral("Fehler"));
    m_drucken = new QPushButton(QStringLiteral("Drucken"), this);
    m_drucken->setObjectName(QStringLiteral("cmdDrucken"));
    m_drucken->setAutoDefault(false);
    auto *close = new QPushButton(QString::fromUtf8("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdSchliessen"));
    forms::column(this, {forms::wide(tabs), forms::row({forms::stretch, m_drucken, close})});
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuDrucken"));
    QAction *list = m_menu->addAction(QStringLiteral("Sollstellungsliste"));
    list->setObjectName(QStringLiteral("mnuSollstellungsliste"));
    QAction *errorList = m_menu->addAction(QStringLiteral("Fehlerprotokoll"));
    errorList->setObjectName(QStringLiteral("mnuFehlerprotokoll"));
    connect(list, &QAction::triggered, this, &fSollstellungErgebnis::mnuSollstellungsliste_Click);
    connect(errorList, &QAction::triggered, this, &fSollstellungErgebnis::mnuFehlerprotokoll_Click);
    // The point (width, 0) is the button's upper right corner, so the menu opens beside the
    // button. popup returns at once; the choice arrives through the actions' triggered signals.
    connect(m_drucken, &QPushButton::clicked, this,
            [this] { m_menu->popup(m_drucken->mapToGlobal(QPoint(m_drucken->width(), 0))); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_rebind = new QTimer(this);
    m_rebind->setObjectName(QStringLiteral("timRebind"));
    m_rebind->setInterval(1000);
    // One reread of the bookings, a second after startRebindTimer, and no repetition. The error
    // list is not reread.
    m_rebind->setSingleShot(true);
    connect(m_rebind, &QTimer::timeout, m_bookings, &bapiSOLLSTELLUNGERGEBNIS::Rebind);
}

void fSollstellungErgebnis::setParentObj(const std::shared_ptr<clsSOLLSTELLUNGENItem> &run)
{
    m_run = run;
    // The tabs share the run's own collections, so a caller that clears them must wait until this
    // window is closed. Without a run both tabs are emptied.
    m_bookings->setParentObj(run ? run->Protokoll() : nullptr);
    m_errors->setParentObj(run ? run->Fehler() : nullptr);
}

void fSollstellungErgebnis::startRebindTimer()
{
    m_rebind->start();
}

void fSollstellungErgebnis::mnuSollstellungsliste_Click()
{
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    // Tested before the optional is dereferenced; without a run or an open club nothing is printed
    // and no flag is set.
    if (!m_run || !club)
        return;
    reports::Sollstellungsliste(*club, *m_run);
    club->Drucker.Preview();
    // A stored run remembers that its list was printed; a test run only in memory.
    m_run->setKZDRUCK(true);
    // A run that is still new fails this test, so printing the list of a test run does not store
    // it.
    if (m_run->Status() == pattern::StatusUnchanged || m_run->Status() == pattern::StatusChanged)
        m_run->Apply(nullptr);
}

void fSollstellungErgebnis::mnuFehlerprotokoll_Click()
{
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    if (!m_run || !club)
        return;
    // Unlike the booking list, this one leaves the run unchanged: KZDRUCK stands for the
    // Sollstellungsliste alone.
    reports::Sollstellungsfehlerliste(*club, *m_run);
    club->Drucker.Preview();
}

} // namespace runs::debitpositions
