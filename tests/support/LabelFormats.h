#pragma once
// The common stocks and the merge rows the tests print on them.

#include "reports/CommonLabelStocks.h"

#include "pattern/ItemBase.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <memory>

namespace labels {

using reports::addressLabels70x36;
using reports::membershipCards85x54;

// Appends the merge row of person `i` to `rows`; the row, for changes.
inline std::shared_ptr<clsTXDOKUMENTE_DATASOURCEItem> addLabelRow(clsTXDOKUMENTE_DATASOURCE &rows, int i)
{
    const auto row = rows.Add(pattern::StatusNew);
    row->setANREDE(i % 2 ? QStringLiteral("Frau") : QStringLiteral("Herrn"));
    row->setVORNAME(QStringLiteral("Vorname%1").arg(i));
    row->setNAME1(QStringLiteral("Name%1").arg(i));
    row->setSTRASSE(QStringLiteral("Straße %1").arg(i));
    row->setPLZ(QStringLiteral("12345"));
    row->setOrt(QStringLiteral("Altdorf"));
    row->setMITGL_NR(QString::number(100 + i));
    row->setGEBTAG(QStringLiteral("01.02.1990"));
    return row;
}

// The rows of persons 1 to `count`.
inline std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> labelRows(int count)
{
    auto rows = std::make_shared<clsTXDOKUMENTE_DATASOURCE>();
    for (int i = 1; i <= count; ++i)
        addLabelRow(*rows, i);
    return rows;
}

} // namespace labels
