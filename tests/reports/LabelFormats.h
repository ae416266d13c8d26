#pragma once
// Label and card formats of common A4 stocks, as the tests print them.

#include "reports/LabelSheets.h"

namespace labels {

// 3 × 8 address labels of 70 × 36 mm with a top margin of 4.5 mm.
inline reports::LabelFormat addressLabels70x36()
{
    reports::LabelFormat f;
    f.CAPTION = QStringLiteral("Adressetiketten 70 x 36");
    f.ANZBAHNEN = 8;
    f.ANZETIKETTENPROBAHN = 3;
    f.ETIKETTENBREITE = 7.0;
    f.ETIKETTENHOEHE = 3.6;
    f.RANDOBEN = 0.45;
    f.INNENRANDLINKS = 0.5;
    f.INNENRANDOBEN = 0.3;
    f.INNENRANDRECHTS = 0.3;
    f.Verein = QStringLiteral("TSV Musterstadt");
    f.Absender = QStringLiteral("Postfach 12, 12345 Altdorf");
    return f;
}

// 2 × 5 membership cards of 85 × 54 mm on a sheet with margins of 1.5 cm and gaps of 1 cm and 0.3 cm.
inline reports::LabelFormat membershipCards85x54()
{
    reports::LabelFormat f;
    f.CAPTION = QStringLiteral("Ausweise 85 x 54");
    f.Typ = 1;
    f.ANZBAHNEN = 5;
    f.ANZETIKETTENPROBAHN = 2;
    f.ETIKETTENBREITE = 8.5;
    f.ETIKETTENHOEHE = 5.4;
    f.RANDLINKS = 1.5;
    f.RANDOBEN = 1.0;
    f.ABSTANDHORIZONTAL = 1.0;
    f.ABSTANDVERTIKAL = 0.3;
    f.INNENRANDLINKS = 0.5;
    f.INNENRANDOBEN = 0.5;
    f.INNENRANDRECHTS = 0.5;
    f.Verein = QStringLiteral("TSV Musterstadt");
    return f;
}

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

inline QList<reports::LabelRow> labelRows(int count)
{
    QList<reports::LabelRow> rows;
    for (int i = 1; i <= count; ++i)
        rows << labelRow(i);
    return rows;
}

} // namespace labels
