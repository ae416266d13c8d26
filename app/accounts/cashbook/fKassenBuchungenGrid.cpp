/*
 * Shows the bookings of one cash box in a grid, with its carry-over and current stock below, and
 * lets the user add, edit, delete, print and hand over bookings. setParentObj takes the box and
 * attaches a watcher for its stored rows; XX_DataToForm then rebuilds the grid and both labels
 * from the box, and runs again after a saved change or when the watcher fires. Grid and box are
 * tied together by position: a row's index, counted from 1, picks the booking out of the box's
 * collection, so the grid has to be rebuilt whenever that collection changes. The click handlers
 * check for a box or booking first, then the user's right, and only then open a dialog or write.
 */
#include "fKassenBuchungenGrid.h"

#include "CashAccounting.h"
#include "CashRights.h"
#include "fKassenBuchungenDetails.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/MemberPrinting.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "reports/MemberReports.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/basAllgemein.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace accounts::cashbook {

namespace {

// One pattern for the amount columns and both labels, so that the figures can be compared at a
// glance.
const QString fKassenBuchungenGridAmount = QStringLiteral("##,###,##0.00");

// The caption is read as UTF-8 because captions such as "Löschen" hold umlauts; the object name is
// plain Latin-1.
QPushButton *fKassenBuchungenGridButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Asked anew on each click; the buttons themselves stay enabled whatever the user's right is.
bool fKassenBuchungenGridMayChange()
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), RechtKassenbuch);
}

} // namespace

// The report goes to the open club by default; setClubSource can replace that source before
// printing.
fKassenBuchungenGrid::fKassenBuchungenGrid(QWidget *parent)
    : QDialog(parent), m_grid(new platform::DataGrid(this)), m_lblVortrag(new platform::PlainLabel(this)),
      m_lblBestand(new platform::PlainLabel(this)), m_club(members::openClubForReports)
{
    setObjectName(QStringLiteral("fKassenBuchungenGrid"));
    setWindowTitle(QStringLiteral("Übersicht Buchungen ..."));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_lblVortrag->setObjectName(QStringLiteral("lblVortrag"));
    m_lblBestand->setObjectName(QStringLiteral("lblBestand"));
    m_grid->AddColumn(QStringLiteral("ColIndex")).setVisible(false);
    m_grid->AddColumn(clsKASSE_BUCHUNGENItem::Prop::ID).setVisible(false);
    // DATUM, like BUCHTEXT and STEUER below, is a key of this grid and not a property of the
    // booking. XX_DataToForm maps these keys to properties, so a key renamed here must be renamed
    // there too.
    m_grid->AddColumn(QStringLiteral("DATUM"), QStringLiteral("Datum")).setFormat(QStringLiteral("dd.mm.yyyy"));
    for (const auto &[property, caption] : {std::pair{clsKASSE_BUCHUNGENItem::Prop::EINNAHMEN, "Einnahmen"},
                                            std::pair{clsKASSE_BUCHUNGENItem::Prop::AUSGABEN, "Ausgaben"}}) {
        auto &column = m_grid->AddColumn(property, QLatin1String(caption));
        column.setFormat(fKassenBuchungenGridAmount);
        column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_grid->AddColumn(clsKASSE_BUCHUNGENItem::Prop::BELEGNR, QStringLiteral("Beleg-Nr."));
    m_grid->AddColumn(QStringLiteral("BUCHTEXT"), QStringLiteral("Buchungstext"));
    m_grid->AddColumn(QStringLiteral("STEUER"), QStringLiteral("Steuer"));
    m_grid->AddColumn(clsKASSE_BUCHUNGENItem::Prop::GEGENKONTO, QStringLiteral("Gegenkonto"));
    // The two flags are separate steps. KZFIBU keeps a booking out of the cash report and, while
    // KZGEBUCHT is not set, blocks its deletion; KZGEBUCHT locks the amounts when the booking is
    // edited.
    m_grid->AddColumn(clsKASSE_BUCHUNGENItem::Prop::KZFIBU, QStringLiteral("FIBU"))
        .setColumnType(platform::DataGridColumnType::CheckBox);
    m_grid->AddColumn(clsKASSE_BUCHUNGENItem::Prop::KZGEBUCHT, QStringLiteral("Gebucht"))
        .setColumnType(platform::DataGridColumnType::CheckBox);
    // Several rows matter to printing and hand-over only; editing and deleting work on the current
    // row.
    m_grid->setMultiSelect(true);
    // A double click takes the same way as the button, so the check of the user's right applies to
    // it as well.
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] { cmdBearbeiten_Click(); });

    auto *description =
        new platform::PlainLabel(QStringLiteral("Sie können nun aus der unten aufgelisteten tabellarischen Ansicht "
                                                "eine oder mehrere Buchungen auswählen und sie dann durch den Button "
                                                "\"Drucken\" zur Weiterverarbeitung in der FIBU markieren."),
                                 this);
    description->setWordWrap(true);
    QPushButton *neu = fKassenBuchungenGridButton(this, "cmdNeu", "Neu");
    QPushButton *bearbeiten = fKassenBuchungenGridButton(this, "cmdBearbeiten", "Bearbeiten");
    QPushButton *loeschen = fKassenBuchungenGridButton(this, "cmdLoeschen", "Löschen");
    QPushButton *drucken = fKassenBuchungenGridButton(this, "cmdDrucken", "Drucken");
    QPushButton *ok = fKassenBuchungenGridButton(this, "cmdOK", "OK");
    forms::column(this, {description, m_grid, forms::group("Details", {m_lblVortrag, m_lblBestand}),
                         forms::row({neu, bearbeiten, loeschen, drucken, forms::stretch, ok})});
    connect(neu, &QPushButton::clicked, this, [this] { cmdNeu_Click(); });
    connect(bearbeiten, &QPushButton::clicked, this, [this] { cmdBearbeiten_Click(); });
    connect(loeschen, &QPushButton::clicked, this, [this] { cmdLoeschen_Click(); });
    connect(drucken, &QPushButton::clicked, this, [this] { cmdDrucken_Click(); });
    // OK only closes the dialog; nothing is written at this point.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 520);
}

fKassenBuchungenGrid::~fKassenBuchungenGrid() = default;

void fKassenBuchungenGrid::setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box)
{
    m_box = box;
    // The watcher of the former box has to go first, or it would go on refreshing the grid beside
    // the new one. m_storedRows is a QPointer and turns null on deletion, so calling this with a
    // null box leaves no stale pointer for the next call.
    delete m_storedRows;
    // The bookings and the box's row with its carry-over follow what is stored (a hand-over writes both, and the
    // box then reads its bookings anew); the balance beside them follows both.
    if (m_box)
        m_storedRows = forms::followStoredRows(
            *m_grid, m_box->context(), [this] { return m_box ? m_box->Buchungen() : nullptr; },
            {QStringLiteral("KASSE_BUCHUNGEN"), QStringLiteral("KASSE_EINSTELLUNGEN")},
            [this] {
                // Read by a list of its own: the one the box came from may be gone (the root's, read anew).
                clsKASSE_EINSTELLUNGEN boxes;
                // The list needs the box's context before it can read. The row is read into the
                // existing item, so ParentObj() goes on returning the same object.
                boxes.setContext(&m_box->context());
                boxes.ReadAgain(*m_box);
                XX_DataToForm();
            });
    // Also runs for a null box and then empties the grid and the labels.
    XX_DataToForm();
}

void fKassenBuchungenGrid::XX_DataToForm()
{
    const auto bookings = m_box ? m_box->Buchungen() : nullptr;
    if (!bookings) {
        // Without a box or its bookings, nothing of the box shown before may remain on screen.
        m_grid->setSource(nullptr);
        m_lblVortrag->clear();
        m_lblBestand->clear();
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(bookings);
    // The names on the left must match the column keys set in the constructor; columns not named
    // here already carry the property as their key.
    m_grid->setSource(
        source,
        {{QStringLiteral("DATUM"), clsKASSE_BUCHUNGENItem::Prop::BELEGDATUM, platform::DataGridCellRule::PositiveOnly},
         {QStringLiteral("BUCHTEXT"), clsKASSE_BUCHUNGENItem::Prop::BUCHUNGSTEXT},
         {QStringLiteral("STEUER"), clsKASSE_BUCHUNGENItem::Prop::NR_STEUER, platform::DataGridCellRule::PositiveOnly},
         {QStringLiteral("GEGENKONTO"), clsKASSE_BUCHUNGENItem::Prop::GEGENKONTO,
          platform::DataGridCellRule::PositiveOnly}});
    m_grid->Refetch();
    const money::Amount vortrag = money::Amount::fromDouble(m_box->VORTRAG());
    // The date decides, not the amount: without a carry-over date the label stays empty even if
    // VORTRAG holds a value.
    m_lblVortrag->setText(conv::isZeroDate(m_box->KASSENVORTRAG())
                              ? QString()
                              : QStringLiteral("Vortrag vom: %1: %2")
                                    .arg(m_box->KASSENVORTRAG().toString(QStringLiteral("dd.MM.yyyy")),
                                         vortrag.format(fKassenBuchungenGridAmount)));
    // The stock is asked of the box on each refresh; the stored BESTAND is not used here.
    m_lblBestand->setText(QStringLiteral("Aktueller Bestand: ") +
                          m_box->AktuellerBestand().format(fKassenBuchungenGridAmount));
}

// Gives 0 when no row is current; valid positions start at 1.
int fKassenBuchungenGrid::CurrentColIndex() const
{
    return m_grid->Row() > 0 ? m_grid->CurrentColIndex() : 0;
}

std::shared_ptr<clsKASSE_BUCHUNGENItem> fKassenBuchungenGrid::CurrentBooking() const
{
    const int position = CurrentColIndex();
    const auto bookings = m_box ? m_box->Buchungen() : nullptr;
    // With three bookings the positions 1 to 3 give a booking, while 0 and 4 give null, so a
    // position the collection no longer has does no harm.
    return bookings && position > 0 && position <= bookings->CountAll() ? bookings->Item(position) : nullptr;
}

// Needs a box; the callers make sure of it. The setters are called in the order year, box,
// booking, and the lock on the amounts comes last.
bool fKassenBuchungenGrid::editBooking(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &booking, bool amountsLocked)
{
    fKassenBuchungenDetails entry(this);
    // Client number 0 means the box has no link, and the entry then gets no fiscal year.
    if (m_box->FIBU_MANDANTNR() > 0)
        entry.setBuchungsjahr(linkedYear(m_box->FIBU_MANDANTNR(), m_box->FIBU_BUCHUNGSJAHR()));
    entry.setKasse(m_box);
    entry.setParentObj(booking);
    entry.setReadOnly(amountsLocked);
    platform::ShowModal(entry);
    return entry.result() == QDialog::Accepted;
}

void fKassenBuchungenGrid::cmdNeu_Click()
{
    if (!m_box || !fKassenBuchungenGridMayChange())
        return;
    const auto bookings = m_box->Buchungen();
    const auto booking = bookings->Add(pattern::StatusNew);
    // A new booking continues the one before it: its date and text, and its voucher number plus one when the cash
    // box counts vouchers.
    if (bookings->CountAll() > 1) {
        // The count already includes the booking just added: with four bookings before, CountAll
        // is 5 and Item(4) is the one to continue.
        const auto previous = bookings->Item(bookings->CountAll() - 1);
        booking->setBELEGDATUM(previous->BELEGDATUM());
        booking->setBUCHUNGSTEXT(previous->BUCHUNGSTEXT());
        // Counts on from the last booking in the collection, not from the highest voucher number:
        // after 17 comes 18. A box that does not count vouchers starts with 0.
        booking->setBELEGNR(m_box->KZBELEG() ? previous->BELEGNR() + 1 : 0);
    }
    if (editBooking(booking, false))
        XX_DataToForm();
}

void fKassenBuchungenGrid::cmdBearbeiten_Click()
{
    const auto booking = CurrentBooking();
    if (!booking || !fKassenBuchungenGridMayChange())
        return;
    // The row is noted before the refresh, which gives the grid a new source, and set again
    // afterwards so that the user stays on the edited booking.
    const int row = m_grid->Row();
    if (editBooking(booking, booking->KZGEBUCHT())) {
        XX_DataToForm();
        m_grid->setRow(row);
    }
}

void fKassenBuchungenGrid::cmdLoeschen_Click()
{
    const auto booking = CurrentBooking();
    if (!booking || !fKassenBuchungenGridMayChange())
        return;
    // "No" is the default button, so pressing Enter by mistake deletes nothing.
    if (platform::MsgBox(QStringLiteral("Soll die Buchung wirklich gelöscht werden?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // Only the state in between is blocked: handed over but not yet booked. A booking never handed
    // over, or one already booked, can be deleted.
    if (booking->KZFIBU() && !booking->KZGEBUCHT()) {
        platform::MsgBox(
            QStringLiteral("Buchung kann nicht gelöscht werden, Sie ist noch nicht in der FIBU verbucht worden."),
            platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // Has to exist before Apply so that a failure while deleting is noticed below.
    pattern::ErrorScope deletion(m_box->context());
    booking->setStatus(pattern::StatusDeleted);
    booking->Apply(nullptr);
    if (deletion.failed())
        return XX_DataToForm();
    // The booking leaves the collection only after the stored row was deleted without error. The
    // rows behind it move up, so the index is renewed before the grid is rebuilt: with the second
    // of four gone, the old third is now the second.
    m_box->Buchungen()->Remove(CurrentColIndex());
    m_box->Buchungen()->RefreshColIndex();
    XX_DataToForm();
}

void fKassenBuchungenGrid::cmdDrucken_Click()
{
    if (!m_box || !fKassenBuchungenGridMayChange())
        return;
    const auto bookings = m_box->Buchungen();
    // Holds the bookings themselves and not their positions, because the selection may change
    // while the question and the preview are open.
    std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> chosen;
    for (const auto &selected : m_grid->SelectedItems())
        if (selected.ItemPosition > 0 && selected.ItemPosition <= bookings->CountAll())
            chosen.push_back(bookings->Item(selected.ItemPosition));
    // Only a box whose client and fiscal year the accounting holds can hand over; a link to a client or year that
    // is not there (deleted, or never created) prints the report only, as a box without a link does.
    const bool handOver =
        linkedYear(m_box->FIBU_MANDANTNR(), m_box->FIBU_BUCHUNGSJAHR()) != nullptr &&
        platform::MsgBox(QStringLiteral("Sollen die markierten Buchungen nur zur Weiterverarbeitung "
                                        "an die FIBU übergeben werden?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) == platform::vbYes;
    // Without a club there is no report, but a hand-over the user agreed to still takes place
    // below.
    if (const std::optional<reports::ReportClub> club = m_club ? m_club() : std::nullopt) {
        // Bookings already handed over are left out: of five chosen, two of them with KZFIBU set,
        // three reach the report. The hand-over below gets all five.
        QList<qint32> ids;
        for (const auto &booking : chosen)
            if (!booking->KZFIBU())
                ids << booking->ID();
        // The hand-over below carries the bookings forward in its own transaction; letting the report carry them
        // forward as well would count them twice.
        reports::Kassenbericht(*club, *m_box, ids, false);
        club->Drucker.Preview();
    }
    if (handOver) {
        // A negative result shows no message here, while 0 is reported as a count. The grid is not
        // rebuilt here either; the watcher from setParentObj does that once the hand-over has
        // written its rows.
        const qint32 handed = m_box->Uebergeben(chosen);
        if (handed >= 0)
            platform::MsgBox(QStringLiteral("Es wurden %1 Buchungen in die FIBU weitergegeben.").arg(handed),
                             platform::vbInformation, QStringLiteral("Hinweis"));
    }
}

} // namespace accounts::cashbook
