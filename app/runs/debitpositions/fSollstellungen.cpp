/*
 * Lists the debit-position runs and starts the commands on them. New runs and details go through a
 * modal fSollstellung, undoing goes through undoListedRun(), and the collection runs are reached
 * by an opener registered from outside. The run collection is held by the list widget, not by this
 * dialog, so ParentObj() and setParentObj() pass straight through to it. Positions are the
 * collection's own, counted from 1, and 0 or less means no current row.
 */
#include "runs/debitpositions/fSollstellungen.h"

#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/HookRegistry.h"
#include "runs/debitpositions/bapiSOLLSTELLUNGGRID.h"
#include "runs/debitpositions/fSollstellung.h"
#include "runs/debitpositions/RunButton.h"
#include "runs/debitpositions/RunRight.h"
#include "runs/UndoListedRun.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

#include <QPushButton>
#include <QTabWidget>

namespace runs::debitpositions {

namespace {

struct DebitPositionHooks
{
    // Empty until setCollectionRunsOpener() is called; the button and its handler both test for
    // that.
    fSollstellungen::CollectionRunsOpener collectionRuns;
};
using DebitPositionHookRegistry = platform::HookRegistry<DebitPositionHooks>;

} // namespace

fSollstellungen::fSollstellungen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSollstellungen"));
    setWindowTitle(QStringLiteral("Sollstellungen"));
    resize(820, 420);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    m_list = new bapiSOLLSTELLUNGGRID(tabs);
    tabs->addTab(m_list, QString::fromUtf8("Gültige Sollstellungen"));
    QPushButton *add = runButton(this, "cmdNeueSollstellung", "Neue Sollstellung");
    QPushButton *details = runButton(this, "cmdDetails", "Details");
    QPushButton *undo = runButton(this, "cmdRueckgaengig", "Rückgängig machen");
    m_collectionRuns = runButton(this, "cmdBeitragseinzug", "Beitragseinzug");
    // Decided once, when the window is built: an opener registered while the window is open does
    // not enable the button.
    m_collectionRuns->setEnabled(bool(DebitPositionHookRegistry::installed(&DebitPositionHooks::collectionRuns)));
    QPushButton *close = runButton(this, "cmdSchliessen", "Schließen");
    forms::column(this, {forms::wide(tabs), forms::row({add, details, undo, m_collectionRuns, forms::stretch, close})});
    connect(add, &QPushButton::clicked, this, &fSollstellungen::cmdNeueSollstellung_Click);
    connect(details, &QPushButton::clicked, this, &fSollstellungen::cmdDetails_Click);
    connect(undo, &QPushButton::clicked, this, &fSollstellungen::cmdRueckgaengig_Click);
    connect(m_collectionRuns, &QPushButton::clicked, this, [this] {
        // Looked up anew at the click rather than kept from the constructor, so the opener called
        // is the one registered at that moment.
        const CollectionRunsOpener &opener = DebitPositionHookRegistry::installed(&DebitPositionHooks::collectionRuns);
        if (opener && mayRunDues())
            opener(this);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The double-clicked position goes directly to openRun(); "Details" takes the same way with
    // the current row.
    connect(m_list, &bapiSOLLSTELLUNGGRID::DblClick, this, &fSollstellungen::openRun);
}

fSollstellungen::CollectionRunsOpener fSollstellungen::setCollectionRunsOpener(CollectionRunsOpener opener)
{
    return DebitPositionHookRegistry::install(&DebitPositionHooks::collectionRuns, std::move(opener));
}

std::shared_ptr<clsSOLLSTELLUNGEN> fSollstellungen::ParentObj() const
{
    return m_list->ParentObj();
}

void fSollstellungen::setParentObj(const std::shared_ptr<clsSOLLSTELLUNGEN> &runs)
{
    m_list->setParentObj(runs);
}

void fSollstellungen::Reload()
{
    // This copy is needed: after the unbinding below ParentObj() gives null, and the pointer also
    // keeps the collection alive until it is bound again.
    const std::shared_ptr<clsSOLLSTELLUNGEN> runs = ParentObj();
    m_list->setParentObj(nullptr);
    m_list->setParentObj(runs);
}

// The run joins the collection before its dialog opens, with defaults the user may then change.
// Whether it was carried out or given up is not asked here; the list is simply bound again.
void fSollstellungen::cmdNeueSollstellung_Click()
{
    const std::shared_ptr<clsSOLLSTELLUNGEN> runs = ParentObj();
    if (!runs || !mayRunDues())
        return;
    const std::shared_ptr<clsSOLLSTELLUNGENItem> run = runs->Add(pattern::StatusNew);
    if (!run)
        return;
    // One reading of the clock serves both dates and the year, so they agree even around midnight:
    // a run begun on 31 December 2024 gets ERHEBUNGSJAHR "2024".
    const QDateTime today = conv::dateTime(platform::today());
    run->setBuchungsDatum(today);
    run->setERHEBUNGSJAHR(QString::number(today.date().year()));
    run->setKZAUTOBS(true);
    run->setKZDRUCK(false);
    run->setSELEKTIONSTYP(1);
    run->setSollstellungDatum(today);
    {
        // The block destroys the dialog, and with it its hold on the run, before the list is bound
        // again.
        fSollstellung dialog(this);
        dialog.setParentObj(run);
        platform::ShowModal(dialog);
    }
    // Bound again, the list stands on the run just made (or leaves out the one given up).
    Reload();
}

void fSollstellungen::cmdDetails_Click()
{
    openRun(m_list->CurrentColIndex());
}

void fSollstellungen::openRun(int position)
{
    const std::shared_ptr<clsSOLLSTELLUNGEN> runs = ParentObj();
    if (!runs || position <= 0)
        return;
    {
        fSollstellung dialog(this);
        dialog.setParentObj(runs->Item(position));
        platform::ShowModal(dialog);
    }
}

void fSollstellungen::cmdRueckgaengig_Click()
{
    const std::shared_ptr<clsSOLLSTELLUNGEN> runs = ParentObj();
    // A row must be current although it does not choose the run: with 5 runs and row 2 current,
    // CountAll() passes position 5 to undoListedRun(). The last of the four texts belongs to the
    // case where another user was faster, after which the list is bound again.
    if (!runs || m_list->CurrentColIndex() <= 0 || !mayRunDues())
        return;
    // Only the last run can be taken back, whichever row is current.
    const RunUndoOutcome outcome = undoListedRun(
        *runs, runs->CountAll(), clsSOLLSTELLUNGENItem::Col_KZGESPERRT,
        {QString::fromUtf8("Möchten Sie die zuletzt ausgeführte Sollstellung wirklich rückgängig "
                           "machen?"),
         QString::fromUtf8("Diese Sollstellung kann nicht rückgängig gemacht werden, da es entweder nicht "
                           "die letzte Sollstellung ist oder aber bereits ein Beitragseinzug für diese "
                           "Sollstellung erfolgte."),
         QString::fromUtf8("Die Sollstellung wurde erfolgreich rückgängig gemacht."),
         QString::fromUtf8("Diese Sollstellung wurde mittlerweile von einem anderen Benutzer rückgängig "
                           "gemacht.")},
        nullptr, [](pattern::ItemBase &run) { static_cast<clsSOLLSTELLUNGENItem &>(run).Undo(); });
    // The list was read anew: the grid shows it again.
    if (outcome == RunUndoOutcome::GoneMeanwhile)
        Reload();
}

void showDebitPositionRuns(QWidget *parent)
{
    // Without an application or the right to run, nothing is read and no window appears. The
    // window lives on the stack, so ShowModal() must return before it is destroyed.
    clsApplication *application = basAllgemein::currentApplication();
    if (!application || !mayRunDues())
        return;
    fSollstellungen window(parent);
    window.setParentObj(application->Sollstellungen());
    platform::ShowModal(window);
}

} // namespace runs::debitpositions
