// The bookings view of a batch: the sums by side, the count in words, the details of the marked booking, and "OK"
// leaving the batch's bookings whole.

#include "FibuBookingFixture.h"

#include "accounting/batches/fFIBUStapelbuchungenView.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "platform/DataGrid.h"

namespace {

class BatchBookingsView : public FibuBookings
{
protected:
    void show(accounting::batches::fFIBUStapelbuchungenView &view)
    {
        view.StapelNR = target->ID();
        view.setParentObj(target->Buchungen(true));
    }
};

TEST_F(BatchBookingsView, TheCountInWordsAndTheSumsBySide)
{
    struct Case
    {
        int bookings;
        QString text;
    };
    for (const Case &c :
         {Case{0, QStringLiteral("Stapel enthält: 0 Buchungen")}, Case{1, QStringLiteral("Stapel enthält: 1 Buchung")},
          Case{2, QStringLiteral("Stapel enthält: 2 Buchungen")}}) {
        SCOPED_TRACE(c.bookings);
        while (target->Buchungen()->CountAll() < c.bookings) {
            auto booking = entry();
            booking->setBELEG_NR(target->Buchungen()->CountAll());
            if (c.bookings == 2) {
                booking->setHABEN_SOLL(QStringLiteral("H"));
                booking->setBETRAGHABEN(25);
                booking->setBETRAGSOLL(25);
            }
            target->Apply();
            ASSERT_EQ(errors.Count(), 0) << errorText();
        }
        accounting::batches::fFIBUStapelbuchungenView view;
        show(view);
        EXPECT_EQ(view.labelText(QStringLiteral("lblSUMMEBUCHUNGEN")), c.text);
        EXPECT_EQ(view.labelText(QStringLiteral("lblSUMMESOLL")),
                  c.bookings >= 1 ? QStringLiteral("10,00") : QStringLiteral("0,00"));
        EXPECT_EQ(view.labelText(QStringLiteral("lblSUMMEHABEN")),
                  c.bookings == 2 ? QStringLiteral("25,00") : QStringLiteral("0,00"));
    }
}

TEST_F(BatchBookingsView, TheMarkedBookingShowsItsAccountsByName)
{
    auto credit = entry();
    credit->setHABEN_SOLL(QStringLiteral("H"));
    credit->setBELEG_NR(7);
    credit->setLFD_NR(3);
    target->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    accounting::batches::fFIBUStapelbuchungenView view;
    show(view);
    // The last booking is marked after filling.
    EXPECT_EQ(view.labelText(QStringLiteral("lblBelegnummer")), QStringLiteral("7"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblLaufendeNummer")), QStringLiteral("00003"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblKonto")), QStringLiteral("1200"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblKontoDetails")), QStringLiteral("Bank"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblGegenkontoDetails")), QString::fromUtf8("Erlöse 19 %"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblKontoCaption")), QStringLiteral("Konto (HABEN):"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblBetragCaption")), QStringLiteral("Betrag (-):"));
    EXPECT_EQ(view.grid()->CellText(1, QStringLiteral("SOLLTEXT")), QString());
    EXPECT_EQ(view.grid()->CellText(1, QStringLiteral("HABENTEXT")), QStringLiteral("10,00"));
}

TEST_F(BatchBookingsView, OKLeavesTheBatchHoldingAllItsBookings)
{
    entry()->setBELEG_NR(1);
    entry()->setBELEG_NR(2);
    target->Apply();
    accounting::batches::fFIBUStapelbuchungenView view;
    show(view);
    target->Buchungen()->Remove(1); // as a narrowed list would hold it
    view.cmdOK_Click();
    EXPECT_EQ(target->Buchungen()->CountAll(), 2);
}

} // namespace
