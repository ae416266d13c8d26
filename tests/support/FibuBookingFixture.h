#pragma once
// A batch of March 2025 in the first fiscal year of the balances' client, saved, and a booking as the entry fills
// it: the checks of the bookings, their writing through the batch and the ledger's rules start from it.

#include "FibuBalanceFixture.h"

class FibuBookings : public FibuBalances
{
protected:
    void SetUp() override
    {
        FibuBalances::SetUp();
        if (HasFatalFailure())
            return;
        target = batch(*previous, 1);
        target->setVON(fibuDay(2025, 3, 1));
        target->setBIS(fibuDay(2025, 3, 31));
        target->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // A booking as the entry fills it, in the batch (the fixture's unless told), not saved: 10,00 from the bank
    // to the sales account.
    std::shared_ptr<clsFIBUBUCHUNGENItem> entry(const QDateTime &date = fibuDay(2025, 3, 15),
                                                clsFIBUSTAPELItem *in = nullptr)
    {
        auto booking = (in ? in : target.get())->Buchungen()->Add(pattern::StatusNew);
        booking->setBELEG_DAT(date);
        booking->setBUCHTEXT(QStringLiteral("Beitrag"));
        booking->setKONTO(1200);
        booking->setGEGENKONTO(8400);
        booking->setHABEN_SOLL(QStringLiteral("S"));
        booking->setBETRAGSOLL(10);
        booking->setBETRAGHABEN(10);
        return booking;
    }

    qint32 count(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            previous->myDbLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("count"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : -1;
    }

    std::shared_ptr<clsFIBUSTAPELItem> target;
};
