#include "accounting/masterdata/MasterData.h"

#include "accounts/cashbook/CashAccounting.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/RechtePruefung.h"
#include "members/MemberPrinting.h"
#include "platform/Dialogs.h"
#include "platform/HookRegistry.h"
#include "reports/dialogs/fGridDrucken.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsLISTENItem.h"

#include <QTabWidget>

namespace accounting::masterdata {

namespace {
struct MasterDataHooks
{
    AccountEditor accountEditor;
};
using MasterDataHookRegistry = platform::HookRegistry<MasterDataHooks>;
} // namespace

void setAccountEditor(AccountEditor editor)
{
    MasterDataHookRegistry::install(&MasterDataHooks::accountEditor, std::move(editor));
}

const AccountEditor &accountEditor()
{
    return MasterDataHookRegistry::installed(&MasterDataHooks::accountEditor);
}

bool mayChangeMasterData()
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), RechtStammdaten);
}

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> currentYear()
{
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    return root ? root->MyBuchungsjahr() : nullptr;
}

QTabWidget *oneTab(QWidget *parent, const QString &caption, QWidget *&page)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("TabStrip"));
    page = new QWidget(tabs);
    tabs->addTab(page, caption);
    return tabs;
}

void setYearLookup(basisTextbox &field, accounts::cashbook::YearEntry kind)
{
    field.setButtonCaption(QStringLiteral("wählen"));
    accounts::cashbook::setYearPickList(field, kind);
    QObject::connect(&field, &basisTextbox::BeforeButtonClick, &field, [](clsDbLayer *&layer, bool &cancel) {
        const auto year = currentYear();
        layer = year ? year->myDbLayer() : nullptr;
        cancel = layer == nullptr;
    });
}

std::optional<ShownBalance> accountBalance(qint32 accountNr)
{
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    if (!root || accountNr <= 0)
        return std::nullopt;
    fibu::SaldoFilter filter;
    filter.Kontonummer = accountNr;
    const std::optional<fibu::Totals> totals = root->GetSaldo(filter);
    if (!totals)
        return std::nullopt;
    return ShownBalance{totals->side(), totals->balance().abs()};
}

void printMasterList(const QString &key, const QString &headerLeft, platform::DataGrid &grid)
{
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    const auto layout = club ? club->Application.Listen()->Item(key) : nullptr;
    if (!layout)
        return;
    if (!headerLeft.isEmpty()) {
        layout->setKOPF_LINKS(headerLeft);
        layout->setKOPF_MITTE(QStringLiteral(" "));
        layout->setKOPF_RECHTS(QStringLiteral("{HEUTE}"));
    }
    reports::fGridDrucken dialog(*club, layout, grid);
    platform::ShowModal(dialog);
}

} // namespace accounting::masterdata
