// What a dues key assignment yields: the value text and the amounts by the catalogue's calculation type and
// payment interval, the member, the open bookings of the key and whether the first contribution may be reduced.

#include "test_DuesKeysFixture.h"

#include "platform/clsErrors.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"

namespace dueskeys {
namespace {

// Checks dues key assignments against a real catalogue and booking table: rows are written by SQL
// through the fixture, an assignment is made in memory or loaded from its row, and its value text,
// amounts or bookings are read back. The amount tests need the catalogue row written before the
// key is read. The booking tests change the member's row by SQL and must then load him again,
// because items already loaded keep their old values. Most tests end on the shared error list, so
// an unexpected error fails them even when the values are right.
class DuesKeysAmounts : public DuesKeysFixture
{
protected:
    // Adds a new key to the loaded membership without applying it, so the tests change fields such
    // as ZAHL2 or DATUM2 in memory. All keys of one test gather in the same collection, which the
    // yearly sum relies on.
    std::shared_ptr<clsBEITRAGSSCHLUESSELItem> assign(int nrBs)
    {
        const auto key = membership->Beitragsschluessel()->Add(pattern::StatusNew, 0, nrBs);
        key->setNR_BS(nrBs);
        return key;
    }

    // The member as a fresh item, after changes to his row.
    std::shared_ptr<clsABTEILUNGENItem> reloadedMembership()
    {
        // Address row 1 is the member. His items are reached from the top down, so the key found
        // below them has the way up to his address.
        reloaded.OpenCollection(QString(), 1);
        return reloaded.Item(1)->Abteilungen()->Item("5");
    }

    // The flags fill the last four placeholders in column order: processed, invoice position,
    // direct debit position, and the run that booked it. Exactly four values are needed, and the
    // default describes an open booking.
    void addBooking(int id, double adrInr, int bsNr, double mitglNr, const QVariantList &flags = {false, 0, 0, 0})
    {
        execute(
            QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BS_NR, MITGL_NR, SOLL, BJOKZVERARBEITET, "
                           "ID_RECHNUNGENPOS, ID_LASTSCHRIFTENPOS, ID_SOLLSTELLUNG) VALUES (?, ?, '1', ?, ?, 10, ?, "
                           "?, ?, ?)"),
            QVariantList{id, adrInr, bsNr, mitglNr} + flags);
    }

    // Keeps the collection's order, so comparing with a literal list checks the order as well as
    // the selection.
    static QList<int> ids(clsBJOURNAL &bookings)
    {
        QList<int> result;
        for (const pattern::ItemPtr &item : bookings.items())
            result << item->ID();
        return result;
    }

    // Held by the fixture and not by the function, so that the collection still exists while a
    // test works with an item from inside it.
    clsADRESSEN reloaded;
};

TEST_F(DuesKeysAmounts, ValueTextAndAmountByCalculationType)
{
    // For type 2, ZAHL2 is the quantity; for type 3, ZAHL2 is the old reading and ZAHL3 the new
    // one.
    struct Case
    {
        Key key;
        double zahl2, zahl3;
        const char *wert;
        qint64 cents;
    };
    // Type 3 charges the difference of the readings: (112.5 - 100) * 2 = 25.00, while a new
    // reading of 90 below the old 100 gives 0, not a negative amount. The text shows the new
    // reading, not the difference. In the last row 2.5 * 10.25 = 25.625 becomes 25.63.
    const Case cases[] = {
        {{10, "Beitrag", "1", 1, 120}, 0, 0, "P: 120,00 €", 12000},
        {{11, "Beitrag", "1", 1, 1234.5}, 0, 0, "P: 1234,50 €", 123450},
        {{12, "Stunden", "2", 1, 10, "Std"}, 3, 0, "W: 3,00 Std", 3000},
        {{13, "Stunden", "2", 1, 10, "Std"}, 0, 0, "W: 0,00 Std", 0},
        {{14, "Wasser", "3", 1, 2, "m³"}, 100, 90, "Z: 90,00 m³", 0},
        {{15, "Wasser", "3", 1, 2, "m³"}, 100, 112.5, "Z: 112,50 m³", 2500},
        {{16, "Sonder", "5", 1, 50}, 0, 0, "", 0},
        // A quantity at the price comes to the cent the run books, half a cent away from zero.
        {{17, "Stunden", "2", 1, 10.25, "Std"}, 2.5, 0, "W: 2,50 Std", 2563},
    };
    for (const Case &c : cases) {
        addKey(c.key);
        const auto key = assign(c.key.nr);
        key->setZAHL2(c.zahl2);
        key->setZAHL3(c.zahl3);
        EXPECT_EQ(key->Wert(), QString::fromUtf8(c.wert)) << c.key.nr;
        EXPECT_EQ(key->BSBetrag(), money::Amount::fromCents(c.cents)) << c.key.nr;
    }
    // A number without catalogue row yields nothing, without an error.
    const auto unknown = assign(99);
    EXPECT_EQ(unknown->BeitragsschluesselStamm(), nullptr);
    EXPECT_EQ(unknown->Wert(), QString());
    EXPECT_TRUE(unknown->BSBetragJaehrlich().isZero());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(DuesKeysAmounts, FamilyTiersByFamilySize)
{
    addKey({.nr = 20,
            .name = "Familie",
            .berechArt = "4",
            .jb = 50,
            .jb2 = 80,
            .jb3 = 100,
            .pers1 = 1,
            .pers2 = 2,
            .pers3 = 3});
    // A flat amount of 50 without any tier sizes: the family calculation must yield zero and not
    // fall back to it.
    addKey({.nr = 21, .name = "Ohne Stufen", .berechArt = "4", .jb = 50});
    const auto key = assign(20);
    const auto noTiers = assign(21);
    member->setFAM_NR(3);
    EXPECT_EQ(key->Wert(), QStringLiteral("F: 1. Pers. = 50,00 €"));
    EXPECT_EQ(key->BSBetrag(), money::Amount::fromCents(5000));

    // The family members are counted anew on every read.
    struct Case
    {
        int others;
        const char *wert;
        qint64 cents;
    };
    // Both counters run on across the cases, so each case adds only the members still lacking:
    // one, one more, then two more. With the member himself the family has 2, 3 and 5 persons.
    int id = 10;
    int counted = 0;
    for (const Case &c : {Case{1, "F: 2. Pers. = 80,00 €", 8000}, Case{2, "F: 3. Pers. = 100,00 €", 10000},
                          Case{4, "F: 5. Pers. = 0,00 €", 10000}}) {
        for (; counted < c.others; ++counted, ++id)
            execute(QStringLiteral(
                        "INSERT INTO ADRESSEN (ID, ADR_INR, FAM_NR, NAME1, KZEHEMALIG) VALUES (?, ?, 3, 'Berger', "
                        "FALSE)"),
                    {id, 100 + id});
        EXPECT_EQ(key->Wert(), QString::fromUtf8(c.wert)) << c.others;
        // With five persons no tier matches exactly: the text shows 0,00 while the amount stays at
        // the third tier's 100.00.
        EXPECT_EQ(key->BSBetrag(), money::Amount::fromCents(c.cents)) << c.others << ": the highest tier in use";
    }
    EXPECT_TRUE(noTiers->BSBetrag().isZero());
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // Without the way up to the member's address the tiers cannot be counted.
    addAssignment(1, 20);
    // Opened directly by the assignment's ID, so the item has no membership or address above it.
    // Reading the text then reports an error and returns an empty string.
    clsBEITRAGSSCHLUESSEL loose;
    loose.OpenCollection(QString(), 1);
    EXPECT_EQ(loose.Item(1)->Wert(), QString());
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Wert (Get)"));
    EXPECT_TRUE(loose.Item(1)->BSBetrag().isZero());
}

TEST_F(DuesKeysAmounts, YearlyAmountByIntervalAndDates)
{
    struct Case
    {
        double zw;
        QDateTime datum2, datum3;
        qint64 cents;
    };
    // The zero date stands for a date not set.
    const QDateTime none = conv::dateTime(conv::zeroDate());
    // DATUM2 ends the key on its own day, so an amount is due only while it lies after today. The
    // year of DATUM3 matters to interval 5; with interval 4 a date of 2020 changes nothing.
    const Case cases[] = {
        {1, none, none, 12000},
        {4, none, day(2020, 1, 1), 12000},
        {5, none, none, 12000},              // a one-off key not charged yet
        {5, none, day(2026, 1, 15), 12000},  // charged this year
        {5, none, day(2025, 12, 31), 0},     // charged in an earlier year
        {6, none, none, 0},                  // no interval
        {4, day(2026, 12, 13), none, 0},     // levied until today
        {4, day(2026, 12, 14), none, 12000}, // levied until tomorrow
    };
    int nr = 30;
    money::Amount sum;
    for (const Case &c : cases) {
        addKey({.nr = nr, .name = "Beitrag", .zw = c.zw, .jb = 120});
        // The number moves on here, which is why the failure message below names nr - 1.
        const auto key = assign(nr++);
        key->setDATUM2(c.datum2);
        key->setDATUM3(c.datum3);
        EXPECT_EQ(key->BSBetragJaehrlich(), money::Amount::fromCents(c.cents)) << nr - 1;
        sum += money::Amount::fromCents(c.cents);
    }
    // The collection holds just the eight keys made above, five of them at 120.00, so its total is
    // 600.00.
    EXPECT_EQ(membership->Beitragsschluessel()->BSBetragJaehrlich(), sum);
    for (const pattern::ItemPtr &item : membership->Beitragsschluessel()->items())
        item->letByName(QStringLiteral("DATUM2"), day(2026, 1, 1));
    EXPECT_TRUE(membership->Beitragsschluessel()->BSBetragJaehrlich().isZero());
}

TEST_F(DuesKeysAmounts, NewKeyNumberReadsTheNewCatalogueRow)
{
    addKey({.nr = 10, .name = "Erwachsene", .jb = 120});
    addKey({.nr = 11, .name = "Jugend", .jb = 60});
    const auto key = assign(10);
    EXPECT_EQ(key->Wert(), QStringLiteral("P: 120,00 €"));
    EXPECT_EQ(key->BeitragsschluesselText(), QStringLiteral("Erwachsene"));
    // The amount follows the new number at once, but the name already read is stored on the
    // assignment and must be emptied to be fetched again.
    key->setNR_BS(11);
    EXPECT_EQ(key->Wert(), QStringLiteral("P: 60,00 €"));
    EXPECT_EQ(key->BeitragsschluesselText(), QStringLiteral("Erwachsene")) << "the name is kept until emptied";
    key->setBeitragsschluesselText(QString());
    EXPECT_EQ(key->BeitragsschluesselText(), QStringLiteral("Jugend"));
}

TEST_F(DuesKeysAmounts, OpenBookingsOnThePayersAccount)
{
    execute(
        QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, NAME1, KZEHEMALIG) VALUES (2, 50, 50, 'Zahler', "
                       "FALSE)"));
    // The member now pays through address 50, so by default his open bookings are looked up there
    // and not on his own account 42.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR=50 WHERE ADR_INR=42"));
    addBooking(1, 50, 10, 7);
    addBooking(2, 50, 10, 7, {false, 5, 0, 0}); // on an invoice
    addBooking(3, 50, 10, 8);                   // another member's
    addBooking(4, 50, 11, 7);                   // another key
    addBooking(5, 42, 10, 7);                   // on the member's own account
    addBooking(6, 50, 10, 7, {true, 0, 0, 0});  // processed
    // A NULL invoice position counts like 0, so this booking is open too.
    addBooking(7, 50, 10, 7, {false, QVariant(), 0, 0});
    addBooking(8, 50, 10, 7, {false, 0, 3, 0}); // on a direct debit
    addAssignment(1, 10);

    const auto viaPayer = reloadedMembership()->Beitragsschluessel()->Item(1);
    const auto open = viaPayer->OffeneBuchungen();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(ids(*open), (QList<int>{1, 7}));
    // The first call fixes the list for this item; later arguments are ignored. Asking for the
    // member's own account therefore needs a freshly loaded item.
    EXPECT_EQ(viaPayer->OffeneBuchungen(42, true), open) << "kept whatever the arguments";

    clsADRESSEN again;
    again.OpenCollection(QString(), 1);
    const auto own = again.Item(1)->Abteilungen()->Item("5")->Beitragsschluessel()->Item(1)->OffeneBuchungen(0, true);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(ids(*own), (QList<int>{5}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(DuesKeysAmounts, FirstContributionReducibleUntilARunBookedTheKey)
{
    addAssignment(1, 10);
    const auto key = membership->Beitragsschluessel()->Item(1);
    addBooking(1, 42, 10, 7);
    EXPECT_TRUE(key->ErlaubeKuerzung1Beitrag());
    // Only the last flag differs from the first booking. The answer changes on the same item, so
    // this check is read anew on each call, unlike the list of open bookings.
    addBooking(2, 42, 10, 7, {false, 0, 0, 3});
    EXPECT_FALSE(key->ErlaubeKuerzung1Beitrag());
    EXPECT_EQ(key->Person()->NAME1(), QStringLiteral("Berger"));

    // A former member is no person of the key: no reduction check, no open bookings.
    execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG=TRUE WHERE ADR_INR=42"));
    const auto former = reloadedMembership()->Beitragsschluessel()->Item(1);
    EXPECT_EQ(former->Person(), nullptr);
    // Still true although booking 2 came from a run: without a person the bookings are not
    // consulted.
    EXPECT_TRUE(former->ErlaubeKuerzung1Beitrag());
    EXPECT_EQ(former->OffeneBuchungen(), nullptr);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("OffeneBuchungen (Get)"));
    // The first read returned null and reported the error; a second returns an empty list. Callers
    // have to cope with both.
    const auto kept = former->OffeneBuchungen();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->CountAll(), 0);
}

} // namespace
} // namespace dueskeys
