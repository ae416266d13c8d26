/*
 * Takes one run from input to booking or test. Both start buttons check the right, the dues keys
 * and the fields, and both end in execute, which locks the dialog and calls the run's Execute. A
 * test run shows its lines once and drops them; a real run goes through saveAndExecute, which the
 * unsaved-changes question in reject can also reach. The run itself is held by the panel, and its
 * status decides what is editable, which buttons work and what discard does.
 */
#include "runs/debitpositions/fSollstellung.h"

#include "forms/Layout.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "runs/debitpositions/bapiSOLLSTELLUNG.h"
#include "runs/debitpositions/fSollstellungErgebnis.h"
#include "runs/debitpositions/RunButton.h"
#include "runs/debitpositions/RunProgressBar.h"
#include "runs/debitpositions/RunRight.h"
#include "runs/DuesKeyChecks.h"
#include "runs/SaveChecks.h"
#include "selection/bapiSELEKTION.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

namespace runs::debitpositions {

namespace {

void fSollstellungNotice(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace

fSollstellung::fSollstellung(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSollstellung"));
    setWindowTitle(QStringLiteral("Sollstellung"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    m_panel = new bapiSOLLSTELLUNG(tabs);
    tabs->addTab(m_panel, QStringLiteral("Sollstellung"));
    m_progress = runProgressBar(this);
    m_protokoll = runButton(this, "cmdProtokoll", "Protokoll");
    m_testlauf = runButton(this, "cmdTestlauf", "Testlauf");
    m_abbrechen = runButton(this, "cmdAbbrechen", "Abbrechen");
    m_starten = runButton(this, "cmdStarten", "Starten");
    forms::column(this, {forms::wide(tabs), m_progress,
                         forms::row({m_protokoll, m_testlauf, forms::stretch, m_abbrechen, m_starten})});
    connect(m_protokoll, &QPushButton::clicked, this, &fSollstellung::cmdProtokoll_Click);
    connect(m_testlauf, &QPushButton::clicked, this, &fSollstellung::cmdTestlauf_Click);
    connect(m_starten, &QPushButton::clicked, this, &fSollstellung::cmdStarten_Click);
    // Bound to reject, as Esc and the window's close button are in a QDialog, so leaving by any of
    // these asks about unsaved changes.
    connect(m_abbrechen, &QPushButton::clicked, this, &fSollstellung::reject);
}

std::shared_ptr<clsSOLLSTELLUNGENItem> fSollstellung::ParentObj() const
{
    // The panel holds the only reference; a second one here could come to point to another run.
    return m_panel->ParentObj();
}

void fSollstellung::setParentObj(const std::shared_ptr<clsSOLLSTELLUNGENItem> &run)
{
    m_panel->setParentObj(run);
    if (!run)
        return;
    // A new run can be tested and started but has no protocol to open; for any other status it is
    // the other way round.
    const bool isNew = run->Status() == pattern::StatusNew;
    setWindowTitle(isNew ? QStringLiteral("Neue Sollstellung") : QStringLiteral("Sollstellung"));
    setReadOnly(!isNew);
    m_protokoll->setEnabled(!isNew);
    m_starten->setEnabled(isNew);
    m_testlauf->setEnabled(isNew);
    m_abbrechen->setText(isNew ? QStringLiteral("Abbrechen") : QString::fromUtf8("Schließen"));
}

void fSollstellung::setReadOnly(bool value)
{
    // reject reads this flag too: a locked run closes without a question.
    m_readOnly = value;
    m_panel->setReadOnly(value);
}

bool fSollstellung::IsDirty() const
{
    return m_panel->IsDirty();
}

bool fSollstellung::duesKeysAreSound()
{
    // Without an application the keys cannot be checked, so the run is refused. The text passed on
    // is the beginning of a sentence that the check completes with its reason.
    clsApplication *application = basAllgemein::currentApplication();
    return application &&
           runs::duesKeysAllowRun(*application, QStringLiteral("Es kann keine Sollstellung gestartet werden, da "));
}

bool fSollstellung::fieldsAreComplete()
{
    const std::shared_ptr<clsSOLLSTELLUNGENItem> run = ParentObj();
    // The values must reach the run first, because the checks below read the run and not the
    // controls.
    if (!run || !m_panel->DataToBapi())
        return false;
    if (run->ERHEBUNGSJAHR().trimmed().isEmpty() || conv::isZeroDate(run->SollstellungDatum()) ||
        conv::isZeroDate(run->DATUM_ZEIT())) {
        fSollstellungNotice(QString::fromUtf8("Es sind nicht alle Felder ausgefüllt. Bitte korrigieren Sie Ihre "
                                              "Eingaben."));
        return false;
    }
    // Only the dates are compared, and both ends belong to the year. With a fiscal year from
    // 01.01.2024 to 31.12.2024, 31.12.2024 passes and 01.01.2025 is refused.
    const QDate date = run->SollstellungDatum().date();
    if (date < m_panel->GFBeginn.date() || date > m_panel->GFEnde.date()) {
        fSollstellungNotice(QString::fromUtf8("'Sollstellung per' liegt außerhalb des Geschäftsjahres ") +
                            run->ERHEBUNGSJAHR() + QStringLiteral(". Bitte korrigieren Sie Ihre Eingaben."));
        return false;
    }
    return true;
}

bool fSollstellung::execute(bool test)
{
    const std::shared_ptr<clsSOLLSTELLUNGENItem> run = ParentObj();
    // Opened before Execute, so that only errors raised from here on decide the result, not those
    // collected earlier.
    const pattern::ErrorScope judged(run->context());
    platform::ShowBitteWarten();
    // Lets the wait window paint. User input stays queued, so no click can start a second run
    // before the dialog is disabled.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    setEnabled(false);
    // Only a run of type StoredSelection gets a selection; for other types Execute receives a null
    // pointer. The shared pointer stays in this scope because Execute is handed the bare pointer.
    const std::shared_ptr<clsSELEKTIONENItem> selection =
        run->SELEKTIONSTYP() == selectionscreens::bapiSELEKTION::StoredSelection ? m_panel->bapiSELEKTION()->Selektion()
                                                                                 : nullptr;
    {
        // The braces limit the progress display to the Execute call; it ends before the dialog is
        // unlocked.
        const ShownProgress progress(*run, m_progress);
        run->Execute(selection.get(), test);
    }
    setEnabled(true);
    platform::HideBitteWarten();
    // The error window shows what the run collected once the button's command is over.
    return !judged.failed();
}

void fSollstellung::cmdTestlauf_Click()
{
    const std::shared_ptr<clsSOLLSTELLUNGENItem> run = ParentObj();
    // Evaluation stops at the first refusal: without the right, neither the keys nor the fields
    // are looked at. The field check comes last because it writes into the run.
    if (!run || !mayRunDues() || !duesKeysAreSound() || !fieldsAreComplete())
        return;
    fSollstellungNotice(QStringLiteral("Sie starten nun einen Testlauf. Es werden keine Beitragskonten belastet."));
    if (!m_panel->DataToBapi())
        return;
    // The result window is modal, so the lines cleared below are still there for as long as it is
    // open. The lists are cleared after a failed test run as well.
    if (execute(true))
        showResults();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A test run's lines are seen once; the next test run shows only its own.
    run->Protokoll()->Clear();
    run->Fehler()->Clear();
}

void fSollstellung::cmdStarten_Click()
{
    if (!ParentObj() || !mayRunDues() || !duesKeysAreSound())
        return;
    // No is the default button, so a stray Enter does not charge the accounts.
    if (platform::MsgBox(QString::fromUtf8("Achtung! Sie belasten nun Mitgliederkonten. Sind Sie sicher, dass Sie "
                                           "fortfahren möchten?"),
                         platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2,
                         QStringLiteral("Hinweis")) != platform::vbYes)
        return;
    if (!fieldsAreComplete())
        return;
    // On failure the dialog stays open with its input, and the run can be corrected and started
    // again.
    if (saveAndExecute())
        accept();
}

// The run saves itself inside its own unit of work, so that a failed run leaves neither a run row nor bookings; one
// that charges nobody is not kept, and the window says so and leaves it out of the list.
bool fSollstellung::saveAndExecute()
{
    const std::shared_ptr<clsSOLLSTELLUNGENItem> run = ParentObj();
    // Also reached from reject, which has not tested the right, so it is tested here and not only
    // in cmdStarten_Click.
    if (!run || !mayRunDues() || !m_panel->DataToBapi())
        return false;
    // Has to pass before execute, which is where the accounts are charged.
    if (!passesSaveChecks(*run, this))
        return false;
    if (!execute(false))
        return false;
    // Still new after a run without errors means that it was not stored. The result is true all
    // the same, so the caller closes the dialog instead of offering the run again.
    if (run->Status() == pattern::StatusNew) {
        fSollstellungNotice(QString::fromUtf8("Die Sollstellung hat keinem Mitglied einen Beitrag belastet und wurde "
                                              "deshalb nicht gespeichert."));
        discard();
        return true;
    }
    // Makes the stored values the ones GetOldValues goes back to.
    run->SetOldValues();
    showResults();
    return true;
}

void fSollstellung::cmdProtokoll_Click()
{
    if (ParentObj())
        showResults();
}

void fSollstellung::showResults()
{
    fSollstellungErgebnis results(this);
    results.setParentObj(ParentObj());
    // Started before ShowModal, which does not return until the window is closed; the timer fires
    // while it is open.
    results.startRebindTimer();
    platform::ShowModal(results);
}

void fSollstellung::reject()
{
    if (!m_readOnly && IsDirty()) {
        const int answer = platform::MsgBox(QString::fromUtf8("Aktuelle Änderungen wurden noch nicht gespeichert. "
                                                              "Möchten Sie jetzt Ihre Daten speichern?"),
                                            platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("Frage"));
        if (answer == platform::vbCancel)
            return;
        if (answer == platform::vbYes) {
            // Yes does more than store the input: it carries out the real run and charges the
            // accounts. If that fails, the dialog stays open.
            if (saveAndExecute())
                QDialog::accept();
            return;
        }
    }
    // Reached after No, or when nothing had to be asked.
    discard();
    QDialog::reject();
}

void fSollstellung::discard()
{
    const std::shared_ptr<clsSOLLSTELLUNGENItem> run = ParentObj();
    if (!run)
        return;
    // A new run is taken out of its collection again, if it has one; a stored run stays there and
    // gets its old values back. The local shared pointer keeps the run alive while the collection
    // lets go of it.
    if (run->Status() == pattern::StatusNew) {
        if (clsSOLLSTELLUNGEN *runs = run->Parent())
            runs->Remove(run->ColIndex());
    } else {
        run->GetOldValues();
    }
}

} // namespace runs::debitpositions
