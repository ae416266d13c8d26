// The children of an invoice on their own: the journal bookings of notices and payments, the member a position
// is for, the export of positions and the copy of an invoice.

#include "test_InvoicesFixture.h"

#include "tavoro/dues/clsBJOURNAL.h"

#include <QFile>

namespace {

// Adds nothing to the invoice fixture; TEST_F takes the class name as the name of the suite, so
// these tests run under their own.
class InvoicesChildren : public InvoicesFixture
{
};

TEST_F(InvoicesChildren, APaymentReadsTheBookingItNamesANoticeKeepsTheOneItRead)
{
    storeInvoice(5);
    // Two bookings are stored so that key 901 leads to a row as well: a payment that had kept its
    // first booking would show up by the ID 900.
    storeBooking(900);
    storeBooking(901);
    storePayment(51, 5, 20, 900);
    storeNotice(52, 5, 2.5, 900);
    storeNotice(53, 5, 0, 0); // the court dunning stage books no fee
    const auto invoice = loadInvoice(5);
    ASSERT_TRUE(invoice);

    // Item with a number counts the rows from 1, with a string it looks for the ID: "52" below is
    // the notice stored under that ID.
    const auto payment = invoice->ZAHLUNGSEINGAENGE()->Item(1);
    ASSERT_TRUE(payment->BJournal());
    EXPECT_EQ(payment->BJournal()->ID(), 900);
    payment->setID_BJOURNAL(901);
    ASSERT_TRUE(payment->BJournal());
    EXPECT_EQ(payment->BJournal()->ID(), 901);
    payment->setID_BJOURNAL(0);
    EXPECT_FALSE(payment->BJournal());

    const auto notice = invoice->Mahnungen()->Item("52");
    ASSERT_TRUE(notice && notice->BJournal());
    // The assertion above has already read booking 900, and the notice holds on to it: the new key
    // 901 does not replace it.
    notice->setID_BJOURNAL(901);
    EXPECT_EQ(notice->BJournal()->ID(), 900);
    EXPECT_FALSE(invoice->Mahnungen()->Item("53")->BJournal());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(InvoicesChildren, APositionNamesTheMemberItIsFor)
{
    storeInvoice(5);
    execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, BETRAG, ZAHLUNGFUER_ADRINR) "
                           "VALUES (51, 5, 10, 43)"));
    const auto position = loadInvoice(5)->Positionen()->Item(1);
    ASSERT_TRUE(position->ZahlungFuer());
    EXPECT_EQ(position->ZahlungFuer()->VORNAME(), QStringLiteral("Ben"));
    // Read once: the member stays the same when the key changes.
    position->setZAHLUNGFUER_ADRINR(42);
    EXPECT_EQ(position->ZahlungFuer()->VORNAME(), QStringLiteral("Ben"));
}

TEST_F(InvoicesChildren, PositionsAreExportedWithTheirColumnsInTheFileOrder)
{
    storeInvoice(5);
    // Thirteen columns are filled but nine are exported: ZAHLUNGFUER_ADRINR, WKZ, BEITRAGSART and
    // ZAHLUNGSTYP do not appear in the line expected below, and LAENDERUNG comes before KZBEZAHLT.
    execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, BS_NR, POS, BETRAG, NOTIZ, LUSER, KZBEZAHLT, "
                           "ZAHLUNGFUER_ADRINR, WKZ, BEITRAGSART, ZAHLUNGSTYP, LAENDERUNG) "
                           "VALUES (51, 5, 3, 2, 12.5, 'Beitrag 2026', 'kasse', 0, 43, 1, 1, 0, ?)"),
            {conv::dateTime(QDate(2026, 12, 1), QTime(9, 15))});
    const QString file = folder.filePath(QStringLiteral("positionen.txt"));
    ASSERT_TRUE(loadInvoice(5)->Positionen()->SaveToFile(file));
    QFile written(file);
    // Opened without QIODevice::Text, which would turn \r\n into \n and hide the line end that was
    // written.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(written.readAll()),
              QStringLiteral("51;5;3;2;12,5;Beitrag 2026;kasse;01.12.2026 09:15:00;Falsch\r\n"));
}

TEST_F(InvoicesChildren, ACopyOfAnInvoiceTakesItsRowButNoChildren)
{
    storeInvoice(5, 42, true);
    storePosition(51, 5, 40);
    const auto original = loadInvoice(5);
    // Reads the original's positions first, so that the copy is taken from an invoice whose
    // children are already in memory.
    original->Positionen();

    const auto copy = std::dynamic_pointer_cast<clsRECHNUNGENItem>(lists.back()->CreateCopy(&invoices, 1, true));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Status(), pattern::StatusNew);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_EQ(copy->ADR_INR(), 42);
    EXPECT_TRUE(copy->KZBEZAHLT());
    EXPECT_EQ(copy->Datum(), conv::dateTime(QDate(2026, 11, 1)));
    EXPECT_EQ(copy->Positionen()->CountAll(), 0);
}

} // namespace
