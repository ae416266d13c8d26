#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"

#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "pattern/TableWatch.h"
#include "platform/DataGrid.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace accounting::entry {

void bapiFIBUSTAPELBUCHUNGEN::followStoredBookings()
{
    delete m_storedRows;
    m_storedRows =
        m_bookings ? new pattern::TableWatch(
                         m_bookings->context(), {QStringLiteral("BUCHUNGEN")}, [this] { showStoredBookings(); }, this)
                   : nullptr;
}

std::shared_ptr<void> bapiFIBUSTAPELBUCHUNGEN::ownWork() const
{
    return m_storedRows ? m_storedRows->ownWork() : nullptr;
}

void bapiFIBUSTAPELBUCHUNGEN::Reload()
{
    showStoredBookings();
}

void bapiFIBUSTAPELBUCHUNGEN::showStoredBookings()
{
    if (!m_bookings || m_closing)
        return;
    // A save holds the booking it writes, and its questions let other windows' work in: the rows are read once it is
    // over.
    if (m_saving || m_filling) {
        m_storedWaiting = true;
        return;
    }
    const QScopedValueRollback filling(m_filling, true);
    const auto shown = currentBooking();
    const qint32 lines = m_bookings->CountAll();
    const auto last = lines > 0 ? m_bookings->Item(lines) : nullptr;
    const auto line = last && last->Status() == pattern::StatusNew ? last : nullptr;
    if (line)
        m_bookings->Remove(lines);
    // Bookings that could not be read anew are no empty batch: the grid keeps what it shows, and the booking being
    // changed stays in the form (the error window says why).
    m_bookings->RefreshOrKeep();
    // The booking in the form and the new line stay the very items the form edits, with what the user typed.
    const bool shownKept = shown && shown != line && m_bookings->keepItem(shown);
    if (line) {
        m_bookings->keepNewItem(line);
        // Its running number may have been taken by a booking stored meanwhile.
        if (const clsFIBUSTAPELItem *owner = batch())
            line->setLFD_NR(std::max<double>(line->LFD_NR(), m_bookings->GetlfdBelegnummer(owner->ID())));
    }
    const bool shownGone = shown && shown != line && !shownKept;
    m_position = shownKept ? shown->ColIndex() : m_bookings->CountAll();
    refreshGridAndTotals();
    m_grid->setRow(m_grid->RowOfItem(m_position));
    if (shownGone) {
        // Deleted by another window: the form goes to the new line.
        XX_ClearForm();
        XX_DataToFormForm();
    } else if (line && line == currentBooking()) {
        showRunningNumber(line->LFD_NR());
    }
}

} // namespace accounting::entry
