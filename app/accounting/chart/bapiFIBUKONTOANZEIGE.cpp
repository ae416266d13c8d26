/*
 * Shows one account's bookings in a grid, with sums for the listed rows beside sums for the whole
 * account. XX_DataToForm does the work: it reads the bookings by the current selection, or all
 * posted ones without a selection, gives the grid a new source over them and fills the labels. The
 * buttons only set or drop m_selection and then run it again. Kontonummer must be set before
 * loading, because the reading, the sums and the printout all go by it.
 */
#include "accounting/chart/bapiFIBUKONTOANZEIGE.h"

#include "accounting/batches/fFIBUStapelbuchungenViewSELEKTION.h"
#include "accounting/chart/ChartAccess.h"
#include "accounting/chart/ChartHooks.h"
#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/PlainText.h"
#include "platform/RowSource.h"
#include "platform/WaitIndicator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace accounting::chart {

namespace {

const QString displayObject = QStringLiteral("bapiFIBUKONTOANZEIGE");

// The account's share of a booking: its debit and credit by the one balance rule.
fibu::Totals shareOf(const fibu::BookingRow &row, qint32 account)
{
    fibu::Totals share;
    // The condition lets through only postings on this account, so amounts the same booking puts
    // on its other accounts stay out of the share.
    fibu::addPostings(share, row, [account](const fibu::Posting &posting) { return posting.account == account; });
    return share;
}

// Finds the account shown opposite the displayed one. For a booking with KONTO 1200, GEGENKONTO
// 8400 and STEUERKONTO 1776, the display of 1200 shows 8400, that of 8400 shows 1200 and that of
// 1776 shows 8400. The result is 0 when the account is in none of the three columns, which the
// selection of the rows rules out.
qint32 contraAccountOf(const fibu::BookingRow &row, qint32 account)
{
    if (row.steuerkonto == account)
        return row.gegenkonto;
    if (row.konto == account)
        return row.gegenkonto;
    return row.gegenkonto == account ? row.konto : 0;
}

// Empty for zero, so that a grid row shows a figure only on the side the account was booked on.
QString nonZero(money::Amount amount)
{
    return amount.isZero() ? QString() : amountText(amount);
}

QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new platform::PlainLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(120);
    return label;
}

} // namespace

// Adds opening values and movements, which is right only while each booking is counted in just one
// of them. An opening debit of 500 with movements of 200 debit and 300 credit gives 700 against
// 300, a balance of 400 on the debit side.
fibu::Totals DisplaySums::balance() const
{
    fibu::Totals sum = opening;
    sum.debit += movements.debit;
    sum.credit += movements.credit;
    sum.rows += movements.rows;
    return sum;
}

bapiFIBUKONTOANZEIGE::bapiFIBUKONTOANZEIGE(QWidget *parent)
    : QWidget(parent), m_txtKONTONUMMER(controls::inputField(this, QStringLiteral("txtKONTONUMMER"),
                                                             QStringLiteral("Konto"), controls::fmtChoice)),
      m_lblKONTODETAILS(new platform::PlainLabel(this)),
      m_cmdSelektieren(commandButton(this, "cmdSelektieren", QStringLiteral("Selektieren"))),
      m_cmdDrucken(commandButton(this, "cmdDrucken", QStringLiteral("Drucken"))), m_grid(new platform::DataGrid(this)),
      m_lblEBWert(valueLabel(this, "lblEBWert")), m_lblSaldo(valueLabel(this, "lblSaldo")),
      m_lblSoll(valueLabel(this, "lblSoll")), m_lblHaben(valueLabel(this, "lblHaben")),
      m_lblSummeBuchungen(valueLabel(this, "lblSummeBuchungen")),
      m_lblEBWertGesamt(valueLabel(this, "lblEBWertGesamt")), m_lblSaldoGesamt(valueLabel(this, "lblSaldoGesamt")),
      m_lblSollGesamt(valueLabel(this, "lblSollGesamt")), m_lblHabenGesamt(valueLabel(this, "lblHabenGesamt")),
      m_lblZeitraum(valueLabel(this, "lblZeitraum"))
{
    setObjectName(displayObject);
    // The account is set by the owner through Kontonummer; the field only displays it.
    m_txtKONTONUMMER->setReadOnly(true);
    m_lblKONTODETAILS->setObjectName(QStringLiteral("lblKONTODETAILS"));
    connect(m_cmdSelektieren, &QPushButton::clicked, this, &bapiFIBUKONTOANZEIGE::cmdSelektieren_Click);
    QPushButton *showAll = commandButton(this, "cmdAlleAnzeigen", QStringLiteral("Alle anzeigen"));
    // Tested once, while the view is built, so the printer must be registered before that for the
    // button to be enabled.
    if (!accountStatementPrinter()) {
        m_cmdDrucken->setEnabled(false);
        m_cmdDrucken->setToolTip(platform::plainToolTip(notYetThere));
    }
    connect(showAll, &QPushButton::clicked, this, &bapiFIBUKONTOANZEIGE::cmdAlleAnzeigen_Click);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &bapiFIBUKONTOANZEIGE::cmdDrucken_Click);

    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->setRowColors(QColor(255, 255, 191), QColor(176, 215, 193));
    m_grid->setAlternatingRowColors(true);
    using platform::DataGridSortType;
    m_grid->AddColumn(QStringLiteral("COLINDEX"), QStringLiteral("Colindex")).setVisible(false);
    m_grid->AddColumn(clsFIBUKONTENItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
    platform::DataGridColumn &date = m_grid->AddColumn(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    date.setSortType(DataGridSortType::Date);
    date.setFormat(QStringLiteral("dd.mm.yyyy"));
    date.setWidth(80);
    m_grid->AddColumn(QStringLiteral("PN"), QStringLiteral("Seite PN")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->AddColumn(QStringLiteral("BELEGNR"), QStringLiteral("Beleg.-Nr.")).setSortType(DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("GEGENKONTO"), QStringLiteral("Gegenkonto"))
        .setSortType(DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("BUCHUNGSTEXT"), QStringLiteral("Buchnungstext")).setWidth(200);
    for (const auto &[key, caption] : {std::pair{"SOLL", "Umsatz SOLL"}, std::pair{"HABEN", "Umsatz HABEN"}}) {
        // A field the source makes: the screen tour reports one it no longer makes.
        platform::DataGridColumn &column = m_grid->AddColumn(pattern::Property(key), QLatin1String(caption));
        column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column.setSortType(DataGridSortType::Numeric);
        column.setWidth(100);
    }
    platform::DataGridColumn &posted = m_grid->AddColumn(QStringLiteral("VERBUCHT"), QStringLiteral("verbucht"));
    posted.setColumnType(platform::DataGridColumnType::CheckBox);
    posted.setAlignment(Qt::AlignCenter);

    auto *sums = new QGroupBox(QStringLiteral("Summen"), this);
    auto *grid = new QGridLayout(sums);
    grid->addWidget(new platform::PlainLabel(QStringLiteral("angezeigt"), sums), 0, 1, Qt::AlignRight);
    grid->addWidget(new platform::PlainLabel(QStringLiteral("Konto gesamt"), sums), 0, 2, Qt::AlignRight);
    // Each entry is one line of the sums: its caption, the label for the listed bookings and the
    // label for the whole account. A new sum needs only a new entry here, since the lines below it
    // move down by themselves.
    const struct
    {
        const char *caption;
        QLabel *shown;
        QLabel *whole;
    } lines[] = {{"EB-Wert", m_lblEBWert, m_lblEBWertGesamt},
                 {"Saldo", m_lblSaldo, m_lblSaldoGesamt},
                 {"JVZ Soll", m_lblSoll, m_lblSollGesamt},
                 {"JVZ Haben", m_lblHaben, m_lblHabenGesamt}};
    int line = 1;
    for (const auto &entry : lines) {
        grid->addWidget(new platform::PlainLabel(QString::fromUtf8(entry.caption), sums), line, 0);
        grid->addWidget(entry.shown, line, 1);
        grid->addWidget(entry.whole, line, 2);
        ++line;
    }
    grid->addWidget(m_lblSummeBuchungen, line, 1);
    grid->addWidget(m_lblZeitraum, line, 2);
    // The empty fourth column takes up the spare width, which keeps the figures close to their
    // captions.
    grid->setColumnStretch(3, 1);

    auto *hint = new platform::PlainLabel(QStringLiteral("erfasste Buchungen"), this);
    forms::column(this, {forms::row({forms::wide(m_txtKONTONUMMER), forms::wide(m_lblKONTODETAILS, 2)}),
                         forms::row({hint, forms::stretch, m_cmdSelektieren, showAll, m_cmdDrucken}), m_grid, sums});
}

int bapiFIBUKONTOANZEIGE::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

void bapiFIBUKONTOANZEIGE::load(bool show)
{
    // Dropped first, so that a newly loaded account starts with all its posted bookings and not
    // with the selection made for the one before.
    m_selection.reset();
    if (show)
        XX_DataToForm();
    else
        XX_ClearForm();
}

void bapiFIBUKONTOANZEIGE::XX_ClearForm()
{
    m_txtKONTONUMMER->setText(QString());
    m_lblKONTODETAILS->clear();
    m_bookings.clear();
    m_grid->setSource(nullptr);
}

void bapiFIBUKONTOANZEIGE::readBookings(const SelectedBookings &selected)
{
    // Emptied before anything can return, so that without a year or database layer the list is
    // empty and does not keep the rows of an earlier reading.
    m_bookings.clear();
    const auto year = currentYear();
    clsDbLayer *layer = year ? year->myDbLayer() : nullptr;
    if (!layer)
        return;
    // The order by date matters beyond the display: the period label takes its two dates from the
    // first and the last row. Number and ID settle the order of bookings on the same day.
    layer->ReadRows(
        QStringLiteral("SELECT ") + fibu::bookingRowColumns() +
            QStringLiteral(", ID, BELEG_DAT, SEITE_PN, BELEG_NR, BUCHTEXT, KZGEBUCHT FROM BUCHUNGEN WHERE ") +
            selected.where + QStringLiteral(" ORDER BY BELEG_DAT ASC, BELEG_NR ASC, ID ASC"),
        selected.values, displayObject, QStringLiteral("XX_DataToForm"), [this](DBRecordset &rows) {
            auto booking = std::make_shared<DisplayedBooking>();
            // The columns of bookingRowColumns come first and take the places 0 to 10; the
            // display's own follow from 11 (ID) to 16 (KZGEBUCHT). A column added to either part
            // shifts these numbers, which must then be changed along with the statement.
            booking->row = fibu::bookingRowAt(rows, 0);
            booking->id = rows.Value(11).toInt();
            booking->datum = rows.Value(12).toDateTime();
            booking->seitePN = rows.Value(13).toInt();
            booking->belegNr = rows.Value(14).toInt();
            booking->buchtext = rows.Value(15).toString();
            booking->verbucht = rows.Value(16).toBool();
            m_bookings.push_back(std::move(booking));
            return true;
        });
}

DisplaySums bapiFIBUKONTOANZEIGE::sumsOfList() const
{
    // A row whose contra account is an opening-balance account makes the opening value, as GetSaldo counts it.
    clsFIBUApplication *root = accountingRoot();
    // Without a root the list is empty, and then each booking counts as a movement.
    const QList<qint32> opening = root ? fibu::idList(root->XF_GetFestkontenSaldenWerte()) : QList<qint32>();
    const qint32 account = Kontonummer;
    DisplaySums sums;
    // Each booking goes wholly to one of the two sums, chosen by its contra account, so that
    // balance() can add them without counting anything twice.
    for (const auto &booking : m_bookings)
        fibu::addPostings(opening.contains(booking->row.gegenkonto) ? sums.opening : sums.movements, booking->row,
                          [account](const fibu::Posting &posting) { return posting.account == account; });
    return sums;
}

// Asks for the opening values and the movements separately, so that both can be shown and still
// add up to the balance. If either cannot be read there is no result at all, as half of the
// figures would give a wrong balance.
std::optional<DisplaySums> bapiFIBUKONTOANZEIGE::sumsOfAccount() const
{
    clsFIBUApplication *root = accountingRoot();
    if (!root)
        return std::nullopt;
    fibu::SaldoFilter filter;
    filter.Kontonummer = Kontonummer;
    filter.Gebucht = 1;
    filter.NurEBWerte = true;
    const auto opening = root->GetSaldo(filter);
    filter.NurEBWerte = false;
    // The filter includes opening values unless told otherwise. Left that way, the second reading
    // would contain them again, and an opening value of 500 would enter the balance as 1000.
    filter.MitEBWerte = false;
    const auto movements = root->GetSaldo(filter);
    if (!opening || !movements)
        return std::nullopt;
    return DisplaySums{*opening, *movements};
}

void bapiFIBUKONTOANZEIGE::showSums(const DisplaySums &sums, QLabel *opening, QLabel *balance, QLabel *debit,
                                    QLabel *credit)
{
    // Only the first two figures carry a side and include the opening value; debit and credit are
    // the movements alone. An opening debit of 500 with movements of 200 debit and 300 credit
    // shows "500,00 S", "400,00 S", "200,00" and "300,00".
    opening->setText(balanceText(sums.opening));
    balance->setText(balanceText(sums.balance()));
    debit->setText(amountText(sums.movements.debit));
    credit->setText(amountText(sums.movements.credit));
}

void bapiFIBUKONTOANZEIGE::XX_DataToForm()
{
    // Copied so that the grid's field functions keep the number the rows were read for.
    const qint32 account = Kontonummer;
    m_txtKONTONUMMER->setText(QString::number(account));
    if (const auto year = currentYear()) {
        const auto chart = year->Kontenrahmen();
        // Positions count from 1, so a result above 0 means the account was found; otherwise a
        // notice takes the place of its name.
        const qint32 position = chart->GetPosByValue(QString::number(account), clsFIBUKONTENItem::Prop::NR, true);
        m_lblKONTODETAILS->setText(position > 0 ? chart->Item(position)->NAME()
                                                : QStringLiteral("Dieses Konto steht nicht im Kontenrahmen."));
    }
    readBookings(m_selection ? *m_selection : allPostedBookings(account));
    // The source holds no rows of its own but looks into m_bookings whenever the grid asks. Grid
    // rows count from 1, so row 1 is m_bookings[0]. As m_bookings is refilled by each reading, a
    // new source is set after it.
    auto source = std::make_shared<platform::ObjectRowSource<DisplayedBooking>>(
        [this] { return int(m_bookings.size()); }, [this](int row) { return m_bookings[size_t(row - 1)]; });
    // The field names must match the keys of the columns added in the constructor, as they are
    // what joins a value to its column. A page number of 0 is shown as "?".
    source->addField(QStringLiteral("ID"), &DisplayedBooking::id)
        .addField(QStringLiteral("DATUM"), &DisplayedBooking::datum)
        .addField(
            QStringLiteral("PN"),
            [](const DisplayedBooking &b) { return b.seitePN != 0 ? QString::number(b.seitePN) : QStringLiteral("?"); })
        .addField(QStringLiteral("BELEGNR"), &DisplayedBooking::belegNr)
        .addField(QStringLiteral("GEGENKONTO"),
                  [account](const DisplayedBooking &b) { return contraAccountOf(b.row, account); })
        .addField(QStringLiteral("BUCHUNGSTEXT"), &DisplayedBooking::buchtext)
        .addField(QStringLiteral("SOLL"),
                  [account](const DisplayedBooking &b) { return nonZero(shareOf(b.row, account).debit); })
        .addField(QStringLiteral("HABEN"),
                  [account](const DisplayedBooking &b) { return nonZero(shareOf(b.row, account).credit); })
        .addField(QStringLiteral("VERBUCHT"), &DisplayedBooking::verbucht);
    m_grid->setSource(source, {});
    m_lblSummeBuchungen->setText(QStringLiteral("%1 Buchungen").arg(m_bookings.size()));

    // Summed from the rows just read, so it must come after readBookings and follows each
    // selection.
    m_listSums = sumsOfList();
    showSums(m_listSums, m_lblEBWert, m_lblSaldo, m_lblSoll, m_lblHaben);
    // The whole account's figures stand while a selection narrows the list.
    if (!m_selection) {
        // If the account's figures cannot be read, zero sums are shown in their place.
        m_accountSums = sumsOfAccount().value_or(DisplaySums{});
        showSums(m_accountSums, m_lblEBWertGesamt, m_lblSaldoGesamt, m_lblSollGesamt, m_lblHabenGesamt);
        // Relies on the rows being sorted by date. An empty list has no first or last row to ask,
        // so the period is then left blank.
        m_lblZeitraum->setText(m_bookings.empty()
                                   ? QString()
                                   : m_bookings.front()->datum.date().toString(QStringLiteral("dd.MM.yy")) +
                                         QStringLiteral(" - ") +
                                         m_bookings.back()->datum.date().toString(QStringLiteral("dd.MM.yy")));
    }
    // The asterisk tells the user that a selection is narrowing the list.
    m_cmdSelektieren->setText(m_selection ? QStringLiteral("* Selektieren") : QStringLiteral("Selektieren"));
}

void bapiFIBUKONTOANZEIGE::applySelection(const BookingCriteria &criteria)
{
    // Replaces an earlier selection and does not narrow it further: the clause is built afresh
    // from the account and these criteria.
    m_selection = selectBookings(Kontonummer, criteria);
    XX_DataToForm();
}

void bapiFIBUKONTOANZEIGE::cmdSelektieren_Click()
{
    // The batches' selection dialog serves this list too, preset to the posted bookings; a cancel leaves the list.
    batches::fFIBUStapelbuchungenViewSELEKTION dialog(this);
    dialog.LoadData();
    platform::ShowModal(dialog);
    if (!dialog.Cancel())
        applySelection(dialog.criteria());
}

void bapiFIBUKONTOANZEIGE::cmdAlleAnzeigen_Click()
{
    // Must come before the reload, which then lists all posted bookings and also reads the whole
    // account's sums again.
    m_selection.reset();
    platform::ShowBitteWarten();
    XX_DataToForm();
    platform::HideBitteWarten();
}

void bapiFIBUKONTOANZEIGE::cmdDrucken_Click()
{
    // The disabled button keeps the user out, but the method can also be called directly, and
    // calling an empty function would throw.
    if (!accountStatementPrinter())
        return;
    // Chosen by the same rule as the list, so the printout covers the same bookings. The printer
    // gets the statement and its values rather than the rows, and the values must keep the order
    // of the "?" marks.
    const SelectedBookings shown = m_selection ? *m_selection : allPostedBookings(Kontonummer);
    accountStatementPrinter()(Kontonummer,
                              QStringLiteral("SELECT * FROM BUCHUNGEN WHERE ") + shown.where +
                                  QStringLiteral(" ORDER BY BELEG_DAT ASC, BELEG_NR ASC"),
                              shown.values, shown.criteria, this);
}

} // namespace accounting::chart
