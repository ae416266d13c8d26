#pragma once
// Bookings of one fiscal year's database, in the order of the statement that loaded them. New bookings are written
// only through the bookings of a batch (clsFIBUSTAPELItem::Buchungen); a list read by a report has no batch.

#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "pattern/CollectionBase.h"
#include "platform/Amount.h"

class clsFIBUBUCHUNGEN : public pattern::Collection<clsFIBUBUCHUNGENItem>
{
public:
    // The next running number in the batch with that ID: one above the highest stored; 1 for a batch without stored
    // bookings, 0 for no batch (0 or below). Bookings not saved yet do not count.
    qint32 GetlfdBelegnummer(qint32 STAPELNR) const;
    // Totals of the stored bookings of the batch with that ID, in cents: Kontoart "SOLL" (any case) the gross amounts
    // of the rows that debit their account, "HABEN" those that credit it, any other text 0; Kontonummer below 0 or
    // Kontoart "-1" the credit column's sum minus the debit column's over all rows of the batch.
    money::Amount Kontostand(qint32 Kontonummer, const QString &Kontoart, qint32 STAPELNR) const;
    // "NR - NAME" of the batch with that ID, "" when there is none; the last answer is kept, so that a list of one
    // batch's bookings asks once.
    QString STAPELDETAILS(qint32 ID);

private:
    qint32 m_detailsId = 0;
    QString m_detailsText;
    bool m_detailsKnown = false;
};
