#pragma once
// What the accounting's master-data screens share: the right that guards every change of them, the current fiscal
// year they work on, their input fields, the list bar, the balance of an account as they show it, and printing
// their lists.

#include "accounts/cashbook/CashAccounting.h"
#include "forms/FieldTable.h"
#include "platform/Amount.h"
#include "platform/Dialogs.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <QtGlobal>

class QTabWidget;
class QWidget;
class basisTextbox;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUKONTENItem;

namespace platform {
class DataGrid;
}

namespace accounting::masterdata {

// New accounts and account groups, and every change of the accounting's master data.
constexpr qint16 RechtStammdaten = 208;

// The right test before a master-data screen writes: the right's message when it is missing.
bool mayChangeMasterData();

// The current fiscal year of the accounting root; none without a client or year.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> currentYear();

// The tab container of a window with its one page, made on the tab; the page's controls are its children.
QTabWidget *oneTab(QWidget *parent, const QString &caption, QWidget *&page);

// The field's look-up ("wählen") over the current year's accounts, tax keys, cost centres or cost units, returning
// the number.
void setYearLookup(basisTextbox &field, accounts::cashbook::YearEntry kind);

// The balance of an account of the current year over all its bookings, posted or not, with the opening values:
// the side ("S" or "H") and the amount; none without a current year or account number.
struct ShownBalance
{
    QString side;
    money::Amount amount;
};
std::optional<ShownBalance> accountBalance(qint32 accountNr);

// The account dialog of the chart of accounts, which the tax keys open on a new account; the chart's screens
// register it at the program's start. Without one the tax keys create accounts without showing them.
using AccountEditor = std::function<void(const std::shared_ptr<clsFIBUKONTENItem> &account, QWidget *parent)>;
void setAccountEditor(AccountEditor editor);
const AccountEditor &accountEditor();

// The dialog on the item, shown modally; true when it saved.
template <class Dialog, class Item>
bool editModally(QWidget *parent, const std::shared_ptr<Item> &item, bool readOnly = false)
{
    Dialog dialog(parent);
    dialog.setParentObj(item);
    dialog.setReadOnly(readOnly);
    platform::ShowModal(dialog);
    return dialog.result() == QDialog::Accepted;
}

// The grid print dialog on the stored layout `key`, with the header "<left>", " " and "{HEUTE}" (an empty left
// leaves the layout's header as stored).
void printMasterList(const QString &key, const QString &headerLeft, platform::DataGrid &grid);

} // namespace accounting::masterdata
