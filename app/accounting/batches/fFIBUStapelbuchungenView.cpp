/*
 * Shows the bookings of a batch in a grid, with the details of the current row, the totals and
 * buttons to select, show all and print. The bookings come in a collection the caller hands over,
 * and this window refills that same collection when the user narrows or widens the list. The
 * statement and its values are kept in m_sql and m_values; the buttons set them, XX_DataToFormGrid
 * runs them and refreshes grid and totals, and XX_DataToFormForm then fills the details. StapelNR
 * must be set before any of the buttons that read bookings is used. OK puts all bookings of the
 * batch back into the collection before the window closes.
 */
#include "accounting/batches/fFIBUStapelbuchungenView.h"

#include "accounting/batches/BatchPrinters.h"
#include "accounting/batches/fFIBUStapelbuchungenViewSELEKTION.h"
#include "accounting/chart/ChartHooks.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/GridColumns.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "platform/PlainText.h"

#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/Amount.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/WaitIndicator.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::batches {

namespace {

// Caption and object name of each value label. The position in this table is the row in the
// details box, and the constructor's nameRows relies on it: inserting or moving an entry means
// adjusting those numbers too.
const char *const detailLabels[][2] = {
    {"laufende Nummer:", "lblLaufendeNummer"},
    {"Belegdatum:", "lblBelegdatum"},
    {"Belegnummer:", "lblBelegnummer"},
    {"Buchungstext:", "lblBuchungstext"},
    {"Betrag:", "lblBetrag"},
    {"Mitgliedsdaten:", "lblMitgliedsdaten"},
    {"Konto:", "lblKonto"},
    {"Gegenkonto:", "lblGegenkonto"},
    {"Währung:", "lblWaehrung"},
    {"Kostenstelle:", "lblKostenstelle"},
    {"Kostenträger:", "lblKostentraeger"},
    {"Steuerschlüssel:", "lblSteuerNR"},
};
// The value labels that stand beside a number: its name.
const char *const nameLabels[] = {"lblKontoDetails", "lblGegenkontoDetails", "lblKostenstelleBezeichnung",
                                  "lblKostentraegerBezeichnung", "lblSteuerbezeichnung"};

QString amountText(double value)
{
    return money::Amount::fromDouble(value).format(QStringLiteral("##,###,##0.00"));
}

// Only an exact "H" is a credit. Everything else, an empty side included, is treated as a debit by
// the callers.
bool credits(const clsFIBUBUCHUNGENItem &booking)
{
    return booking.HABEN_SOLL() == QLatin1String("H");
}

// The sum of the debits of the rows on side "S", or of the credits of those on side "H"; a row on neither side
// adds to neither.
money::Amount sideSum(const clsFIBUBUCHUNGEN &bookings, const QString &side)
{
    money::Amount sum;
    for (const pattern::ItemPtr &item : bookings.items()) {
        // The cast is unchecked and relies on a clsFIBUBUCHUNGEN holding booking items only.
        const auto &booking = static_cast<const clsFIBUBUCHUNGENItem &>(*item);
        if (booking.HABEN_SOLL() == side)
            sum += money::Amount::fromDouble(side == QLatin1String("S") ? booking.BETRAGSOLL() : booking.BETRAGHABEN());
    }
    return sum;
}

} // namespace

// Builds all controls in code and gives them object names, which the fill methods later use to
// find the labels. Those lookups are not tested for null, so a label renamed here must be renamed
// in the tables and in the fill methods as well.
fFIBUStapelbuchungenView::fFIBUStapelbuchungenView(QWidget *parent)
    : QDialog(parent), m_grid(forms::newRowGrid(nullptr))
{
    setObjectName(QStringLiteral("fFIBUStapelbuchungenView"));
    setWindowTitle(QStringLiteral("Buchungen"));
    resize(960, 600);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    auto *page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("bapiFIBUStapelbuchungenView"));
    tabs->addTab(page, QStringLiteral("Buchungen"));
    m_grid->setParent(page);
    m_grid->setRowColors(Qt::white, QColor(226, 225, 224));
    // A column by the booking's property, or by the name of a field the source makes.
    using Booking = clsFIBUBUCHUNGENItem;
    // SOLLTEXT, HABENTEXT and STAPEL are not read from the booking but computed by the fields that
    // setParentObj adds to the source. The names must match in both places.
    const forms::GridColumnDef columns[] = {{Booking::Prop::BELEG_DAT, "Belegdatum", 80},
                                            {Booking::Prop::BELEG_NR, "Belegnr.", 70},
                                            {Booking::Prop::BUCHTEXT, "Buchungstext", 200},
                                            {pattern::Property("SOLLTEXT"), "Betrag (SOLL)", 100},
                                            {pattern::Property("HABENTEXT"), "Betrag (HABEN)", 110},
                                            {Booking::Prop::WKZ, "Währung", 75},
                                            {Booking::Prop::KONTO, "Konto", 70},
                                            {Booking::Prop::GEGENKONTO, "Gegenkto", 80},
                                            {pattern::Property("STAPEL"), "Stapel", 140}};
    forms::addGridColumns(*m_grid, columns);
    m_grid->Column(QStringLiteral("BELEG_DAT"))->setFormat(QStringLiteral("dd.mm.yyyy"));
    // Account numbers as the chart shows them: 0300, not 300.
    for (const pattern::Property &account : {Booking::Prop::KONTO, Booking::Prop::GEGENKONTO})
        m_grid->Column(QLatin1String(account.name()))->setFormat(QStringLiteral("0000"));
    // Keeps the details in step with the grid however the row changes, by the user or by setRow
    // after a fill.
    connect(m_grid, &platform::DataGrid::RowColChange, this, [this](int) { XX_DataToFormForm(); });

    auto *details = new QGroupBox(QStringLiteral("Details"), page);
    details->setObjectName(QStringLiteral("Details"));
    auto *grid = new QGridLayout(details);
    int row = 0;
    for (const auto &[caption, name] : detailLabels) {
        auto *captionLabel = new platform::PlainLabel(QString::fromUtf8(caption), details);
        // The caption labels get names of their own because three of them, for account, contra
        // account and amount, change their text with the side of the booking.
        captionLabel->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
        auto *value = new platform::PlainLabel(details);
        value->setObjectName(QLatin1String(name));
        grid->addWidget(captionLabel, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    // Rows of detailLabels, counted from 0, that have a name beside the number: 6 Konto, 7
    // Gegenkonto, 9 Kostenstelle, 10 Kostenträger and 11 Steuerschlüssel. Row 8, the currency, has
    // none. The order is that of nameLabels.
    const int nameRows[] = {6, 7, 9, 10, 11};
    for (size_t i = 0; i < std::size(nameLabels); ++i) {
        auto *value = new platform::PlainLabel(details);
        value->setObjectName(QLatin1String(nameLabels[i]));
        grid->addWidget(value, nameRows[i], 2);
    }
    QLabel *sums[3];
    const char *const sumNames[] = {"lblSUMMEBUCHUNGEN", "lblSUMMESOLL", "lblSUMMEHABEN"};
    for (int i = 0; i < 3; ++i) {
        sums[i] = new platform::PlainLabel(page);
        sums[i]->setObjectName(QLatin1String(sumNames[i]));
    }
    auto *all = new QPushButton(QStringLiteral("Alle anzeigen"), page);
    all->setObjectName(QStringLiteral("cmdAlleAnzeigen"));
    connect(all, &QPushButton::clicked, this, &fFIBUStapelbuchungenView::cmdAlleAnzeigen_Click);
    auto *print = new QPushButton(QStringLiteral("Drucken"), page);
    print->setObjectName(QStringLiteral("cmdDrucken"));
    // The printout is an optional hook. It is looked up once here for the button's state, so it
    // has to be registered before the window is created for the button to be enabled.
    if (!batchPrinters().bookingList) {
        print->setEnabled(false);
        print->setToolTip(platform::plainToolTip(accounting::chart::notYetThere));
    }
    connect(print, &QPushButton::clicked, this, &fFIBUStapelbuchungenView::cmdDrucken_Click);
    auto *select = new QPushButton(QStringLiteral("Selektieren"), page);
    select->setObjectName(QStringLiteral("cmdSelektieren"));
    connect(select, &QPushButton::clicked, this, &fFIBUStapelbuchungenView::cmdSelektieren_Click);
    forms::column(page, {forms::wide(m_grid),
                         forms::row({sums[0], forms::stretch, QStringLiteral("SOLL:"), sums[1],
                                     QStringLiteral("HABEN:"), sums[2]}),
                         forms::row({forms::wide(details), all, print, select})});
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, &fFIBUStapelbuchungenView::cmdOK_Click);
    forms::column(this, {forms::wide(tabs), forms::row({forms::stretch, ok})});
}

// Has one placeholder, for the batch number; whoever runs it must pass exactly that value.
QString fFIBUStapelbuchungenView::allBookings() const
{
    return QStringLiteral("SELECT * FROM BUCHUNGEN WHERE STAPELNR = ? ORDER BY BELEG_DAT ASC, BELEG_NR ASC");
}

// Uses m_bookings without a test; the callers make sure that it is set. The number and order of
// the values must match the placeholders in the statement.
void fFIBUStapelbuchungenView::readBookings(const QString &sql, const QVariantList &values)
{
    // Emptied first (a statement that finds nothing), then read with the values bound: what the user typed never
    // becomes part of the statement.
    m_bookings->Refresh(QStringLiteral("SELECT * FROM BUCHUNGEN WHERE ID = -1"));
    m_bookings->OpenCollection(sql, values);
}

// While m_sql is empty, the bookings are shown just as the caller loaded them, without another
// read from the database.
void fFIBUStapelbuchungenView::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGEN> &bookings)
{
    m_bookings = bookings;
    if (!bookings) {
        XX_ClearForm();
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(bookings);
    // Each amount appears in one of the two columns only: for a credit of 50 the SOLL cell stays
    // empty and the HABEN cell shows the amount, for a debit it is the other way round.
    source->addField<clsFIBUBUCHUNGENItem>(QStringLiteral("SOLLTEXT"), [](const clsFIBUBUCHUNGENItem &booking) {
        return credits(booking) ? QString() : amountText(booking.BETRAGSOLL());
    });
    source->addField<clsFIBUBUCHUNGENItem>(QStringLiteral("HABENTEXT"), [](const clsFIBUBUCHUNGENItem &booking) {
        return credits(booking) ? amountText(booking.BETRAGHABEN()) : QString();
    });
    source->addField<clsFIBUBUCHUNGENItem>(QStringLiteral("STAPEL"), [this](const clsFIBUBUCHUNGENItem &booking) {
        return m_bookings ? m_bookings->STAPELDETAILS(booking.STAPELNR()) : QString();
    });
    m_grid->setSource(source);
    XX_DataToFormGrid();
    XX_DataToFormForm();
}

int fFIBUStapelbuchungenView::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

std::shared_ptr<clsFIBUBUCHUNGENItem> fFIBUStapelbuchungenView::current() const
{
    const int position = CurrentColIndex();
    // Positions count from 1. The upper bound covers a grid position that no longer fits the
    // collection: with three bookings, position 4 gives no booking instead of an access past the
    // end.
    return m_bookings && position > 0 && position <= m_bookings->CountAll() ? m_bookings->Item(position) : nullptr;
}

// Fills the grid and the totals. The collection is read before the grid fetches its rows, and the
// totals come last, so that all of them describe the same bookings.
void fFIBUStapelbuchungenView::XX_DataToFormGrid()
{
    if (!m_bookings)
        return;
    if (!m_sql.isEmpty())
        readBookings(m_sql, m_values);
    m_grid->Refetch();
    const int count = m_bookings->CountAll();
    // The last booking is the current one after every fill.
    if (count > 0)
        m_grid->setRow(m_grid->RowOfItem(count));
    // Totals and count are taken from the bookings just read. After a selection they therefore
    // describe the selected bookings, not the whole batch.
    findChild<platform::PlainLabel *>(QStringLiteral("lblSUMMESOLL"))
        ->setText(sideSum(*m_bookings, QStringLiteral("S")).format(QStringLiteral("##,###,##0.00")));
    findChild<platform::PlainLabel *>(QStringLiteral("lblSUMMEHABEN"))
        ->setText(sideSum(*m_bookings, QStringLiteral("H")).format(QStringLiteral("##,###,##0.00")));
    findChild<platform::PlainLabel *>(QStringLiteral("lblSUMMEBUCHUNGEN"))
        ->setText(QStringLiteral("Stapel enthält: %1 %2")
                      .arg(count)
                      .arg(count == 1 ? QStringLiteral("Buchung") : QStringLiteral("Buchungen")));
}

// Empties the values and the names beside them but leaves the captions, which XX_DataToFormForm
// sets anew each time.
void fFIBUStapelbuchungenView::XX_ClearForm()
{
    for (const auto &[caption, name] : detailLabels)
        findChild<platform::PlainLabel *>(QLatin1String(name))->clear();
    for (const char *name : nameLabels)
        findChild<platform::PlainLabel *>(QLatin1String(name))->clear();
}

// Clears everything first, because the steps below skip what the booking does not have; without
// that, values of the previous row would remain.
void fFIBUStapelbuchungenView::XX_DataToFormForm()
{
    XX_ClearForm();
    const std::shared_ptr<clsFIBUBUCHUNGENItem> booking = current();
    const auto set = [this](const char *name, const QString &text) {
        findChild<platform::PlainLabel *>(QLatin1String(name))->setText(text);
    };
    // The captions are set even without a booking, which returns them to their neutral wording.
    // The contra account stands on the opposite side: for "H" the account is labelled HABEN and
    // the contra account SOLL.
    const QString side = booking ? booking->HABEN_SOLL().toLower() : QString();
    set("lblKontoCaption", side == QLatin1String("h")   ? QStringLiteral("Konto (HABEN):")
                           : side == QLatin1String("s") ? QStringLiteral("Konto (SOLL):")
                                                        : QStringLiteral("Konto:"));
    set("lblGegenkontoCaption", side == QLatin1String("h")   ? QStringLiteral("Gegenkonto (SOLL):")
                                : side == QLatin1String("s") ? QStringLiteral("Gegenkonto (HABEN):")
                                                             : QStringLiteral("Gegenkonto:"));
    set("lblBetragCaption", side == QLatin1String("h")   ? QStringLiteral("Betrag (-):")
                            : side == QLatin1String("s") ? QStringLiteral("Betrag (+):")
                                                         : QStringLiteral("Betrag:"));
    // An empty list ends here, with cleared values and neutral captions.
    if (!booking)
        return;
    set("lblLaufendeNummer", QStringLiteral("%1").arg(qint64(booking->LFD_NR()), 5, 10, QLatin1Char('0')));
    set("lblBelegdatum", booking->BELEG_DAT().date().toString(QStringLiteral("dd.MM.yyyy")));
    set("lblBelegnummer", QString::number(qint64(booking->BELEG_NR())));
    set("lblBuchungstext", booking->BUCHTEXT());
    set("lblWaehrung", booking->WKZ());
    set("lblBetrag", amountText(credits(*booking) ? booking->BETRAGHABEN() : booking->BETRAGSOLL()));
    // A number of 0 or less means that there is no such account; both labels then stay empty
    // instead of showing a 0.
    const auto account = [&](qint32 number, const char *numberLabel, const char *nameLabel) {
        if (number <= 0)
            return;
        set(numberLabel, QString::number(number));
        set(nameLabel, booking->Kontobezeichnung(number));
    };
    account(booking->KONTO(), "lblKonto", "lblKontoDetails");
    account(booking->GEGENKONTO(), "lblGegenkonto", "lblGegenkontoDetails");
    account(booking->STEUERKONTO(), "lblSteuerNR", "lblSteuerbezeichnung");
    const auto costGroup = [&](qint32 second, qint32 first, qint32 typ, const char *numberLabel,
                               const char *nameLabel) {
        // The second number wins when it is set: with 210 as second and 200 as first, 210 is
        // shown; with 0 and 200 it is 200. If neither is set, the labels stay empty.
        const qint32 number = second > 0 ? second : first;
        if (number <= 0)
            return;
        set(numberLabel, QString::number(number));
        // A number whose group is not found is still shown, just without a name.
        if (const auto group = booking->KostengruppenItem(number, typ))
            set(nameLabel, group->NAME());
    };
    costGroup(booking->nr_kostenstelle2(), booking->nr_kostenstelle1(), 1, "lblKostenstelle",
              "lblKostenstelleBezeichnung");
    costGroup(booking->nr_kostentraeger2(), booking->nr_kostentraeger1(), 2, "lblKostentraeger",
              "lblKostentraegerBezeichnung");
    clsApplication *members = basAllgemein::currentApplication();
    // The member data belongs to another part of the program, which may not be loaded. In that
    // case, or when the ID finds nobody, the label stays empty.
    if (booking->ID_MITGLIED() > 0 && members && members->ADRESSEN()) {
        if (const auto member = members->ADRESSEN()->GetPersonByID(QString::number(booking->ID_MITGLIED())))
            set("lblMitgliedsdaten",
                QStringLiteral("[%1]  %2").arg(QString::number(member->MITGL_NR()), member->FullNameNV()));
    }
}

QString fFIBUStapelbuchungenView::labelText(const QString &name) const
{
    // Returns an empty text for an unknown name, unlike the fill methods, which expect their
    // labels to exist.
    const QLabel *label = findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

void fFIBUStapelbuchungenView::cmdAlleAnzeigen_Click()
{
    // Replacing the kept statement, not just reading once, ends an earlier selection: later fills
    // run this one too.
    m_sql = allBookings();
    m_values = {StapelNR};
    XX_DataToFormGrid();
    XX_DataToFormForm();
}

// Builds one statement from the criteria of the dialog, all joined by AND. Typed values are bound
// and appended in the order of their placeholders, so each criterion must add its text and its
// values together.
void fFIBUStapelbuchungenView::cmdSelektieren_Click()
{
    fFIBUStapelbuchungenViewSELEKTION dialog(this);
    dialog.StapelNR = StapelNR;
    platform::ShowModal(dialog);
    // A cancel leaves m_sql and m_values alone, and the list keeps what it shows.
    if (dialog.Cancel())
        return;
    QString sql = QStringLiteral("SELECT * FROM BUCHUNGEN WHERE STAPELNR = ?");
    QVariantList values{StapelNR};
    // Each criterion counts when its "from" is given: from and to give a range, "from" alone one value.
    const auto criterion = [&](const QVariant &from, const QVariant &to, const QString &range, const QString &one,
                               int placesOfOne) {
        if (from.isNull())
            return;
        if (!to.isNull()) {
            sql += range;
            // A range text holds its pair of placeholders once per column. The amount range has
            // four, so the loop runs twice, and 100 to 200 is bound as 100, 200, 100, 200.
            for (int i = 0; i < range.count(QLatin1Char('?')) / 2; ++i)
                values << from << to;
        } else {
            // Here the caller states how many placeholders the text has; placesOfOne must be
            // changed along with it.
            sql += one;
            for (int i = 0; i < placesOfOne; ++i)
                values << from;
        }
    };
    // Zero and negative input counts as not given, so these two helpers turn it into a null value
    // that the criterion skips.
    const auto positive = [](double value) { return value > 0 ? QVariant(value) : QVariant(); };
    const auto whole = [](qint32 value) { return value > 0 ? QVariant(value) : QVariant(); };
    const auto day = [](const QDate &value) { return value.isValid() ? QVariant(conv::dateTime(value)) : QVariant(); };
    // An amount may stand in either column, depending on the side of the booking, so both are
    // searched.
    criterion(positive(dialog.BetragVon()), positive(dialog.BetragBis()),
              QStringLiteral(" AND ((BETRAGSOLL >= ? AND BETRAGSOLL <= ?) OR (BETRAGHABEN >= ? AND BETRAGHABEN <= ?))"),
              QStringLiteral(" AND (BETRAGSOLL = ? OR BETRAGHABEN = ?)"), 2);
    // Finds the account on whichever side of the booking it was entered.
    criterion(whole(dialog.GegenkontoVon()), whole(dialog.GegenkontoBis()),
              QStringLiteral(" AND ((GEGENKONTO >= ? AND GEGENKONTO <= ?) OR (KONTO >= ? AND KONTO <= ?))"),
              QStringLiteral(" AND (GEGENKONTO = ? OR KONTO = ?)"), 2);
    criterion(whole(dialog.BelegnummerVon()), whole(dialog.BelegnummerBis()),
              QStringLiteral(" AND (BELEG_NR >= ? AND BELEG_NR <= ?)"), QStringLiteral(" AND BELEG_NR = ?"), 1);
    criterion(day(dialog.BelegDatumVon()), day(dialog.BelegDatumBis()),
              QStringLiteral(" AND (BELEG_DAT >= ? AND BELEG_DAT <= ?)"), QStringLiteral(" AND BELEG_DAT = ?"), 1);
    if (!dialog.Buchungstext().isEmpty()) {
        clsFIBUApplication *root = fibu::root();
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
        // The wildcard is asked of the year's database layer; "%" serves when there is no year or
        // no layer.
        const QString wildcard = year && year->myDbLayer() ? year->myDbLayer()->SQLWildcard() : QStringLiteral("%");
        sql += QStringLiteral(" AND (BUCHTEXT LIKE ?)");
        // A wildcard on both sides finds the text anywhere: with "%", Miete becomes %Miete%.
        values << QString(wildcard + dialog.Buchungstext() + wildcard);
    }
    // Any other answer than these two adds no condition and leaves both sides in the list.
    const QString side = dialog.Kontoart().toLower();
    if (side == QLatin1String("soll"))
        sql += QStringLiteral(" AND HABEN_SOLL = 'S'");
    else if (side == QLatin1String("haben"))
        sql += QStringLiteral(" AND HABEN_SOLL = 'H'");
    // The order clause must follow the last condition. With the amount 100 alone and document
    // numbers 5 to 9, the bound values are the batch number, 100, 100, 5 and 9.
    m_sql = sql + QStringLiteral(" ORDER BY BELEG_DAT ASC, BELEG_NR ASC");
    m_values = values;
    XX_DataToFormGrid();
    XX_DataToFormForm();
}

void fFIBUStapelbuchungenView::cmdDrucken_Click()
{
    const auto &print = batchPrinters().bookingList;
    if (!m_bookings || !print)
        return;
    QList<qint32> shown;
    // Passes on the IDs of the bookings in the collection, in its order, so a selection prints as
    // selected. Positions start at 1 and include CountAll.
    for (qint32 position = 1; position <= m_bookings->CountAll(); ++position)
        shown << m_bookings->IdAt(position);
    platform::ShowBitteWarten();
    print(shown);
    platform::HideBitteWarten();
}

// The collection is shared with the caller. Reading all bookings again here keeps a selection made
// in this window from staying behind in it.
void fFIBUStapelbuchungenView::cmdOK_Click()
{
    if (m_bookings)
        readBookings(allBookings(), {StapelNR});
    accept();
}

} // namespace accounting::batches
