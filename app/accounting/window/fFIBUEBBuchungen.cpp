#include "fFIBUEBBuchungen.h"

#include "accounts/cashbook/CashTransfer.h"
#include "platform/Clock.h"

#include <QLabel>

namespace accounting::window {

fFIBUEBBuchungen::fFIBUEBBuchungen(QWidget *parent) : fKasseStapelauswahl(parent)
{
    setObjectName(QStringLiteral("fFIBUEBBuchungen"));
    setWindowTitle(QStringLiteral("EB-Buchungen Sachkonten"));
    if (auto *description = findChild<QLabel *>(QStringLiteral("lblBeschreibung")))
        description->setText(QStringLiteral("Hier haben Sie alle vorhandenen Abrechnungsnummern auf einen Blick zur "
                                            "Verfügung. Die EB-Buchungen können entweder in einen vorhandenen "
                                            "offenen Stapel, oder in einen Neuen eingetragen werden."));
}

std::shared_ptr<clsFIBUSTAPELItem> fFIBUEBBuchungen::newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                              const QDateTime &bis)
{
    return accounts::cashbook::newNumberedBatch(year, von, bis, QStringLiteral("EB-Buchungen"),
                                                QStringLiteral("Angelegt aus EB-Buchungen Sachkonten am ") +
                                                    platform::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

} // namespace accounting::window
