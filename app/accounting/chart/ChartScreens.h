#pragma once
// The chart-of-accounts screens as the rest of the program opens them. Each works on the accounting root's current
// client and fiscal year and does nothing without them.

#include <memory>
#include <QtGlobal>

class QWidget;
class clsFIBUKONTENItem;

namespace accounting::chart {

// "Kontenrahmen bearbeiten": the explorer over the current year's top-level account groups, read again.
void showChartExplorer(QWidget *parent);
// "Kontoabfrage öffnen": the year's accounts; postedFirst lists the accounts with a posting date first (the
// accounting window's link and the batch list), else the year's chart by number (the frame's menu).
void showAccountQuery(QWidget *parent, bool postedFirst);
// "Kontoanzeige": the posted bookings of the account of that number.
void showAccountDisplay(qint32 account, QWidget *parent);
// "Pflege der Etats": the budgets of the year's accounts.
void showBudgets(QWidget *parent);
// The account dialog on an account of the year's chart (a new one added to it with Status 1, which leaves the
// chart again unless saved); true when it was saved.
bool editAccount(const std::shared_ptr<clsFIBUKONTENItem> &account, QWidget *parent);

// Registers the frame's accounting menu entries of the chart; the program calls it once at its start.
void registerScreens();

} // namespace accounting::chart
