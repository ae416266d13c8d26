/*
 * Edits the settings of one collection run and drives its execution. The dialog does not execute a
 * new run itself: its buttons set Cancel and Testlauf and close it, and the loop in startNewRun
 * reads these flags, executes the run and shows the dialog again after a trial. A real start first
 * locks the debit positions and stores the run, and both must succeed before the dialog closes as
 * accepted. For a run already stored, showRun opens the same dialog read-only, and the trial
 * button then writes the bank file or the invoice letters.
 */
#include "runs/collection/fBeitragseinzug.h"

#include "admin/RechtePruefung.h"
#include "forms/Layout.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "runs/collection/bapiBEITRAGSEINZUG.h"
#include "runs/collection/fBeitragseinzugErgebnis.h"
#include "runs/collection/RunCommands.h"
#include "runs/debitpositions/RunButton.h"
#include "runs/debitpositions/RunProgressBar.h"
#include "runs/invoices/RunLetters.h"
#include "runs/SaveChecks.h"
#include "selection/bapiSELEKTION.h"
#include "shell/ErrorSink.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QPushButton>
#include <QTabWidget>

namespace runs::collection {

namespace {

const QString fBeitragseinzugHinweis = QStringLiteral("Hinweis");

// Called before a step whose errors may be shown, so that messages left from earlier work do not
// appear with them. The application may have no error list.
void fBeitragseinzugClearErrors(clsApplication &root)
{
    if (root.Errors())
        root.Errors()->Clear();
}

} // namespace

fBeitragseinzug::fBeitragseinzug(clsApplication &root, QWidget *parent) : QDialog(parent), m_root(root)
{
    setObjectName(QStringLiteral("fBeitragseinzug"));
    setWindowTitle(QStringLiteral("Beitragseinzug"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    m_panel = new bapiBEITRAGSEINZUG(tabs);
    tabs->addTab(m_panel, QStringLiteral("Beitragseinzug"));
    m_protocol = runButton(this, "cmdProtokoll", "Protokoll");
    m_test = runButton(this, "cmdTestlauf", "Testlauf");
    m_start = runButton(this, "cmdSpeichern", "Starten");
    m_start->setDefault(true);
    m_cancel = runButton(this, "cmdAbbrechen", "Abbrechen");
    m_progress = runProgressBar(this);
    forms::column(this,
                  {forms::wide(tabs), m_progress, forms::row({m_protocol, forms::stretch, m_test, m_start, m_cancel})});
    connect(m_protocol, &QPushButton::clicked, this, &fBeitragseinzug::cmdProtokoll_Click);
    connect(m_test, &QPushButton::clicked, this, &fBeitragseinzug::cmdTestlauf_Click);
    connect(m_start, &QPushButton::clicked, this, &fBeitragseinzug::cmdSpeichern_Click);
    connect(m_cancel, &QPushButton::clicked, this, &fBeitragseinzug::XX_Abbrechen);
}

std::shared_ptr<clsBEITRAGSEINZUEGEItem> fBeitragseinzug::ParentObj() const
{
    return m_panel->ParentObj();
}

// Works in two modes, chosen by the run's status: a new run can be edited and started, a stored
// one can be looked at and put out. It is meant for one call per dialog, since the buttons and the
// read-only state are not set back.
void fBeitragseinzug::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run,
                                   const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs)
{
    m_runs = runs;
    m_panel->setParentObj(run);
    if (!run)
        return;
    QString caption;
    if (run->Status() == pattern::StatusNew) {
        caption = QStringLiteral("Neuer Beitragseinzug");
        m_protocol->setEnabled(false);
    } else {
        m_panel->setReadOnly(true);
        caption = QStringLiteral("Beitragseinzug");
        m_start->setEnabled(false);
        m_cancel->setText(QStringLiteral("Schließen"));
        m_protocol->setEnabled(true);
        // The trial button takes on a second job here; cmdTestlauf_Click makes the same
        // distinction by status and kind.
        m_test->setText(run->ART() == clsBEITRAGSEINZUEGEItem::Lastschrift ? QStringLiteral("DTAUS")
                                                                           : QStringLiteral("RE drucken"));
    }
    // Adds the kind to the caption begun above: a new direct debit gives "Neuer Beitragseinzug für
    // Lastschrift" and a start button named "Abbuchen".
    if (run->ART() == clsBEITRAGSEINZUEGEItem::Lastschrift) {
        caption += QStringLiteral(" für Lastschrift");
        m_start->setText(QStringLiteral("Abbuchen"));
    } else if (run->ART() == clsBEITRAGSEINZUEGEItem::Rechnung) {
        caption += QStringLiteral(" für Rechnungen");
        m_start->setText(QStringLiteral("Erstellen"));
    }
    setWindowTitle(caption);
}

// The dues keys are checked first, and the message below belongs to the panel's own check alone.
bool fBeitragseinzug::checksPass()
{
    if (!duesKeysAllowRun(m_root, RunCaller::RunDialog))
        return false;
    if (m_panel->Validate())
        return true;
    platform::MsgBox(QStringLiteral("Der Beitragseinzug kann nicht durchgeführt werden. Wenn Sie die Option "
                                    "'Kontodaten der jeweiligen Abteilung verwenden' aktiv haben, kann nur "
                                    "Abteilungsweise eingezogen werden."),
                     platform::vbInformation, fBeitragseinzugHinweis);
    return false;
}

void fBeitragseinzug::cmdTestlauf_Click()
{
    const auto run = ParentObj();
    if (!run || !checksPass())
        return;
    if (run->Status() != pattern::StatusNew) {
        // Written, or taken back because it collects nothing: either way the dialog has nothing left to show.
        if (run->ART() == clsBEITRAGSEINZUEGEItem::Lastschrift && m_runs &&
            (writeRunBankFile(m_root, *run, *m_runs, this, m_progress) || run->Status() == pattern::StatusDeleted)) {
            Cancel = true;
            done(Rejected);
        } else if (run->ART() == clsBEITRAGSEINZUEGEItem::Rechnung) {
            runs::invoices::writeRunInvoiceLetters(m_root, *run, this);
        }
        return;
    }
    // Closing as accepted with Testlauf set makes startNewRun execute a trial and then open the
    // dialog again.
    Testlauf = true;
    Cancel = false;
    m_panel->DataToBapi();
    done(Accepted);
}

void fBeitragseinzug::cmdSpeichern_Click()
{
    const auto run = ParentObj();
    // These conditions come before the question and the locking, so a refused start changes
    // nothing.
    if (!run || run->Status() != pattern::StatusNew || !mayMoveMoney(m_root) || !checksPass())
        return;
    // The second button is the default, so pressing Enter at once answers No.
    if (platform::MsgBox(QStringLiteral("Achtung: Nach einem Beitragseinzug kann keine Sollstellung mehr rückgängig "
                                        "gemacht werden. Möchten Sie fortfahren?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    platform::ShowBitteWarten();
    const auto debitPositions = m_root.Sollstellungen();
    // Locks all debit positions of the application, not just those this run may touch. Positions
    // start at 1, and the null test in the condition skips the loop when there is no collection.
    for (qint32 position = 1; debitPositions && position <= debitPositions->CountAll(); ++position)
        debitPositions->Item(position)->setKZGESPERRT(true);
    fBeitragseinzugClearErrors(m_root);
    // Starts as true so that a missing collection, which leaves nothing to lock, does not stop the
    // run.
    bool locked = true;
    if (debitPositions) {
        // The locks are committed in a unit of work of their own, ahead of the one in which
        // XX_Speichern stores the run.
        pattern::UnitOfWork work(debitPositions->context());
        debitPositions->Apply();
        locked = work.commit();
    }
    // Taken down before any message box can open.
    platform::HideBitteWarten();
    if (!locked) {
        platform::MsgBox(QStringLiteral("Der Beitragseinzug kann nicht durchgeführt werden. Sollstellungen können "
                                        "nicht gesperrt werden."),
                         platform::vbInformation, fBeitragseinzugHinweis);
        return;
    }
    if (XX_Speichern()) {
        Testlauf = false;
        Cancel = false;
        done(Accepted);
    }
}

// Stores the settings of the run without executing it. On false the dialog stays open, so the user
// can correct the entries and start again.
bool fBeitragseinzug::XX_Speichern()
{
    const auto run = ParentObj();
    // Has to come before the save checks, which look at the run and not at the panel.
    m_panel->DataToBapi();
    if (!passesSaveChecks(*run, this))
        return false;
    // Drops the children the run holds in memory, so that Apply stores the run without lines; the
    // real execution follows later in startNewRun.
    run->ClearChilds();
    fBeitragseinzugClearErrors(m_root);
    clsHISTORY history;
    pattern::UnitOfWork work(run->context());
    run->Apply(&history);
    if (!work.commit()) {
        shell::ErrorSink::instance().ShowErrors(m_root.Errors());
        return false;
    }
    // Done after the commit has succeeded, so that the old values, which XX_Abbrechen goes back to
    // for a stored run, match what was saved.
    run->SetOldValues();
    offerClubAccountToSettings(*run);
    return true;
}

// Compares name, bank code and account with the first settings entry and asks if at least one
// differs. A user without the right to the basic settings is not asked, and the run goes on
// unchanged.
void fBeitragseinzug::offerClubAccountToSettings(const clsBEITRAGSEINZUEGEItem &run)
{
    const auto settings = m_root.Einstellungen();
    if (!settings || settings->CountAll() == 0)
        return;
    const auto club = settings->Item(1);
    if (club->Verein() == run.NAMEVEREIN() && club->BLZ() == run.BLZVEREINSKONTO() &&
        club->KONTO() == run.KONTOVEREINSKONTO())
        return;
    if (!m_root.HasRight(admin::RechtGrundeinstellungen, m_root.LOGIN()))
        return;
    if (platform::MsgBox(QStringLiteral("Name und Bankverbindung des Vereins in diesem Beitragseinzug weichen von den "
                                        "Grundeinstellungen ab. Möchten Sie sie in die Grundeinstellungen "
                                        "übernehmen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    club->setVerein(run.NAMEVEREIN());
    club->setBLZ(run.BLZVEREINSKONTO());
    club->setKONTO(run.KONTOVEREINSKONTO());
    fBeitragseinzugClearErrors(m_root);
    // The run goes ahead; on failure the settings keep what they hold.
    pattern::UnitOfWork work(club->context());
    work.keep(*club);
    club->Apply();
    if (!work.commit())
        shell::ErrorSink::instance().ShowErrors(m_root.Errors());
}

void fBeitragseinzug::cmdProtokoll_Click()
{
    // The false marks these as results of a real run; startNewRun passes its Testlauf flag in the
    // same place.
    if (const auto run = ParentObj())
        showResults(*run, false, this);
}

// A new run is taken out of the list and the remaining positions are numbered again, while a
// stored run gets its old values back. Cancel ends the loop in startNewRun.
void fBeitragseinzug::XX_Abbrechen()
{
    Cancel = true;
    Testlauf = false;
    const auto run = ParentObj();
    if (run && m_runs) {
        if (run->Status() == pattern::StatusNew) {
            m_runs->Remove(run->ColIndex());
            m_runs->RefreshColIndex();
        } else {
            run->GetOldValues();
        }
    }
    done(Rejected);
}

// Qt calls reject for the Escape key and for closing the window, so both take the same way out as
// the button. XX_Abbrechen ends with done and not with reject, which would call itself without
// end.
void fBeitragseinzug::reject()
{
    XX_Abbrechen();
}

std::shared_ptr<clsBEITRAGSEINZUEGEItem> addRunWithDefaults(clsApplication &root, clsBEITRAGSEINZUG &facade, int art)
{
    // A kind other than Lastschrift puts the run into the invoice list.
    const auto runs = art == clsBEITRAGSEINZUEGEItem::Lastschrift ? facade.Lastschriften() : facade.Rechnungen();
    const auto run = runs->Add(pattern::StatusNew);
    run->setART(art);
    run->setSELEKTIONSTYP(selectionscreens::bapiSELEKTION::AllMembers);
    for (auto setter : {&clsBEITRAGSEINZUEGEItem::setSELKRITERIUM1, &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM2,
                        &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM3, &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM4})
        ((*run).*setter)(QStringLiteral("-1"));
    run->setDATUM_ZEIT(platform::now());
    run->setOPOSDATUM(conv::dateTime(platform::today()));
    run->setKZVZWECKABT(true);
    run->setKZKONTODATENABT(true);
    // The club's data come from the first settings entry; without one these fields stay as Add
    // left them.
    if (const auto settings = root.Einstellungen(); settings && settings->CountAll() > 0) {
        const auto club = settings->Item(1);
        run->setNAMEVEREIN(club->Verein());
        run->setBLZVEREINSKONTO(club->BLZ());
        run->setKONTOVEREINSKONTO(club->KONTO());
        run->setVZWECK1(club->VZW1());
        run->setVZWECK2(club->VZW2());
        run->setVZWECK3(club->VZW3());
    }
    run->setAUSGEFUEHRTUSER(root.DBUsername());
    return run;
}

void startNewRun(clsApplication &root, clsBEITRAGSEINZUG &facade, int art, QWidget *parent, QProgressBar *progress)
{
    const auto run = addRunWithDefaults(root, facade, art);
    // Finds the collection that holds the run by comparing its parent pointer, because the dialog
    // needs the shared pointer.
    const auto runs = run->Parent() == facade.Lastschriften().get() ? facade.Lastschriften() : facade.Rechnungen();
    fBeitragseinzug dialog(root, parent);
    dialog.setParentObj(run, runs);
    // One dialog object serves all rounds, so the entries are still there after a trial. A real
    // start leaves Testlauf false and ends the loop after one execution.
    do {
        dialog.Cancel = true;
        platform::ShowModal(dialog);
        if (dialog.Cancel)
            break;
        fBeitragseinzugClearErrors(root);
        // Opened after the clearing and before Execute, so that failed() speaks of this execution.
        const pattern::ErrorScope judged(run->context());
        platform::ShowBitteWarten();
        if (parent)
            parent->setEnabled(false);
        {
            // The inner block ends the progress display before the parent is enabled again and the
            // wait notice goes away.
            const ShownProgress shown(*run, progress);
            run->Execute(dialog.panel()->bapiSELEKTION()->Selektion().get(), dialog.Testlauf);
        }
        if (parent)
            parent->setEnabled(true);
        platform::HideBitteWarten();
        if (judged.failed())
            shell::ErrorSink::instance().ShowErrors(root.Errors());
        else
            showResults(*run, dialog.Testlauf, parent);
    } while (dialog.Testlauf);
    // A run that was tried but never started leaves the list (unless "Abbrechen" took it out already).
    if (run->Status() == pattern::StatusNew && runs->Item(run->ColIndex()) == run) {
        runs->Remove(run->ColIndex());
        runs->RefreshColIndex();
    }
}

void showRun(clsApplication &root, const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run,
             const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs, QWidget *parent)
{
    // Without a run no dialog opens. Nothing is executed after it closes, since a stored run is
    // handled by the dialog's own buttons.
    if (!run)
        return;
    fBeitragseinzug dialog(root, parent);
    dialog.setParentObj(run, runs);
    platform::ShowModal(dialog);
}

} // namespace runs::collection
