#include "CashBoxHandOver.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/posting/CashBookReturn.h"
#include "fibu/posting/CashBookTransfer.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/OpenOrNewBatchChooser.h"
#include "pattern/DataContext.h"
#include "pattern/UnitOfWork.h"
#include "platform/Clock.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

namespace accounts::cashbook {

namespace {

bool waitsForTransfer(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &cash)
{
    return cash && cash->KZFIBU() && !cash->KZGEBUCHT();
}

// A cash booking as its batch booking takes it.
fibu::CashBooking batchBooking(const clsKASSE_BUCHUNGENItem &cash)
{
    return {.id = cash.ID(),
            .voucherDate = cash.BELEGDATUM(),
            .voucherNumber = cash.BELEGNR(),
            .receipts = cash.EINNAHMEN(),
            .expenses = cash.AUSGABEN(),
            .contraAccount = cash.GEGENKONTO(),
            .costCentre = cash.NR_KOSTENSTELLE(),
            .costUnit = cash.NR_KOSTENTRAEGER(),
            .taxKey = cash.NR_STEUER(),
            .text = cash.BUCHUNGSTEXT()};
}

// The cash box's bookings that wait for the transfer, on the member library's cash box.
class CashBox final : public fibu::CashBookSide
{
public:
    CashBox(clsKASSE_EINSTELLUNGENItem &box, const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings)
        : m_box(box)
    {
        for (const auto &cash : bookings) {
            if (waitsForTransfer(cash))
                m_waiting.push_back(cash);
        }
    }

    clsDbLayer *layer() override { return m_box.context().DBLayer(); }
    qint32 cashAccount() override { return m_box.FIBU_KASSENKONTO(); }
    std::vector<fibu::CashBooking> bookings() override
    {
        std::vector<fibu::CashBooking> waiting;
        for (const auto &cash : m_waiting)
            waiting.push_back(batchBooking(*cash));
        return waiting;
    }
    bool markPosted(const AttachedDatabase &cashBook) override { return m_box.MarkPosted(m_waiting, cashBook); }
    void showPosted() override
    {
        for (const auto &cash : m_waiting)
            cash->ShowStoredMarks({{clsKASSE_BUCHUNGENItem::Col_KZGEBUCHT, true}});
    }

private:
    clsKASSE_EINSTELLUNGENItem &m_box;
    std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> m_waiting;
};

// The open club's cash book, to which a delete gives back what the accounting took over from it.
class CashBookOfTheClub final : public fibu::CashBookReturn
{
public:
    explicit CashBookOfTheClub(clsApplication &members) : m_members(members) {}

    clsDbLayer *layer() override { return m_members.context().DBLayer(); }
    bool giveBack(const AttachedDatabase &cashBook, const std::vector<qint32> &ids) override
    {
        return clsKASSE_BUCHUNGENItem::GiveBack(m_members.context(), ids, cashBook);
    }

private:
    clsApplication &m_members;
};

} // namespace

namespace {

const QString cashBatchName = QStringLiteral("Kassenbuchungen");

QString cashBatchNote()
{
    return QStringLiteral("Angelegt aus den Kassenbuchungen der Mitgliederverwaltung am ") +
           platform::now().date().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

std::shared_ptr<clsFIBUSTAPELItem> newCashBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                const QDateTime &bis, const QString &yearText)
{
    return forms::newNumberedBatch(year, von, bis, cashBatchName, cashBatchNote(), yearText);
}

std::shared_ptr<clsFIBUSTAPELItem> unsavedCashBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                    const QDateTime &bis, const QString &yearText)
{
    return forms::unsavedNumberedBatch(year, von, bis, cashBatchName, cashBatchNote(), yearText);
}

qint32 handOverCashBox(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, clsKASSE_EINSTELLUNGENItem &box,
                       const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings)
{
    CashBox cashBox(box, bookings);
    return fibu::transferCashBook(year, batch, cashBox);
}

std::optional<std::vector<RefusedCashBooking>>
refusedByBatch(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, const clsKASSE_EINSTELLUNGENItem &box,
               const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings)
{
    std::vector<RefusedCashBooking> refused;
    for (const auto &cash : bookings) {
        if (!waitsForTransfer(cash))
            continue;
        const std::optional<QString> reason =
            fibu::batchRefusal(year, batch, box.FIBU_KASSENKONTO(), batchBooking(*cash));
        if (!reason)
            return std::nullopt;
        if (!reason->isEmpty())
            refused.push_back({cash, *reason});
    }
    return refused;
}

std::optional<QStringList> deleteGivingBack(pattern::ItemBase &item)
{
    clsApplication *members = basAllgemein::currentApplication();
    if (!members)
        return std::nullopt;
    CashBookOfTheClub cashBook(*members);
    return fibu::deleteGivingBack(item, cashBook);
}

} // namespace accounts::cashbook
