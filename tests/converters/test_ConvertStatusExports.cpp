// Member exports with status codes and department columns, and with ten communication columns, converted field by
// field.

#include "ConverterFixture.h"

namespace {

// Converts the exports statuscodes and kommunikationsliste and compares members, memberships, dues
// keys and communication entries with the expected rows. In the first a single code decides sex
// and state, and members are looked up by first name; in the second they are looked up by member
// number and the salutation decides the sex. Both tests take a complete member first, then one
// with gaps, and last a line refused for one bad field. They need no earlier run, since the
// catalogue entries they check are there after the conversion itself.
class ConvertStatusExports : public ConverterFixture
{
};

TEST_F(ConvertStatusExports, StatusCodesAndDepartmentColumns)
{
    const converters::ConversionResult result = convert(QStringLiteral("statuscodes"), QStringLiteral("statuscodes"));
    ASSERT_TRUE(result.written);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='A' AND NR BETWEEN 1 AND 7")), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='B'")), 6);

    const qint32 stefanie = scalar(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE VORNAME='Stefanie'")).toInt();
    EXPECT_EQ(values(QStringLiteral("SELECT FAM_NR, NAME1, NAME2, STRASSE, PLZ, ORT, GEBTAG, ANREDE, GESCHLECHT, "
                                    "BR_ANREDE, ZAHLART, KONTO_NR, BLZ, BANKNAME FROM ADRESSEN WHERE ADR_INR=?"),
                     {stefanie}),
              QStringLiteral("12|Stahl|c/o Meier|Hof 3|07743|Jena|09.09.1969|Frau|W|Sehr geehrte Frau Stahl|RE|4711||"
                             "Bank"))
        << "an empty bank code stays empty";
    // The state P applies to all three rows, but the exit date 31.12.2020 stands only in the
    // main-club row.
    EXPECT_EQ(memberships(stefanie),
              (QStringList{QStringLiteral("0|01.01.1999|31.12.2020|P"), QStringLiteral("2|01.01.1999||P"),
                           QStringLiteral("5|01.01.1999||P")}))
        << "status code 3 is a passive woman; 0 and empty columns add no department";
    EXPECT_EQ(duesKeys(stefanie), QStringList{QStringLiteral("0|4")});

    // The stored first name is a single dash, so this lookup also checks that the dash is written.
    const qint32 child = scalar(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE VORNAME='-'")).toInt();
    // The placeholder is the child's own ADR_INR: sharing family 12 with Stefanie does not make
    // her the payer, although she has an account. ZAHLART stays LS even without bank data.
    EXPECT_EQ(values(QStringLiteral("SELECT FAM_NR, ANREDE, GESCHLECHT, ZAHLART, KONTO_NR, BLZ, BANKNAME, ZAHL_ADINR "
                                    "FROM ADRESSEN WHERE ADR_INR=?"),
                     {child}),
              QStringLiteral("12|Herr|M|LS||||%1").arg(child))
        << "no account drops the bank data; one family links no payer";
    EXPECT_EQ(memberships(child), (QStringList{QStringLiteral("0|13.12.2026||A"), QStringLiteral("7|13.12.2026||A")}));
    EXPECT_EQ(duesKeys(child), QStringList{QStringLiteral("0|1")});

    // The unknown code refuses the whole line, because sex and state could not be told without it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1='Unbekannt'")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Statuscode „9“ ist unbekannt")).size(), 1);
}

TEST_F(ConvertStatusExports, TenCommunicationColumns)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("kommunikationsliste"), QStringLiteral("kommunikationsliste"));
    ASSERT_TRUE(result.written);
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, VORNAME, NAME1, STRASSE, PLZ, ORT, GEBTAG, GESCHLECHT, BR_ANREDE, "
                                    "ZAHLART, KONTO_NR, BLZ, BANKNAME FROM ADRESSEN WHERE MITGL_NR=901")),
              QStringLiteral("Frau|Klara|Kom|Allee 1|06108|Halle|11.11.1971|W|Sehr geehrte Frau Kom|LS|42|80053762|"
                             "Saalesparkasse"));
    const qint32 klara = adrInr(901);
    EXPECT_EQ(memberships(klara), QStringList{QStringLiteral("0|01.01.2001||P")}) << "\"PASSIV\" in any case";
    // Read back by name, since the export names its dues and the test should not rest on the
    // number assigned.
    const QString key = values(QStringLiteral("SELECT NR FROM STAMM1 WHERE ART='B' AND NAME='Vollbeitrag'"));
    // The amount comes back with a decimal comma, so 48,5 is one column, followed by ZW 1.
    EXPECT_EQ(values(QStringLiteral("SELECT ABTEILUNG_NR, JB, ZW FROM STAMM1 WHERE ART='B' AND NR=?"), {key.toInt()}),
              QStringLiteral("0|48,5|1"));
    EXPECT_EQ(duesKeys(klara), QStringList{QStringLiteral("0|") + key});
    // Ordered by ID and not by NR, which is why 11 stands before 5 and 6. Two entries share NR 1:
    // a second number of the same kind must be added, not replace the first.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {klara}),
              (QStringList{QStringLiteral("1|0345-1"), QStringLiteral("1|0345-2"), QStringLiteral("2|0345-3"),
                           QStringLiteral("3|0345-9"), QStringLiteral("7|0172-1"), QStringLiteral("11|klara.kom"),
                           QStringLiteral("5|klara@example.de"), QStringLiteral("6|klara@dienst.example")}));

    // The salutation "Herr Dr." is stored as it is, but GESCHLECHT and BR_ANREDE stay empty
    // because it is not exactly "Herr".
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, GESCHLECHT, BR_ANREDE, ZAHLART FROM ADRESSEN WHERE MITGL_NR=902")),
              QStringLiteral("Herr Dr.|||RE"))
        << "only \"Frau\" and \"Herr\" as they stand decide; no account is no direct debit";
    EXPECT_EQ(memberships(adrInr(902)), QStringList{QStringLiteral("0|13.12.2026|30.06.2020|P")});
    // Part of the name is enough, in any case, and leads to the key Klara has instead of creating
    // a second one.
    EXPECT_EQ(duesKeys(adrInr(902)), QStringList{QStringLiteral("0|") + key}) << "\"voll\" is in \"Vollbeitrag\"";

    // An amount that is no number refuses the whole line, so the member is not kept without his
    // dues.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=903")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Feld 24 („teuer“) ist kein Betrag")).size(), 1);
}

} // namespace
