#pragma once
// Bookings written without an item per booking, for runs that book on many accounts.

#include "clsBJOURNALHistory.h"
#include "clsBJOURNALSums.h"
#include "dblayer/clsDbLayer.h"
#include "pattern/DataContext.h"
#include "pattern/ItemBase.h"
#include "pattern/RunInsertRow.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/dues/OpenAmounts.h"

#include <initializer_list>
#include <utility>

namespace journal {

// Writes a booking as clsBJOURNALItem's own insert writes one that moves nothing to another account: the row with
// the writer's stamps, its change history, a dues payment's last payment date and settled key, and the open amounts
// of its account. For bookings that the item's rules accept as they stand (a text, one amount, a dues key).
class BookingRowWriter
{
public:
    explicit BookingRowWriter(pattern::DataContext &context)
        : m_context(context), m_row(pattern::RunInsertRow::of<clsBJOURNALItem>())
    {}

    // `given` names the columns the booking sets, ADR_INR, ART, BUCH_DAT and BS_NR among them; `owner` is the address
    // whose journal it is. False (reported) when it was not written.
    bool book(pattern::ItemBase &owner, std::initializer_list<std::pair<int, QVariant>> given)
    {
        using J = clsBJOURNALItem;
        const QString objekt = QStringLiteral("clsBJOURNALItem");
        const QString routine = QStringLiteral("XX_Insert");
        clsDbLayer *layer = m_context.DBLayer();
        if (!layer || m_context.HasErrors())
            return false;
        QVariantList row = m_row.values(given);
        const qint32 id = m_row.insert(m_context, row);
        if (id < 1 || m_context.HasErrors())
            return false;
        const auto value = [&given](int column) {
            for (const auto &[named, v] : given) {
                if (named == column)
                    return v;
            }
            return QVariant();
        };
        const qint32 adrInr = conv::CLng(value(J::Col_ADR_INR));
        if (pattern::HistoryWriter *history = m_context.HisObject()) {
            pattern::HistoryChange change;
            change.USER = m_context.CurrentUser();
            change.DSID = id;
            change.ADR_INR = adrInr;
            m_row.recordHistory(*history, row, historyColumns, change);
            if (m_context.HasErrors())
                return false;
        }
        // A dues payment: the owner's last payment date (also in the owner as held), the key settled when nothing is
        // open on it.
        if (value(J::Col_HABEN).toDouble() > 0 && value(J::Col_ART).toString() == QLatin1String("1")) {
            bool marked = false;
            if (!owner.letByName(QStringLiteral("LZT_ZAHL"), value(J::Col_BUCH_DAT)) ||
                !writeLastPayment(layer, value(J::Col_BUCH_DAT), adrInr, objekt, routine) ||
                !markSettledDues(m_context, value(J::Col_BS_NR), adrInr, objekt, routine, &marked))
                return false;
        }
        return writeOpenAmounts(m_context, {adrInr}, OpenAmountsStamp::None, objekt, routine) && !m_context.HasErrors();
    }

private:
    pattern::DataContext &m_context;
    const pattern::RunInsertRow &m_row;
};

} // namespace journal
