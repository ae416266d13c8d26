/*
 * Lists the fixed accounts and starts their editing, deletion and printing. `setParentObj` stores
 * the collection and gives the list `XX_DataToForm` as the callback that puts the rows into the
 * grid. The bar's buttons call the `XX_` handlers, which take the chosen row from
 * `CurrentColIndex`, where 0 or less means that no row is chosen. New and changed accounts go
 * through the modal details dialog, whose result is passed to `afterEdit`.
 */
#include "accounting/masterdata/fFIBUSteuerFestkontenGrid.h"

#include "accounting/masterdata/fFIBUSteuerFestkontenDetails.h"
#include "accounting/masterdata/MasterData.h"
#include "accounting/masterdata/MasterList.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTENItem.h"
#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "members/MemberRows.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::masterdata {

namespace {

// The buttons stand in the same order as the four handlers given to `MasterList` in the
// constructor; change both together.
const members::ToolbarButton fixedAccountButtons[4] = {{"NEW", "Neu", "Neuer Datensatz"},
                                                       {"PROP", "Eigenschaften", "Eigenschaften"},
                                                       {"DEL", "Löschen", "Datensatz löschen"},
                                                       {"PRINT", "Drucken", "Stammdatenliste drucken"}};

} // namespace

// Sets up the list and its columns only; rows come with `setParentObj`.
fFIBUSteuerFestkontenGrid::fFIBUSteuerFestkontenGrid(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fFIBUSteuerFestkontenGrid"));
    setWindowTitle(QStringLiteral("Festkonten ..."));
    QWidget *page = nullptr;
    QTabWidget *tabs = oneTab(this, QStringLiteral("Details"), page);
    m_list = new MasterList(QStringLiteral("lstFestkonten"), fixedAccountButtons,
                            {[this] { XX_Neuanlage(); }, [this] { XX_ShowProperties(); }, [this] { XX_Loeschen(); },
                             [this] { XX_DoPrint(); }},
                            page);
    forms::column(page, {forms::wide(m_list)});
    platform::DataGrid *grid = m_list->Grid();
    // Numeric, because as texts 1000 would come before 200.
    grid->AddColumn(clsFIBUSTEUERFESTKONTENItem::Prop::KONTO, QStringLiteral("Konto"))
        .setSortType(platform::DataGridSortType::Numeric);
    grid->AddColumn(clsFIBUSTEUERFESTKONTENItem::Prop::BEZEICHNUNG, QStringLiteral("Bezeichnung")).setWidth(233);
    // This column shows the text that `XX_DataToForm` maps to "TYP", not the stored number.
    grid->AddColumn(clsFIBUSTEUERFESTKONTENItem::Prop::TYP, QStringLiteral("Typ")).setWidth(150);
    // The rows stand in the list's own order.
    grid->setSortOnHeaderClick(false);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    forms::column(this, {forms::wide(tabs), forms::row({forms::stretch, ok})});
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(620, 420);
}

// `m_accounts` is set before `setRows`, because the callback handed over there reads it.
void fFIBUSteuerFestkontenGrid::setParentObj(const std::shared_ptr<clsFIBUSTEUERFESTKONTEN> &accounts)
{
    m_accounts = accounts;
    m_list->setRows(accounts, {QStringLiteral("STEUERFESTKONTEN")}, [this] { XX_DataToForm(); });
}

// Builds a fresh source over the collection each time it runs. Without a collection the grid loses
// its source, so no rows of an earlier one remain.
void fFIBUSteuerFestkontenGrid::XX_DataToForm()
{
    platform::DataGrid *grid = m_list->Grid();
    if (!m_accounts) {
        grid->setSource(nullptr);
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(m_accounts);
    // Adds a computed field that turns the kind into its text; a kind outside 1 to 3 gives an
    // empty cell.
    source->addField<clsFIBUSTEUERFESTKONTENItem>(
        QStringLiteral("Typ"),
        [](const clsFIBUSTEUERFESTKONTENItem &account) -> QString { return fixedAccountKindText(account.TYP()); });
    // Points the column "TYP" to the computed field "Typ", so an account of kind 3 reads
    // "Umsatzsteuerkonto".
    grid->setSource(source, {{QStringLiteral("TYP"), QStringLiteral("Typ")}});
}

// Despite its name this serves as the row's position in the collection: the handlers pass it to
// `Item` and treat values from 1 up as a chosen row.
int fFIBUSteuerFestkontenGrid::CurrentColIndex() const
{
    return m_list->CurrentColIndex();
}

// The account joins the collection with the status new before the dialog opens, so `afterEdit`
// needs the dialog's result to deal with a row that was not saved.
void fFIBUSteuerFestkontenGrid::XX_Neuanlage()
{
    if (!m_accounts)
        return;
    const auto account = m_accounts->Add(pattern::StatusNew);
    // The dialog runs while the arguments are evaluated, so it is already closed when `afterEdit`
    // starts.
    m_list->afterEdit(*account, *m_accounts, editModally<fFIBUSteuerFestkontenDetails>(this, account));
}

void fFIBUSteuerFestkontenGrid::XX_ShowProperties()
{
    // The position is read once, before the dialog opens, and must be checked before `Item` is
    // called with it.
    const int position = CurrentColIndex();
    if (!m_accounts || position <= 0)
        return;
    // A fixed account that bookings use is only shown.
    const auto account = m_accounts->Item(position);
    // `InUSE` goes in as the additional argument that makes the dialog read-only.
    m_list->afterEdit(*account, *m_accounts,
                      editModally<fFIBUSteuerFestkontenDetails>(this, account, account->InUSE()));
}

void fFIBUSteuerFestkontenGrid::XX_Loeschen()
{
    const int position = CurrentColIndex();
    // The conditions are tested from left to right, so the question is asked only when there is a
    // row to delete.
    if (!m_accounts || position <= 0 || !members::confirmRowDeletion())
        return;
    // An account used by bookings is kept even after the user has confirmed; the message gives the
    // reason.
    if (m_accounts->Item(position)->InUSE()) {
        platform::MsgBox(QStringLiteral("Für Buchungen verwendetet Festkonten können nicht gelöscht werden."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // The deletion is given the master data right, the same one the details dialog sets for its
    // form.
    members::deleteListRow(*m_accounts, position, *m_list->Grid(), RechtStammdaten);
}

void fFIBUSteuerFestkontenGrid::XX_DoPrint()
{
    printMasterList(QStringLiteral("Festkonten"), QStringLiteral("Festkonten"), *m_list->Grid());
}

} // namespace accounting::masterdata
