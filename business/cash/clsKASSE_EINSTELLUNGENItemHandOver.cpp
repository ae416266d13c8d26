/*
 * Takes bookings from the cash book to the financial accounting in two steps. Uebergeben sets
 * KZFIBU and moves the amounts into the carry-forward within one unit of work. MarkPosted then
 * sets KZGEBUCHT, and only on rows that have KZFIBU, so it must come second; it opens no unit of
 * work here and leaves the undoing to its caller.
 */
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include "core/NumberLists.h"
#include "dblayer/AttachedDatabase.h"
#include "dblayer/clsDbLayer.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"

// Returns how many bookings were handed over, 0 if none qualified, -1 if the unit of work could
// not begin or commit. Unsuitable bookings are skipped without a message, so the count can be
// lower than the number passed in.
qint32 clsKASSE_EINSTELLUNGENItem::Uebergeben(const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings)
{
    // Only saved bookings of this cash box's own list, still in the cash book.
    const pattern::CollectionBase *own = Buchungen().get();
    std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> handed;
    for (const auto &booking : bookings)
        if (booking && booking->ParentCollection() == own && !booking->KZFIBU() &&
            booking->Status() == pattern::StatusUnchanged)
            handed.push_back(booking);
    if (handed.empty())
        return 0;
    pattern::DataContext &data = context();
    pattern::UnitOfWork handOver(data, tableLayout().itemClass, QStringLiteral("Uebergeben"));
    if (!handOver.begun())
        return -1;
    handOver.keep(*this);
    money::Amount stock = money::Amount::fromDouble(VORTRAG());
    QDateTime latest;
    for (const auto &booking : handed) {
        handOver.keep(*booking);
        stock += booking->saldo();
        // Bookings without a date are passed over; if none has one, latest stays invalid and
        // KASSENVORTRAG keeps its value.
        if (!conv::isZeroDate(booking->BELEGDATUM()) && (!latest.isValid() || booking->BELEGDATUM() > latest))
            latest = booking->BELEGDATUM();
        booking->setKZFIBU(true);
        if (!handOver.failed())
            booking->Apply(nullptr);
    }
    setVORTRAG(stock.toDouble());
    if (latest.isValid())
        setKASSENVORTRAG(latest);
    setBESTAND(stock.toDouble());
    if (!handOver.failed())
        Apply(nullptr);
    if (!handOver.commit())
        return -1;
    // The held list still contains the bookings just handed over. Without this, AktuellerBestand
    // would count them twice: 100.00 plus 30.00 handed over would show 160.00 instead of 130.00.
    Reload();
    return qint32(handed.size());
}

bool clsKASSE_EINSTELLUNGENItem::MarkPosted(const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings,
                                            const AttachedDatabase &cashBook)
{
    const QString routine = QStringLiteral("MarkPosted");
    std::vector<qint32> ids;
    for (const auto &booking : bookings)
        if (booking)
            ids.push_back(booking->ID());
    // Nothing to mark counts as success.
    if (ids.empty())
        return true;
    // The ids travel as one JSON array in a single parameter, which json_each spreads into rows,
    // so the statement is the same for any number of bookings. ID_KASSE keeps out the bookings of
    // other boxes.
    const pattern::RowMark posted{
        .column = clsKASSE_BUCHUNGENItem::Col_KZGEBUCHT,
        .value = true,
        .where = QStringLiteral("ID IN (SELECT value FROM json_each(?)) AND ID_KASSE = ? AND KZFIBU <> 0"),
        .values = {tavoro::jsonNumberArray(ids), ID()},
        .attached = &cashBook};
    if (!pattern::markRows(context(), clsKASSE_BUCHUNGENItem::tableLayout(), posted, tableLayout().itemClass, routine))
        return false;
    // Rows marked already, or handed back, are not marked again: another user's transfer took them meanwhile.
    if (cashBook.host().RecordsAffected() != qint64(ids.size())) {
        context().ErrorHandling(0,
                                QStringLiteral("Von den %1 Kassenbuchungen warten nur noch %2 auf die Übertragung; "
                                               "ein anderer Benutzer hat sie inzwischen übertragen. Es wurde nichts "
                                               "übertragen.")
                                    .arg(ids.size())
                                    .arg(cashBook.host().RecordsAffected()),
                                tableLayout().itemClass, routine);
        // With five ids and three rows marked, those three are already updated here. The message
        // that nothing was transferred holds only if the caller rolls back on false.
        return false;
    }
    return true;
}
