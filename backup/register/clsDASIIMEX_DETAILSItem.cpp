/*
 * Log rows of an import run, laid out over IMEX_DETAILS and tied to their run through ID_IMEX,
 * with the numeric type put into German words for display.
 */
#include "dasi/clsDASIIMEX_DETAILSItem.h"

PATTERN_TABLE_LAYOUT(clsDASIIMEX_DETAILSItem, "IMEX_DETAILS", "clsDASIIMEX_DETAILS", CLSDASIIMEX_DETAILS_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.history = pattern::HistoryRule::OnUpdateToCaller;
                         s.changedOnEveryLet = true;
                     });

clsDASIIMEX_DETAILSItem::clsDASIIMEX_DETAILSItem()
    : OwnedRow(tableLayout(), "ID_IMEX", QStringLiteral("Der Importlauf muss zuerst gespeichert werden."))
{}

QString clsDASIIMEX_DETAILSItem::Typenbeschreibung() const
{
    switch (Typ()) {
    case 1:
        return QStringLiteral("Abfrage");
    case 2:
        return QStringLiteral("Delete");
    case 3:
        return QStringLiteral("Update");
    case 4:
        return QStringLiteral("Insert");
    case 5:
        return QStringLiteral("Information");
    case 6:
        return QStringLiteral("Fehler");
    // An unknown type gives a null string, which reads as empty text and not as an error.
    default:
        return QString();
    }
}
