#pragma once
// What every screen of the chart of accounts reaches: the accounting root of the open club and its current fiscal
// year, the rights that guard new entries and deletions, the shared error collection with its window, and the
// way amounts and balances are shown ("1.234,56", "1.234,56 S").

#include "platform/Amount.h"

#include <memory>
#include <QString>
#include <QtGlobal>

class QPushButton;
class QWidget;
class clsFIBUApplication;
class clsFIBUBUCHUNGSJAHRItem;

namespace fibu {
struct Totals;
}

namespace accounting::chart {

// A new account or account group.
constexpr qint16 RechtNeuesKonto = 208;
// Deleting an account group, and (the same weight) an account.
constexpr qint16 RechtOrdnerLoeschen = 210;

// The accounting root the program bound; none before a club's accounting was opened.
clsFIBUApplication *accountingRoot();
// The root's current fiscal year; none without root, client or year.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> currentYear();

// Whether the logged-in user holds the right; otherwise the right's message is shown under "Hinweis".
bool mayDo(qint16 right);

// Whether the shared error collection holds entries; showErrors shows it in the error window.
bool errorsCollected();
void showErrors();

// A command button of the chart windows, named as the forms name it; never the default, so that Enter in a field
// presses nothing.
QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption);

// "##,###,##0.00".
QString amountText(money::Amount amount);
// The balance of the totals as its amount, a blank and its side: "1.234,56 S", "0,00 S".
QString balanceText(const fibu::Totals &totals);

} // namespace accounting::chart
