/*
 * Turns a print request from the accounting into a finished run: look up what is to be printed,
 * have a report builder fill the spooler, note page numbers and flags where the printout records
 * itself, then open the preview. Journal, prima nota and account sheets collect such marks and
 * hand them to storeAfterPrint, so nothing is recorded until the documents were really printed.
 * The other printouts leave no marks. The account sheets are the only run here that produces
 * several documents, and the only one that refuses batches already flagged as printed.
 */
#include "AccountingReports.h"
#include "BookingLines.h"
#include "Evaluations.h"
#include "PrintedMarks.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsSeiten.h"

namespace accreports {

namespace {

// The batch of that ID among the year's batches of a kind (1 all, 2 closed, 3 open), with the list it stands in.
struct FoundBatch
{
    // Handed back with the batch because printJournal and printPrimaNota ask the list for the
    // start page.
    std::shared_ptr<clsFIBUSTAPEL> list;
    std::shared_ptr<clsFIBUSTAPELItem> batch;
};

// Both members are null without a current year; an unknown ID gives the list with a null batch, so
// callers test `batch`. The items count from 1, hence the loop up to and including CountAll().
FoundBatch findBatch(const AccountingClub &club, qint32 batchId, qint32 kind)
{
    auto year = club.FIBU.MyBuchungsjahr();
    if (!year)
        return {};
    auto list = year->Stapel(true, kind);
    for (qint32 i = 1; list && i <= list->CountAll(); ++i)
        if (auto batch = list->Item(i); batch && batch->ID() == batchId)
            return {list, batch};
    return {list, nullptr};
}

// The document a report builder has just added stands last in the spooler, so this must be called
// before the next report adds its own. With 3 documents it returns Item(3), with none a null
// pointer.
std::shared_ptr<clsDokument> lastDocument(const AccountingClub &club)
{
    auto documents = club.Drucker.Dokumente();
    return documents->Count() > 0 ? documents->Item(qint16(documents->Count())) : nullptr;
}

} // namespace

// Kind 2 limits the search to closed batches; an open batch's ID ends here with false and no
// preview.
bool printJournal(const AccountingClub &club, qint32 batchId)
{
    const FoundBatch found = findBatch(club, batchId, 2);
    if (!found.batch)
        return false;
    const bool complete = Journal(club, *found.batch, found.list->GetStartseitenzahl(batchId, 1));
    if (complete) {
        // The mark is the number of pages in this document, not the number of its last page. It is
        // filled in now, while the document is at hand, but written only by the hook that
        // storeAfterPrint hangs on the document.
        auto marks = std::make_shared<PrintedMarks>(*club.FIBU.MyBuchungsjahr());
        auto document = lastDocument(club);
        marks->set(PrintedMarks::Table::Batch, PrintedMarks::Column::SeitenJournal, batchId,
                   document->Seiten()->Count());
        storeAfterPrint(marks, {document});
    }
    club.Drucker.Preview();
    return complete;
}

// Works like printJournal, but also records for each booking the page it was printed on. PrimaNota
// fills `pages` with pairs of booking ID and page while it prints.
bool printPrimaNota(const AccountingClub &club, qint32 batchId)
{
    const FoundBatch found = findBatch(club, batchId, 2);
    if (!found.batch)
        return false;
    std::vector<std::pair<qint32, qint32>> pages;
    const bool complete = PrimaNota(club, *found.batch, found.list->GetStartseitenzahl(batchId, 0), &pages);
    if (complete) {
        auto marks = std::make_shared<PrintedMarks>(*club.FIBU.MyBuchungsjahr());
        auto document = lastDocument(club);
        marks->set(PrintedMarks::Table::Batch, PrintedMarks::Column::SeitenPrimanota, batchId,
                   document->Seiten()->Count());
        // These marks share one PrintedMarks object with the batch's page count, so a single
        // store() covers them all. A pair {512, 3} sets page 3 for booking 512.
        for (const auto &[booking, page] : pages)
            marks->set(PrintedMarks::Table::Booking, PrintedMarks::Column::SeitePN, booking, page);
        storeAfterPrint(marks, {document});
    }
    club.Drucker.Preview();
    return complete;
}

// Kind 1 searches all batches, so open ones can be printed too. The preview also opens when the
// report came out incomplete; the result tells the caller.
bool printErfassungsprotokoll(const AccountingClub &club, qint32 batchId)
{
    const FoundBatch found = findBatch(club, batchId, 1);
    if (!found.batch)
        return false;
    const bool complete = Erfassungsprotokoll(club, *found.batch);
    club.Drucker.Preview();
    return complete;
}

bool printSummenliste(const AccountingClub &club, qint32 batchId)
{
    const FoundBatch found = findBatch(club, batchId, 1);
    if (!found.batch)
        return false;
    const bool complete = Summenliste(club, *found.batch);
    club.Drucker.Preview();
    return complete;
}

bool printUmsatzsteuerWerteblatt(const AccountingClub &club, qint32 batchId)
{
    const FoundBatch found = findBatch(club, batchId, 1);
    if (!found.batch)
        return false;
    const bool complete = UmsatzsteuerWerteblattStapel(club, *found.batch);
    club.Drucker.Preview();
    return complete;
}

bool printKontoauszug(const AccountingClub &club, const QList<qint32> &bookingIds, qint32 account,
                      const std::optional<QStringList> &criteria)
{
    const bool complete = Kontoauszug(club, bookingIds, account, criteria);
    club.Drucker.Preview();
    return complete;
}

// Unlike the other printouts, the chart of accounts opens its preview only when it is complete.
bool printKontenplan(const AccountingClub &club, qint32 first, qint32 last)
{
    const bool complete = Kontenplan(club, first, last);
    if (complete)
        club.Drucker.Preview();
    return complete;
}

bool printBackupRestore(const AccountingClub &club, qint16 kind)
{
    const bool complete = BackupRestore(club, kind);
    club.Drucker.Preview();
    return complete;
}

// The checks run from cheap to costly and each has its own result, so the caller can tell the user
// why nothing was printed. Sheets are built per account, while the flag against printing twice is
// kept per batch.
SheetRun printKontoblaetter(const AccountingClub &club, const AccountSheetChoice &choice)
{
    // This also keeps the IN list of the query below from being empty.
    if (choice.chosenBatches.isEmpty())
        return SheetRun::NoBatchChosen;
    auto year = club.FIBU.MyBuchungsjahr();
    clsDbLayer *layer = year ? year->myDbLayer() : nullptr;
    if (!layer)
        return SheetRun::Incomplete;
    const QString objekt = QStringLiteral("basFIBUDrucken");
    QVariantList values;
    // The IDs go into `values` and only their placeholders into the SQL text, so both must be
    // passed to ReadRows together.
    const QString chosen = fibu::placeholders(choice.chosenBatches, values);
    bool printed = false;
    // One flagged batch among those chosen is enough to refuse the whole run: with batches 4, 5
    // and 6 chosen and only 5 flagged, nothing is printed.
    if (!layer->ReadRows(QStringLiteral("SELECT ID FROM STAPEL WHERE KZKONTOBLATT = TRUE AND ID IN (") + chosen + ')',
                         values, objekt, QStringLiteral("Kontoblaetter"), [&printed](DBRecordset &) {
                             printed = true;
                             return false;
                         }))
        return SheetRun::Incomplete;
    if (printed)
        return SheetRun::AlreadyPrinted;

    // The chart read afresh, by number: the accounts of the range.
    year->Reload_Kontenrahmen();
    std::vector<std::shared_ptr<clsFIBUKONTENItem>> accounts;
    auto chart = year->Kontenrahmen();
    for (qint32 i = 1; i <= chart->CountAll(); ++i)
        if (auto account = chart->Item(i); account && account->NR() >= choice.from && account->NR() <= choice.to)
            accounts.push_back(account);
    // The spooler is emptied before the range is checked, so a run that ends with NoAccounts
    // leaves no earlier documents in it either.
    club.Drucker.Clear();
    if (accounts.empty())
        return SheetRun::NoAccounts;

    auto marks = std::make_shared<PrintedMarks>(*year);
    std::vector<std::shared_ptr<clsDokument>> documents;
    // The chosen batches' bookings are read once and dealt out to the accounts.
    const auto inBatches = chosenBatchBookings(*layer, choice.chosenBatches);
    // When the bookings could not be read, the loop stops at once and the run counts as
    // incomplete, so no marks are stored.
    bool complete = inBatches.has_value();
    for (const auto &account : accounts) {
        if (!inBatches)
            break;
        // An account without bookings in the chosen batches gets neither a sheet nor a page mark.
        const AccountLines bookings = accountSheetBookings(*inBatches, account->NR());
        if (bookings.empty())
            continue;
        // Kontoblatt stands on the left of && so that the remaining sheets are still built after
        // one has failed.
        complete = Kontoblatt(club, *account, choice, bookings) && complete;
        auto document = lastDocument(club);
        if (!document)
            continue;
        documents.push_back(document);
        // The page mark continues from the start value: a start of 4 and 3 pages give 7. A sum of
        // 0 sets no mark.
        const qint32 lastPage = document->Startseite() + document->Seiten()->Count();
        if (lastPage > 0)
            marks->set(PrintedMarks::Table::Account, PrintedMarks::Column::SeitenKontoblatt, account->ID(), lastPage);
    }
    // Every chosen batch is flagged, also one without bookings in the range. Once stored, these
    // flags make the next run over any of the batches return AlreadyPrinted.
    for (qint32 batch : choice.chosenBatches)
        marks->set(PrintedMarks::Table::Batch, PrintedMarks::Column::KZKontoblatt, batch, true);
    // storeAfterPrint acts through hooks on the documents, so with an empty list it would never
    // store; that case calls store() directly. With three sheets, the marks are stored when the
    // third different one has been printed.
    if (complete) {
        // Nothing to print: the batches hold no booking of the range, and are done with.
        if (documents.empty())
            marks->store();
        else
            storeAfterPrint(marks, documents);
    }
    club.Drucker.Preview();
    return complete ? SheetRun::Printed : SheetRun::Incomplete;
}

// False without a current year, otherwise the result of the restart.
bool restartKontoblaetter(const AccountingClub &club)
{
    auto year = club.FIBU.MyBuchungsjahr();
    return year && PrintedMarks::restartAccountSheets(*year);
}

} // namespace accreports
