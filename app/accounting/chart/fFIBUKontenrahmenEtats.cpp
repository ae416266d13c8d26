/*
 * Lists accounts with their posted balance and two budgets, and changes those budgets one at a
 * time or in a run over the whole list. The grid's row position doubles as the position in
 * m_accounts, so each action takes it from CurrentColIndex and passes it to Item. Proposals go
 * from postedBalance through proposedBudget into the account's two budget fields, and saveBudgets
 * stores each account separately. refill then fetches the grid again and returns to the row.
 */
#include "accounting/chart/fFIBUKontenrahmenEtats.h"

#include "accounting/chart/AccountBalances.h"
#include "accounting/chart/ChartAccess.h"
#include "accounting/chart/ChartScreens.h"
#include "accounting/chart/fFIBUEtatVorschlag.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "shell/ErrorSink.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounting::chart {

namespace {

// The test for zero is made on the converted amount, not on the double, so a budget that converts
// to a zero amount leaves its cell empty.
QString budgetText(double budget)
{
    const money::Amount amount = money::Amount::fromDouble(budget);
    return amount.isZero() ? QString() : amountText(amount);
}

} // namespace

fFIBUKontenrahmenEtats::fFIBUKontenrahmenEtats(QWidget *parent) : QDialog(parent), m_grid(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("fFIBUKontenrahmenEtats"));
    setWindowTitle(QStringLiteral("Etats-Pflege der Konten"));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->AddColumn(QStringLiteral("COLINDEX"), QStringLiteral("Colindex")).setVisible(false);
    m_grid->AddColumn(clsFIBUKONTENItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
    m_grid->AddColumn(QStringLiteral("NUMMER"), QStringLiteral("Nummer"))
        .setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(clsFIBUKONTENItem::Prop::NAME, QStringLiteral("Name")).setWidth(260);
    // Fields the source makes: the screen tour reports one it no longer makes.
    for (const char *key : {"IST", "ETAT1", "ETAT2"}) {
        // The key also serves as a first caption; XX_DataToForm replaces it with one that names
        // the year.
        platform::DataGridColumn &column = m_grid->AddColumn(pattern::Property(key), QLatin1String(key));
        column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column.setSortType(platform::DataGridSortType::Numeric);
        column.setWidth(120);
    }
    forms::onRowDoubleClick(*m_grid, [this] { XX_ShowProperties(); });
    auto *page = new QWidget(this);
    forms::column(page, {m_grid});
    auto *tabs = new QTabWidget(this);
    tabs->addTab(page, QStringLiteral("Konten"));
    QPushButton *all = commandButton(this, "cmdAlleVorschlagen", QStringLiteral("Alle vorschlagen"));
    QPushButton *one = commandButton(this, "cmdVorschlag", QStringLiteral("Vorschlag"));
    QPushButton *change = commandButton(this, "cmdAendern", QStringLiteral("Ändern"));
    QPushButton *ok = commandButton(this, "cmdOK", QStringLiteral("OK"));
    ok->setDefault(true);
    forms::column(this, {tabs, forms::row({all, one, change, forms::stretch, ok})});
    resize(760, 520);
    connect(all, &QPushButton::clicked, this, &fFIBUKontenrahmenEtats::cmdAlleVorschlagen_Click);
    connect(one, &QPushButton::clicked, this, &fFIBUKontenrahmenEtats::cmdVorschlag_Click);
    connect(change, &QPushButton::clicked, this, &fFIBUKontenrahmenEtats::XX_ShowProperties);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void fFIBUKontenrahmenEtats::setParentObj(const std::shared_ptr<clsFIBUKONTEN> &accounts)
{
    m_accounts = accounts;
    if (!accounts) {
        // The source is taken away from the grid as well, so that it does not go on showing
        // accounts this dialog no longer holds.
        m_grid->setSource(nullptr);
        return;
    }
    XX_DataToForm();
}

void fFIBUKontenrahmenEtats::XX_DataToForm()
{
    // For a year of 2024 the captions become "Ist 2024", "Etat 2024" and "Etat 2025". Without a
    // current year the captions stay as they were.
    if (const auto year = currentYear()) {
        m_grid->Column(QStringLiteral("IST"))->setCaption(QStringLiteral("Ist %1").arg(year->JAHR()));
        m_grid->Column(QStringLiteral("ETAT1"))->setCaption(QStringLiteral("Etat %1").arg(year->JAHR()));
        m_grid->Column(QStringLiteral("ETAT2"))->setCaption(QStringLiteral("Etat %1").arg(year->JAHR() + 1));
    }
    // The fields are functions over the account and keep no values, so a refetch shows budgets
    // just changed. The posted balance is not cached here either: it is requested whenever the IST
    // field is evaluated.
    auto source = std::make_shared<lists::CollectionSource>(m_accounts);
    source->addField<clsFIBUKONTENItem>(QStringLiteral("IST"), [](const clsFIBUKONTENItem &account) {
        return postedBalanceText(postedBalance(account.NR()));
    });
    source->addField<clsFIBUKONTENItem>(
        QStringLiteral("ETAT1"), [](const clsFIBUKONTENItem &account) { return budgetText(account.ETATLFTJAHR()); });
    source->addField<clsFIBUKONTENItem>(
        QStringLiteral("ETAT2"), [](const clsFIBUKONTENItem &account) { return budgetText(account.ETATKOMJAHR()); });
    m_grid->setSource(source, {{QStringLiteral("NUMMER"), clsFIBUKONTENItem::Prop::NR}});
}

int fFIBUKontenrahmenEtats::CurrentColIndex() const
{
    // The result is 1 for the first row, which fits the counting of Item in m_accounts.
    return forms::currentPosition(*m_grid);
}

void fFIBUKontenrahmenEtats::refill(int position)
{
    // With no position to return to, the rows are still fetched again so that changed values
    // appear.
    if (position > 0)
        forms::showPosition(*m_grid, position);
    else
        m_grid->Refetch();
}

void fFIBUKontenrahmenEtats::XX_ShowProperties()
{
    const int position = CurrentColIndex();
    if (!m_accounts || position <= 0)
        return;
    // The list is read again only when the account dialog reports true.
    if (editAccount(m_accounts->Item(position), this))
        refill(position);
}

bool fFIBUKontenrahmenEtats::saveBudgets(clsFIBUKONTENItem &account)
{
    shell::ErrorOperation operation;
    // Success is judged by the errors that reach the account's context during Apply, so the scope
    // has to be opened before that call.
    pattern::ErrorScope scope(account.context());
    account.Apply(nullptr);
    if (scope.failed()) {
        // After a failed save the account goes back to its old values, so the grid does not show a
        // budget that was not stored. The success path below makes the new values the old ones,
        // which a later failure would return to.
        account.GetOldValues();
        return false;
    }
    account.SetOldValues();
    return true;
}

void fFIBUKontenrahmenEtats::cmdVorschlag_Click()
{
    const int position = CurrentColIndex();
    if (!m_accounts || position <= 0)
        return;
    const auto account = m_accounts->Item(position);
    // The single proposal replaces both budgets even when they already hold amounts, and a
    // proposal of zero is written too. This differs from the run over all accounts, which fills
    // only empty budgets.
    const double proposal = proposedBudget(postedBalance(account->NR())).toDouble();
    account->setETATLFTJAHR(proposal);
    account->setETATKOMJAHR(proposal);
    saveBudgets(*account);
    // The row is refreshed whether or not the save succeeded, since a failure has put the former
    // values back.
    refill(position);
}

void fFIBUKontenrahmenEtats::cmdAlleVorschlagen_Click()
{
    fFIBUEtatVorschlag options(this);
    options.LoadData();
    platform::ShowModal(options);
    // The decision rests on Cancel and not on the result of ShowModal, so closing the window
    // without a button also ends here.
    if (options.Cancel() || !m_accounts)
        return;
    // The row is remembered before the loop because refill returns to it at the end. An empty grid
    // or one without a current row ends the command here.
    const int current = CurrentColIndex();
    if (current <= 0)
        return;
    const int which = options.WelcheKonten();
    // Positions run from 1 up to and including CountAll.
    for (int position = 1; position <= m_accounts->CountAll(); ++position) {
        const auto account = m_accounts->Item(position);
        bool changed = false;
        if (options.EtatsLoeschen()) {
            // Clearing takes precedence over the other options: the account kind and the two year
            // boxes are not consulted, so both budgets of every account in the list become 0. The
            // comparison has to come before the setters, and accounts already at 0 are not saved
            // again.
            changed = account->ETATLFTJAHR() != 0 || account->ETATKOMJAHR() != 0;
            account->setETATLFTJAHR(0);
            account->setETATKOMJAHR(0);
        } else if (which == 0 || account->BIL_GUV() == which) {
            // The balance is read only for accounts of the chosen kind. With a proposal of 1200,
            // both years ticked, a current budget of 0 and a coming one of 500, the current budget
            // becomes 1200 and the coming one stays 500.
            const money::Amount proposal = proposedBudget(postedBalance(account->NR()));
            // A budget that holds an amount is never overwritten by a proposal.
            if (!proposal.isZero() && options.EtatAktuellesJahr() && account->ETATLFTJAHR() == 0) {
                account->setETATLFTJAHR(proposal.toDouble());
                changed = true;
            }
            if (!proposal.isZero() && options.EtatKommendesJahr() && account->ETATKOMJAHR() == 0) {
                account->setETATKOMJAHR(proposal.toDouble());
                changed = true;
            }
        }
        // The first failed save ends the run, so the user is not shown an error for each further
        // account. Accounts handled before it keep their new budgets, as each was saved on its
        // own.
        if (changed && !saveBudgets(*account))
            break;
    }
    refill(current);
}

} // namespace accounting::chart
