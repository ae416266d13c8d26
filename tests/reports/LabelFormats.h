/*
 * Builds numbered label rows whose varying fields follow from the number alone, so a test can tell
 * which row landed on which label.
 */
#pragma once
// The common stocks and the label rows the tests print on them.

#include "reports/CommonLabelStocks.h"

namespace labels {

using reports::addressLabels70x36;
using reports::membershipCards85x54;

inline reports::LabelRow labelRow(int i)
{
    reports::LabelRow row;
    row.ANREDE = i % 2 ? QStringLiteral("Frau") : QStringLiteral("Herrn");
    row.VORNAME = QStringLiteral("Vorname%1").arg(i);
    row.NAME1 = QStringLiteral("Name%1").arg(i);
    row.STRASSE = QStringLiteral("Straße %1").arg(i);
    row.PLZ = QStringLiteral("12345");
    row.Ort = QStringLiteral("Altdorf");
    row.MITGL_NR = QString::number(100 + i);
    row.GEBTAG = QStringLiteral("01.02.1990");
    return row;
}

// Numbering starts at 1: a count of 2 gives Frau Vorname1 with 101 and Herrn Vorname2 with 102.
inline QList<reports::LabelRow> labelRows(int count)
{
    QList<reports::LabelRow> rows;
    for (int i = 1; i <= count; ++i)
        rows << labelRow(i);
    return rows;
}

} // namespace labels
