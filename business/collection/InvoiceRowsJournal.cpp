// What the rows of an invoice do to the journal: positions mark the bookings they cover and free them again,
// dunning notices and payments delete the bookings of their fees and credits.

#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGENItem.h"
#include "tavoro/collection/clsRECHNUNGEN_POSItem.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGENItem.h"

#include "core/ReadNumber.h"
#include "dblayer/clsDbLayer.h"
#include "JournalBooking.h"
#include "pattern/RowMarks.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"

#include <algorithm>
#include <optional>

void clsRECHNUNGEN_POSItem::coverBooking(qint32 bookingId)
{
    if (std::find(m_coveredBookings.begin(), m_coveredBookings.end(), bookingId) == m_coveredBookings.end())
        m_coveredBookings.push_back(bookingId);
}

void clsRECHNUNGEN_POSItem::afterWrite(bool inserting)
{
    clsDbLayer *layer = context().DBLayer();
    if (m_coveredBookings.empty() || !layer)
        return;
    const QString routine = inserting ? QStringLiteral("XX_Insert") : QStringLiteral("XX_Update");
    // Marked again at every write, which changes nothing for a booking marked already: after a rolled-back save
    // the next one marks them all. A booking kept back for a manual invoice (-99) is open for an invoice. A booking
    // marked now is stamped as a save of it would be, so that a window holding it as it was is refused on its save.
    const pattern::TableLayout &journal = clsBJOURNALItem::tableLayout();
    for (const qint32 booking : m_coveredBookings) {
        if (!pattern::updateStamped(
                context(), journal,
                {.set = QStringLiteral("ID_RECHNUNGENPOS = ?1"),
                 .where = QStringLiteral("ID = ?2 AND (ID_RECHNUNGENPOS IS NULL OR "
                                         "ID_RECHNUNGENPOS = 0 OR ID_RECHNUNGENPOS = -99) AND "
                                         "(ID_LASTSCHRIFTENPOS IS NULL OR ID_LASTSCHRIFTENPOS = 0)")},
                {ID(), booking}, tableLayout().itemClass, routine))
            return;
        const qint64 marked = layer->RecordsAffected();
        const std::optional<qint64> markedBefore =
            marked == 1 ? std::optional<qint64>(0)
                        : tavoro::readNumber(*layer,
                                             QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID = ? AND "
                                                            "ID_RECHNUNGENPOS = ? AND (ID_LASTSCHRIFTENPOS IS NULL OR "
                                                            "ID_LASTSCHRIFTENPOS = 0)"),
                                             {booking, ID()}, tableLayout().itemClass, routine);
        if (!markedBefore)
            return;
        // Another invoice or a collection run took the booking since it was read as open: it is never charged
        // twice.
        if (marked + *markedBefore != 1) {
            reportError(QStringLiteral("Die Buchung %1 ist nicht mehr offen: sie steht bereits auf einer anderen "
                                       "Rechnung, wurde eingezogen oder gelöscht.")
                            .arg(booking),
                        routine);
            return;
        }
    }
}

void clsRECHNUNGEN_POSItem::Undo()
{
    clsDbLayer *layer = context().DBLayer();
    // A position never written has no ID, and ID 0 would name the rows of every other run.
    if (ID() < 1 || !layer)
        return;
    const QString routine = QStringLiteral("Undo");
    // The bookings are open again, stamped as a save of each would be.
    if (layer->ExecuteSQL(QStringLiteral("DELETE FROM BEITRAGSEINZUEGE_LOG WHERE ID_RECHNUNGENPOS = ?"), {ID()},
                          tableLayout().itemClass, routine))
        pattern::updateStamped(
            context(), clsBJOURNALItem::tableLayout(),
            {.set = QStringLiteral("ID_RECHNUNGENPOS = NULL"), .where = QStringLiteral("ID_RECHNUNGENPOS = ?1")},
            {ID()}, tableLayout().itemClass, routine);
}

std::shared_ptr<clsBJOURNALItem> clsRECHNUNGEN_MAHNUNGENItem::newFeeBooking()
{
    return collection::newJournalBooking(m_bjournal, this);
}

void clsRECHNUNGEN_MAHNUNGENItem::Undo()
{
    if (ID_BJOURNAL() >= 1)
        collection::deleteJournalBooking(BJournal());
}

void clsRECHNUNGEN_ZAHLUNGENItem::Undo()
{
    if (ID_BJOURNAL() >= 1)
        collection::deleteJournalBooking(BJournal());
}
