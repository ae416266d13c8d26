/*
 * Shows a list of accounts in a grid and adds debit and credit balances that are worked out per
 * account. setParentObj builds a source over the list whose balance fields ask balanceOf, which
 * reads a balance once and keeps it in m_balances. Each new reading of the list has to empty that
 * cache, or old balances stay on screen. A double click and the display button both take the
 * current row's record ID to showDisplay, which finds the account in the current year's chart.
 */
#include "accounting/chart/fFIBUKontenrahmen.h"

#include "accounting/chart/AccountBalances.h"
#include "accounting/chart/ChartAccess.h"
#include "accounting/chart/ChartHooks.h"
#include "accounting/chart/ChartScreens.h"
#include "controls/basisSuchen.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounting::chart {

fFIBUKontenrahmen::fFIBUKontenrahmen(QWidget *parent)
    : QDialog(parent), m_grid(new platform::DataGrid(this)), m_search(new basisSuchen(this))
{
    setObjectName(QStringLiteral("fFIBUKontenrahmen"));
    setWindowTitle(QStringLiteral("Kontoabfrage"));
    m_search->setObjectName(QStringLiteral("basisSuchen"));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    using platform::DataGridSortType;
    m_grid->AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    m_grid->AddColumn(clsFIBUKONTENItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
    platform::DataGridColumn &number = m_grid->AddColumn(clsFIBUKONTENItem::Prop::NR, QStringLiteral("Nr"));
    // Sorting goes by value, because as text 1000 would come before 200 and 90 after both.
    number.setSortType(DataGridSortType::Numeric);
    number.setFormat(QStringLiteral("0000"));
    m_grid->AddColumn(clsFIBUKONTENItem::Prop::NAME, QStringLiteral("Name")).setWidth(260);
    platform::DataGridColumn &posted = m_grid->AddColumn(QStringLiteral("GEBUCHT"), QStringLiteral("gebucht bis"));
    posted.setAlignment(Qt::AlignCenter);
    posted.setSortType(DataGridSortType::Date);
    posted.setFormat(QStringLiteral("dd.mm.yyyy"));
    // The keys SOLL and HABEN must be the same as the field names given to addField in
    // setParentObj, since that is how a column finds its computed text.
    for (const auto &[key, caption] : {std::pair{"SOLL", "Saldo SOLL"}, std::pair{"HABEN", "Saldo HABEN"}}) {
        // A field the source makes: the screen tour reports one it no longer makes.
        platform::DataGridColumn &column = m_grid->AddColumn(pattern::Property(key), QLatin1String(caption));
        column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column.setSortType(DataGridSortType::Numeric);
        column.setWidth(120);
    }
    forms::onRowDoubleClick(*m_grid, [this] { showDisplay(CurrentColID()); });
    connect(m_search, &basisSuchen::Search, this, [this](QString &term) { Search(term); });
    connect(m_search, &basisSuchen::ShowAll, this, &fFIBUKontenrahmen::ShowAll);

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("bapiFIBUKontenrahmenGrid"));
    forms::column(page, {m_search, m_grid});
    auto *tabs = new QTabWidget(this);
    tabs->addTab(page, QStringLiteral("Konten"));
    QPushButton *print = commandButton(this, "cmdDrucken", QStringLiteral("Kontenplan drucken"));
    QPushButton *display = commandButton(this, "cmdKontoauszug", QStringLiteral("Kontoanzeige"));
    QPushButton *ok = commandButton(this, "cmdAbbrechen", QStringLiteral("OK"));
    // The button's state is settled once, when the dialog is built; a printer registered later
    // does not enable it in this window.
    if (!chartPrinter()) {
        print->setEnabled(false);
        print->setToolTip(platform::plainToolTip(notYetThere));
    }
    forms::column(this, {tabs, forms::row({print, display, forms::stretch, ok})});
    resize(820, 560);
    connect(print, &QPushButton::clicked, this, [this] {
        // The hook is fetched again at the click, so the call uses the printer registered then and
        // is skipped if there is none.
        if (chartPrinter())
            chartPrinter()(this);
    });
    connect(display, &QPushButton::clicked, this, [this] { showDisplay(CurrentColID()); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// An empty result is cached like a balance, so an account without a readable balance is not asked
// for again until the cache is cleared. The reference points into the hash and holds only until
// the next insert or clear; the callers finish with it before they look up another account.
const std::optional<fibu::Totals> &fFIBUKontenrahmen::balanceOf(qint32 account) const
{
    auto found = m_balances.find(account);
    if (found == m_balances.end())
        found = m_balances.insert(account, postedBalance(account));
    return *found;
}

void fFIBUKontenrahmen::setParentObj(const std::shared_ptr<clsFIBUKONTEN> &accounts)
{
    m_accounts = accounts;
    // The cache is keyed by account number alone, so balances of the former list would otherwise
    // appear for equal numbers in the new one.
    m_balances.clear();
    if (!accounts) {
        m_grid->setSource(nullptr);
        return;
    }
    // The field functions capture this dialog and use its cache, so the source must not be asked
    // for values after the dialog is gone.
    auto source = std::make_shared<lists::CollectionSource>(accounts);
    // A balance stands in the column of its side, and in neither when it is 0.
    source->addField<clsFIBUKONTENItem>(QStringLiteral("SOLL"), [this](const clsFIBUKONTENItem &account) {
        // The sign is dropped because the column already tells the side: a balance of 250 on side
        // "H" leaves this field empty and shows 250 under HABEN. A side other than "H" lands here,
        // and an account without a balance result stays empty in both columns.
        const auto &balance = balanceOf(account.NR());
        return balance && !balance->balance().isZero() && balance->side() != QStringLiteral("H")
                   ? amountText(balance->balance().abs())
                   : QString();
    });
    source->addField<clsFIBUKONTENItem>(QStringLiteral("HABEN"), [this](const clsFIBUKONTENItem &account) {
        const auto &balance = balanceOf(account.NR());
        return balance && !balance->balance().isZero() && balance->side() == QStringLiteral("H")
                   ? amountText(balance->balance().abs())
                   : QString();
    });
    // The column is called GEBUCHT but the account's property is GEBUCHT_AM, so the source has to
    // be told which one feeds it.
    m_grid->setSource(source, {{QStringLiteral("GEBUCHT"), clsFIBUKONTENItem::Prop::GEBUCHT_AM,
                                platform::DataGridCellRule::PositiveOnly}});
}

qint32 fFIBUKontenrahmen::CurrentColID() const
{
    const int position = forms::currentPosition(*m_grid);
    // Positions count from 1 and 0 means no row, so the test has to come before Item is called.
    return m_accounts && position > 0 ? m_accounts->Item(position)->ID() : 0;
}

void fFIBUKontenrahmen::Search(const QString &term)
{
    if (!m_accounts)
        return;
    platform::ShowBitteWarten();
    m_accounts->Search(term);
    // The cache is emptied after the list has changed and before the grid fetches again, so the
    // rows drawn next read their balances anew.
    m_balances.clear();
    m_grid->Refetch();
    platform::HideBitteWarten();
}

void fFIBUKontenrahmen::ShowAll()
{
    // Going through Search also drops the cached balances and refreshes the grid.
    Search(QString());
}

void fFIBUKontenrahmen::showDisplay(qint32 id)
{
    const auto year = currentYear();
    if (!year || id <= 0)
        return;
    platform::ShowBitteWarten();
    // The account is looked up in the year's whole chart and not in m_accounts, whose positions
    // change with a search. The record ID is the link between the two lists.
    const auto chart = year->Kontenrahmen();
    const qint32 position = chart->GetPosByValue(QString::number(id), clsFIBUKONTENItem::Prop::ID, true);
    if (position <= 0) {
        platform::HideBitteWarten();
        return;
    }
    // The wait indicator is taken down before the display opens, as it is on the early return
    // above; otherwise it would stay up while the user works there.
    platform::HideBitteWarten();
    // The display is opened by account number, not by the record ID this method was given.
    showAccountDisplay(chart->Item(position)->NR(), this);
}

} // namespace accounting::chart
