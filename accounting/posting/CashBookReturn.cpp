#include "fibu/posting/CashBookReturn.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "pattern/DataContext.h"
#include "pattern/JoinedUnitOfWork.h"

namespace fibu {

namespace {

const QString cashReturnObject = QStringLiteral("CashBookReturn");

// The batch or the booking, and every booking the delete takes, told where to note what they give back, for as long
// as the delete runs, and told no more afterwards, whatever became of them.
class GivingBack
{
public:
    GivingBack(clsFIBUSTAPELItem *batch, clsFIBUBUCHUNGENItem *booking, GivenBack &given) : m_batch(batch)
    {
        if (batch) {
            batch->giveBackInto(&given);
            // The bookings a delete of the batch takes are those its list holds (a booking another user stored since
            // keeps the batch).
            m_bookings = batch->Buchungen()->items();
        }
        for (const pattern::ItemPtr &entry : m_bookings)
            static_cast<clsFIBUBUCHUNGENItem &>(*entry).giveBackInto(&given);
        m_booking = booking;
        if (booking)
            booking->giveBackInto(&given);
    }
    ~GivingBack()
    {
        if (m_batch)
            m_batch->giveBackInto(nullptr);
        for (const pattern::ItemPtr &entry : m_bookings)
            static_cast<clsFIBUBUCHUNGENItem &>(*entry).giveBackInto(nullptr);
        if (m_booking)
            m_booking->giveBackInto(nullptr);
    }
    GivingBack(const GivingBack &) = delete;
    GivingBack &operator=(const GivingBack &) = delete;

private:
    clsFIBUSTAPELItem *m_batch;
    clsFIBUBUCHUNGENItem *m_booking = nullptr;
    std::vector<pattern::ItemPtr> m_bookings;
};

} // namespace

std::optional<QStringList> deleteGivingBack(pattern::ItemBase &item, CashBookReturn &cashBook)
{
    const QString routine = QStringLiteral("deleteGivingBack");
    auto *batch = dynamic_cast<clsFIBUSTAPELItem *>(&item);
    auto *booking = dynamic_cast<clsFIBUBUCHUNGENItem *>(&item);
    if (!batch && !booking)
        return std::nullopt;
    pattern::DataContext &data = item.context();
    const pattern::ErrorScope deletion(data);
    const qint16 before = item.Status();
    const auto deleted = [&item, &deletion, before]() -> bool {
        if (!deletion.failed())
            return true;
        item.setStatus(before);
        return false;
    };
    // Only what holds bookings taken over from the cash book joins the cash book's file: any other delete waits for
    // no member database.
    const bool takenOver = batch ? batch->HoldsTakenOver() : booking->ID_KASSE_BUCHUNG() > 0;
    if (deletion.failed())
        return std::nullopt;
    if (!takenOver) {
        item.setStatus(pattern::StatusDeleted);
        item.Apply();
        return deleted() ? std::optional<QStringList>(QStringList()) : std::nullopt;
    }
    clsDbLayer *yearLayer = data.DBLayer();
    clsDbLayer *cashLayer = cashBook.layer();
    if (!yearLayer || !cashLayer)
        return std::nullopt;
    GivenBack given;
    {
        // The year's file and the cash book's joined: the delete and the cash bookings' marks are one transaction
        // over both files. When it does not stand, the items are as stored again and the cash bookings stay taken
        // over.
        pattern::JoinedUnitOfWork work(data, *yearLayer, *cashLayer, cashReturnObject, routine);
        if (!work.begun())
            return std::nullopt;
        work.keep(item);
        if (batch)
            work.keep(*batch->Buchungen());
        const GivingBack noting(batch, booking, given);
        item.setStatus(pattern::StatusDeleted);
        item.Apply();
        if (work.failed() || !cashBook.giveBack(work.partner(), given.cashBookings) || !work.commit()) {
            deleted();
            return std::nullopt;
        }
    }
    return deleted() ? std::optional<QStringList>(given.labels) : std::nullopt;
}

QString givenBackNotice(const QStringList &labels)
{
    if (labels.size() == 1)
        return QStringLiteral("Die Buchung %1 war aus dem Kassenbuch übernommen. Sie steht dort wieder als an die "
                              "Finanzbuchhaltung übergeben, und die nächste \"Übernahme des Kassenbuches\" bietet sie "
                              "wieder an.")
            .arg(labels.front());
    return QStringLiteral("Diese Buchungen waren aus dem Kassenbuch übernommen. Sie stehen dort wieder als an die "
                          "Finanzbuchhaltung übergeben, und die nächste \"Übernahme des Kassenbuches\" bietet sie "
                          "wieder an:\n") +
           labels.join(QLatin1Char('\n'));
}

} // namespace fibu
