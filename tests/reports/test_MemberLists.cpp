// The member and catalogue lists: the four-column address list, remarks, simple catalogues, departments, dues keys
// and the member statistics.

#include "ReportFixture.h"

#include "reports/MemberReports.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/members/clsADRESSEN.h"

namespace {

// The tests print through the report functions and then read what the spooler, the list of opened
// windows and the error list hold. All of them except the empty four-column list start from the
// same three addresses.
class MemberListsTest : public ReportFixture
{
protected:
    // Addresses 42 and 43 are current and 44 has KZEHEMALIG set. Address 42 is also the ABT_ADINR
    // of department 2 and has the one KOMTEXT. Department 2 holds 42 as 'A' and 43 as 'P'; both
    // also stand under number 0 as 'A', and 44 is in no department.
    void addMembers()
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, STRASSE, PLZ, "
                               "ORT, ZAHLART, KZEHEMALIG) VALUES "
                               "(1, 42, 42, 7, 'Anna', 'Berger', 'Lindenweg 3', '12345', 'Altdorf', 'RE', FALSE), "
                               "(2, 43, 43, 8, 'Carl', 'Mohr', 'Am Markt 1', '12346', 'Neudorf', 'RE', FALSE), "
                               "(3, 44, 44, 9, 'Dora', 'Alt', 'Gasse 2', '12347', 'Altdorf', 'RE', TRUE)"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, NR_VERBAND, ABT_ADINR, JB, JB2, JB3, JB4, JB5) "
                               "VALUES (911, 'A', 2, 'Fußball', 77, 42, 0, 0, 0, 0, 0)"));
        execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (1, 42, 1, '0711 123')"));
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (1, 42, 2, 'A'), "
                               "(2, 43, 2, 'P'), (3, 42, 0, 'A'), (4, 43, 0, 'A')"));
    }
};

// The selection names 44 too, so the report itself has to drop the former member. Its order 43,
// 42, 44 matches neither the keys nor the names.
TEST_F(MemberListsTest, TheFourColumnListOfASelectionLeavesFormerMembersOut)
{
    addMembers();
    FixedSelection selection(QStringLiteral("43,42,44"));
    reports::ADR4Spalten(
        club(), {QStringLiteral("Bezahlt"), QStringLiteral("Datum"), QStringLiteral("Unterschrift"), QString()},
        {10, 10, 12, 9}, QStringLiteral("Jahresbeitrag 2027"), selection);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(windows, (QStringList{QStringLiteral("Drucker"), QStringLiteral("Vorschau")}));
    expectPrintout(QStringLiteral("ADR4Spalten"));
}

TEST_F(MemberListsTest, TheFourColumnListOfNobodyAndACaptionWiderThanItsColumn)
{
    FixedSelection nobody{QString()};
    reports::ADR4Spalten(club(), {}, {0, 0, 0, 0}, QStringLiteral("Leer"), nobody);
    EXPECT_EQ(printout().last(), QStringLiteral("| - keine Daten eingetragen -"));

    // Without this the two windows of the first list would still stand in front of those checked
    // below.
    windows.clear();
    // The caption has 12 characters and its column 5, so the report records an error under its own
    // name and ends before the preview; only Drucker is opened.
    reports::ADR4Spalten(club(), {QStringLiteral("Unterschrift")}, {5, 0, 0, 0}, QStringLiteral("Leer"), nobody);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("ADR4Spalten"));
    EXPECT_EQ(windows, QStringList{QStringLiteral("Drucker")});
}

TEST_F(MemberListsTest, RemarksAreCutIntoPiecesOfEightyCharacters)
{
    addMembers();
    clsADRESSEN list;
    list.OpenCollection(QString(), 1);
    // A length that is an exact multiple of 80 gets an empty piece after its last full one: 160
    // gives 80, 80, 0. An empty text still gives one empty piece, and 200 leaves a last piece of
    // 40.
    const struct
    {
        int length;
        QList<int> lines;
    } cases[] = {{200, {80, 80, 40}}, {160, {80, 80, 0}}, {0, {0}}};
    for (const auto &c : cases) {
        reports::Bemerkungen(club(), *list.Item(1), QString(c.length, QLatin1Char('x')));
        const QStringList lines = pageLines(*document(1), 1);
        EXPECT_EQ(lines[1].left(20), QStringLiteral("|Bemerkungen Berger,"));
        QList<int> lengths;
        // Five header lines come first. One is taken off each size for the "|" in front of the
        // printed text.
        for (const QString &line : lines.mid(5))
            lengths << int(line.size() - 1);
        // Empty pieces draw nothing: they show as the empty lines before the end of the page's text.
        while (lengths.size() < c.lines.size())
            lengths << 0;
        // Compares only the tail, as many entries as pieces are expected.
        EXPECT_EQ(lengths.mid(lengths.size() - c.lines.size()), c.lines) << c.length;
    }
}

TEST_F(MemberListsTest, CataloguesDepartmentsAndDuesKeys)
{
    addMembers();
    // By name key 31 comes before key 12, by number after it. Both have ABTEILUNG_NR 2, so the
    // number decides their order.
    execute(
        QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, JB4, JB5, BIS_ALTER, "
                       "ABTEILUNG_NR) VALUES (921, 'B', 31, 'Fußball Erwachsene', '1', 1, 1234.5, 0, 0, 0, 0, 0, 2), "
                       "(922, 'B', 12, 'Jugend', '1', 1, 60, 0, 0, 0, 0, 18, 2)"));
    clsSTAMM2 empty;
    empty.setNAME(QStringLiteral("Wohngebiete"));
    reports::Stamm2(club(), empty);
    clsSTAMM1 departments;
    departments.OpenCollection(QStringLiteral("SELECT * FROM STAMM1 WHERE ART='A' ORDER BY NR ASC"));
    reports::StammABT(club(), departments);
    // Only the last list stays in the spooler: each clears it first.
    EXPECT_EQ(drucker.Dokumente()->Count(), 1);
    // Has to be read before StammBS runs, because that list empties the spooler.
    const QStringList abt = printout();
    clsSTAMM1 keys;
    // Opened by name on purpose: the check after the report shows that it reorders the caller's
    // own collection.
    keys.OpenCollection(QStringLiteral("SELECT * FROM STAMM1 WHERE ART='B' ORDER BY NAME ASC"));
    reports::StammBS(club(), keys);
    EXPECT_EQ(keys.Item(1)->NR(), 12); // reordered by department and number
    const QStringList all = abt + printout();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    expectLines(QStringLiteral("Stammlisten"), all);
}

TEST_F(MemberListsTest, TheMemberStatisticsCountsPerDepartmentWithinASelection)
{
    addMembers();
    clsADRESSEN addresses;
    // Cleared once ahead of both calls: the first counts without a selection or department, the
    // second only address 42 in department 2.
    drucker.Clear();
    reports::MitgliederStatistik(club(), nullptr, addresses, QString());
    FixedSelection anna(QStringLiteral("42"));
    reports::MitgliederStatistik(club(), &anna, addresses, QStringLiteral("2"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    expectPrintout(QStringLiteral("MitgliederStatistik"));
}

} // namespace
