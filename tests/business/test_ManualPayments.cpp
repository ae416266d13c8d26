// Manual direct debits and transfers: the root's two lists, the amount to pay in cents, the account data a bank
// file can take, the member look-ups and the mark of a row written into a bank file.

#include "ClubFixture.h"

#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace {

// Gives the tests a user 1 holding right 116, set up again before each one. Rows come in two ways:
// storeRow writes them straight into the table, with an ID and kind of the test's choosing, while
// newDebit makes an unsaved row through the root's list.
class ManualPayments : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        // The logged-in user may write bank files.
        execute(QStringLiteral("INSERT INTO USER (ID, LOGIN) VALUES (1, 'admin')"));
        // markProcessed depends on this row: the last test deletes it and the next marking is
        // refused.
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (1, 1, 116)"));
    }

    // ART 0 is a debit and 1 a transfer, as the first test shows. The values are bound by
    // position, so adrInr goes third although it is the last parameter. BEZAHLT_DATUM 0 leaves the
    // row unmarked.
    void storeRow(qint32 id, qint32 art, const QDateTime &invoiceDate, qint32 adrInr = 0)
    {
        execute(QStringLiteral("INSERT INTO MANUELLE_LST (ID, ART, ADR_INR, KONTO_NR, BLZ, BANKNAME, RECHNUNGS_DATUM, "
                               "RECHNUNGS_BETRAG, SKONTO_PROZENT, BEZAHLT_DATUM) "
                               "VALUES (?, ?, ?, '1234567', '37050198', 'Sparkasse', ?, 200, 0, 0)"),
                {id, art, adrInr, invoiceDate});
    }

    // A new debit of the root's list with good account data.
    std::shared_ptr<clsMANUELLE_LSTItem> newDebit()
    {
        // The row is not in the table until the test calls Apply, so a test can still change
        // single fields to build the case it needs.
        const auto debit = application->ManuelleLST()->Add(pattern::StatusNew);
        debit->setART(clsMANUELLE_LSTItem::Lastschrift);
        debit->setKONTO_NR(QStringLiteral("1234567"));
        debit->setBLZ(QStringLiteral("37050198"));
        debit->setBANKNAME(QStringLiteral("Sparkasse"));
        debit->setRECHNUNGS_BETRAG(200);
        return debit;
    }
};

// The stored dates run against the IDs: debit 2 is from May, 4 from January and 5 from June. The
// result "2,4,5" is therefore the order of the IDs, neither that of the dates nor that of the
// inserts.
TEST_F(ManualPayments, DebitsAndTransfersAreListedApartInTheirOrder)
{
    storeRow(3, 1, day(2026, 3, 1));
    storeRow(4, 0, day(2026, 1, 1));
    storeRow(1, 1, day(2026, 2, 1));
    storeRow(2, 0, day(2026, 5, 1));
    EXPECT_EQ(application->ManuelleLST()->GetIDs(), QStringLiteral("2,4"));
    EXPECT_EQ(application->ManuelleUEB()->GetIDs(), QStringLiteral("1,3"));

    // Reload drops the debits but keeps the transfers; an empty refresh stays with its kind.
    const auto transfers = application->ManuelleUEB();
    const auto debits = application->ManuelleLST();
    application->Reload();
    EXPECT_EQ(application->ManuelleUEB(), transfers);
    EXPECT_NE(application->ManuelleLST(), debits);
    storeRow(5, 0, day(2026, 6, 1));
    // This is the list fetched before the Reload, and it can still be read anew. It picks up debit
    // 5 and leaves transfers 1 and 3 out.
    debits->Refresh(QString());
    EXPECT_EQ(debits->GetIDs(), QStringLiteral("2,4,5"));

    // A row by its ID, whatever the statement says.
    clsMANUELLE_LST one;
    // Row 4 is a debit, so the statement for transfers alone would leave it out; the ID decides.
    one.OpenCollection(clsMANUELLE_LST::ueberweisungen(), 4);
    EXPECT_EQ(one.GetIDs(), QStringLiteral("4"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ManualPayments, TheAmountToPayIsTheInvoiceLessTheDiscountInCents)
{
    struct Case
    {
        // Input is in whole currency units and percent, the expected results are in cents, so they
        // can be compared exactly.
        double amount, percent;
        qint64 discount, toPay;
    };
    // 200 at 3 percent gives a discount of 6.00, or 600 cents, and 20000 - 600 = 19400 remain. A
    // negative invoice gives a negative discount: -5000 - (-100) = -4900. In the last case 34 *
    // 1.97 / 100 = 0.6698 becomes 67 cents.
    const Case cases[] = {
        {200, 0, 0, 20000},
        {200, 3, 600, 19400},
        {200, 100, 20000, 0},
        {-50, 2, -100, -4900},
        // The discount is rounded to the cent, and the rest is what is paid: 33,33 + 0,67 = 34,00.
        {34, 1.97, 67, 3333},
    };
    // A list apart from the root's. Its rows are not applied, so both sums must come from the
    // fields in memory.
    clsMANUELLE_LST list;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        SCOPED_TRACE(c.percent);
        const auto row = list.Add(pattern::StatusNew);
        row->setRECHNUNGS_BETRAG(c.amount);
        row->setSKONTO_PROZENT(c.percent);
        EXPECT_EQ(row->Skontobetrag(), money::Amount::fromCents(c.discount));
        EXPECT_EQ(row->ZahlBetrag(), money::Amount::fromCents(c.toPay));
    }
}

TEST_F(ManualPayments, AccountDataMustFitABankFile)
{
    struct Case
    {
        const char *konto, *blz;
        QStringList messages;
    };
    const QString blz =
        QStringLiteral("BLZ:1:Die Bankleitzahl muss aus 8 Ziffern bestehen und darf nicht mit 0 oder 9 beginnen.");
    const QString konto =
        QStringLiteral("KONTO_NR:1:Die Kontonummer muss aus 1 bis 10 Ziffern bestehen und darf nicht 0 sein.");
    // The accepted cases sit on the limits: account numbers of one and ten digits, bank codes
    // 10000000 and 89999999. "3705 198" has the right length of eight and still fails, because the
    // blank is no digit. Where both fields are wrong, the message on the bank code comes first,
    // and the list comparison depends on that order.
    const Case cases[] = {
        {"1234567", "37050198", {}},
        {"1", "10000000", {}},
        {"1234567890", "89999999", {}},
        // No bank code begins with 0 or 9; an account 0 is none.
        {"1234567", "99999999", {blz}},
        {"1234567", "01234567", {blz}},
        {"1234567", "00000000", {blz}},
        {"0", "37050198", {konto}},
        {"0000000000", "37050198", {konto}},
        {"", "37050198", {konto}},
        {"12345678901", "37050198", {konto}},
        {"123 456", "37050198", {konto}},
        {"12345-67", "37050198", {konto}},
        {"1234567", "3705019", {blz}},
        {"1234567", "370501980", {blz}},
        {"1234567", "3705 198", {blz}},
        {"1234567", "", {blz}},
        {"DE12", "ABCDEFGH", {blz, konto}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.konto);
        SCOPED_TRACE(c.blz);
        // Debits and transfers must obey the same account rules.
        for (const qint32 art : {clsMANUELLE_LSTItem::Lastschrift, clsMANUELLE_LSTItem::Ueberweisung}) {
            const auto row = newDebit();
            row->setART(art);
            row->setKONTO_NR(QString::fromUtf8(c.konto));
            row->setBLZ(QString::fromUtf8(c.blz));
            EXPECT_EQ(texts(*row->Validate()), c.messages);
            row->Apply();
            // Apply stores a row only if Validate has no message. A refused row stays new, so it
            // can be corrected and applied again.
            EXPECT_EQ(row->Status(), c.messages.isEmpty() ? pattern::StatusUnchanged : pattern::StatusNew);
        }
    }
    // Three accepted cases for two kinds make 6 rows; the refused ones left nothing behind. They
    // put nothing into the error collection either, unlike a refused markProcessed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANUELLE_LST")).toInt(), 6);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ManualPayments, ARowIsSavedAndReadBackAsStored)
{
    // The member the debit is for.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1) VALUES (1, 42, 42, 'Anna', "
                           "'Berger')"));
    const auto debit = newDebit();
    debit->setADR_INR(42);
    debit->setRECHNUNGS_NR(QStringLiteral("R-2026/17"));
    debit->setRECHNUNGS_DATUM(day(2026, 12, 1));
    // The apostrophe must reach the table unchanged and must not end the text in the SQL
    // statement.
    debit->setVZ1(QStringLiteral("Beitrag O'Neill"));
    debit->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const qint32 id = debit->ID();
    // Apply gives the new row its ID. The queries below look the row up by it, so the test stops
    // here without one.
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VZ1 FROM MANUELLE_LST WHERE ID=?"), {id}).toString(),
              QStringLiteral("Beitrag O'Neill"));

    debit->setVZ2(QStringLiteral("Dezember"));
    // The second Apply on the same object must change the stored row, not add another.
    debit->Apply();
    clsMANUELLE_LST reread;
    // Reading into a separate collection shows what the table holds, not what the edited object
    // remembers. With an ID given, the statement may be empty.
    reread.OpenCollection(QString(), id);
    ASSERT_EQ(reread.CountAll(), 1);
    EXPECT_EQ(reread.Item(1)->RECHNUNGS_NR(), QStringLiteral("R-2026/17"));
    EXPECT_EQ(reread.Item(1)->VZ2(), QStringLiteral("Dezember"));
    EXPECT_FALSE(reread.Item(1)->bezahlt());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ManualPayments, TheMemberOfARow)
{
    // KZEHEMALIG 0 is a current member, -1 a former one.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, VORNAME, NAME1, KZEHEMALIG) "
                           "VALUES (1, 42, 7, 'Anna', 'Berger', 0)"));
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, VORNAME, NAME1, KZEHEMALIG) "
                           "VALUES (2, 43, 8, 'Otto', 'Alt', -1)"));
    const auto row = newDebit();
    row->setADR_INR(42);
    EXPECT_EQ(row->Mitgliedsname(), QStringLiteral("Berger, Anna"));
    EXPECT_EQ(row->Mitgliedsnummer(), QStringLiteral("7"));
    // An address number without a member gives empty texts and no error.
    row->setADR_INR(99);
    EXPECT_EQ(row->Mitgliedsname(), QString());
    EXPECT_EQ(row->Mitgliedsnummer(), QString());

    // The first argument is the member number, the second the address number, and 0 means not
    // given. With neither there is nothing to look for.
    EXPECT_FALSE(row->GetMitglied(0, 0));
    ASSERT_TRUE(row->GetMitglied(7, 0));
    EXPECT_EQ(row->GetMitglied(7, 0)->ADR_INR(), 42);
    // The member number goes first.
    EXPECT_EQ(row->GetMitglied(7, 43)->ADR_INR(), 42);
    EXPECT_EQ(row->GetMitglied(0, 42)->MITGL_NR(), 7);
    // A former member is not found.
    EXPECT_FALSE(row->GetMitglied(8, 0));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ManualPayments, ARowWrittenIntoABankFileIsMarkedOnceAndNeedsTheRight)
{
    const auto debit = newDebit();
    debit->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Marking sets the payment date and puts the bank's name into BEZAHLT_DURCH.
    ASSERT_TRUE(debit->markProcessed(day(2026, 12, 13))) << errorText();
    EXPECT_TRUE(debit->bezahlt());
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZAHLT_DURCH FROM MANUELLE_LST WHERE ID=?"), {debit->ID()}).toString(),
              QStringLiteral("Sparkasse"));
    // The message below names the 13th, the date of the first marking, so the second attempt has
    // not replaced it.
    EXPECT_FALSE(debit->markProcessed(day(2026, 12, 14)));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Der Eintrag wurde bereits am 13.12.2026 in eine Bankdatei übernommen."));
    // The checks that follow expect exactly one error and read it as Item(1), so the collection
    // must be emptied between the steps.
    errors.Clear();

    // Account data the file cannot take are refused before anything is written.
    const auto wrong = newDebit();
    wrong->Apply();
    // The row was stored with good data and spoilt afterwards in memory, so the refusal comes from
    // markProcessed checking the present values itself.
    wrong->setBLZ(QStringLiteral("123"));
    EXPECT_FALSE(wrong->markProcessed(day(2026, 12, 13)));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Die Bankleitzahl muss aus 8 Ziffern bestehen und darf nicht mit 0 oder 9 beginnen."));
    EXPECT_FALSE(wrong->bezahlt());
    errors.Clear();

    // Without the right nothing is marked.
    const auto other = newDebit();
    other->Apply();
    // The right goes without a Reload or a new login, and the next call already notices, although
    // the same user could mark a row earlier in this test.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    EXPECT_FALSE(other->markProcessed(day(2026, 12, 13)));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Sie besitzen kein Recht, eine Sollstellung oder einen Beitragseinzug durchzuführen."));
    EXPECT_FALSE(other->bezahlt());
    // Of the three stored debits the first alone carries a date.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANUELLE_LST WHERE BEZAHLT_DATUM > 0")).toInt(), 1);
}

} // namespace
