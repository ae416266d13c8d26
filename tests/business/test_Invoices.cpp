// Invoices: written for the address that owns their list and before their children, their amounts from the
// children in whole cents, the paid flag set by an update once nothing is open, and deleted with all children.

#include "test_InvoicesFixture.h"

namespace {

// Amounts are the doubles handed to the setters. A list left empty means the invoice has no child
// of that kind, so {{50}, {30}, {}} is one position, one payment and no fee. Both table-driven
// tests use it: one holds the children in memory, the other writes them as rows first.
struct Amounts
{
    std::vector<double> positions, payments, fees;
};

// A new invoice of the payer whose children are only held, not saved.
std::shared_ptr<clsRECHNUNGENItem> heldInvoice(clsRECHNUNGEN &invoices, const Amounts &amounts)
{
    // Nothing here calls Apply, so the sums read from this invoice can only come from the children
    // in its lists. The invoice stays in the caller's list, next to those of earlier cases.
    const auto invoice = invoices.Add(pattern::StatusNew);
    for (double betrag : amounts.positions)
        invoice->Positionen()->Add(pattern::StatusNew)->setBETRAG(betrag);
    for (double betrag : amounts.payments)
        invoice->ZAHLUNGSEINGAENGE()->Add(pattern::StatusNew)->setBETRAG(betrag);
    for (double fee : amounts.fees)
        invoice->Mahnungen()->Add(pattern::StatusNew)->setMAHNBETRAG(fee);
    return invoice;
}

class Invoices : public InvoicesFixture
{
};

TEST_F(Invoices, ANewInvoiceIsWrittenForTheOwnersAddressAndItsChildrenWithItsId)
{
    const auto invoice = invoices.Add(pattern::StatusNew);
    invoice->setDatum(conv::dateTime(QDate(2026, 12, 1)));
    invoice->setGRUPPIERUNG(7);
    // The positions get no number here. The check on POS further down relies on that, expecting 1,
    // 2, 3 in the order they were added.
    for (double betrag : {10.0, 20.0, -5.0})
        invoice->Positionen()->Add(pattern::StatusNew)->setBETRAG(betrag);
    invoice->Mahnungen()->Add(pattern::StatusNew)->setMAHNBETRAG(2.5);
    invoice->ZAHLUNGSEINGAENGE()->Add(pattern::StatusNew)->setBETRAG(5);
    // One Apply on the invoice has to write the children too; none of them is saved by itself in
    // this test.
    invoice->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    const qint32 id = invoice->ID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(invoice->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADR_INR FROM RECHNUNGEN WHERE ID=?"), {id}).toInt(), 42);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GRUPPIERUNG FROM RECHNUNGEN WHERE ID=?"), {id}).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUSER FROM RECHNUNGEN WHERE ID=?"), {id}).toString(),
              QStringLiteral("admin"));
    // The item keeps its own address key, so it names no payer.
    EXPECT_EQ(invoice->ADR_INR(), 0);
    EXPECT_FALSE(invoice->Person());

    // Positions nobody numbered take their places; every child row names the invoice.
    const DBRecordsetPtr positions =
        db().OpenRecordset(QStringLiteral("SELECT POS, BETRAG FROM RECHNUNGEN_POS WHERE ID_RECHNUNG=? ORDER BY POS"),
                           {id}, QString(), QString());
    // Doubles compare exactly here because each amount is a whole number. If the query fails, the
    // list stays empty and the comparison reports it.
    std::vector<std::pair<qint32, double>> written;
    for (; positions && !positions->Eof(); positions->MoveNext())
        written.emplace_back(positions->Value(0).toInt(), positions->Value(1).toDouble());
    EXPECT_EQ(written, (std::vector<std::pair<qint32, double>>{{1, 10.0}, {2, 20.0}, {3, -5.0}}));
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_MAHNUNGEN"), QStringLiteral("ID_RECHNUNG=?"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_ZAHLUNGEN"), QStringLiteral("ID_RECHNUNG=?"), {id}), 1);
    for (const pattern::ItemPtr &position : invoice->Positionen()->items())
        EXPECT_EQ(position->Status(), pattern::StatusUnchanged);

    const auto reloaded = loadInvoice(id);
    ASSERT_TRUE(reloaded);
    // Positions 10 + 20 - 5 give 25, the fee adds 2.50 and the payment takes off 5, which leaves
    // 22.50 open. The reloaded invoice must arrive at this from the rows, with no held children to
    // help it.
    EXPECT_EQ(reloaded->SummeOffen(), money::Amount::fromCents(2250));
    ASSERT_TRUE(reloaded->Person());
    EXPECT_EQ(reloaded->Person()->NAME1(), QStringLiteral("Berger"));
}

TEST_F(Invoices, AnInvoiceIsWrittenOnlyForAnAddress)
{
    // A list of its own, and the root's list of all unpaid invoices, name no address to write it for.
    for (QObject *owner : {static_cast<QObject *>(nullptr), static_cast<QObject *>(application.get())}) {
        clsRECHNUNGEN list;
        list.setParent(owner);
        const auto invoice = list.Add(pattern::StatusNew);
        invoice->Positionen()->Add(pattern::StatusNew)->setBETRAG(10);
        invoice->Apply();
        // Exactly one error, raised by the invoice itself: its position must not be tried after
        // the invoice was refused, or it would add another.
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsRECHNUNGENItem"));
        EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_Insert"));
        EXPECT_EQ(invoice->Status(), pattern::StatusNew);
        // The error list is shared by both rounds, so the second would count two without this.
        errors.Clear();
    }
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN")), 0);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_POS")), 0);
}

TEST_F(Invoices, AmountsAreRoundedToTheCentBeforeTheyAreAdded)
{
    // Expected values are whole cents, so the table itself holds no binary fractions. In every
    // case offen is summe + mahnungen - zahlungen.
    struct Case
    {
        const char *name;
        Amounts amounts;
        qint64 summe, zahlungen, mahnungen, offen; // in cents
    };
    // The second case tells the order of rounding apart: 10.004 twice gives 1000 + 1000 = 2000
    // cents when each is rounded first, but 20.008 would become 2001 if the sum were rounded. The
    // cases with 0.1 cover sums that doubles miss, since ten times 0.1 added up falls just short
    // of 1.
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0, 0},
        {"each position rounded", {{10.004, 10.004}, {}, {}}, 2000, 0, 0, 2000},
        {"part payment", {{50}, {30}, {}}, 5000, 3000, 0, 2000},
        {"paid to the cent", {{0.1, 0.2}, {0.3}, {}}, 30, 30, 0, 0},
        {"paid by ten payments of 0,10", {{1}, std::vector<double>(10, 0.1), {}}, 100, 100, 0, 0},
        {"overpaid", {{50}, {60}, {}}, 5000, 6000, 0, -1000},
        {"credit position", {{50, -15.5}, {}, {}}, 3450, 0, 0, 3450},
        {"fees raise the open amount", {{50}, {}, {2.5, 5.0}}, 5000, 0, 750, 5750},
        {"a returned payment raises it", {{50}, {-10}, {}}, 5000, -1000, 0, 6000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto invoice = heldInvoice(invoices, c.amounts);
        EXPECT_EQ(invoice->Summe(), money::Amount::fromCents(c.summe));
        EXPECT_EQ(invoice->SummeZahlungseingang(), money::Amount::fromCents(c.zahlungen));
        EXPECT_EQ(invoice->SummeMahnungen(), money::Amount::fromCents(c.mahnungen));
        // An invoice paid to the cent is open by 0, not by a rest of the binary fractions.
        EXPECT_EQ(invoice->SummeOffen(), money::Amount::fromCents(c.offen));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Invoices, AnUpdateMarksTheInvoicePaidOnceNothingIsOpenAndNeverUnpaid)
{
    struct Case
    {
        const char *name;
        Amounts amounts;
        bool paidBefore, paidAfter;
    };
    // An invoice without positions has 0 open and so counts as paid, and an overpaid one, open by
    // -10, does too: the test is "not above zero", not "equal to zero". In the last case 50 is
    // open, yet the flag already stored stays set.
    const Case cases[] = {
        {"no positions", {}, false, true},
        {"part paid", {{50}, {30}, {}}, false, false},
        {"paid to the cent", {{0.1, 0.2}, {0.3}, {}}, false, true},
        {"paid by ten payments of 0,10", {{1}, std::vector<double>(10, 0.1), {}}, false, true},
        {"overpaid", {{50}, {60}, {}}, false, true},
        {"a fee keeps it open", {{50}, {50}, {2.5}}, false, false},
        {"paid stays paid", {{50}, {}, {}}, true, true},
    };
    qint32 id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        storeInvoice(id, 42, c.paidBefore);
        // Child ids start at ten times the invoice id. Invoice 104 takes 1041 for its position and
        // 1042 to 1051 for its ten payments; position 1051 of invoice 105 is in another table, and
        // its payment is 1052. An eleventh payment in that case would collide with it.
        qint32 childId = id * 10;
        for (double betrag : c.amounts.positions)
            storePosition(++childId, id, betrag);
        for (double betrag : c.amounts.payments)
            storePayment(++childId, id, betrag);
        for (double fee : c.amounts.fees)
            storeNotice(++childId, id, fee);

        const auto invoice = loadInvoice(id);
        ASSERT_TRUE(invoice);
        // An unrelated field is changed so that Apply has an update to write; the paid flag must
        // be worked out along with it, without the test ever setting it.
        invoice->setAbt_NR(3);
        invoice->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(invoice->KZBEZAHLT(), c.paidAfter);
        // The flag is checked in the row as well as in the item, so neither can be updated without
        // the other.
        EXPECT_EQ(scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN WHERE ID=?"), {id}).toBool(), c.paidAfter);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ABT_NR FROM RECHNUNGEN WHERE ID=?"), {id}).toInt(), 3);
    }
}

TEST_F(Invoices, DeletingAnInvoiceDeletesAllItsChildrenButNoBooking)
{
    storeInvoice(5);
    storePosition(51, 5, 40);
    storePosition(52, 5, 10);
    storeNotice(53, 5, 2.5, 900);
    storePayment(54, 5, 20, 901);
    // The three bookings are tied to the invoice in different ways: 900 by the notice, 901 by the
    // payment, and 902 by naming position 51 itself. All three must survive, unlike with Undo,
    // which deletes the fee and payment bookings.
    storeBooking(900);
    storeBooking(901);
    storeBooking(902, 51);
    // A second invoice with its own position shows that the delete is limited to invoice 5 and
    // does not empty the tables.
    storeInvoice(6);
    storePosition(61, 6, 15);

    // The children were never read.
    const auto invoice = loadInvoice(5);
    ASSERT_TRUE(invoice);
    // Setting the status only marks the invoice; the rows go with the following Apply.
    invoice->setStatus(pattern::StatusDeleted);
    invoice->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(invoice->Status(), pattern::StatusDeleted);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN")), 1);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_POS")), 1);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_POS"), QStringLiteral("ID_RECHNUNG=6")), 1);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_MAHNUNGEN")), 0);
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_ZAHLUNGEN")), 0);
    EXPECT_EQ(count(QStringLiteral("BJOURNAL")), 3);
}

TEST_F(Invoices, ANewInvoiceHoldsNoRowsOfOthersAndItsChildrenWaitForIt)
{
    // A row that names no invoice belongs to none.
    storePosition(7, 0, 99);
    const auto invoice = invoices.Add(pattern::StatusNew);
    // An invoice without an id must not look up its children by 0, or the row stored above would
    // show up here and add 99 to the sum.
    EXPECT_EQ(invoice->Positionen()->CountAll(), 0);
    EXPECT_TRUE(invoice->Summe().isZero());

    const auto position = invoice->Positionen()->Add(pattern::StatusNew);
    position->setBETRAG(12);
    position->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsRECHNUNGEN_POSItem"));
    // The refused position stays new, which is what lets the invoice's own Apply write it further
    // down.
    EXPECT_EQ(position->Status(), pattern::StatusNew);
    // The one row is the stray position stored at the start, not the refused one.
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_POS")), 1);
    errors.Clear();

    invoice->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("RECHNUNGEN_POS"), QStringLiteral("ID_RECHNUNG=? AND BETRAG=12"), {invoice->ID()}),
              1);
}

TEST_F(Invoices, RefreshWithoutAStatementReloadsTheLastOne)
{
    storeInvoice(5, 42);
    // Invoice 6 belongs to another address, so it and its position would appear in the lists if a
    // refresh dropped the condition.
    storeInvoice(6, 99);
    storePosition(51, 5, 40);
    storePosition(61, 6, 15);

    // The statement has a bound value, so a refresh has to repeat the 42 together with the text.
    invoices.OpenCollection(QStringLiteral("SELECT * FROM RECHNUNGEN WHERE ADR_INR=? AND KZBEZAHLT=0"),
                            QVariantList{42});
    const auto positions = invoices.Item(1)->Positionen();
    // An empty text is no statement: a whole table read into one invoice's positions would be deleted with it.
    for (const QString &none : {QString(), QStringLiteral("")}) {
        invoices.Refresh(none);
        EXPECT_EQ(invoices.GetIDs(), QStringLiteral("5"));
        positions->Refresh(none);
        EXPECT_EQ(positions->GetIDs(), QStringLiteral("51"));
    }
}

TEST_F(Invoices, DepartmentsComeFromTheDuesKeysOfThePositions)
{
    // Stores a dues key: nr is the number a position refers to through BS_NR, and department is
    // what the invoice counts.
    const auto key = [this](qint32 id, qint32 nr, qint32 department) {
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, JB, JB2, JB3, JB4, JB5) "
                               "VALUES (?, 'B', ?, 'Beitrag', ?, 0, 0, 0, 0, 0)"),
                {id, nr, department});
    };
    key(9001, 1, 10);
    key(9002, 2, 10);
    key(9003, 3, 20);

    struct Case
    {
        const char *name;
        std::vector<qint32> keys;
        qint16 departments;
        qint32 dueKeys;
        bool inTen, inFive;
    };
    // Departments and keys are each counted once: keys 1 and 3 give two of both, while 3 twice
    // gives one of both. The unknown key 99 still counts as a key but brings no department.
    const Case cases[] = {
        {"no positions", {}, 0, 0, false, false},       {"one department", {1, 2}, 1, 2, true, false},
        {"two departments", {1, 3}, 2, 2, true, false}, {"key twice", {3, 3}, 1, 1, false, false},
        {"no such key", {99}, 0, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto invoice = invoices.Add(pattern::StatusNew);
        for (qint32 nr : c.keys)
            invoice->Positionen()->Add(pattern::StatusNew)->setBS_NR(nr);
        EXPECT_EQ(invoice->AbteilungsCount(), c.departments);
        EXPECT_EQ(invoice->Positionen()->BSCount(), c.dueKeys);
        EXPECT_EQ(invoice->HasABT(10), c.inTen);
        // No key belongs to department 5, so this is false in each case.
        EXPECT_EQ(invoice->HasABT(5), c.inFive);
        // -1 matches whatever the positions hold, even when there are none.
        EXPECT_TRUE(invoice->HasABT(-1));
    }

    // Another key number reads its own key.
    const auto position = invoices.Add(pattern::StatusNew)->Positionen()->Add(pattern::StatusNew);
    position->setBS_NR(1);
    // Reading the key here matters: it gives the position a key to hold on to, so the check for 20
    // below fails if the one from department 10 is kept after the number changes.
    ASSERT_TRUE(position->Beitragsschluessel());
    position->setBS_NR(3);
    ASSERT_TRUE(position->Beitragsschluessel());
    EXPECT_EQ(position->Beitragsschluessel()->ABTEILUNG_NR(), 20);
    // The unknown key 99 must not have reported an error either.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
