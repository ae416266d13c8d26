#pragma once
// Formats of two common A4 stocks: the samples the gallery, the benchmarks and the tests print on.

#include "reports/LabelSheets.h"

namespace reports {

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

} // namespace reports
