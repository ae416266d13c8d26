#pragma once
// What the chart screens open of screens that other parts of the program provide: the chooser of an evaluation
// rubric, the printout of an account statement and of the chart of accounts. Each registers itself when the
// program starts; until then the button that would open it stays disabled and says why.

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <QVariantList>

class QWidget;

namespace accounting::chart {

// A rubric chosen: its record ID and its name.
struct ChosenRubric
{
    qint32 id = 0;
    QString name;
};
// Typ 1 profit and loss, 2 business evaluation, 3 budget plan, 4 plan/actual; the rubric chosen so far (0: none).
// None when the user cancelled.
using RubricChooser = std::function<std::optional<ChosenRubric>(int typ, qint32 current, QWidget *parent)>;
void setRubricChooser(RubricChooser chooser);
const RubricChooser &rubricChooser();

// The account statement of the bookings of the statement (values bound to "?") for the account, with the
// selection's criteria ("label|value"), shown in the print preview.
using AccountStatementPrinter = std::function<void(qint32 account, const QString &sql, const QVariantList &values,
                                                   const QStringList &criteria, QWidget *parent)>;
void setAccountStatementPrinter(AccountStatementPrinter printer);
const AccountStatementPrinter &accountStatementPrinter();

// The printout of the current year's chart of accounts.
using ChartPrinter = std::function<void(QWidget *parent)>;
void setChartPrinter(ChartPrinter printer);
const ChartPrinter &chartPrinter();

// The reason a button whose screen is not there yet gives as its tool tip.
inline const QString notYetThere = QStringLiteral("Diese Funktion steht in dieser Programmversion noch nicht zur "
                                                  "Verfügung.");

} // namespace accounting::chart
