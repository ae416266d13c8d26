/*
 * Chooses the batch that receives the depreciation bookings and starts the run on it. setParentObj
 * supplies the open batches, which the grid lists and XX_Fortschreibung later indexes by position.
 * Whether a date was typed decides the path: without one the chosen row's batch is used, with one
 * newBatch creates and saves a batch for that period. datesValid has to pass before newBatch,
 * which converts the same texts again without checking them. A refused date or a failed new batch
 * leaves the dialog open for correction; otherwise it hides and Cancel() returns false.
 */
#include "accounting/assets/fFIBUAnlagenFortschreibung.h"

#include "accounting/assets/AssetRun.h"
#include "accounting/masterdata/MasterData.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::assets {

fFIBUAnlagenFortschreibung::fFIBUAnlagenFortschreibung(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fFIBUAnlagenFortschreibung"));
    setWindowTitle(QStringLiteral("Fortschreibung ..."));
    // oneTab hands the tab's page back through its last argument. The widgets below are created
    // with that page as parent, so the call has to come before them.
    QWidget *page = nullptr;
    QTabWidget *tabs = masterdata::oneTab(this, QStringLiteral("Auswahl"), page);
    auto *description = new QLabel(QStringLiteral("Die Afa-Buchungen können entweder in einen vorhandenen offenen "
                                                  "Stapel oder in einen neuen Stapel übernommen werden."),
                                   page);
    description->setWordWrap(true);
    m_grid = forms::newRowGrid(page);
    // Sorted as numbers, batch 10 comes after batch 9; sorted as text it would come right after
    // batch 1.
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::NR, QStringLiteral("Nummer"))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::NAME, QStringLiteral("Name")).setWidth(200);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::VON, QStringLiteral("von"))
        .setSortType(platform::DataGridSortType::Date);
    m_grid->AddColumn(clsFIBUSTAPELItem::Prop::BIS, QStringLiteral("bis"))
        .setSortType(platform::DataGridSortType::Date);
    auto *frame = new QGroupBox(QStringLiteral("Neue Abrechnungsnummer"), page);
    m_txtVON = forms::newField(frame, "txtVON", {"Datum von:", 10, controls::fmtDate});
    m_txtBIS = forms::newField(frame, "txtBIS", {"Datum bis:", 10, controls::fmtDate});
    forms::column(frame, {m_txtVON, m_txtBIS});
    forms::column(page, {description, forms::wide(m_grid), frame});
    const DialogButtons buttons =
        okCancelRow(this, true, QStringLiteral("Fortschreibung starten"), QStringLiteral("cmdFortschreibung"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(520, 420);
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUAnlagenFortschreibung::XX_Fortschreibung);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        hide();
    });
}

void fFIBUAnlagenFortschreibung::setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &openBatches)
{
    // Grid and m_batches must hold the same collection, because the position read from the grid is
    // used as an index into m_batches.
    m_batches = openBatches;
    m_grid->setSource(openBatches ? std::make_shared<lists::CollectionSource>(openBatches) : nullptr);
    // The date fields have to start empty: text left from an earlier use would count as typed and
    // create a new batch instead of booking into the chosen one.
    m_txtVON->setText(QString());
    m_txtBIS->setText(QString());
}

// The position counts from 1, as clsFIBUSTAPEL::Item expects. XX_Fortschreibung reads 0 as no
// batch chosen.
int fFIBUAnlagenFortschreibung::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

bool fFIBUAnlagenFortschreibung::datesValid()
{
    const auto year = masterdata::currentYear();
    if (!year)
        return false;
    // Only the calendar days are compared, so a time of day in the year's limits or in the typed
    // value cannot push a limit day out of range.
    const QDate von = year->VON().date();
    const QDate bis = year->BIS().date();
    struct Check
    {
        basisTextbox *field;
        const char *name;
    };
    // VON is checked before BIS and the first refusal ends the loop, so the user gets one message
    // at a time. Both limits belong to the year: with a year from 01.01.2024 to 31.12.2024,
    // 31.12.2024 passes and 01.01.2025 is refused.
    for (const Check &check : {Check{m_txtVON, "VON"}, Check{m_txtBIS, "BIS"}}) {
        const QString field =
            QStringLiteral("Die Eingabe im Feld DATUM %1 ist ungültig, ").arg(QLatin1String(check.name));
        // The conversion result is looked at before the range, because the date of an unreadable
        // text says nothing about the fiscal year.
        bool ok = false;
        const QDate date = conv::CDate(check.field->Text(), &ok).date();
        QString refusal;
        if (!ok)
            refusal = field + QStringLiteral("bitte korrigieren Sie Ihre Eingabe.");
        else if (date < von || date > bis)
            refusal = field + QStringLiteral("Datum liegt ausserhalb des Buchungsjahres, bitte korrigieren Sie Ihre "
                                             "Eingabe.");
        if (!refusal.isEmpty()) {
            hinweis(refusal);
            check.field->setFocus();
            return false;
        }
    }
    return true;
}

// Relies on datesValid having accepted both fields. Returns null when there is no current year,
// when a batch rule refuses, or when saving fails, and the caller then stops without a run.
std::shared_ptr<clsFIBUSTAPELItem> fFIBUAnlagenFortschreibung::newBatch()
{
    const auto year = masterdata::currentYear();
    if (!year)
        return nullptr;
    const auto batches = year->Stapel(true, 1);
    // Takes the maximum over the whole collection, whatever its order: the numbers 1, 5 and 3 give
    // 6 for the new batch, and an empty collection gives 1.
    qint32 highest = 0;
    for (int position = 1; position <= batches->CountAll(); ++position)
        highest = std::max(highest, batches->Item(position)->NR());
    // From here on the unsaved batch is part of the collection, so both failure exits below remove
    // it again by its ColIndex.
    const auto batch = batches->Add(pattern::StatusNew);
    // The next free number: the number after the last in table order may be taken by a later renumbering.
    batch->setNR(highest + 1);
    batch->setNAME(QStringLiteral("Fortschreibung"));
    batch->setNOTIZ(QStringLiteral("Angelegt aus der Anlagenbuchhaltung - Fortschreibung am ") +
                    platform::today().toString(QStringLiteral("dd.MM.yyyy")));
    batch->setVON(conv::CDate(m_txtVON->Text()));
    batch->setBIS(conv::CDate(m_txtBIS->Text()));
    batch->setBuchungsjahr(QString::number(year->JAHR()));
    batch->setID_BUCHUNGSJAHR(year->ID());
    // A batch made here is held to the rules of every batch.
    if (const ValCollectionPtr refused = batch->Validate(); !refused->isEmpty()) {
        // Only the first broken rule is shown; a further one appears at the next attempt, once
        // this one is settled.
        hinweis(refused->first().Beschreibung);
        batches->Remove(batch->ColIndex());
        return nullptr;
    }
    shell::ErrorOperation operation;
    // The scope has to be open before Apply, since failed() is what tells whether the save went
    // through.
    pattern::ErrorScope saving(batch->context());
    batch->Apply();
    if (saving.failed()) {
        batches->Remove(batch->ColIndex());
        return nullptr;
    }
    return batch;
}

void fFIBUAnlagenFortschreibung::XX_Fortschreibung()
{
    // One filled field is enough to ask for a new batch, and datesValid then checks both. Text of
    // blanks alone does not count as typed. With no row chosen the check runs on empty fields too.
    const bool datesTyped = !m_txtVON->Text().trimmed().isEmpty() || !m_txtBIS->Text().trimmed().isEmpty();
    // Typed dates make a new batch, also beside a chosen one; they are held to the fiscal year in either case.
    if ((CurrentColIndex() == 0 || datesTyped) && !datesValid())
        return;
    std::shared_ptr<clsFIBUSTAPELItem> target;
    if (datesTyped) {
        // On null the method returns before hide(), so the typed dates stay on screen and can be
        // changed.
        target = newBatch();
        if (!target)
            return;
    } else if (m_batches && CurrentColIndex() > 0) {
        // Reached only with both date fields empty, so a chosen row never overrides a typed
        // period.
        target = m_batches->Item(CurrentColIndex());
    }
    if (target) {
        shell::ErrorOperation operation;
        target->Anlagenfortschreibung();
    }
    // Set only once no earlier step has returned, so a refused attempt does not change what
    // Cancel() reports.
    m_cancel = false;
    hide();
}

} // namespace accounting::assets
