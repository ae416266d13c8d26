// Payments, dunning notices and the undo of an invoice, each written together with its journal bookings or not
// at all, and positions that mark the bookings they cover.

#include "test_InvoicesFixture.h"

#include "tavoro/dues/clsBJOURNAL.h"

namespace {

class InvoicePayments : public InvoicesFixture
{
protected:
    // An invoice of the payer with one position of the amount, stored and loaded.
    std::shared_ptr<clsRECHNUNGENItem> invoiceOf(double amount)
    {
        storeInvoice(5);
        storePosition(51, 5, amount);
        return loadInvoice(5);
    }

    std::shared_ptr<clsRECHNUNGEN_ZAHLUNGENItem> pay(clsRECHNUNGENItem &invoice, double amount)
    {
        const auto booking = invoice.newPaymentBooking();
        EXPECT_TRUE(booking);
        if (!booking)
            return nullptr;
        booking->setHABEN(amount);
        booking->setBS_NR(1);
        return invoice.recordPayment(booking);
    }

    // Another user saves the invoice row, so that this user's next update of it is refused.
    void changedByAnotherUser()
    {
        execute(QStringLiteral("UPDATE RECHNUNGEN SET LAENDERUNG = ? WHERE ID = 5"),
                {conv::dateTime(QDate(2026, 12, 12), QTime(8, 0))});
    }
};

TEST_F(InvoicePayments, AnInvoicePaidInTwoPayments)
{
    const auto invoice = invoiceOf(50);
    ASSERT_TRUE(invoice);

    const auto booking = invoice->newPaymentBooking();
    ASSERT_TRUE(booking);
    // Prefilled with what is open, today and the text the dialog shows.
    EXPECT_EQ(booking->credit(), money::Amount::fromCents(5000));
    EXPECT_EQ(booking->Buch_Text(), QStringLiteral("Zahlungseingang 13.12.2026"));
    EXPECT_EQ(booking->ADR_INR(), 42);
    EXPECT_EQ(booking->ART(), QStringLiteral("1"));
    EXPECT_EQ(booking->BUCH_DAT().date(), QDate(2026, 12, 13));
    EXPECT_EQ(booking->Status(), pattern::StatusNew);
    booking->setHABEN(30);
    booking->setBS_NR(1);
    const auto first = invoice->recordPayment(booking);
    ASSERT_TRUE(first) << errorText();
    EXPECT_EQ(invoice->SummeOffen(), money::Amount::fromCents(2000));
    EXPECT_FALSE(invoice->KZBEZAHLT());
    EXPECT_EQ(first->ID_BJOURNAL(), booking->ID());
    EXPECT_EQ(scalar(QStringLiteral("SELECT HABEN FROM BJOURNAL WHERE ID=?"), {booking->ID()}).toDouble(), 30.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BETRAG FROM RECHNUNGEN_ZAHLUNGEN WHERE ID_BJOURNAL=? AND ID_RECHNUNG=5"),
                     {booking->ID()})
                  .toDouble(),
              30.0);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN WHERE ID=5")).toBool());

    // The second payment settles it to the cent.
    ASSERT_TRUE(pay(*invoice, 20)) << errorText();
    EXPECT_TRUE(invoice->SummeOffen().isZero());
    EXPECT_TRUE(invoice->KZBEZAHLT());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN WHERE ID=5")).toBool());
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_ZAHLUNGEN"), QStringLiteral("ID_RECHNUNG=5")), 2);
    EXPECT_EQ(loadInvoice(5)->SummeOffen(), money::Amount());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(InvoicePayments, APaymentIsWrittenWithItsBookingOrNotAtAll)
{
    const auto invoice = invoiceOf(50);
    ASSERT_TRUE(invoice);

    // The journal refuses the booking (no dues key): no payment.
    const auto refused = invoice->newPaymentBooking();
    EXPECT_FALSE(invoice->recordPayment(refused));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, QStringLiteral("Bitte geben Sie einen Beitragschlüssel ein."));
    errors.Clear();

    // The booking is written, but the invoice cannot be marked paid: the booking goes again.
    changedByAnotherUser();
    const auto booking = invoice->newPaymentBooking();
    booking->setBS_NR(1);
    EXPECT_FALSE(invoice->recordPayment(booking));
    EXPECT_GE(errors.Count(), 1);
    errors.Clear();
    EXPECT_EQ(booking->Status(), pattern::StatusNew);
    EXPECT_EQ(invoice->ZAHLUNGSEINGAENGE()->CountAll(), 0);
    EXPECT_FALSE(invoice->KZBEZAHLT());
    EXPECT_EQ(count(QStringLiteral("BJOURNAL")), 0);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_ZAHLUNGEN")), 0);

    // An invoice not saved yet takes no payment.
    const auto unsaved = invoices.Add(pattern::StatusNew);
    EXPECT_FALSE(unsaved->recordPayment(booking));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, QStringLiteral("Die Rechnung muss zuerst gespeichert werden."));
}

TEST_F(InvoicePayments, ADunningNoticeWithItsFee)
{
    const auto invoice = invoiceOf(50);
    ASSERT_TRUE(invoice);
    // The dunning runs the notices are lines of.
    for (const int run : {7, 8})
        execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE (ID, ART) VALUES (?, 3)"), {run});
    const QDateTime dunned(QDate(2026, 12, 13), QTime(10, 0));

    const auto notice = invoice->recordDunning({1, money::Amount::fromCents(250), dunned, 7, 0, QString()});
    ASSERT_TRUE(notice) << errorText();
    EXPECT_EQ(invoice->SummeMahnungen(), money::Amount::fromCents(250));
    EXPECT_EQ(invoice->SummeOffen(), money::Amount::fromCents(5250));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHNSTUFE FROM RECHNUNGEN WHERE ID=5")).toInt(), 1);
    ASSERT_GT(notice->ID_BJOURNAL(), 0);
    ASSERT_TRUE(notice->BJournal());
    EXPECT_EQ(notice->BJournal()->ID(), notice->ID_BJOURNAL());
    const DBRecordsetPtr fee = db().OpenRecordset(
        QStringLiteral("SELECT ADR_INR, SOLL, HABEN, ID_LASTSCHRIFTENPOS, BUCH_TEXT FROM BJOURNAL WHERE ID=?"),
        {notice->ID_BJOURNAL()}, QString(), QString());
    ASSERT_TRUE(fee && fee->RecordCount() == 1);
    EXPECT_EQ(fee->Value(0).toInt(), 42);
    EXPECT_EQ(fee->Value(1).toDouble(), 2.5);
    EXPECT_EQ(fee->Value(2).toDouble(), 0.0);
    // Never collected by a later run.
    EXPECT_EQ(fee->Value(3).toInt(), -1);
    EXPECT_EQ(fee->Value(4).toString(), QStringLiteral("Mahnung #1 vom 13.12.2026"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ID_BEITRAGSEINZUG FROM RECHNUNGEN_MAHNUNGEN WHERE ID=?"), {notice->ID()}).toInt(),
        7);

    // The court dunning order stage has neither fee nor booking.
    const auto court = invoice->recordDunning({4, money::Amount(), dunned, 8, 0, QString()});
    ASSERT_TRUE(court) << errorText();
    EXPECT_EQ(court->ID_BJOURNAL(), 0);
    EXPECT_FALSE(court->BJournal());
    EXPECT_EQ(count(QStringLiteral("BJOURNAL")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHNSTUFE FROM RECHNUNGEN WHERE ID=5")).toInt(), 4);
    EXPECT_EQ(loadInvoice(5)->SummeOffen(), money::Amount::fromCents(5250));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(InvoicePayments, ADunningIsWrittenWithItsFeeOrNotAtAll)
{
    const auto invoice = invoiceOf(50);
    ASSERT_TRUE(invoice);
    changedByAnotherUser();
    EXPECT_FALSE(invoice->recordDunning({1, money::Amount::fromCents(250), day(2026, 12, 13), 7, 0, QString()}));
    EXPECT_GE(errors.Count(), 1);
    errors.Clear();
    EXPECT_EQ(invoice->Mahnungen()->CountAll(), 0);
    EXPECT_EQ(invoice->MAHNSTUFE(), 0);
    EXPECT_EQ(count(QStringLiteral("BJOURNAL")), 0);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_MAHNUNGEN")), 0);

    for (const qint32 level : {0, 5}) {
        EXPECT_FALSE(invoice->recordDunning({level, money::Amount(), day(2026, 12, 13), 7, 0, QString()}));
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->DescriptionOriginal, QStringLiteral("Die Mahnstufe muss zwischen 1 und 4 liegen."));
        errors.Clear();
    }
}

TEST_F(InvoicePayments, UndoFreesTheCoveredBookingsAndDeletesFeesAndPayments)
{
    storeInvoice(5);
    storePosition(51, 5, 10);
    storeBooking(900);
    storeBooking(901);
    storeBooking(902, 51);
    storeNotice(53, 5, 10, 900);
    storePayment(54, 5, 10, 901);
    execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ID_RECHNUNGENPOS) VALUES (70, 51)"));
    execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ID_RECHNUNGENPOS) VALUES (71, 0)"));
    // A position never written names no rows.
    const auto invoice = loadInvoice(5);
    invoice->Positionen()->Add(pattern::StatusNew);

    invoice->Undo();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ID_RECHNUNGENPOS FROM BJOURNAL WHERE ID=902")).isNull());
    EXPECT_EQ(count(QStringLiteral("BJOURNAL")), 1);
    EXPECT_EQ(count(QStringLiteral("BEITRAGSEINZUEGE_LOG")), 1);
    // The payer's balance follows the deleted bookings: the one debit of 10 is left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR=42")).toDouble(), 10.0);

    invoice->setStatus(pattern::StatusDeleted);
    invoice->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN")), 0);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_POS")), 0);
}

TEST_F(InvoicePayments, PositionsMarkTheBookingsTheyCoverWithTheInvoice)
{
    storeBooking(900);
    storeBooking(901);
    storeBooking(902, 77); // on another invoice already
    storeBooking(903);
    execute(QStringLiteral("UPDATE BJOURNAL SET ID_LASTSCHRIFTENPOS = 5 WHERE ID = 903")); // collected by a run

    const auto invoice = invoices.Add(pattern::StatusNew);
    const auto position = invoice->Positionen()->Add(pattern::StatusNew);
    position->setBETRAG(20);
    position->coverBooking(900);
    position->coverBooking(901);
    invoice->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("BJOURNAL"), QStringLiteral("ID_RECHNUNGENPOS=?"), {position->ID()}), 2);

    // A booking another invoice covers stops the whole invoice: no row, no position, no mark.
    const auto second = invoices.Add(pattern::StatusNew);
    const auto taken = second->Positionen()->Add(pattern::StatusNew);
    taken->setBETRAG(10);
    taken->coverBooking(902);
    second->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.startsWith(QStringLiteral("Die Buchung 902 ist nicht mehr offen")));
    errors.Clear();
    EXPECT_EQ(second->Status(), pattern::StatusNew);
    EXPECT_EQ(taken->Status(), pattern::StatusNew);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN")), 1);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_POS")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_RECHNUNGENPOS FROM BJOURNAL WHERE ID=902")).toInt(), 77);

    // Nor does a booking a direct-debit run has collected.
    const auto third = invoices.Add(pattern::StatusNew);
    third->Positionen()->Add(pattern::StatusNew)->coverBooking(903);
    third->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.startsWith(QStringLiteral("Die Buchung 903 ist nicht mehr offen")));
    errors.Clear();
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN")), 1);

    // Once the booking is free again the same invoice is saved with its mark.
    execute(QStringLiteral("UPDATE BJOURNAL SET ID_RECHNUNGENPOS = NULL WHERE ID=902"));
    second->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_RECHNUNGENPOS FROM BJOURNAL WHERE ID=902")).toInt(), taken->ID());
}

} // namespace
