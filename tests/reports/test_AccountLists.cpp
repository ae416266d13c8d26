// The member account sheet and the debit and credit list.

#include "ReportFixture.h"

#include "reports/MemberReports.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"

namespace {

// Prints the account sheet and the debit and credit list from a small set of members, dues keys
// and bookings, then checks the texts and positions that reach the paper. Tests that need data
// insert it first and then call the report function with the club and either a collection of
// bookings or a department range. What was printed is read back as lines in which a bar precedes
// the text, so a search beginning with a bar matches only the start of a text.
class AccountListsTest : public ReportFixture
{
protected:
    // Anna (42, member 7) pays for herself and for Ben (44, member 9); Carl (43) pays for himself. Departments 2
    // (Fußball, keys 21 and 22) and 3 (Tennis, key 31). Anna's dues key 21 has an open debit of 100 and a credit of
    // 40 on her account.
    void addMembers()
    {
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES "
                               "(911, 'A', 2, 'Fußball', 0, 0, 0, 0, 0), (912, 'A', 3, 'Tennis', 0, 0, 0, 0, 0)"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, JB4, JB5, "
                               "ABTEILUNG_NR) VALUES (921, 'B', 21, 'Fußball Erwachsene', '1', 1, 120, 0, 0, 0, 0, 2), "
                               "(922, 'B', 22, 'Platzpflege', '1', 1, 24.5, 0, 0, 0, 0, 2), "
                               "(931, 'B', 31, 'Tennis', '1', 1, 60, 0, 0, 0, 0, 3)"));
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, STRASSE, PLZ, "
                               "ORT, GEBTAG, ZAHLART, KZEHEMALIG) VALUES "
                               "(1, 42, 42, 7, 'Anna', 'Berger', 'Lindenweg 3', '12345', 'Altdorf', ?, 'RE', FALSE), "
                               "(2, 43, 43, 8, 'Carl', 'Mohr', 'Am Markt 1', '12346', 'Neudorf', NULL, 'RE', FALSE), "
                               "(3, 44, 42, 9, 'Ben', 'Berger', 'Lindenweg 3', '12345', 'Altdorf', ?, 'RE', FALSE)"),
                {day(1980, 5, 24), day(2012, 3, 3)});
        // Anna's time in Tennis ends on 30 June 2026 while her Fußball membership stays open;
        // Carl's row has neither date.
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT, AUSTRITT) VALUES "
                               "(1, 42, 2, 'A', ?, NULL), (2, 42, 3, 'A', ?, ?), (3, 43, 3, 'A', NULL, NULL), "
                               "(4, 44, 2, 'A', ?, NULL)"),
                {day(2015, 4, 1), day(2018, 1, 1), day(2026, 6, 30), day(2020, 1, 1)});
        // Carl gets no dues key and no booking, so he can appear in a list only through his
        // department.
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                               "(1, 'B', 42, 2, 21), (2, 'B', 42, 2, 22), (3, 'B', 42, 3, 31), (4, 'B', 44, 2, 21)"));
        // All three bookings lie on Anna's account 42, the third for Ben as member 9. Debits are
        // 100 + 60 = 160 and credits 40, which leaves 120 open.
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                               "KZSTORNIERT, bjoKZVerarbeitet, BUCH_TEXT, NAME) VALUES "
                               "(1, 42, 7, '1', ?, 100, 0, 21, FALSE, FALSE, 'Beitrag 2026', 'Berger, Anna'), "
                               "(2, 42, 7, '3', ?, 0, 40, 21, FALSE, FALSE, 'Zahlung Beitrag 2026 erste Rate', "
                               "'Berger, Anna Maria Theresia'), "
                               "(3, 42, 9, '1', ?, 60, 0, 21, FALSE, FALSE, 'Beitrag 2026 Ben', 'Berger, Ben')"),
                {day(2026, 1, 15), day(2026, 2, 1), day(2026, 1, 15)});
    }

    // Takes the ID of the row, not the account number: 1 is Anna, whose account is 42. The
    // collection is kept in the fixture so that it lives on while the test uses the item; a second
    // call replaces it.
    std::shared_ptr<clsADRESSENItem> member(int id)
    {
        m_list = std::make_shared<clsADRESSEN>();
        m_list->OpenCollection(QString(), id);
        return m_list->Item(1);
    }

private:
    std::shared_ptr<clsADRESSEN> m_list;
};

TEST_F(AccountListsTest, TheAccountSheetOfAMember)
{
    addMembers();
    auto anna = member(1);
    auto bookings = anna->Kontobuchungen();
    // Three and not two, because Ben's debit is booked on the account of Anna, who pays for him.
    ASSERT_EQ(bookings->CountAll(), 3);
    reports::Mitgliedskontoblatt(club(), *bookings);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(windows, QStringList{QStringLiteral("Drucker")});
    expectPositions(QStringLiteral("Mitgliedskontoblatt"));
}

TEST_F(AccountListsTest, AnAccountSheetWithoutMemberOrBookings)
{
    // A collection that was never opened stands for an account with no bookings, so there is no
    // member to take a name from.
    clsBJOURNAL none;
    reports::Mitgliedskontoblatt(club(), none);
    const QString printed = positions().join(QLatin1Char('\n'));
    EXPECT_TRUE(printed.contains(QStringLiteral("|KONTOBLATT FÜR: unbekannt"))) << printed;
    EXPECT_FALSE(printed.contains(QStringLiteral("Mitgliedsnummer")));
    // "Summe" 0,00 in both columns, "Saldo" 0,00 under "Haben" (ending at 11 cm).
    EXPECT_EQ(printed.count(QStringLiteral("|0,00")), 3) << printed;
    EXPECT_TRUE(printed.contains(QStringLiteral(" 10.27 ")) || printed.contains(QStringLiteral("10.27"))) << printed;
}

TEST_F(AccountListsTest, TheDebitAndCreditListWithPaidForMembers)
{
    addMembers();
    // With -1 for both bounds no department is singled out.
    reports::SollHaben(club(), -1, -1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(windows, (QStringList{QStringLiteral("Drucker"), QStringLiteral("Vorschau")}));
    expectPositions(QStringLiteral("SollHaben"));
}

// A single bound, whichever it is, selects just that department. With only the upper bound 3
// given, department 2 must still be missing, so the range is not read as everything up to 3.
TEST_F(AccountListsTest, OneDepartmentGivenListsThatDepartmentOnly)
{
    addMembers();
    for (const auto &[von, bis] : {std::pair{3, -1}, std::pair{-1, 3}}) {
        reports::SollHaben(club(), von, bis);
        const QString printed = positions().join(QLatin1Char('\n'));
        // Carl is listed for his membership in department 3 alone.
        EXPECT_TRUE(printed.contains(QStringLiteral("|Mohr, Carl (8)"))) << von;
        // Ben belongs only to department 2, so his line under Anna, who pays for him, has to go.
        EXPECT_FALSE(printed.contains(QStringLiteral("|-> Berger, Ben"))) << von;
        // Bar and line break enclose the key, so a longer text beginning with 21 does not count.
        EXPECT_FALSE(printed.contains(QStringLiteral("|21\n"))) << von;
    }
}

} // namespace
