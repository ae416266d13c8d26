/*
 * Supplies the two steps in which opening balances differ from the general batch chooser: the
 * check of the typed period and the making of the new batch. The choice between an open and a new
 * batch and the two date fields belong to OpenOrNewBatchChooser.
 */
#include "fFIBUEBBuchungen.h"

#include "controls/basisTextbox.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"

namespace accounting::window {

fFIBUEBBuchungen::fFIBUEBBuchungen(QWidget *parent)
    : OpenOrNewBatchChooser(QStringLiteral("fFIBUEBBuchungen"), QStringLiteral("EB-Buchungen Sachkonten"),
                            QStringLiteral("Hier haben Sie alle vorhandenen Abrechnungsnummern auf einen Blick zur "
                                           "Verfügung. Die EB-Buchungen können entweder in einen vorhandenen "
                                           "offenen Stapel, oder in einen Neuen eingetragen werden."),
                            parent)
{}

bool fFIBUEBBuchungen::periodAccepted(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &start, const QDateTime &end)
{
    // Shows the message, puts the cursor into the field to correct and returns false, so that a
    // check can return its result directly.
    const auto refuse = [](const QString &text, basisTextbox *field) {
        platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
        field->setFocus();
        return false;
    };
    // The checks compare dates only, so a time of day plays no part. For a year from 01.01.2024 to
    // 31.12.2024 a start on 02.01.2024 is refused.
    const QDate first = year.VON().date();
    if (start.date() != first)
        return refuse(QStringLiteral("Die EB-Buchungen werden zum %1 gebucht, dem ersten Tag des Buchungsjahres: "
                                     "der neue Stapel muss an diesem Tag beginnen. Bitte korrigieren Sie Ihre "
                                     "Eingabe.")
                          .arg(first.toString(QStringLiteral("dd.MM.yyyy"))),
                      von());
    // Equal dates pass, so a batch for the first day alone is allowed.
    if (end.date() < start.date())
        return refuse(QStringLiteral("Das BIS Datum liegt vor dem VON Datum, bitte korrigieren Sie Ihre Eingabe"),
                      bis());
    // The year's last day is still accepted: 31.12.2024 passes and 01.01.2025 does not. The start
    // needs no such test, as it already equals the first day.
    if (end.date() > year.BIS().date())
        return refuse(QStringLiteral("Das Datum liegt ausserhalb des Buchungsjahres, bitte korrigieren Sie Ihre "
                                     "Eingabe"),
                      bis());
    return true;
}

std::shared_ptr<clsFIBUSTAPELItem> fFIBUEBBuchungen::newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                              const QDateTime &bis)
{
    // Saved by the carry with its first booking: a carry that takes nothing (no previous year, no balance, "Nein")
    // leaves no empty batch, which would stop the posting of every later batch.
    return forms::unsavedNumberedBatch(year, von, bis, QStringLiteral("EB-Buchungen"),
                                       QStringLiteral("Angelegt aus EB-Buchungen Sachkonten am ") +
                                           platform::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

} // namespace accounting::window
