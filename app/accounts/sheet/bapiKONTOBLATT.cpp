/*
 * Shows a journal collection in a grid, with the balance, a booking-date filter and a popup that
 * cancels a donation or lifts the cancellation. Everything visible hangs on m_journal: a new
 * collection, an applied filter and a refill all end in fill, which rebuilds the grid source, the
 * balance and the date fields. The grid handlers turn a row position back into a booking through
 * that same collection, so grid and collection have to change together. Cancelling saves the
 * booking at once and reads the collection again, while the filter puts a new collection with the
 * same parent in place of the old one.
 */
#include "accounts/sheet/bapiKONTOBLATT.h"

#include "accounts/sheet/AccountTexts.h"
#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/MemberRights.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "shell/RegistryOptions.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace accounts::sheet {

namespace {

// Keys of the two row styles: the constructor registers them with the grid and its RowFormat
// handler returns them, so both must use the same constants.
const QString bapiKONTOBLATTStyleStorniert = QStringLiteral("STORNIERT");
const QString bapiKONTOBLATTStyleUnvollstaendig = QStringLiteral("SPENDE_UNVOLLSTAENDIG");

// A zero date and an invalid one both give an empty cell; a real one, say 5 March 2024, reads
// 05.03.2024.
QString bapiKONTOBLATTSpendendruck(const clsBJOURNALItem &booking)
{
    return conv::isZeroDate(booking.SPENDENDRUCK()) || !booking.SPENDENDRUCK().isValid()
               ? QString()
               : booking.SPENDENDRUCK().date().toString(QStringLiteral("dd.MM.yyyy"));
}

// Zero and negative values count as no number and leave the cell empty.
QString bapiKONTOBLATTSpendennummer(const clsBJOURNALItem &booking)
{
    return booking.Spendennummer() > 0 ? QString::number(booking.Spendennummer()) : QString();
}

} // namespace

// One key above zero is enough. The double-click handler relies on this to keep such bookings from
// being offered for editing.
bool madeByRun(const clsBJOURNALItem &booking)
{
    return booking.ID_SOLLSTELLUNG() > 0 || booking.ID_LASTSCHRIFT() > 0 || booking.ID_LASTSCHRIFTENPOS() > 0;
}

// Declares the columns without any data; fill later supplies a source whose fields must carry the
// same keys. The handlers look at m_journal when they run, so they follow a replaced collection
// without being connected again. m_cancelEntry is created from m_popup, so m_popup must stay
// declared before it in the class.
bapiKONTOBLATT::bapiKONTOBLATT(QWidget *parent)
    : QWidget(parent), m_grid(forms::newRowGrid(this)), m_balance(new platform::PlainLabel(this)),
      m_von(controls::inputField(this, QStringLiteral("txtBuchungVon"), QStringLiteral("Buchungsdatum von"),
                                 controls::fmtDate)),
      m_bis(controls::inputField(this, QStringLiteral("txtBuchungBis"), QStringLiteral("Buchungsdatum bis"),
                                 controls::fmtDate)),
      m_popup(new QMenu(this)), m_cancelEntry(m_popup->addAction(QStringLiteral("Stornieren")))
{
    setObjectName(QStringLiteral("bapiKONTOBLATT"));
    m_cancelEntry->setObjectName(QStringLiteral("mnuPopUpSpendeStornieren"));
    m_balance->setObjectName(QStringLiteral("lblKontostand"));
    m_balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Ten characters hold a full date such as 31.12.2024.
    for (basisTextbox *field : {m_von, m_bis})
        field->setMaxLength(10);

    using platform::DataGridSortType;
    m_grid->AddColumn(QStringLiteral("VERARBEITET"), QStringLiteral("Verarbeitet"))
        .setColumnType(platform::DataGridColumnType::CheckBox);
    m_grid->AddColumn(clsBJOURNALItem::Prop::BUCH_DAT, QStringLiteral("Datum")).setSortType(DataGridSortType::Date);
    m_grid->Column(QStringLiteral("BUCH_DAT"))->setFormat(QStringLiteral("dd.mm.yyyy"));
    m_grid->AddColumn(QStringLiteral("BS"), QStringLiteral("Beitragsschlüssel"));
    for (const auto &[key, caption] : {std::pair{"SOLL", "Soll"}, std::pair{"HABEN", "Haben"}}) {
        // A field the source makes: the screen tour reports one it no longer makes.
        platform::DataGridColumn &column = m_grid->AddColumn(pattern::Property(key), QLatin1String(caption));
        // The source delivers these amounts as text, which would put 10 before 9 without a numeric
        // sort.
        column.setSortType(DataGridSortType::Numeric);
        column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_grid->AddColumn(QStringLiteral("BUCH_TEXT"), QStringLiteral("Buchungstext"));
    m_grid->AddColumn(QStringLiteral("Mitglied"), QStringLiteral("Mitglied"));
    m_grid->AddColumn(QStringLiteral("Spendendruck"), QStringLiteral("Spendendruck"))
        .setSortType(DataGridSortType::Date);
    m_grid->AddColumn(clsBJOURNALItem::Prop::Spendennummer, QStringLiteral("Spendennummer"))
        .setSortType(DataGridSortType::Numeric);
    m_grid->AddFormatStyle(bapiKONTOBLATTStyleStorniert, {Qt::white, Qt::red, false});
    m_grid->AddFormatStyle(bapiKONTOBLATTStyleUnvollstaendig, {QColor(), QColor(), true});
    // Being cancelled takes precedence: a booking that is both cancelled and an incomplete
    // donation in kind gets the cancelled style. A row without a booking keeps the style it came
    // with.
    connect(m_grid, &platform::DataGrid::RowFormat, this,
            [this](const platform::DataGridRowValues &values, QString &style) {
                const auto booking = m_journal ? m_journal->Item(values.Row()) : nullptr;
                if (!booking)
                    return;
                if (booking->KZSTORNIERT())
                    style = bapiKONTOBLATTStyleStorniert;
                else if (isIncompleteInKindDonation(*booking))
                    style = bapiKONTOBLATTStyleUnvollstaendig;
            });
    // The panel opens no dialog itself; it only emits the signal and leaves the editing to whoever
    // is connected.
    forms::onRowDoubleClick(*m_grid, [this] {
        const auto booking = currentBooking();
        if (booking && !madeByRun(*booking))
            Q_EMIT editBooking(booking);
    });
    // A right click outside the data cells opens nothing. The position only places the menu;
    // caption and command refer to the grid's current row.
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                if (button == Qt::RightButton && m_grid->HitTest(position) == platform::DataGridHitArea::DataCell)
                    showPopup(position);
            });
    connect(m_cancelEntry, &QAction::triggered, this, &bapiKONTOBLATT::XX_SpendeStornieren);

    auto *apply = new QPushButton(QStringLiteral("Anwenden"), this);
    apply->setObjectName(QStringLiteral("cmdAuswahlAnwenden"));
    connect(apply, &QPushButton::clicked, this, &bapiKONTOBLATT::XX_AuswahlAnwenden);
    forms::column(this, {m_grid, forms::row({forms::stretch, "Summe:", m_balance}),
                         forms::group(QStringLiteral("Auswahlkriterien"), {forms::row({m_von, m_bis, apply})})});
}

// Gives nullptr without a collection, and also when its parent is missing or of another type, so
// callers must check the result.
clsADRESSENItem *bapiKONTOBLATT::member() const
{
    return m_journal ? dynamic_cast<clsADRESSENItem *>(m_journal->Parent()) : nullptr;
}

void bapiKONTOBLATT::setParentObj(const std::shared_ptr<clsBJOURNAL> &journal)
{
    m_journal = journal;
    fill();
}

// Makes a new source on each call, because a source is bound to one collection object and the
// filter replaces m_journal. It also overwrites both date fields with the remembered range, so
// typed dates survive only if DataToBapi has stored them first.
void bapiKONTOBLATT::fill()
{
    if (!m_journal) {
        m_grid->setSource(nullptr);
        m_balance->clear();
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(m_journal);
    source->addField<clsBJOURNALItem>(QStringLiteral("VERARBEITET"), &clsBJOURNALItem::bjoKZVerarbeitet);
    source->addField<clsBJOURNALItem>(QStringLiteral("BS"), &clsBJOURNALItem::BSText);
    source->addField<clsBJOURNALItem>(QStringLiteral("SOLL"),
                                      [](const clsBJOURNALItem &b) { return bookingAmountText(b, b.debit()); });
    source->addField<clsBJOURNALItem>(QStringLiteral("HABEN"),
                                      [](const clsBJOURNALItem &b) { return bookingAmountText(b, b.credit()); });
    source->addField<clsBJOURNALItem>(QStringLiteral("Spendendruck"), &bapiKONTOBLATTSpendendruck);
    source->addField<clsBJOURNALItem>(QStringLiteral("Spendennummer"), &bapiKONTOBLATTSpendennummer);
    m_grid->setSource(source, {{QStringLiteral("BUCH_DAT"), clsBJOURNALItem::Prop::BUCH_DAT,
                                platform::DataGridCellRule::PositiveOnly},
                               {QStringLiteral("BUCH_TEXT"), clsBJOURNALItem::Prop::Buch_Text},
                               {QStringLiteral("Mitglied"), clsBJOURNALItem::Prop::NAME},
                               {QStringLiteral("ID"), clsBJOURNALItem::Prop::ID}});
    m_grid->Refetch();
    showBalance();
    showRememberedRange();
}

// Needs a collection: m_journal is used unchecked here, and fill returns early without one. The
// amount comes from the collection's Kontostand, not from adding up the grid's cells. For kind 2
// the sign is turned, so -5000 cents are shown as an amount of 50. Without an owner the currency
// falls back to EUR.
void bapiKONTOBLATT::showBalance()
{
    clsADRESSENItem *owner = member();
    money::Amount balance = m_journal->Kontostand(-1, SummeWithStoniert);
    // Donations are credits: shown negated they read as what was given.
    if (Art == QLatin1String("2"))
        balance = money::Amount::fromCents(-balance.cents());
    m_balance->setText(amountWithCurrency(balance, owner ? currencyOf(*owner) : QStringLiteral("EUR")));
}

void bapiKONTOBLATT::showRememberedRange()
{
    m_von->setText(shell::BuchungsdatumVon().date().toString(QStringLiteral("dd.MM.yyyy")));
    m_bis->setText(shell::BuchungsdatumBis().date().toString(QStringLiteral("dd.MM.yyyy")));
}

void bapiKONTOBLATT::DataToBapi()
{
    const QDate today = platform::today();
    const bool hasEnd = conv::IsDate(m_bis->Text());
    const bool hasStart = conv::IsDate(m_von->Text());
    shell::setBuchungsdatumBis(hasEnd ? conv::CDate(m_bis->Text()) : today.startOfDay());
    shell::setBuchungsdatumVon(hasStart ? conv::CDate(m_von->Text()) : today.addDays(-90).startOfDay());
}

void bapiKONTOBLATT::XX_AuswahlAnwenden()
{
    clsADRESSENItem *owner = member();
    if (!m_journal || !owner)
        return;
    const bool hasStart = conv::IsDate(m_von->Text());
    const bool hasEnd = conv::IsDate(m_bis->Text());
    const QDateTime start = hasStart ? conv::CDate(m_von->Text()) : QDateTime();
    const QDateTime end = hasEnd ? conv::CDate(m_bis->Text()) : QDateTime();
    // Stores the defaults for missing dates as well, but the query below uses only what was
    // entered: a start date alone searches without an upper limit.
    DataToBapi();
    // Without a date nothing is queried and the collection stays as it was; the fields then offer
    // the default range just stored.
    if (!hasStart && !hasEnd) {
        platform::MsgBox(QStringLiteral("Bitte geben Sie mindestens ein Datum aus Auswahlkriterium ein um Buchungen zu "
                                        "suchen."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        showRememberedRange();
        return;
    }
    // The member's key, the dates and the kinds are bound values: only the shape of the statement depends on which
    // fields hold a date.
    QString range;
    // The values must follow the order of the question marks in the statement: the owner, one or
    // two dates, then the two kinds. With both dates that makes five: ADR_INR, start, end, Art,
    // Art2.
    QVariantList values{owner->ADR_INR()};
    if (hasStart && hasEnd) {
        range = QStringLiteral("(BUCH_DAT >=? AND BUCH_DAT <=?)");
        values << start << end;
    } else if (hasEnd) {
        range = QStringLiteral("(BUCH_DAT <=?)");
        values << end;
    } else {
        range = QStringLiteral("(BUCH_DAT >=?)");
        values << start;
    }
    values << Art << Art2;
    const QString order = hasEnd ? QStringLiteral("ID ASC") : QStringLiteral("BUCH_DAT ASC");
    // A collection of its own: loading again into the held one would add its bookings a second time. The owner and
    // the kinds of the balance stay those of the sheet.
    auto filtered = std::make_shared<clsBJOURNAL>();
    // The parent is what member() reads. Without it the new collection would have no owner, the
    // balance would lose its currency and the next "Anwenden" would return at once.
    filtered->setParent(m_journal->Parent());
    filtered->setART(m_journal->ART());
    // The brackets around the two kinds are needed because AND binds tighter than OR: without
    // them, bookings of kind Art2 would come from every account and every date.
    filtered->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ADR_INR=? AND ") + range +
                                 QStringLiteral(" AND (ART =? OR ART =?) ORDER BY ") + order,
                             values);
    // From here on ParentObj returns the filtered collection; a pointer fetched earlier still
    // refers to the previous one.
    m_journal = filtered;
    // A side without a date is passed on as the zero date. Both are set before fill, which asks
    // this collection for the balance.
    m_journal->setDatumVon(hasStart ? start : conv::zeroDate().startOfDay());
    m_journal->setDatumBis(hasEnd ? end : conv::zeroDate().startOfDay());
    fill();
}

// Stops at the first changed booking. The cast is unchecked and relies on the collection holding
// nothing but clsBJOURNALItem objects.
bool bapiKONTOBLATT::IsDirty() const
{
    if (!m_journal)
        return false;
    for (const auto &item : m_journal->items()) {
        if (static_cast<const clsBJOURNALItem &>(*item).IsDirty())
            return true;
    }
    return false;
}

// Despite its name this is the position of the current row, not of a column. Positions count from
// 1, and currentBooking takes zero or less as no row.
qint32 bapiKONTOBLATT::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

std::shared_ptr<clsBJOURNALItem> bapiKONTOBLATT::currentBooking() const
{
    const qint32 position = CurrentColIndex();
    return m_journal && position > 0 ? m_journal->Item(position) : nullptr;
}

// Also serves as the test whether the command is allowed, since XX_SpendeStornieren refuses when
// the caption is empty. A cancelled booking can be restored without asking mayStillBeCancelled;
// that condition applies only to a new cancellation.
QString bapiKONTOBLATT::popupCaption() const
{
    const auto booking = currentBooking();
    if (!booking)
        return {};
    if (booking->KZSTORNIERT())
        return QStringLiteral("Spendenstornierung aufheben");
    return mayStillBeCancelled(*booking) ? QStringLiteral("Spende stornieren") : QString();
}

// One menu entry serves both directions, so its text is set anew before each opening.
void bapiKONTOBLATT::showPopup(const QPoint &position)
{
    const QString caption = popupCaption();
    if (caption.isEmpty())
        return;
    m_cancelEntry->setText(caption);
    m_popup->popup(m_grid->mapToGlobal(position));
}

// Switches the cancelled flag of the current booking and saves it. The caption is tested again
// because the method is public and can be called without the menu. The right to change is asked
// last, so it is not queried when there is nothing to do.
void bapiKONTOBLATT::XX_SpendeStornieren()
{
    const auto booking = currentBooking();
    if (!booking || popupCaption().isEmpty() || !members::mayChange(members::RechtAdresseAendern))
        return;
    // The present flag decides the direction. Only a cancellation is confirmed, with "No" as the
    // default button so that a stray Enter changes nothing.
    const bool cancel = !booking->KZSTORNIERT();
    if (cancel && platform::MsgBox(QStringLiteral("Möchten Sie diese Spende stornieren?"),
                                   platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                   QStringLiteral("Frage")) != platform::vbYes)
        return;
    // The scope has to be open before Apply, so that an error during saving shows up in failed().
    const pattern::ErrorScope saving(booking->context());
    booking->setKZSTORNIERT(cancel);
    booking->Apply(nullptr, true, false);
    if (saving.failed())
        booking->GetOldValues();
    // Runs after a failed save too, so that the panel shows what is stored.
    refill();
}

// An applied date filter survives, because the filtered collection repeats its own statement.
// Without a collection, fill simply empties the panel.
void bapiKONTOBLATT::refill()
{
    if (m_journal)
        m_journal->Refresh();
    fill();
}

} // namespace accounts::sheet
