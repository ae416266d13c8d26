#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include "pattern/UnitOfWork.h"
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
    pattern::UnitOfWork handOver(data, tableLayout().itemClass, QStringLiteral("Uebergeben"));
    if (!handOver.begun())
        return -1;
    handOver.keep(*this);
    money::Amount stock = money::Amount::fromDouble(VORTRAG());
    QDateTime latest;
    for (const auto &booking : handed) {
        handOver.keep(*booking);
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
    if (!handOver.commit())
        return -1;
    Reload();
    return qint32(handed.size());
}
