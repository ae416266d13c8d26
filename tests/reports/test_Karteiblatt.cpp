// The member record card: the whole card of a member with every block compared with its expected printout, and the
// cases in which blocks read "<<keine>>", a run of several cards, the payer lines.

#include "ReportFixture.h"

#include "reports/MemberReports.h"
#include "tavoro/members/clsADRESSEN.h"

namespace {

class KarteiblattTest : public ReportFixture
{
protected:
    // Anna Berger (42), paid for by Carl Mohr (43), pays herself for her son Ben (44). Two memberships: football
    // with free fields and two dues keys, and the ski department, which she left after giving notice.
    void addFamily()
    {
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (901, 'FU', 1, 'Kassenwart'), "
                               "(902, 'EH', 1, 'Silberne Ehrennadel')"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ZEICHEN1, ZAHL2, DATUM1, JB, JB2, JB3, JB4, "
                               "JB5) VALUES (911, 'A', 3, 'Fußball', 'Trikotgröße', 'Rückennummer', 'Passdatum', 0, 0, "
                               "0, 0, 0), (912, 'A', 4, 'Ski', '', '', '', 0, 0, 0, 0, 0)"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, JB4, JB5, "
                               "ABTEILUNG_NR) VALUES (921, 'B', 31, 'Fußball Erwachsene', '1', 1, 120, 0, 0, 0, 0, 3), "
                               "(922, 'B', 32, 'Platzpflege', '1', 1, 24.5, 0, 0, 0, 0, 3)"));
        execute(
            QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, ANREDE, VORNAME, NAME1, "
                           "STRASSE, PLZ, ORT, GEBTAG, BERUF, ZEITUNG, WOHNGEBIET, BR_ANREDE, GESCHLECHT, BANKNAME, "
                           "BLZ, KONTO_NR, ZAHLART, KZEHEMALIG) VALUES (1, 42, 43, 7, 'Frau', 'Anna', 'Berger', "
                           "'Lindenweg 3', '12345', 'Altdorf', ?, 'Lehrerin', 'J', 2, 'Liebe Anna', 'W', "
                           "'Sparkasse Altdorf', '50050000', '123456', 'LS', FALSE)"),
            {day(1980, 5, 24)});
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ZAHLART, "
                               "KZEHEMALIG) VALUES (2, 43, 43, 8, 'Carl', 'Mohr', 'RE', FALSE), "
                               "(3, 44, 42, 12, 'Ben', 'Berger', 'RE', FALSE)"));
        execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (1, 42, 1, '0711 123'), "
                               "(2, 42, 5, 'anna@example.org')"));
        execute(QStringLiteral("INSERT INTO FUNKTIONEN (ID, ADR_INR, NR_FU, DATUM1) VALUES (1, 42, 1, ?)"),
                {day(2019, 3, 1)});
        execute(QStringLiteral("INSERT INTO EHRUNGEN (ID, ADR_INR, NR_EH, DATUM1) VALUES (1, 42, 1, ?)"),
                {day(2021, 6, 1)});
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT, ZEICHEN1, ZAHL2, "
                               "DATUM1) VALUES (1, 42, 3, 'A', ?, 'M', 10, ?)"),
                {day(2015, 4, 1), day(2024, 8, 15)});
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT, AUSTRITT, "
                               "KUEND_EING) VALUES (2, 42, 4, 'P', ?, ?, ?)"),
                {day(2010, 1, 1), day(2025, 12, 31), day(2025, 9, 30)});
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS, DATUM1, DATUM3) "
                               "VALUES (1, 'B', 42, 3, 31, ?, ?), (2, 'B', 42, 3, 32, ?, NULL)"),
                {day(2015, 4, 1), day(2026, 12, 31), day(2020, 1, 1)});
    }

    std::shared_ptr<clsADRESSENItem> member(int id)
    {
        auto list = std::make_shared<clsADRESSEN>();
        list->OpenCollection(QString(), id);
        m_lists.push_back(list);
        return list->Item(1);
    }

private:
    std::vector<std::shared_ptr<clsADRESSEN>> m_lists;
};

TEST_F(KarteiblattTest, TheCardOfAMemberWithEveryBlock)
{
    addFamily();
    drucker.Clear();
    reports::Karteiblatt(club(), *member(1));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // The caller previews: the card alone opens none.
    EXPECT_EQ(windows, QStringList{QStringLiteral("Drucker")});
    expectPrintout(QStringLiteral("Karteiblatt"));
}

TEST_F(KarteiblattTest, AMemberWithoutEntriesShowsNoneUnderEveryHeadingAndPaysForHimself)
{
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ZAHLART, "
                           "KZEHEMALIG) VALUES (2, 43, 43, 8, 'Carl', 'Mohr', 'RE', FALSE)"));
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (5, 43, 0, 'A')"));
    drucker.Clear();
    reports::Karteiblatt(club(), *member(2));
    const QStringList lines = printout();
    EXPECT_EQ(lines.count(QStringLiteral("|   <<keine>>")), 4) << lines; // functions, honours, free fields, dues keys
    EXPECT_TRUE(lines.contains(QStringLiteral("|   Wer zahlt den Beitrag     : <<MITGLIED>>"))) << lines;
    EXPECT_TRUE(lines.contains(QStringLiteral("|   <<für keine anderen Personen>>"))) << lines;
    // Without a birth date the line shows no date and the age 0.
    EXPECT_TRUE(lines.contains(QStringLiteral("|   Geburtstag  :   (0 Jahre)"))) << lines;
    // One membership: block 3, the payer block is number 4.
    EXPECT_TRUE(lines.contains(QStringLiteral("*|3. Abteilungsdaten HAUPTVEREIN"))) << lines;
    EXPECT_TRUE(lines.contains(QStringLiteral("*|4. Zahlerdaten"))) << lines;
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A member's data prints as it stands: braces in a name neither swallow the card's own text nor switch bold on for the
// rest of the page.
TEST_F(KarteiblattTest, BracesInAMembersDataPrintAsTheyStand)
{
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ORT, ZAHLART, "
                           "KZEHEMALIG) VALUES (4, 45, 45, 9004, '{ b}Ida', 'K{l}am{mer', 'a{b}c{font}d', 'RE', "
                           "FALSE)"));
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (6, 45, 0, 'A')"));
    drucker.Clear();
    reports::Karteiblatt(club(), *member(4));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    const QStringList lines = printout();
    ASSERT_GT(lines.size(), 10);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("|Karteiblatt Buchstabe K{L, Mitglied Nr. 9004 "))) << lines;
    EXPECT_TRUE(lines.contains(QStringLiteral("*|   { b}Ida K{l}am{mer"))) << lines;
    EXPECT_TRUE(lines.contains(QStringLiteral("*|    a{b}c{font}d"))) << lines;
    EXPECT_TRUE(lines.contains(QStringLiteral("|   Geburtstag  :   (0 Jahre)"))) << lines;
}

TEST_F(KarteiblattTest, CardsOfSeveralMembersAreDocumentsOfOneJobWithOnePrinterQuestion)
{
    addFamily();
    drucker.Clear();
    for (int id : {3, 1, 2})
        reports::Karteiblatt(club(), *member(id));
    drucker.Preview();
    ASSERT_EQ(drucker.Dokumente()->Count(), 3);
    EXPECT_EQ(document(1)->Name(), QStringLiteral("Karteiblatt Ben Berger"));
    EXPECT_EQ(document(2)->Name(), QStringLiteral("Karteiblatt Anna Berger"));
    EXPECT_EQ(document(3)->Name(), QStringLiteral("Karteiblatt Carl Mohr"));
    EXPECT_EQ(windows, (QStringList{QStringLiteral("Drucker"), QStringLiteral("Vorschau")}));
    EXPECT_EQ(pageLines(*document(1), 1)[1].left(27), QStringLiteral("|Karteiblatt Buchstabe BER,"));
}

} // namespace
