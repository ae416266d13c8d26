/*
 * Supplies the texts of the batch chooser and the way a new batch is made; choosing and showing
 * are left to the base class.
 */
#include "fKasseStapelauswahl.h"

#include "CashBoxHandOver.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

namespace accounts::cashbook {

fKasseStapelauswahl::fKasseStapelauswahl(QWidget *parent)
    : OpenOrNewBatchChooser(QStringLiteral("fKasseStapelauswahl"), QStringLiteral("Auswahl eines Stapels"),
                            QStringLiteral("Hier werden alle vorhandenen Abrechnungsnummern aufgelistet. Die Übernahme "
                                           "der Kasseneintragungen kann entweder in einen vorhandenen offenen Stapel, "
                                           "oder in einen Neuen eingetragen werden."),
                            parent)
{}

std::shared_ptr<clsFIBUSTAPELItem> fKasseStapelauswahl::newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                                 const QDateTime &bis)
{
    // The batch is made in the year passed in, while the year text comes from MyBJ: a JAHR of 2024
    // gives "2024", and without MyBJ the text is empty.
    return newCashBatch(year, von, bis, MyBJ ? QString::number(MyBJ->JAHR()) : QString());
}

} // namespace accounts::cashbook
