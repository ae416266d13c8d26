/*
 * Lists addresses with their open amounts, finds one by last name and opens its account sheet. The
 * amounts are not part of the address items: they are read for all accounts at once into m_offen,
 * and the computed column looks them up there by ADR_INR. The hash must therefore be filled before
 * the grid reads its rows, both when addresses are set and on a rebind. A watch on the address and
 * journal tables triggers the rebind, so the list follows changes while the dialog is open.
 */
#include "accounts/sheet/fKontoabfrage.h"

#include "accounts/sheet/fKontoblatt.h"
#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "pattern/TableWatch.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounts::sheet {

// Sets up columns and buttons only; the rows arrive with setParentObj, whose source must use the
// same column keys.
fKontoabfrage::fKontoabfrage(QWidget *parent) : QDialog(parent), m_grid(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("fKontoabfrage"));
    // A list of accounts to open: Enter has no one button to press.
    keepEnter(this);
    setWindowTitle(QStringLiteral("Kontoabfrage"));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->setMultiSelect(true);
    m_grid->setAlternatingRowColors(true);
    using platform::DataGridSortType;
    m_grid->AddColumn(QStringLiteral("perADR_INR"), QStringLiteral("ID")).setVisible(false);
    m_grid->AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    m_grid->AddColumn(QStringLiteral("Mitgliedsnummer"), QStringLiteral("M-Nr")).setSortType(DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("perName1"), QStringLiteral("Nachname"));
    m_grid->AddColumn(QStringLiteral("perVorname"), QStringLiteral("Vorname"));
    platform::DataGridColumn &open = m_grid->AddColumn(QStringLiteral("Offen"), QStringLiteral("Offen"));
    open.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The cells hold formatted text, which would sort 1000 before 200 without this.
    open.setSortType(DataGridSortType::Numeric);
    for (const auto &[key, caption] :
         {std::pair{"LetzteZahlung", "Letzte Zahlung"}, std::pair{"LetzteMahnung", "Letzte Mahnung"}}) {
        platform::DataGridColumn &column = m_grid->AddColumn(QLatin1String(key), QLatin1String(caption));
        column.setSortType(DataGridSortType::Date);
        column.setFormat(QStringLiteral("dd.mm.yyyy"));
    }
    forms::onRowDoubleClick(*m_grid, [this] { Kontoabfrage(); });

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("bapiKontoabfrage"));
    forms::column(page, {m_grid});
    auto *tabs = new QTabWidget(this);
    tabs->addTab(page, QStringLiteral("Kontoabfrage"));
    const auto button = [this](const char *name, const char *caption) {
        auto *result = new QPushButton(QString::fromUtf8(caption), this);
        result->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        result->setAutoDefault(false);
        return result;
    };
    QPushButton *search = button("cmdSuchen", "Suchen");
    QPushButton *bookings = button("cmdBuchungen", "Buchungen");
    // Despite its object name this button saves nothing; it just closes the dialog.
    QPushButton *close = button("cmdSpeichern", "Schließen");
    connect(search, &QPushButton::clicked, this, &fKontoabfrage::Suchen);
    connect(bookings, &QPushButton::clicked, this, &fKontoabfrage::Kontoabfrage);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    forms::column(this, {tabs, forms::row({search, bookings, forms::stretch, close})});
    resize(820, 560);
}

void fKontoabfrage::setParentObj(const std::shared_ptr<clsADRESSEN> &addresses)
{
    m_addresses = addresses;
    // Ends the watch on the previous addresses before anything else is set up. The pointer is
    // cleared because the return below leaves no new watch, and the next call deletes again;
    // deleting nullptr does nothing.
    delete m_storedRows;
    m_storedRows = nullptr;
    if (!addresses) {
        m_grid->setSource(nullptr);
        return;
    }
    // A booking or payment stored from the account sheet, or elsewhere, moves the open amount and the last dates.
    m_storedRows = new pattern::TableWatch(
        addresses->context(), {QStringLiteral("ADRESSEN"), QStringLiteral("BJOURNAL")}, [this] { Rebind(); }, this);
    readOpenAmounts();
    auto source = std::make_shared<lists::CollectionSource>(addresses);
    // The field reads m_offen through this at each call, so a rebind only has to replace the hash
    // and fetch again, with the source left in place.
    source->addField<clsADRESSENItem>(QStringLiteral("Offen"),
                                      [this](const clsADRESSENItem &address) { return offen(address.ADR_INR()); });
    m_grid->setSource(
        source,
        {{QStringLiteral("perADR_INR"), clsADRESSENItem::Prop::ADR_INR},
         {QStringLiteral("Mitgliedsnummer"), clsADRESSENItem::Prop::MITGL_NR, platform::DataGridCellRule::PositiveOnly},
         {QStringLiteral("perName1"), clsADRESSENItem::Prop::NAME1},
         {QStringLiteral("perVorname"), clsADRESSENItem::Prop::VORNAME},
         {QStringLiteral("LetzteZahlung"), clsADRESSENItem::Prop::LZT_ZAHL, platform::DataGridCellRule::PositiveOnly},
         {QStringLiteral("LetzteMahnung"), clsADRESSENItem::Prop::LZT_MAHN, platform::DataGridCellRule::PositiveOnly}});
}

// Compares from row 1 on each call, so the same name finds the same row again. Case is ignored:
// "mei" stops at the first Meier or Meinert. Without a match the current row stays where it is,
// and an empty entry ends the search.
void fKontoabfrage::Suchen()
{
    const QString name = platform::InputBox(QStringLiteral("Name:"), QStringLiteral("Suchen nach Mitglied")).trimmed();
    if (name.isEmpty())
        return;
    for (int row = 1; row <= m_grid->RowCount(); ++row) {
        if (m_grid->CellText(row, QStringLiteral("perName1")).startsWith(name, Qt::CaseInsensitive)) {
            m_grid->setRow(row);
            return;
        }
    }
}

void fKontoabfrage::Kontoabfrage()
{
    const int position = forms::currentPosition(*m_grid);
    if (!m_addresses || position <= 0)
        return;
    // Holding the pointer keeps the address valid for the check below, even if the watch refreshes
    // the list while the sheet is open.
    const std::shared_ptr<clsADRESSENItem> address = m_addresses->Item(position);
    showAccountSheet(address, this);
    // Deleted by another user (the sheet has said so): the list shows what is stored.
    if (address && address->RowGone())
        Rebind();
}

// Addresses first, then amounts, then the grid, so that the rows are drawn from freshly read
// values.
void fKontoabfrage::Rebind()
{
    if (!m_addresses)
        return;
    // The grid keeps its sort and puts the current row back on its address.
    m_addresses->Refresh();
    readOpenAmounts();
    m_grid->Refetch();
}

// Needs m_addresses for its context; both callers make sure of it. The journal is only a means for
// the query and goes away at the end, leaving just the hash.
void fKontoabfrage::readOpenAmounts()
{
    // Debits less credits of the kinds 1, 3 and 4, all departments, cancelled bookings counted: the balance of each
    // account's sheet, for all accounts at once rather than one statement per row.
    clsBJOURNAL journal;
    journal.setContext(&m_addresses->context());
    // Several kinds are given as a ready-quoted, comma-separated list.
    journal.setART(QStringLiteral("'1','3','4'"));
    m_offen = journal.Kontostaende(true);
}

// An account without an entry in the hash gets a default Amount. A zero balance leaves the cell
// empty: debits of 120 less credits of 120 show nothing, while credits of only 50 leave 70 to
// show.
QString fKontoabfrage::offen(qint32 adrInr) const
{
    const money::Amount balance = m_offen.value(adrInr);
    return balance.isZero() ? QString() : balance.format(QStringLiteral("###,###,##0.00"));
}

} // namespace accounts::sheet
