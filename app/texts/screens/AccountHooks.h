#pragma once
// The member accounts as the letter screens reach them: the account library registers its entries at the program's
// start, and a letter asks for the period of its account statement and the serial letter program binds the
// accounting's clients only while an entry is registered (the text library does not link the account screens, which
// make their donation receipts as letters).

#include <QDateTime>

#include <functional>
#include <utility>

class QWidget;
class clsFIBUApplication;

namespace textscreens {

// The range of booking dates a letter's account statement covers, remembered for the next letter; both invalid when
// the user cancelled.
using AccountPeriodAsker = std::function<std::pair<QDateTime, QDateTime>(QWidget *parent)>;
void setAccountPeriodAsker(AccountPeriodAsker asker);
const AccountPeriodAsker &accountPeriodAsker();

// The accounting of the open club; none when it cannot be opened.
using AccountingRootSource = std::function<clsFIBUApplication *()>;
void setAccountingRootSource(AccountingRootSource source);
const AccountingRootSource &accountingRootSource();

} // namespace textscreens
