#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include "dblayer/DBTransaction.h"
#include "platform/BasicConversions.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"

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
    pattern::ErrorScope handOver(data);
    DBTransaction transaction(data.DBLayer(), tableLayout().itemClass, QStringLiteral("Uebergeben"));
    if (!transaction.begun())
        return -1;
    const SaveState boxBefore = saveState();
    std::vector<SaveState> before;
    money::Amount stock = money::Amount::fromDouble(VORTRAG());
    QDateTime latest;
    for (const auto &booking : handed) {
        before.push_back(booking->saveState());
        stock += booking->saldo();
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
    if (!handOver.failed() && transaction.commit() && !handOver.failed()) {
        Reload();
        return qint32(handed.size());
    }
    transaction.rollback();
    rolledBack(boxBefore);
    for (size_t i = 0; i < handed.size(); ++i)
        handed[i]->rolledBack(before[i]);
    return -1;
}
