// Member exports that give departments, dues keys and honours by catalogue number, converted field by field.

#include "ConverterFixture.h"

namespace {

// Runs the converters datenneu and kurzformat over their fixture files and compares the stored
// rows with the values expected. Both tests convert, stop unless the result says written, look up
// a member's ADR_INR by member number and then query the tables that hang on it. They end with
// refused lines, which must leave no address and exactly one log line. The catalogues tie the two
// together: datenneu is converted after kurzformat has filled them, while kurzformat brings its
// own. A row is compared as one text with bars between the columns, so an empty column shows as
// two bars side by side.
class ConvertNumberedExports : public ConverterFixture
{
protected:
    // Each entry is number and date with a bar between them. The order by ID matters because the
    // lists are compared element by element.
    QStringList honours(qint32 adr)
    {
        return rows(QStringLiteral("SELECT NR_EH, DATUM1 FROM EHRUNGEN WHERE ADR_INR=? ORDER BY ID"), {adr});
    }
};

TEST_F(ConvertNumberedExports, NumberedDepartmentsAndHonours)
{
    // Put in before the conversion, because the BANKNAME expected for member 401 is the name in
    // this row.
    execute(QStringLiteral("INSERT INTO BLZ (ID, Blz, Bankname) VALUES (1, 86055592, 'Sparkasse Leipzig')"));
    // Has to come before datenneu, whose lines need the catalogues this run fills; ConvertRun
    // pairs the two in the same order.
    convert(QStringLiteral("kurzformat"), QStringLiteral("leer")); // its catalogues alone
    const converters::ConversionResult result = convert(QStringLiteral("datenneu"), QStringLiteral("datenneu"));
    ASSERT_TRUE(result.written);
    // The comma and the blank that close the salutation belong to the expected text, although the
    // fields themselves are trimmed.
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, VORNAME, NAME1, PLZ, GEBTAG, GESCHLECHT, BR_ANREDE, ZAHLART, "
                                    "KONTO_NR, BLZ, BANKNAME, KTOINH1 FROM ADRESSEN WHERE MITGL_NR=401")),
              QStringLiteral("Frau|Erika|Muster|01234|01.02.1960|W|Sehr geehrte Frau Muster, |LS|1234|86055592|"
                             "Sparkasse Leipzig|Erika Muster"))
        << "every field is taken without the blanks around it";
    const qint32 erika = adrInr(401);
    EXPECT_EQ(memberships(erika), (QStringList{QStringLiteral("0|01.01.1990||A"), QStringLiteral("3|01.03.2000||P")}))
        << "department 0 adds no row, also with a dues key";
    // Key 2 is still stored under department 0: leaving out the membership row must not leave out
    // the key.
    EXPECT_EQ(duesKeys(erika), (QStringList{QStringLiteral("0|2"), QStringLiteral("3|30")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {erika}),
              (QStringList{QStringLiteral("1|0341-5"), QStringLiteral("7|0170-1")}));
    EXPECT_EQ(honours(erika), (QStringList{QStringLiteral("10|15.05.2005"), QStringLiteral("11|01.01.1980")}))
        << "an honour without a date is dated 01.01.1980";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU, DATUM1 FROM FUNKTIONEN WHERE ADR_INR=?"), {erika}),
              QStringList{QStringLiteral("7|01.01.1980")});

    EXPECT_EQ(values(QStringLiteral("SELECT GESCHLECHT, BR_ANREDE, ZAHLART, KONTO_NR, BLZ, BANKNAME, KTOINH1 FROM "
                                    "ADRESSEN WHERE MITGL_NR=402")),
              QStringLiteral("M||RE|555|||"))
        << "\"M\" writes no letter salutation, \"L\" is no direct debit, no bank code drops the holder";
    // An exit before the entry is accepted: entry 13.12.2026, exit 31.12.2020, state P.
    EXPECT_EQ(memberships(adrInr(402)), QStringList{QStringLiteral("0|13.12.2026|31.12.2020|P")});

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=403")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Feld 58 („x“) ist keine ganze Zahl")).size(), 1);
}

TEST_F(ConvertNumberedExports, ShortFormatWithSeededCatalogues)
{
    const converters::ConversionResult result = convert(QStringLiteral("kurzformat"), QStringLiteral("kurzformat"));
    ASSERT_TRUE(result.written);
    // NR > 0 leaves out department 0, the main club. The numbers have a gap, 3 being followed by
    // 5, so they must not be counted up afresh.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART='A' AND NR > 0 ORDER BY NR")),
              (QStringList{QStringLiteral("1|Fußball"), QStringLiteral("2|Turnen"), QStringLiteral("3|Karate"),
                           QStringLiteral("5|Tennis")}));
    // An exact total, like the 26 honours below: a change to the seeded catalogues has to change
    // these numbers too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='B'")), 12);
    EXPECT_EQ(values(QStringLiteral("SELECT ABTEILUNG_NR, NAME, JB, ZW FROM STAMM1 WHERE ART='B' AND NR=50")),
              QStringLiteral("5|Tennisbeitrag|0|1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM2 WHERE ART='EH'")), 26);

    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, NAME1, VORNAME, STRASSE, PLZ, ORT, GEBTAG, GESCHLECHT, BR_ANREDE, "
                                    "ZAHLART, KONTO_NR, BLZ, BANKNAME FROM ADRESSEN WHERE MITGL_NR=501")),
              QStringLiteral("Frau|Kurz|Karla|Gasse 2|09111|Chemnitz|07.08.1977|W||RE|777||"))
        << "\"BAR\" is cash in any case; no bank code keeps the account";
    const qint32 karla = adrInr(501);
    EXPECT_EQ(memberships(karla), (QStringList{QStringLiteral("0|01.04.2010||A"), QStringLiteral("3|01.04.2010||A")}))
        << "department 0 makes no second main-club row";
    // Karla is in departments 0 and 3 but has one key, so a membership alone creates none.
    EXPECT_EQ(duesKeys(karla), QStringList{QStringLiteral("0|2")});
    // Honour 40 keeps an empty date here, where datenneu fills in 01.01.1980; the two converters
    // differ on this.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_EH, DATUM1 FROM EHRUNGEN WHERE ADR_INR=? ORDER BY ID"), {karla}),
              (QStringList{QStringLiteral("10|01.01.2011"), QStringLiteral("40|")}));

    EXPECT_EQ(values(QStringLiteral("SELECT GESCHLECHT, ZAHLART, KONTO_NR, BLZ, BANKNAME FROM ADRESSEN WHERE "
                                    "MITGL_NR=502")),
              QStringLiteral("M|LS|999|87050000|Sparkasse Chemnitz"));
    EXPECT_EQ(memberships(adrInr(502)),
              (QStringList{QStringLiteral("0|13.12.2026||A"), QStringLiteral("5|13.12.2026||A")}));
    EXPECT_TRUE(duesKeys(adrInr(502)).isEmpty());

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR IN (503, 504)")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Beitragsschlüssel 5 fehlt im Katalog")).size(), 1);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 4: abgelehnt: Feld 19 („nie“) ist kein Datum")).size(), 1);
}

} // namespace
