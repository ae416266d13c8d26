/*
 * Lists the dunning runs, makes new ones and prints or opens existing ones. A new run is added to
 * the collection first, gets its parameters in a modal fMahnlauf, and is carried out here after
 * that dialog closes without Cancel. Errors, invoices left out and the protocol are then reported
 * in that order. The collection itself is held by the list widget, and positions in it count from
 * 1.
 */
#include "runs/dunning/fMahnlaeufe.h"

#include "forms/Layout.h"
#include "members/MemberPrinting.h"
#include "pattern/DataContext.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "reports/MemberReports.h"
#include "runs/debitpositions/RunButton.h"
#include "runs/debitpositions/RunProgressBar.h"
#include "runs/debitpositions/RunRight.h"
#include "runs/dunning/bapiMahnlaeufe.h"
#include "runs/dunning/DunningResults.h"
#include "runs/dunning/fMahnlauf.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QPushButton>
#include <QTabWidget>

namespace runs::dunning {

fMahnlaeufe::fMahnlaeufe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fMahnlaeufe"));
    setWindowTitle(QString::fromUtf8("Mahnläufe"));
    resize(640, 400);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    m_list = new bapiMahnlaeufe(tabs);
    tabs->addTab(m_list, QString::fromUtf8("Mahnläufe"));
    QPushButton *add = runButton(this, "cmdNeuerBeitragseinzug", "Neuer Mahnlauf");
    QPushButton *details = runButton(this, "cmdDetails", "Details");
    QPushButton *print = runButton(this, "cmdDrucken", "Drucken");
    QPushButton *close = runButton(this, "cmdSchliessen", "Schließen");
    // Stands between the tabs and the buttons and is handed to a new run for the time of its
    // execution.
    m_progress = runProgressBar(this);
    forms::column(this, {forms::wide(tabs), m_progress, forms::row({add, details, print, forms::stretch, close})});
    connect(add, &QPushButton::clicked, this, &fMahnlaeufe::cmdNeuerBeitragseinzug_Click);
    connect(details, &QPushButton::clicked, this, &fMahnlaeufe::cmdDetails_Click);
    connect(print, &QPushButton::clicked, this, &fMahnlaeufe::cmdDrucken_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The position the signal brings is dropped; the current row decides, as it does for the
    // button.
    connect(m_list, &bapiMahnlaeufe::DblClick, this, [this](int) { cmdDetails_Click(); });
}

std::shared_ptr<clsBEITRAGSEINZUEGE> fMahnlaeufe::ParentObj() const
{
    return m_list->ParentObj();
}

void fMahnlaeufe::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs)
{
    m_list->setParentObj(runs);
}

void fMahnlaeufe::cmdNeuerBeitragseinzug_Click()
{
    const std::shared_ptr<clsBEITRAGSEINZUEGE> runs = ParentObj();
    if (!runs || !mayRunDues())
        return;
    const std::shared_ptr<clsBEITRAGSEINZUEGEItem> run = runs->Add(pattern::StatusNew);
    if (!run)
        return;
    // Dunning runs share their class with the collection runs; ART tells them apart and must be
    // set before the run is carried out.
    run->setART(clsBEITRAGSEINZUEGEItem::Mahnlauf);
    run->setSELEKTIONSTYP(1);
    // When the run is made; its notices and fees carry the day.
    run->setDATUM_ZEIT(platform::now());
    run->setMAHNBETRAG(0);
    // Midnight, so the proposed invoice date carries no time of day.
    run->setOPOSDATUM(QDateTime(platform::today(), QTime(0, 0)));
    fMahnlauf dialog(this);
    dialog.setParentObj(run);
    platform::ShowModal(dialog);
    // Nothing needs clearing up here: the dialog's reject() has already taken the new run out of
    // the collection.
    if (dialog.Cancel)
        return;
    // Opened before Execute(), so that failed() below can tell whether the execution went wrong.
    const pattern::ErrorScope judged(run->context());
    platform::ShowBitteWarten();
    {
        // Ties the run to the progress bar for this block, which ends before the wait indicator is
        // hidden and messages appear.
        const ShownProgress shown(*run, m_progress);
        run->Execute(nullptr, false);
    }
    platform::HideBitteWarten();
    if (judged.failed()) {
        // The run saves itself with what it dunns; a failed one was never stored and leaves the list.
        if (run->Status() == pattern::StatusNew)
            runs->Remove(run->ColIndex());
        return; // the error window shows the errors once the command is over
    }
    // The list marks the run made, which "Drucken" then prints.
    m_list->showRun(run->ColIndex());
    // The invoices the run could not dun, each with its payer and why; the others are dunned.
    if (const auto notDunned = run->Fehler(); notDunned && notDunned->CountAll() > 0) {
        // One line per refused invoice in the form "payer: reason". The error collection counts
        // from 1, hence the loop up to and including CountAll().
        QStringList told;
        for (qint32 index = 1; index <= notDunned->CountAll(); ++index)
            told << notDunned->Item(index)->ZAHLERFULLNAME() + QStringLiteral(": ") +
                        notDunned->Item(index)->FEHLERTEXT();
        platform::MsgBox(QStringLiteral("Diese Rechnungen wurden nicht gemahnt; sie stehen in den Fehlern des "
                                        "Mahnlaufs:\n") +
                             told.join(QLatin1Char('\n')),
                         platform::vbInformation, QStringLiteral("Hinweis"));
    }
    // Reached also when some invoices were refused. Without a registered results window the call
    // does nothing.
    showResults(run, this);
}

void fMahnlaeufe::cmdDetails_Click()
{
    openRun(m_list->CurrentColIndex());
}

void fMahnlaeufe::cmdDrucken_Click()
{
    const std::shared_ptr<clsBEITRAGSEINZUEGE> runs = ParentObj();
    // Read before the test so that one message covers both cases, no runs bound and no row chosen.
    const int position = m_list->CurrentColIndex();
    if (!runs || position <= 0) {
        platform::MsgBox(QString::fromUtf8("Bitte wählen Sie zuerst den Mahnlauf aus, den Sie drucken möchten."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // Without a club for the report head the command ends here with no message of its own.
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    if (!club)
        return;
    // The dunning list clears the spooler and opens its preview itself.
    reports::Mahnlauf(*club, *runs->Item(position));
}

void fMahnlaeufe::openRun(int position)
{
    const std::shared_ptr<clsBEITRAGSEINZUEGE> runs = ParentObj();
    if (!runs || position <= 0)
        return;
    // An existing run opens in the same dialog as a new one; fMahnlauf looks at the run's status
    // to decide what can be changed.
    fMahnlauf dialog(this);
    dialog.setParentObj(runs->Item(position));
    platform::ShowModal(dialog);
}

void showDunningRuns(QWidget *parent)
{
    clsApplication *application = basAllgemein::currentApplication();
    if (!application || !mayRunDues())
        return;
    // Reading the runs may take a while. The indicator is hidden again before the window is shown,
    // as ShowModal() returns only when the user closes it.
    platform::ShowBitteWarten();
    const std::shared_ptr<clsBEITRAGSEINZUEGE> runs = application->Beitragseinzug()->Mahnlaeufe();
    platform::HideBitteWarten();
    fMahnlaeufe window(parent);
    window.setParentObj(runs);
    platform::ShowModal(window);
}

} // namespace runs::dunning
