// The account query: the open amount of each address, the name search, and the list after the account sheet.

#include "AccountSheetFixture.h"

#include "accounts/sheet/fKontoabfrage.h"
#include "platform/DataGrid.h"

#include <gtest/gtest.h>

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
        addresses = std::make_shared<clsADRESSEN>();
        addresses->setParent(application.get());
        addresses->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        query.setParentObj(addresses);
    }

    QString cell(int row, const char *key) { return query.Grid()->CellText(row, QLatin1String(key)); }

    fKontoabfrage query;
};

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

TEST_F(AccountQueryTest, SearchMovesToTheFirstLastNameAndRebindShowsTheChangedBalanceInPlace)
{
    inputs = {QStringLiteral("zel")};
    query.Suchen();
    EXPECT_EQ(query.Grid()->Row(), 2);
    EXPECT_EQ(inputPrompts, std::vector<QString>{QStringLiteral("Name:|Suchen nach Mitglied")});

    book(20, QStringLiteral("1"), 0.0, 50.0, 10, day(2026, 4, 1), QStringLiteral("Ausgleich"));
    query.Rebind();
    EXPECT_EQ(cell(1, "Offen"), QString());
    EXPECT_EQ(query.Grid()->Row(), 2);
}

} // namespace
