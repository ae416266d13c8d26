/*
 * Shows the result of a run in a dialog with six tab pages: a page of lines and a page of errors
 * for each of three kinds. The pages alternate, so kind k, counted from 0, owns pages 2k and 2k+1;
 * both the choice of visible pages and the print command rely on that order. showResults creates
 * the dialog, hands it the run and shows it modally. Printing starts from the current page and
 * needs both a run and an open club.
 */
#include "runs/collection/fBeitragseinzugErgebnis.h"

#include "forms/Layout.h"
#include "platform/Dialogs.h"
#include "runs/collection/bapiBEITRAGSEINZUGERGEBNIS.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

#include "members/MemberPrinting.h"
#include "reports/MemberReports.h"
#include "spooler/clsDruckspooler.h"

#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace runs::collection {

fBeitragseinzugErgebnis::fBeitragseinzugErgebnis(QWidget *parent) : QDialog(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("fBeitragseinzugErgebnis"));
    setWindowTitle(QStringLiteral("Ergebnis Beitragseinzug"));
    resize(900, 520);
    m_tabs->setObjectName(QStringLiteral("C1Tab"));
    const char *captions[3][2] = {
        {"Lastschrift", "Fehler Lastschrift"}, {"Rechnungen", "Fehler Rechnungen"}, {"Mahnungen", "Fehler Mahnungen"}};
    for (int kind = 0; kind < 3; ++kind) {
        m_protocol[kind] = new bapiBEITRAGSEINZUGERGEBNIS(m_tabs);
        m_errors[kind] = new bapiBEITRAGSEINZUGERGEBNIS_F(m_tabs);
        m_tabs->addTab(m_protocol[kind], QString::fromUtf8(captions[kind][0]));
        m_tabs->addTab(m_errors[kind], QString::fromUtf8(captions[kind][1]));
    }
    m_drucken = new QPushButton(QStringLiteral("Drucken"), this);
    m_drucken->setObjectName(QStringLiteral("cmdDrucken"));
    // With auto-default off, Enter pressed elsewhere in the dialog does not start printing.
    m_drucken->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdSchliessen"));
    forms::column(this, {forms::wide(m_tabs), forms::row({forms::stretch, m_drucken, close})});
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuDrucken"));
    QAction *debitList = m_menu->addAction(QStringLiteral("Abbuchungsliste"));
    debitList->setObjectName(QStringLiteral("mnuAbbuchungsliste"));
    QAction *errorList = m_menu->addAction(QStringLiteral("Fehlerprotokoll"));
    errorList->setObjectName(QStringLiteral("mnuFehlerprotokoll"));
    connect(debitList, &QAction::triggered, this, [this] { print(&reports::Abbuchungsliste); });
    connect(errorList, &QAction::triggered, this, [this] { print(&reports::Fehlerprotokoll); });
    connect(m_drucken, &QPushButton::clicked, this, &fBeitragseinzugErgebnis::cmdDrucken_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Hides all six pages, so the dialog shows no empty grid before a run is set.
    setParentObj(nullptr);
}

bapiBEITRAGSEINZUGERGEBNIS *fBeitragseinzugErgebnis::protocol(int art) const
{
    return m_protocol[qBound(1, art, 3) - 1];
}

bapiBEITRAGSEINZUGERGEBNIS_F *fBeitragseinzugErgebnis::errors(int art) const
{
    return m_errors[qBound(1, art, 3) - 1];
}

void fBeitragseinzugErgebnis::setParentObj(clsBEITRAGSEINZUEGEItem *run)
{
    // Only the plain pointer is kept, for printing later, so the run must outlive its use by this
    // dialog.
    m_run = run;
    // The pages of all kinds are emptied, not just the run's own, so no lines of a run shown
    // earlier remain.
    for (int kind = 0; kind < 3; ++kind) {
        m_protocol[kind]->setParentObj(nullptr);
        m_errors[kind]->setParentObj(nullptr);
    }
    for (int page = 0; page < m_tabs->count(); ++page)
        m_tabs->setTabVisible(page, false);
    if (!run)
        return;
    // ART counts from 1 and the arrays from 0: ART 2 gives kind 1 and page 2. A value outside 1 to
    // 3 is clamped to the nearest kind, which keeps the array index in range.
    const int kind = qBound(1, run->ART(), 3) - 1;
    // The window serves the three kinds of run; a dunning run's result is called so.
    setWindowTitle(run->ART() == clsBEITRAGSEINZUEGEItem::Mahnlauf ? QStringLiteral("Ergebnis Mahnlauf")
                                                                   : QStringLiteral("Ergebnis Beitragseinzug"));
    m_protocol[kind]->setParentObj(run->Protokoll());
    m_errors[kind]->setParentObj(run->Fehler());
    m_tabs->setTabVisible(2 * kind, true);
    // The errors of invoice and dunning runs are shown by the run dialog's error window, not here.
    if (kind == 0)
        m_tabs->setTabVisible(1, true);
    m_tabs->setCurrentIndex(2 * kind);
}

void fBeitragseinzugErgebnis::cmdDrucken_Click()
{
    // The cases are tab positions, not kinds of run: 0 and 1 belong to direct debit, 2 to invoices
    // and 4 to dunning.
    switch (m_tabs->currentIndex()) {
    case 0:
    case 1:
        // popup returns at once; the list is printed later, when a menu entry is triggered. The
        // menu opens at the button's top right corner.
        m_menu->popup(m_drucken->mapToGlobal(QPoint(m_drucken->width(), 0)));
        break;
    case 2:
        print(&reports::Rechnungsliste);
        break;
    case 4: {
        // The dunning list clears the spooler and opens its preview itself.
        const std::optional<reports::ReportClub> club = members::openClubForReports();
        if (m_run && club)
            reports::Mahnlauf(*club, *m_run);
        break;
    }
    default:
        break;
    }
}

void fBeitragseinzugErgebnis::print(RunList list)
{
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    if (!m_run || !club)
        return;
    // The list must be built before the preview opens, since the preview shows what the list put
    // into the spooler.
    list(*club, *m_run);
    club->Drucker.Preview();
}

void showResults(clsBEITRAGSEINZUEGEItem &run, bool test, QWidget *parent)
{
    // Must come before setParentObj, which fetches the run's lines and errors for the grids. A
    // test run skips it and keeps the lines it holds.
    if (!test)
        run.ClearChilds();
    fBeitragseinzugErgebnis results(parent);
    results.Test = test;
    results.setParentObj(&run);
    platform::ShowModal(results);
}

} // namespace runs::collection
