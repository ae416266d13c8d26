/*
 * Gives the evaluations a common start: the data selection as booking state and caption, and the
 * opening of a report.
 */
#include "Evaluations.h"

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

namespace accreports {

// Must agree with dataSelectionText: 1 takes all bookings, 3 only unposted ones, and any other
// value falls back to posted.
qint16 bookedState(qint16 datenauswahl)
{
    return datenauswahl == 1 ? 99 : datenauswahl == 3 ? 0 : 1;
}

QString dataSelectionText(qint16 datenauswahl)
{
    switch (datenauswahl) {
    case 1:
        return QStringLiteral("Datenauswahl: alle Buchungen");
    case 3:
        return QStringLiteral("Datenauswahl: nur nicht verbuchte Buchungen");
    default:
        return QStringLiteral("Datenauswahl: nur verbuchte Buchungen");
    }
}

// On null the caller must stop: either open failed or no fiscal year is chosen.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> openEvaluation(AccountingReport &report, const EvaluationChoice &choice,
                                                        const QString &name, bool clears)
{
    if (!report.open({prnDINA4Hoch, choice.links, choice.oben, choice.unten, name, clears, 0}))
        return nullptr;
    auto year = report.year();
    if (!year)
        report.fail(QStringLiteral("Es ist kein Wirtschaftsjahr gewählt."));
    return year;
}

} // namespace accreports
