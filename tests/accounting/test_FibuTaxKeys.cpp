/*
 * Checks tax keys against the real tables of a fiscal year: how a key splits an amount, what its
 * validation refuses, which accounts its save flags as tax accounts, and what it sums over its
 * bookings. The fixture opens a client with the year 2025 and saves four accounts, and the tests
 * then add keys and bookings to that year. Saves report failure through the shared error
 * collection, so a test checks its count after a group of saves and clears it after an expected
 * refusal. Flags and row versions are read by SQL, past the lists held in memory.
 */
#include "FibuFixture.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

// The tax keys of a fiscal year with the accounts that collect their tax.
class FibuTaxKeys : public FibuFixture
{
protected:
    void SetUp() override
    {
        FibuFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        auto client = clientWithYears(3001, {2025});
        year = std::static_pointer_cast<clsFIBUBUCHUNGSJAHRItem>(client->Buchungsjahre()->items().front());
        // The bookings below use 1200 and 8400 as account and contra account; 1576 and 1776 serve
        // as collecting accounts of the tax.
        for (qint32 nr : {1200, 1576, 1776, 8400}) {
            auto item = year->Kontenrahmen()->Add(pattern::StatusNew);
            item->setNR(nr);
            item->setNAME(QStringLiteral("Konto %1").arg(nr));
            item->Apply();
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // Adds a key to the year's list without saving it. The caller decides whether to Apply() it,
    // so a test can also split amounts with an unsaved key or validate a wrong one.
    std::shared_ptr<clsFIBUSTEUERSAETZEItem> key(qint32 nr, double rate, const QString &art, qint32 typ,
                                                 const QString &account)
    {
        auto item = year->Steuersaetze()->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setBEZEICHNUNG(QStringLiteral("Schlüssel %1").arg(nr));
        item->setPROZENTSATZ(rate);
        item->setART(art);
        item->setTYP(typ);
        item->setUSTKONTO(account);
        return item;
    }

    // Reads the flag from the table, so it shows what was saved and not what an account item in
    // memory holds. A missing account or a failed query also gives false.
    bool taxAccount(qint32 nr)
    {
        const DBRecordsetPtr rows =
            year->myDbLayer()->OpenRecordset(QStringLiteral("SELECT KZSTEUERKONTO FROM KONTEN WHERE NR = ?"), {nr},
                                             QStringLiteral("Test"), QStringLiteral("taxAccount"));
        return rows && rows->RecordCount() > 0 && rows->Value(0).toBool();
    }

    // Stores a booking with fixed accounts and date. The amounts go in as given, so the caller has
    // to place gross and net by side: with "S" soll is the gross (119 against 100), with "H" haben
    // is (23.80 against 20).
    void booking(const QString &side, double soll, double haben, double steuer, qint32 keyNr, bool posted)
    {
        storeBooking(*year, {{QStringLiteral("HABEN_SOLL"), side},
                             {QStringLiteral("KONTO"), 1200},
                             {QStringLiteral("GEGENKONTO"), 8400},
                             {QStringLiteral("STEUERKONTO"), 1776},
                             {QStringLiteral("BETRAGSOLL"), soll},
                             {QStringLiteral("BETRAGHABEN"), haben},
                             {QStringLiteral("STEUERBETRAG"), steuer},
                             {QStringLiteral("NR_STEUER"), keyNr},
                             {QStringLiteral("KZGEBUCHT"), posted},
                             {QStringLiteral("BELEG_DAT"), fibuDay(2025, 3, 1)}});
    }

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};

// German VAT worked out by hand: the tax contained in a gross amount is gross × rate / (100 + rate), the tax on a
// net amount net × rate / 100, each rounded to the cent half away from zero.
TEST_F(FibuTaxKeys, TheTaxOfAnAmountFollowsTheHandWorkedTable)
{
    // Amount and expected tax are whole cents, so the comparison is exact and no floating-point
    // tolerance is needed.
    struct Case
    {
        double rate;
        const char *art;
        qint64 amount;
        qint64 tax;
    };
    const std::vector<Case> cases{
        // contained in the gross amount
        {19, "i.H.", 11900, 1900},   // 119,00 → 19,00
        {19, "i.H.", 10000, 1597},   // 15,966… → 15,97
        {19, "i.H.", 100000, 15966}, // 159,663… → 159,66
        {19, "i.H.", 5, 1},          // 0,0079… → 0,01
        {19, "i.H.", -11900, -1900}, // a refund: the same tax, negative
        {19, "i.H.", -10000, -1597},
        {7, "i.H.", 10700, 700},
        {7, "i.H.", 10000, 654}, // 6,542… → 6,54
        {7, "i.H.", 5000, 327},  // 3,271… → 3,27
        {16, "i.H.", 11600, 1600},
        {16, "i.H.", 10000, 1379}, // 13,793… → 13,79
        {16, "i.H.", 1000, 138},   // 1,379… → 1,38
        {5, "i.H.", 10500, 500},
        {5, "i.H.", 10000, 476}, // 4,761… → 4,76
        {0, "i.H.", 10000, 0},
        {20, "i.H.", 3, 1}, // 0,005 exactly: half a cent rounds up, not down as net-first rounding gave
        // on top of the net amount
        {19, "v.H.", 10000, 1900},
        {19, "v.H.", 1234, 234}, // 2,3446 → 2,34
        {19, "v.H.", 50, 10},    // 0,095 → 0,10
        {19, "v.H.", -50, -10},
        {7, "v.H.", 10000, 700},
        {7, "v.H.", 1234, 86}, // 0,8638 → 0,86
        {7, "v.H.", 50, 4},    // 0,035 → 0,04
        {16, "v.H.", 10000, 1600},
        {16, "v.H.", 25, 4},
        {5, "v.H.", 10000, 500},
        {5, "v.H.", 10, 1}, // 0,005 → 0,01
        {5, "v.H.", 30, 2}, // 0,015 → 0,02
        {0, "v.H.", 10000, 0},
        {10.7, "i.H.", 11070, 1070}, // a rate with a decimal place
        {5.5, "v.H.", 10000, 550},
    };
    // Each case gets a key number of its own. The keys stay unsaved, as the split needs only the
    // rate and the kind set on the item.
    qint32 nr = 0;
    for (const Case &test : cases) {
        auto item = key(++nr, test.rate, QString::fromUtf8(test.art), 1, QStringLiteral("1776"));
        const money::Amount typed = money::Amount::fromCents(test.amount);
        const fibu::TaxSplit split = item->Aufteilung(typed);
        EXPECT_EQ(split.tax.cents(), test.tax) << test.rate << " " << test.art << " of " << test.amount;
        // The typed amount is the net under "v.H.", else the gross; the other is what the tax makes up.
        EXPECT_EQ(item->TypedIsNet() ? split.net : split.gross, typed);
        // The parts must add up to the cent, so only one of them may be rounded. At 20 "i.H." 3
        // cents contain 0.5 cents of tax, rounded to 1, which leaves a net of 2; rounding the net
        // of 2.5 to 3 first would leave no tax.
        EXPECT_EQ(split.gross, split.net + split.tax);
    }
}

TEST_F(FibuTaxKeys, ValidationNamesTheFirstWrongField)
{
    // Key 1 has to be saved first: it makes the number 1 taken for the first case and is the valid
    // key checked at the end.
    key(1, 19, QStringLiteral("i.H."), 1, QStringLiteral("1776"))->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    struct Case
    {
        qint32 nr;
        qint32 typ;
        const char *art;
        double rate;
        const char *account;
        const char *message;
    };
    // The cases follow the order of the checks. The second has both a wrong TYP and an empty ART
    // yet expects the message for STEUERART alone, so validation stops at the first fault. A
    // collecting account must be a number other than 0: "abc" and "0" are both refused.
    for (const Case &test : std::vector<Case>{
             {1, 2, "v.H.", 7, "1576", "Diese Nummer [1] ist bereits vergeben."},
             {2, 0, "", 7, "1576",
              "Die Eingaben im Feld (STEUERART) sind ungültig, bitte korrigieren Sie Ihre Eingabe."},
             {2, 2, "", 7, "1576", "Die Eingaben im Feld (ART) sind ungültig, bitte korrigieren Sie Ihre Eingabe."},
             {2, 2, "v.H.", 0, "1576",
              "Die Eingaben im Feld (PROZENTSATZ) sind ungültig, bitte korrigieren Sie Ihre Eingabe."},
             {2, 2, "v.H.", 7, "abc",
              "Die Eingaben im Feld (SAMMELKONTO) sind ungültig, bitte korrigieren Sie Ihre Eingabe."},
             {2, 2, "v.H.", 7, "0",
              "Die Eingaben im Feld (SAMMELKONTO) sind ungültig, bitte korrigieren Sie Ihre Eingabe."}}) {
        auto item = key(test.nr, test.rate, QString::fromUtf8(test.art), test.typ, QString::fromUtf8(test.account));
        const ValCollectionPtr messages = item->Validate();
        ASSERT_EQ(messages->size(), 1) << test.message;
        EXPECT_EQ(messages->at(0).Beschreibung, QString::fromUtf8(test.message));
        // Without this the rejected key would stay in the list, and the next case, which uses the
        // number 2 again, could meet it as a duplicate.
        year->Steuersaetze()->Remove(item->ColIndex());
    }
    // A saved key does not count its own number as already taken.
    EXPECT_EQ(year->Steuersaetze()->Item(1)->Validate()->size(), 0);
}

TEST_F(FibuTaxKeys, SavingAKeyMarksTheTaxAccountsAndAKeyInUseStays)
{
    // No key names 1576. It is flagged only through this fixed account, which lets the test tell
    // the two sources of the flag apart.
    auto fixed = year->Festkonten()->Add(pattern::StatusNew);
    fixed->setKONTO(1576);
    fixed->setTYP(2);
    fixed->Apply();
    auto output = key(1, 19, QStringLiteral("i.H."), 1, QStringLiteral("1776"));
    output->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(taxAccount(1776));
    EXPECT_TRUE(taxAccount(1576));
    EXPECT_FALSE(taxAccount(8400));

    // Deleting takes two steps: the status marks the item, and Apply() carries it out.
    output->setStatus(pattern::StatusDeleted);
    output->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The only key collecting on 1776 is gone, so its flag is cleared, while 1576 keeps the flag
    // it has from the fixed account.
    EXPECT_FALSE(taxAccount(1776));
    EXPECT_TRUE(taxAccount(1576));

    auto used = key(2, 19, QStringLiteral("i.H."), 1, QStringLiteral("1776"));
    used->Apply();
    // The booking is not posted, and that is already enough to count the key as in use.
    booking(QStringLiteral("S"), 119, 100, 19, 2, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(used->KZinUSE());
    used->setStatus(pattern::StatusDeleted);
    used->Apply();
    EXPECT_EQ(errors.Count(), 1);
    // Cleared so that the next refusal is again counted as exactly one error.
    errors.Clear();
    // Nor is the tax account deleted that the booking names.
    auto account = year->Kontenrahmen()->Item(year->Kontenrahmen()->GetPosByValue(QStringLiteral("1776"), "NR"));
    account->setStatus(pattern::StatusDeleted);
    account->Apply();
    EXPECT_EQ(errors.Count(), 1);
    errors.Clear();
    EXPECT_TRUE(year->Kontenrahmen()->KontoVorhanden(1776));
}

// The flag is written on the accounts whose flag changes, each stamped as a save of it would be: an account window
// holding the collecting account from before is refused on its save, one holding another account saves as ever.
TEST_F(FibuTaxKeys, AKeyStampsOnlyTheAccountsWhoseFlagChanges)
{
    const auto accounts = year->Kontenrahmen();
    const auto held = [&accounts](qint32 nr) {
        return accounts->Item(accounts->GetPosByValue(QString::number(nr), "NR"));
    };
    // The row's version as stored, or -1 if it cannot be read.
    const auto version = [this](qint32 nr) {
        const DBRecordsetPtr rows =
            year->myDbLayer()->OpenRecordset(QStringLiteral("SELECT ZR_VERSION FROM KONTEN WHERE NR = ?"), {nr},
                                             QStringLiteral("Test"), QStringLiteral("version"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toLongLong() : -1;
    };
    // Both accounts are fetched before any key is saved, so they carry the versions from before
    // the flag was written. Fetching them later could hide the conflict this test is after.
    const auto collecting = held(1776);
    const auto revenue = held(8400);
    ASSERT_TRUE(collecting && revenue);
    const qint64 collectingBefore = version(1776);
    const qint64 revenueBefore = version(8400);
    key(1, 19, QStringLiteral("i.H."), 1, QStringLiteral("1776"))->Apply();
    key(2, 7, QStringLiteral("i.H."), 1, QStringLiteral("1776"))->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(taxAccount(1776));
    // Two keys name 1776, yet its version rises by one: the first save sets the flag, the second
    // finds it set and leaves the row alone.
    EXPECT_EQ(version(1776), collectingBefore + 1) << "the second key changes no flag";
    EXPECT_EQ(version(8400), revenueBefore);

    collecting->setNAME(QStringLiteral("Umsatzsteuer 19 %"));
    collecting->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.startsWith(
        QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert.")));
    // The refused save wrote nothing over the row, so the flag set by the key is still there.
    EXPECT_TRUE(taxAccount(1776));
    errors.Clear();
    revenue->setNAME(QStringLiteral("Erlöse"));
    revenue->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(FibuTaxKeys, TurnoverAndTaxOfThePostedBookings)
{
    auto output = key(1, 19, QStringLiteral("i.H."), 1, QStringLiteral("1776"));
    output->Apply();
    booking(QStringLiteral("S"), 119, 100, 19, 1, true);
    booking(QStringLiteral("S"), 238, 200, 38, 1, true);
    booking(QStringLiteral("H"), 20, 23.80, 3.80, 1, true);
    booking(QStringLiteral("S"), 1190, 1000, 190, 1, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Net amounts of the posted bookings, with "H" counted against "S": 100 + 200 - 20 = 280.00.
    // The 1000 of the unposted booking is left out.
    EXPECT_EQ(output->SteuerUmsatz(0), money::Amount::fromCents(28000));
    // Summed the same way: 19 + 38 - 3.80 = 53.20.
    EXPECT_EQ(output->SteuerBetrag(0), money::Amount::fromCents(5320));
    EXPECT_TRUE(output->SteuerBetrag(0, QStringLiteral("999")).isZero());
    // Both ends of the range count: from 1 March to 1 March still finds all bookings of that day.
    EXPECT_EQ(output->SteuerBetrag(0, QString(), {2025, 3, 1}, {2025, 3, 1}), money::Amount::fromCents(5320));
    EXPECT_TRUE(output->SteuerBetrag(0, QString(), {2025, 4, 1}, {2025, 4, 30}).isZero());
    // The list of the key's bookings includes the unposted one, unlike the sums above.
    EXPECT_EQ(output->SteuersaetzeBuchungen()->CountAll(), 4);
    EXPECT_EQ(output->SteuerSaldo(0), money::Amount::fromCents(5320));

    // Refunds beyond the charges: the magnitude is the same, the tax as the collecting account books it turns
    // negative.
    auto refunded = key(3, 19, QStringLiteral("i.H."), 1, QStringLiteral("1776"));
    refunded->Apply();
    booking(QStringLiteral("S"), 119, 100, 19, 3, true);
    booking(QStringLiteral("H"), 200, 238, 38, 3, true);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Only the bookings of key 3 enter: 100 - 200 = -100.00 net and 19 - 38 = -19.00 tax.
    // SteuerBetrag drops the sign of the tax, SteuerSaldo keeps it.
    EXPECT_EQ(refunded->SteuerUmsatz(0), money::Amount::fromCents(-10000));
    EXPECT_EQ(refunded->SteuerBetrag(0), money::Amount::fromCents(1900));
    EXPECT_EQ(refunded->SteuerSaldo(0), money::Amount::fromCents(-1900));
}
