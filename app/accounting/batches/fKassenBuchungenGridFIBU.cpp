/*
 * Offers the bookings that a cash box supplies through FIBU_Buchungen() and lets the user mark
 * several of them for taking over. setParentObj fills the grid, cmdUebernehmen_Click keeps the
 * positions of the marked rows after a confirmation, and chosenBookings later turns those
 * positions back into booking objects. Because positions and not objects are kept, the collection
 * must hold the same order from the selection until chosenBookings is called. The dialog changes
 * no booking itself; that is left to the caller.
 */
#include "accounting/batches/fKassenBuchungenGridFIBU.h"

#include "controls/DialogButtons.h"
#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/Amount.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include <QLabel>

namespace accounting::batches {

namespace {

QString cashAmountText(double value)
{
    return money::Amount::fromDouble(value).format(QStringLiteral("##,###,##0.00"));
}

} // namespace

fKassenBuchungenGridFIBU::fKassenBuchungenGridFIBU(QWidget *parent) : QDialog(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("fKassenBuchungenGridFIBU"));
    setWindowTitle(QStringLiteral("Auswahl der Buchungen"));
    resize(820, 420);
    m_grid->setMultiSelect(true);
    // A column by the booking's property, or by the name of a field the source makes.
    using Booking = clsKASSE_BUCHUNGENItem;
    // DATUM, BUCHTEXT and STEUER are not taken from Booking::Prop: their names must match the
    // fields that setParentObj adds to the source, so a rename has to be made in both places.
    const forms::GridColumnDef columns[] = {{pattern::Property("DATUM"), "Datum", 80},
                                            {Booking::Prop::EINNAHMEN, "Einnahmen", 80},
                                            {Booking::Prop::AUSGABEN, "Ausgaben", 80},
                                            {Booking::Prop::BELEGNR, "Beleg-Nr.", 60},
                                            {pattern::Property("BUCHTEXT"), "Buchungstext", 167},
                                            {pattern::Property("STEUER"), "Steuer", 60},
                                            {Booking::Prop::GEGENKONTO, "Gegenkonto", 90},
                                            {Booking::Prop::KZFIBU, "FIBU", 45},
                                            {Booking::Prop::KZGEBUCHT, "Gebucht", 65}};
    forms::addGridColumns(*m_grid, columns);
    m_grid->Column(QStringLiteral("DATUM"))->setFormat(QStringLiteral("dd.mm.yyyy"));
    // The source delivers these amounts as formatted text, so the right alignment is set
    // explicitly.
    for (const char *key : {"EINNAHMEN", "AUSGABEN"})
        m_grid->Column(QLatin1String(key))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char *key : {"KZFIBU", "KZGEBUCHT"})
        m_grid->Column(QLatin1String(key))->setColumnType(platform::DataGridColumnType::CheckBox);

    auto *help = new platform::PlainLabel(
        QStringLiteral("Wählen Sie in der Liste unten eine oder mehrere Buchungen aus und lesen "
                       "Sie diese mit der Schaltfläche \"Gewählte Buchungen übernehmen\" ein."),
        this);
    help->setObjectName(QStringLiteral("lblHilfe"));
    help->setWordWrap(true);
    const DialogButtons buttons =
        okCancelRow(this, false, QStringLiteral("Gewählte Buchungen übernehmen"), QStringLiteral("cmdUebernehmen"));
    forms::column(this, {help, forms::wide(m_grid), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fKassenBuchungenGridFIBU::cmdUebernehmen_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fKassenBuchungenGridFIBU::reject);
}

void fKassenBuchungenGridFIBU::setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box)
{
    // Kept even when there is nothing to show, because chosenBookings asks this box for its
    // collection again.
    m_box = box;
    const std::shared_ptr<clsKASSE_BUCHUNGEN> waiting = box ? box->FIBU_Buchungen() : nullptr;
    if (!waiting) {
        // Without a box or a collection the grid is detached from its source, so rows of a
        // previously set box do not stay on display.
        m_grid->setSource(nullptr);
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(waiting);
    // The added fields reshape values for display: the date loses its time part, the amounts
    // become text with two decimals, and the last two publish a property under the column's
    // shorter name.
    source->addField<clsKASSE_BUCHUNGENItem>(
        QStringLiteral("DATUM"), [](const clsKASSE_BUCHUNGENItem &cash) { return cash.BELEGDATUM().date(); });
    source->addField<clsKASSE_BUCHUNGENItem>(QStringLiteral("EINNAHMEN"), [](const clsKASSE_BUCHUNGENItem &cash) {
        return cashAmountText(cash.EINNAHMEN());
    });
    source->addField<clsKASSE_BUCHUNGENItem>(
        QStringLiteral("AUSGABEN"), [](const clsKASSE_BUCHUNGENItem &cash) { return cashAmountText(cash.AUSGABEN()); });
    source->addField<clsKASSE_BUCHUNGENItem>(QStringLiteral("BUCHTEXT"), &clsKASSE_BUCHUNGENItem::BUCHUNGSTEXT);
    source->addField<clsKASSE_BUCHUNGENItem>(QStringLiteral("STEUER"), &clsKASSE_BUCHUNGENItem::NR_STEUER);
    m_grid->setSource(source);
    m_grid->Refetch();
}

int fKassenBuchungenGridFIBU::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

// Empty until a selection has been confirmed, and empty again after a cancel.
std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> fKassenBuchungenGridFIBU::chosenBookings() const
{
    std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> bookings;
    const std::shared_ptr<clsKASSE_BUCHUNGEN> waiting = m_box ? m_box->FIBU_Buchungen() : nullptr;
    // Positions count from 1, so with three bookings 1 to 3 are valid while 0 and 4 are skipped.
    // The result can therefore be shorter than the confirmed selection if the collection has
    // shrunk since.
    for (const int position : m_chosen)
        if (waiting && position > 0 && position <= waiting->CountAll())
            bookings.push_back(waiting->Item(position));
    return bookings;
}

void fKassenBuchungenGridFIBU::cmdUebernehmen_Click()
{
    // Gathered in a local list first, so that answering "No" leaves the previous choice and the
    // open dialog untouched.
    QList<int> positions;
    // A selection may also contain rows that are no data rows; these carry no booking and must not
    // be counted in the question. Marking the bookings at positions 2 and 5 together with such a
    // row asks about 2 bookings.
    for (const platform::DataGridSelectedItem &item : m_grid->SelectedItems())
        if (item.RowType == platform::DataGridRowType::DataRow && item.ItemPosition > 0)
            positions << item.ItemPosition;
    if (platform::MsgBox(QStringLiteral("Sind Sie sich sicher, dass Sie die %1 Buchungen nun übernehmen wollen?")
                             .arg(positions.size()),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) != platform::vbYes)
        return;
    // Choice and flag are stored before done() closes the dialog, so whoever reacts to its closing
    // finds both complete.
    m_chosen = positions;
    m_cancel = false;
    done(Accepted);
}

void fKassenBuchungenGridFIBU::reject()
{
    m_cancel = true;
    // Dropping the positions keeps chosenBookings from returning an earlier confirmed selection
    // after the dialog was reopened and cancelled.
    m_chosen.clear();
    QDialog::reject();
}

} // namespace accounting::batches
