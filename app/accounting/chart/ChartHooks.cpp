#include "accounting/chart/ChartHooks.h"

namespace accounting::chart {

namespace {

RubricChooser &chooser()
{
    static RubricChooser instance;
    return instance;
}

AccountStatementPrinter &statementPrinter()
{
    static AccountStatementPrinter instance;
    return instance;
}

ChartPrinter &printerOfChart()
{
    static ChartPrinter instance;
    return instance;
}

} // namespace

void setRubricChooser(RubricChooser value)
{
    chooser() = std::move(value);
}

const RubricChooser &rubricChooser()
{
    return chooser();
}

void setAccountStatementPrinter(AccountStatementPrinter printer)
{
    statementPrinter() = std::move(printer);
}

const AccountStatementPrinter &accountStatementPrinter()
{
    return statementPrinter();
}

void setChartPrinter(ChartPrinter printer)
{
    printerOfChart() = std::move(printer);
}

const ChartPrinter &chartPrinter()
{
    return printerOfChart();
}

} // namespace accounting::chart
