/*
 * Shows direct-debit runs and invoice runs on two pages and passes the user's commands on to the
 * functions that carry them out. The facade supplies both collections, and Reload hands them to
 * the grids. A command takes the page in front and, where it needs a run, the current position in
 * that page's grid. After a run is started, or its bank file has been written, the lists are bound
 * again so that they show the new state.
 */
#include "runs/collection/fBeitragseinzuege.h"

#include "forms/Layout.h"
#include "platform/Dialogs.h"
#include "runs/collection/bapiLASTSCHRIFTGRID.h"
#include "runs/collection/fBeitragseinzug.h"
#include "runs/collection/RunCommands.h"
#include "runs/debitpositions/RunProgressBar.h"
#include "runs/dunning/fMahnlaeufe.h"
#include "runs/UndoListedRun.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsHISTORY.h"

#include <QPushButton>
#include <QTabWidget>

namespace runs::collection {

namespace {

QPushButton *fBeitragseinzuegeButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

fBeitragseinzuege::fBeitragseinzuege(clsApplication &root, QWidget *parent)
    : QDialog(parent), m_root(root), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("fBeitragseinzuege"));
    setWindowTitle(QStringLiteral("Beitragseinzug"));
    resize(820, 460);
    m_tabs->setObjectName(QStringLiteral("C1Tab"));
    m_lastschriften = new bapiLASTSCHRIFTGRID(m_tabs);
    m_lastschriften->setObjectName(QStringLiteral("bapiLASTSCHRIFTGRID"));
    m_rechnungen = new bapiLASTSCHRIFTGRID(m_tabs);
    m_rechnungen->setObjectName(QStringLiteral("bapiRECHNUNGENGRID"));
    m_tabs->addTab(m_lastschriften, QString::fromUtf8("Gültige Lastschriften"));
    m_tabs->addTab(m_rechnungen, QString::fromUtf8("Gültige Rechnungen"));

    m_dtaus = fBeitragseinzuegeButton(this, "cmdDTAUS", "DTAUS erzeugen");
    QPushButton *dunning = fBeitragseinzuegeButton(this, "cmdMahnlaeufe", "Mahnläufe");
    m_neu = fBeitragseinzuegeButton(this, "cmdNeu", "Neue Lastschrift");
    QPushButton *close = fBeitragseinzuegeButton(this, "cmdSchliessen", "Schließen");
    m_rueckgaengig = fBeitragseinzuegeButton(this, "cmdRueckgaengig", "Rückgängig machen");
    QPushButton *details = fBeitragseinzuegeButton(this, "cmdDetails", "Details");
    m_progress = runProgressBar(this);
    forms::column(this, {forms::wide(m_tabs), m_progress,
                         forms::row({m_dtaus, dunning, m_rueckgaengig, forms::stretch, details, m_neu, close})});

    // Connected after both pages are in place, so the currentChanged that the first addTab sends
    // does not reach pageChanged while the buttons are still missing.
    connect(m_tabs, &QTabWidget::currentChanged, this, &fBeitragseinzuege::pageChanged);
    connect(m_neu, &QPushButton::clicked, this, &fBeitragseinzuege::XX_AddNew);
    connect(details, &QPushButton::clicked, this, &fBeitragseinzuege::XX_Details);
    connect(m_lastschriften, &bapiLASTSCHRIFTGRID::DblClick, this, &fBeitragseinzuege::XX_Details);
    connect(m_rechnungen, &bapiLASTSCHRIFTGRID::DblClick, this, &fBeitragseinzuege::XX_Details);
    connect(m_dtaus, &QPushButton::clicked, this, &fBeitragseinzuege::XX_DTAUS);
    connect(m_rueckgaengig, &QPushButton::clicked, this, &fBeitragseinzuege::XX_Rueckgaengig);
    connect(dunning, &QPushButton::clicked, this, &fBeitragseinzuege::XX_Mahnlaeufe);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the buttons for the first page by hand, as no signal has done so yet.
    pageChanged(0);
}

void fBeitragseinzuege::setParentObj(const std::shared_ptr<clsBEITRAGSEINZUG> &facade)
{
    m_facade = facade;
    Reload();
}

// Without a facade both lists are emptied. Each binding moves the cursor to the last run of its
// list, so a run marked before has to be marked again.
void fBeitragseinzuege::Reload()
{
    m_lastschriften->setParentObj(m_facade ? m_facade->Lastschriften() : nullptr);
    m_rechnungen->setParentObj(m_facade ? m_facade->Rechnungen() : nullptr);
}

// Depends on the direct debits being the page added first; another order of the addTab calls would
// turn this and pageChanged round.
bool fBeitragseinzuege::onDirectDebits() const
{
    return m_tabs->currentIndex() == 0;
}

// Writing a bank file and undoing are offered for direct debits, so both buttons are disabled on
// the invoice page. The button for a new run stays enabled and changes its caption, since
// XX_AddNew takes the kind of run from the page.
void fBeitragseinzuege::pageChanged(int page)
{
    m_dtaus->setEnabled(page == 0);
    m_rueckgaengig->setEnabled(page == 0);
    m_neu->setText(page == 0 ? QStringLiteral("Neue Lastschrift") : QStringLiteral("Neuer Rechnungslauf"));
}

void fBeitragseinzuege::XX_AddNew()
{
    // The right is checked before startNewRun, which adds a run to the list as its first step.
    if (!m_facade || !mayMoveMoney(m_root))
        return;
    startNewRun(m_root, *m_facade,
                onDirectDebits() ? clsBEITRAGSEINZUEGEItem::Lastschrift : clsBEITRAGSEINZUEGEItem::Rechnung, this,
                m_progress);
    // Bound again, the list stands on the run just started, which the bank file is made of next.
    Reload();
}

void fBeitragseinzuege::XX_Details()
{
    if (!m_facade)
        return;
    bapiLASTSCHRIFTGRID *grid = onDirectDebits() ? m_lastschriften : m_rechnungen;
    const int position = grid->CurrentColIndex();
    // A position of 0 or less means that no run is current, and Item is not asked for it.
    if (position <= 0 || !grid->ParentObj())
        return;
    // The collection goes along with the run because the dialog needs both to write a bank file
    // from there.
    showRun(m_root, grid->ParentObj()->Item(position), grid->ParentObj(), this);
}

// The check of the dues keys comes before the look at the marked run, so a refusal there ends the
// command before the hint to mark one can appear.
void fBeitragseinzuege::XX_DTAUS()
{
    if (!m_facade || !onDirectDebits() || !duesKeysAllowRun(m_root, RunCaller::RunList))
        return;
    const auto runs = m_lastschriften->ParentObj();
    const int position = m_lastschriften->CurrentColIndex();
    if (!runs || position <= 0) {
        platform::MsgBox(QStringLiteral("Bitte markieren Sie, von welchem Beitragseinzug Sie die DTAUS erstellen "
                                        "möchten."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    writeRunBankFile(m_root, *runs->Item(position), *runs, this, m_progress);
    // A run taken back by its file is gone; the others show the lock each file set.
    Reload();
}

void fBeitragseinzuege::XX_Mahnlaeufe()
{
    if (!m_facade)
        return;
    dunning::fMahnlaeufe window(this);
    window.setParentObj(m_facade->Mahnlaeufe());
    platform::ShowModal(window);
}

// Repeats the test for the direct-debit page although the button is disabled elsewhere, because
// the method is public.
void fBeitragseinzuege::XX_Rueckgaengig()
{
    const auto runs = m_lastschriften->ParentObj();
    const int position = m_lastschriften->CurrentColIndex();
    if (!runs || position <= 0 || !onDirectDebits())
        return;
    // The texts are, in order, the question, the refusal for a locked run, the success message and
    // the notice that another user was quicker. The two functions after them check the right and
    // do the undoing.
    const RunUndoOutcome outcome = undoListedRun(
        *runs, position, clsBEITRAGSEINZUEGEItem::Col_KZGESPERRT,
        {QStringLiteral("Möchten Sie die zuletzt ausgeführte Lastschrift wirklich rückgängig machen?"),
         QStringLiteral("Diese Lastschrift kann nicht mehr rückgängig gemacht werden."),
         QStringLiteral("Die Lastschrift wurde erfolgreich rückgängig gemacht."),
         QStringLiteral("Diese Lastschrift wurde mittlerweile von einem anderen Benutzer rückgängig gemacht.")},
        [this] { return mayMoveMoney(m_root); },
        [](pattern::ItemBase &run) {
            // The cast relies on the collection holding clsBEITRAGSEINZUEGEItem objects, which is
            // true of the direct-debit runs passed in above.
            clsHISTORY history;
            static_cast<clsBEITRAGSEINZUEGEItem &>(run).Undo(&history);
        });
    // The list was read anew: the grid shows it again.
    if (outcome == RunUndoOutcome::GoneMeanwhile)
        Reload();
}

} // namespace runs::collection
