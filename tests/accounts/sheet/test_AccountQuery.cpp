// The account query: the open amount of each address, the name search, and the list after the account sheet.

#include "AccountSheetFixture.h"

#include "accounts/sheet/fKontoabfrage.h"
#include "platform/DataGrid.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using accounts::sheet::fKontoabfrage;

namespace {

class AccountQueryTest : public AccountSheetFixture
{
protected:
    void SetUp() override
    {
        AccountSheetFixture::SetUp();
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ORT, ZAHLART, "
                               "WKZ, KZEHEMALIG) VALUES (2, 43, 43, 0, 'Bernd', 'Zeller', 'Kassel', 'RE', 1, FALSE)"));
        // Sorting by NAME1 puts Becker in row 1 and Zeller in row 2; the row numbers in the tests
        // rely on it.
        addresses = std::make_shared<clsADRESSEN>();
        addresses->setParent(application.get());
        addresses->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        query.setParentObj(addresses);
    }

    // Rows count from 1, and key is the name of the column.
    QString cell(int row, const char *key) { return query.Grid()->CellText(row, QLatin1String(key)); }

    fKontoabfrage query;
};

// Zeller has the member number 0 and no bookings, so both cells must be empty and not show a zero.
TEST_F(AccountQueryTest, ShowsTheOpenDuesAndLeavesZeroAndMissingNumbersEmpty)
{
    ASSERT_EQ(query.Grid()->ItemCount(), 2);
    EXPECT_EQ(cell(1, "perName1"), QStringLiteral("Becker"));
    EXPECT_EQ(cell(1, "Mitgliedsnummer"), QStringLiteral("7"));
    // 120 + 10 less 80; the donations do not count.
    EXPECT_EQ(cell(1, "Offen"), QStringLiteral("50,00"));
    EXPECT_EQ(cell(2, "Mitgliedsnummer"), QString());
    EXPECT_EQ(cell(2, "Offen"), QString());
}

// The small letters "zel" must find Zeller in row 2. The cursor then has to stay there while the
// figures of row 1 change.
TEST_F(AccountQueryTest, SearchMovesToTheFirstLastNameAndAStoredBookingShowsTheChangedBalanceInPlace)
{
    inputs = {QStringLiteral("zel")};
    query.Suchen();
    EXPECT_EQ(query.Grid()->Row(), 2);
    EXPECT_EQ(inputPrompts, std::vector<QString>{QStringLiteral("Name:|Suchen nach Mitglied")});

    // The open 50 less this credit of 50 gives 0, which the list shows as an empty cell.
    book(20, QStringLiteral("1"), 0.0, 50.0, 10, day(2026, 4, 1), QStringLiteral("Ausgleich"));
    // book() writes only the journal, so the date of the last payment is set on the address by
    // hand.
    execute(QStringLiteral("UPDATE ADRESSEN SET LZT_ZAHL = ? WHERE ADR_INR = 42"), {day(2026, 4, 1)});
    QCoreApplication::processEvents(); // the list follows the stored booking once control is back
    EXPECT_EQ(cell(1, "Offen"), QString());
    EXPECT_EQ(cell(1, "LetzteZahlung"), QStringLiteral("01.04.2026"));
    EXPECT_EQ(query.Grid()->Row(), 2);
}

// Kontostaende() gives the balances of all accounts at once and Kontostand() that of one; for each
// account both must agree to the cent, with and without cancelled bookings. Account 43 stands at
// 30 + 5.50 - 40 = -4.50 with them and at 35.50 without, account 47 at 25 and 0.
TEST_F(AccountQueryTest, TheOpenAmountsOfAllAccountsByOneStatementAreEachAccountsOwnBalance)
{
    // Accounts of every shape: owed, in credit, settled, only donations, cancelled dues, a fee, no bookings.
    struct Row
    {
        double adrInr;
        const char *art;
        double soll;
        double haben;
        bool cancelled;
    };
    const Row rows[] = {
        {43, "1", 30.0, 0.0, false},  {43, "4", 5.5, 0.0, false}, {43, "1", 0.0, 40.0, true},
        {44, "1", 0.0, 12.25, false}, {44, "3", 2.0, 0.0, false}, {45, "1", 60.0, 60.0, false},
        {46, "2", 0.0, 100.0, false}, {47, "1", 25.0, 0.0, true},
    };
    // Starts well above the IDs 1 to 5 that the fixture has used.
    qint32 id = 100;
    for (const Row &row : rows) {
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, SOLL, HABEN, BS_NR, BUCH_DAT, WKZ, "
                               "KZSTORNIERT, KZKEINESPENDE, BJOKZVERARBEITET) "
                               "VALUES (?, ?, 0, ?, ?, ?, 10, ?, '1', ?, FALSE, FALSE)"),
                {id++, row.adrInr, QLatin1String(row.art), row.soll, row.haben, day(2026, 5, 1), row.cancelled});
    }
    for (const bool withCancelled : {true, false}) {
        SCOPED_TRACE(withCancelled ? "cancelled counted" : "cancelled left out");
        clsBJOURNAL all;
        // The application is the parent here, not an address, so the balances are not tied to one
        // account.
        all.setParent(application.get());
        all.setART(QStringLiteral("'1','3','4'"));
        const QHash<qint32, money::Amount> balances = all.Kontostaende(withCancelled);
        // 46 has only a donation, which is not among the kinds asked for, and 48 has no booking at
        // all. For a number missing from the hash, value() gives a default amount, which must
        // equal the single balance too.
        for (const qint32 adrInr : {42, 43, 44, 45, 46, 47, 48}) {
            auto owner = std::make_shared<clsADRESSEN>();
            owner->setParent(application.get());
            owner->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), QVariantList{adrInr});
            clsBJOURNAL one;
            // An account the club has no address for still has its rows: the owner stands in by its key alone.
            auto stand = owner->CountAll() > 0 ? owner->Item(1) : owner->Add(pattern::StatusNew);
            stand->setADR_INR(adrInr);
            // Kontostand() is given no account number; the parent is what tells it the account, so
            // the number is set on the parent first.
            one.setParent(stand.get());
            one.setART(QStringLiteral("'1','3','4'"));
            EXPECT_EQ(balances.value(adrInr).cents(), one.Kontostand(-1, withCancelled).cents()) << adrInr;
        }
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // The list shows them: Zeller (43) owes 30 + 5,50 less the cancelled 40 credit.
    QCoreApplication::processEvents();
    // The list counts cancelled dues as well; without them this cell would read 35,50.
    EXPECT_EQ(cell(2, "Offen"), QStringLiteral("-4,50"));
}

} // namespace
