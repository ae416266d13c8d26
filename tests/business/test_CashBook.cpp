// Cash boxes and their bookings: the balance in cents, the lists of the three states, the states moving only
// forward, and a cash box that keeps bookings not yet in the accounting refusing its deletion.

#include "ClubFixture.h"

#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"

namespace {

// Saves cash boxes and bookings through their objects and compares what these report with what the
// tables hold. A booking starts in Buchungen, leaves the balance once KZFIBU is set, and is
// finished for the cash box once KZGEBUCHT is set too. GetSaldo sums the bookings still in the
// cash box, and AktuellerBestand adds VORTRAG to that sum. Uebergeben sets KZFIBU and moves the
// amounts into VORTRAG in one step. A refused save shows up in the shared error list, so a test
// that expects one clears the list before it goes on.
class CashBook : public ClubFixture
{
protected:
    // A new cash box of the root's list, saved.
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> newBox(double vortrag = 0)
    {
        const auto box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
        box->setNR(1);
        box->setNAME(QStringLiteral("Hauptkasse"));
        box->setVORTRAG(vortrag);
        box->Apply();
        // A fatal ASSERT only works in a function returning void, so a failed save is recorded
        // here as a non-fatal failure and the caller still gets its box.
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return box;
    }

    // Adds the booking through the box's own list, which decides the cash box it is stored in; no
    // ID is set here. The receipt day is 1 December 2026 unless the caller changes it and saves
    // again, and the hand-over test relies on that day being the earlier one.
    std::shared_ptr<clsKASSE_BUCHUNGENItem> book(clsKASSE_EINSTELLUNGENItem &box, double in, double out)
    {
        const auto booking = box.Buchungen()->Add(pattern::StatusNew);
        booking->setEINNAHMEN(in);
        booking->setAUSGABEN(out);
        booking->setBELEGDATUM(day(2026, 12, 1));
        booking->setBUCHUNGSTEXT(QStringLiteral("Getränke"));
        booking->Apply();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return booking;
    }

    // Counts in the table itself, across all cash boxes and including bookings whose cash box is
    // gone. The condition is pasted into the SQL as it stands, so pass fixed text only.
    qint32 bookings(const QString &condition = QStringLiteral("1=1"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN WHERE ") + condition).toInt();
    }
};

TEST_F(CashBook, ACashBoxWithBookingsAndItsBalance)
{
    const auto box = newBox(100);
    // The amount brought forward is no part of the balance: with VORTRAG 100 and no booking,
    // GetSaldo is still zero.
    EXPECT_TRUE(box->GetSaldo().isZero());
    book(*box, 50, 0);
    book(*box, 0, 20);
    book(*box, 12.5, 2.5);
    // Ten receipts of 0,10 are one euro exactly.
    for (int i = 0; i < 10; ++i)
        book(*box, 0.1, 0);
    // 50 - 20 + (12.50 - 2.50) + 10 * 0.10 = 41.00, thus 4100 cents; with the 100 brought forward
    // the stock is 14100. Adding 0.1 ten times as a double would not give exactly 1, which is why
    // the comparison is made in whole cents.
    EXPECT_EQ(box->GetSaldo(), money::Amount::fromCents(4100));
    EXPECT_EQ(box->AktuellerBestand(), money::Amount::fromCents(14100));

    // Read again, the balance is the same; a booking handed over leaves it.
    box->Reload();
    EXPECT_EQ(box->GetSaldo(), money::Amount::fromCents(4100));
    // The first item is the receipt of 50, so the balance falls from 41.00 to -9.00 once it is
    // handed over. Of the 13 bookings, one then counts as handed over and 12 as still in the cash
    // box.
    const auto handedOver = std::static_pointer_cast<clsKASSE_BUCHUNGENItem>(box->Buchungen()->items().front());
    handedOver->setKZFIBU(true);
    handedOver->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    box->Reload();
    EXPECT_EQ(box->GetSaldo(), money::Amount::fromCents(-900));
    EXPECT_EQ(box->FIBU_Buchungen()->CountAll(), 1);
    EXPECT_EQ(box->Unbebuchte_Buchungen()->CountAll(), 12);
}

TEST_F(CashBook, ABookingIsStoredInTheCashBoxOfItsList)
{
    const auto box = newBox();
    const auto other = newBox();
    const auto booking = box->Buchungen()->Add(pattern::StatusNew);
    // Names the wrong cash box on purpose: the list the booking was added to must win over an ID
    // set by hand.
    booking->setID_KASSE(other->ID());
    booking->setEINNAHMEN(5);
    booking->setBUCHUNGSTEXT(QStringLiteral("Spende"));
    booking->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_KASSE FROM KASSE_BUCHUNGEN WHERE ID=?"), {booking->ID()}).toInt(),
              box->ID());
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZFIBU FROM KASSE_BUCHUNGEN WHERE ID=?"), {booking->ID()}).toBool());

    // A booking in no cash box's list is not written.
    clsKASSE_BUCHUNGEN loose;
    const auto stray = loose.Add(pattern::StatusNew);
    stray->setBUCHUNGSTEXT(QStringLiteral("ohne Kasse"));
    stray->Apply();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(stray->Status(), pattern::StatusNew);
    errors.Clear();

    // A new cash box saves its first bookings with it, under its new ID.
    const auto fresh = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
    fresh->setNR(3);
    fresh->setNAME(QStringLiteral("Vereinsheim"));
    const auto first = fresh->Buchungen()->Add(pattern::StatusNew);
    first->setAUSGABEN(7.5);
    first->setBUCHUNGSTEXT(QStringLiteral("Porto"));
    fresh->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_KASSE FROM KASSE_BUCHUNGEN WHERE ID=?"), {first->ID()}).toInt(),
              fresh->ID());
}

// Walks one booking through its two flags, KZFIBU first and KZGEBUCHT second, and tries a
// forbidden step at each stage: posting before the hand-over, taking back the hand-over, and
// taking back the posting.
TEST_F(CashBook, TheStatesOfABookingMoveOnlyForward)
{
    const auto box = newBox();
    const auto booking = book(*box, 10, 0);

    // Posted before it was handed over.
    booking->setKZGEBUCHT(true);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Eine Buchung wird erst nach der Übergabe an die Finanzbuchhaltung dort gebucht."));
    errors.Clear();
    // Drops the refused KZGEBUCHT from the item. If it stayed set, the next save would store both
    // flags at once, and the separate step from handed over to posted would go untested.
    booking->GetOldValues();

    booking->setKZFIBU(true);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    booking->setKZFIBU(false);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_Update"));
    errors.Clear();
    booking->GetOldValues();

    booking->setKZGEBUCHT(true);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    booking->setKZGEBUCHT(false);
    booking->Apply();
    EXPECT_EQ(errors.Count(), 1);
    errors.Clear();
    EXPECT_EQ(bookings(QStringLiteral("KZFIBU=TRUE AND KZGEBUCHT=TRUE")), 1);
}

TEST_F(CashBook, ACashBoxWithUntransferredBookingsIsNotDeleted)
{
    const auto box = newBox();
    const auto inBook = book(*box, 10, 0);
    const auto handedOver = book(*box, 20, 0);
    handedOver->setKZFIBU(true);
    handedOver->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Each pass tries the deletion first and posts one booking afterwards. In the second pass only
    // handedOver is left, which shows that a booking with KZFIBU but without KZGEBUCHT is enough
    // to keep the cash box.
    for (const auto &waiting : {inBook, handedOver}) {
        box->setStatus(pattern::StatusDeleted);
        box->Apply();
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.startsWith(QStringLiteral("Die Kasse enthält noch")))
            << errorText();
        errors.Clear();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_EINSTELLUNGEN WHERE ID=?"), {box->ID()}).toInt(),
                  1);
        EXPECT_EQ(bookings(), 2);
        // Transferred into the accounting, it no longer holds the cash box back.
        waiting->setKZFIBU(true);
        waiting->setKZGEBUCHT(true);
        waiting->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    box->setStatus(pattern::StatusDeleted);
    box->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_EINSTELLUNGEN")).toInt(), 0);
    // The posted bookings stay with the accounting's records.
    EXPECT_EQ(bookings(), 2);
}

// Each invalid case expects exactly one message, so the order of the checks matters: with client 2
// and neither year nor account, only BUCHUNGSJAHR is reported, and KASSENKONTO follows once the
// year is 2026. Without a client neither is asked for. A number of -1 is valid; 0 is not.
TEST_F(CashBook, ACashBoxNeedsNumberNameAndWithAClientItsYearAndAccount)
{
    struct Case
    {
        qint32 nr;
        const char *name;
        qint32 client, year, account;
        const char *key; // "" when valid
    };
    const Case cases[] = {
        {0, "", 0, 0, 0, "NR"},
        {1, "", 0, 0, 0, "NAME"},
        {-1, "Kasse", 0, 0, 0, ""},
        {1, "Kasse", 0, 0, 0, ""},
        {1, "Kasse", 2, 0, 0, "BUCHUNGSJAHR"},
        {1, "Kasse", 2, 2026, 0, "KASSENKONTO"},
        {1, "Kasse", 2, 2026, 1000, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nr);
        SCOPED_TRACE(c.key);
        clsKASSE_EINSTELLUNGEN boxes;
        const auto box = boxes.Add(pattern::StatusNew);
        box->setNR(c.nr);
        box->setNAME(QString::fromUtf8(c.name));
        box->setFIBU_MANDANTNR(c.client);
        box->setFIBU_BUCHUNGSJAHR(c.year);
        box->setFIBU_KASSENKONTO(c.account);
        const ValCollectionPtr messages = box->Validate();
        if (*c.key == '\0') {
            EXPECT_TRUE(messages->isEmpty());
            continue;
        }
        ASSERT_EQ(messages->size(), 1);
        EXPECT_EQ(messages->first().KEY, QString::fromUtf8(c.key));
    }
    EXPECT_EQ(texts(*clsKASSE_EINSTELLUNGEN().Add(pattern::StatusNew)->Validate()),
              QStringList{QStringLiteral(
                  "NR:0:Die Eingabe im Feld NUMMER ist nicht gültig, bitte korrigieren Sie Ihre Eingabe.")});
}

TEST_F(CashBook, TheRootListsEveryCashBoxOrThoseOfAStatement)
{
    const auto first = newBox();
    const auto linked = newBox();
    linked->setFIBU_MANDANTNR(3001);
    linked->setFIBU_BUCHUNGSJAHR(2026);
    linked->setFIBU_KASSENKONTO(1000);
    linked->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    const auto ofClient = application->Kasse_Einstellungen_Direkt(
        QStringLiteral("SELECT * FROM KASSE_EINSTELLUNGEN WHERE FIBU_MANDANTNR = ?"), {3001});
    EXPECT_EQ(ofClient->GetIDs(), QString::number(linked->ID()));
    EXPECT_NE(ofClient, application->Kasse_Einstellungen_Direkt(QString()));
    // Keeps the old list alive across the reload. Were it released, the new list could be created
    // at the same address, and comparing the two pointers would prove nothing.
    const auto all = application->Kasse_Einstellungen();
    application->Reload();
    EXPECT_NE(application->Kasse_Einstellungen(), all);
    EXPECT_EQ(application->Kasse_Einstellungen()->CountAll(), 2);
}

// A day of the cash book: receipts and expenses, then the chosen ones handed over to the accounting, carried into
// the balance brought forward as one unit, so that the current stock stays what it was.
TEST_F(CashBook, AHandOverCarriesTheBookingsForward)
{
    const auto box = newBox(100);
    const auto sale = book(*box, 80, 0);
    const auto purchase = book(*box, 0, 30.4);
    purchase->setBELEGDATUM(day(2026, 12, 3));
    purchase->Apply();
    book(*box, 5, 0); // handed over last
    ASSERT_EQ(box->AktuellerBestand(), money::Amount::fromCents(15460));

    // VORTRAG becomes 100 + 80 - 30.40 = 149.60, and the 5 still in the cash box bring the stock
    // back to 154.60. The day stored with it is 3 December, the later of the two receipts.
    EXPECT_EQ(box->Uebergeben({sale, purchase}), 2);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(money::Amount::fromDouble(scalar(QStringLiteral("SELECT VORTRAG FROM KASSE_EINSTELLUNGEN")).toDouble()),
              money::Amount::fromCents(14960));
    EXPECT_EQ(conv::CDate(scalar(QStringLiteral("SELECT KASSENVORTRAG FROM KASSE_EINSTELLUNGEN"))), day(2026, 12, 3));
    EXPECT_EQ(bookings(QStringLiteral("KZFIBU = TRUE")), 2);
    EXPECT_EQ(box->Buchungen()->CountAll(), 1);
    EXPECT_EQ(box->AktuellerBestand(), money::Amount::fromCents(15460));

    // Handed over once only; nothing to hand over changes nothing.
    EXPECT_EQ(box->Uebergeben({sale}), 0);
    EXPECT_EQ(box->Uebergeben({}), 0);
    EXPECT_EQ(money::Amount::fromDouble(box->VORTRAG()), money::Amount::fromCents(14960));

    // Handed over down to an empty cash box: the stock of 0 is carried forward with its day too.
    const auto emptied = book(*box, 0, 154.6);
    emptied->setBELEGDATUM(day(2026, 12, 5));
    emptied->Apply();
    ASSERT_EQ(box->Buchungen()->CountAll(), 2);
    EXPECT_EQ(box->Uebergeben({box->Buchungen()->Item(1), box->Buchungen()->Item(2)}), 2);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT VORTRAG FROM KASSE_EINSTELLUNGEN")).toDouble(), 0.0);
    EXPECT_EQ(conv::CDate(scalar(QStringLiteral("SELECT KASSENVORTRAG FROM KASSE_EINSTELLUNGEN"))), day(2026, 12, 5));
    EXPECT_EQ(bookings(QStringLiteral("KZFIBU = TRUE")), 4);
    EXPECT_EQ(box->AktuellerBestand(), money::Amount());
}

// The result -1 means the hand-over failed, as opposed to 0 for nothing to hand over. After a
// failure the objects must agree with the tables again: sale is not marked as handed over, and
// VORTRAG is still 100 both in the box and in its row.
TEST_F(CashBook, AFailedHandOverLeavesEverythingAsItWas)
{
    const auto box = newBox(100);
    const auto sale = book(*box, 80, 0);
    // Another user changed the cash box meanwhile: its save is refused, and with it the whole hand-over.
    execute(QStringLiteral("UPDATE KASSE_EINSTELLUNGEN SET NAME = 'Vereinsheim', LAENDERUNG = ?"),
            {conv::dateTime(QDate(2026, 12, 24), QTime(9, 0))});
    EXPECT_EQ(box->Uebergeben({sale}), -1);
    EXPECT_GE(errors.Count(), 1);
    EXPECT_EQ(bookings(QStringLiteral("KZFIBU = TRUE")), 0);
    EXPECT_FALSE(sale->KZFIBU());
    EXPECT_EQ(money::Amount::fromDouble(box->VORTRAG()), money::Amount::fromCents(10000));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VORTRAG FROM KASSE_EINSTELLUNGEN")).toDouble(), 100.0);
}

} // namespace
