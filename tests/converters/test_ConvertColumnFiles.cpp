// Member files with department columns and honour years, and with family numbers, residential areas and status
// words, converted field by field.

#include "ConverterFixture.h"

namespace {

// Converts whole member files and compares the stored row of each member, column by column, with
// what the line should become. After the address come the rows that hang on it: memberships, dues
// keys, communication, honours and status marks, all found through the address number looked up
// from the member number. The lines of a file differ in one or two respects, so the members
// together cover the good values, those replaced with a hint and those that refuse the line.
class ConvertColumnFiles : public ConverterFixture
{
};

TEST_F(ConvertColumnFiles, DepartmentColumnsAndHonourYears)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("spartenspalten"), QStringLiteral("spartenspalten"));
    ASSERT_TRUE(result.written);
    // Counts fixed department numbers, so other departments in the catalogue do not disturb the
    // check.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='A' AND NR IN (10,20,30,40,50,60,70)")), 7);
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME, JB FROM STAMM1 WHERE ART='B' AND NR IN (0, 8) ORDER BY NR")),
              (QStringList{QStringLiteral("0|Beitragsfrei|0"), QStringLiteral("8|Familienbeitrag|139")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM2 WHERE ART='EH'")), 11);

    // The texts follow the order of the columns in the statement; adding or moving a column means
    // changing both.
    EXPECT_EQ(
        values(QStringLiteral("SELECT ZEITUNG, GESCHLECHT, ANREDE, BR_ANREDE, NAME1, VORNAME, STRASSE, PLZ, ORT, "
                              "GEBTAG, KONTO_NR, BLZ, BANKNAME, KTOINH1, ZAHLART FROM ADRESSEN WHERE MITGL_NR=101")),
        QStringLiteral("J|W|Frau|Sehr geehrte Frau Weiß|Weiß|Anna|Bergstr. 2|01067|Dresden|03.04.1970|12345|"
                       "85050300|Sparkasse|Anna Weiß|LS"));
    const qint32 anna = adrInr(101);
    // The exit 31.12.2020 is stored with the main club's membership (department 0) alone, but P is
    // set on the two departments as well.
    EXPECT_EQ(memberships(anna), (QStringList{QStringLiteral("0|01.02.2000|31.12.2020|P"),
                                              QStringLiteral("10|01.02.2000||P"), QStringLiteral("70|01.02.2000||P")}))
        << "a past exit makes every membership of the line passive; only \"1\" marks a department";
    EXPECT_EQ(duesKeys(anna), QStringList{QStringLiteral("0|7")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=?"), {anna}),
              QStringList{QStringLiteral("5|anna@example.de")});
    // The file gives a year and the column holds a date, so the year is stored as its 1 January:
    // 01.01.1985.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_EH, DATUM1 FROM EHRUNGEN WHERE ADR_INR=? ORDER BY NR_EH"), {anna}),
              (QStringList{QStringLiteral("1|01.01.1985"), QStringLiteral("2|01.01.1985")}))
        << "a two-digit year follows the century window";

    // Empty texts between the bars are part of the check: the four before RE are account, bank
    // code, bank name and account holder. Anna, who has an account, gets LS as her way of paying,
    // Bernd RE.
    EXPECT_EQ(values(QStringLiteral("SELECT ZEITUNG, GESCHLECHT, ANREDE, BR_ANREDE, GEBTAG, KONTO_NR, BLZ, BANKNAME, "
                                    "KTOINH1, ZAHLART FROM ADRESSEN WHERE MITGL_NR=102")),
              QStringLiteral("|M|Herr|Sehr geehrter Herr Groß|01.01.1950|||||RE"))
        << "no account drops the bank data given";
    const qint32 bernd = adrInr(102);
    // The same exit field as Anna's, but with a date ahead, 31.12.2099: the date is stored and the
    // state stays A.
    EXPECT_EQ(memberships(bernd),
              (QStringList{QStringLiteral("0|13.12.2026|31.12.2099|A"), QStringLiteral("30|13.12.2026||A")}))
        << "an exit still to come keeps the membership active; \"1 \" marks no department";
    EXPECT_TRUE(duesKeys(bernd).isEmpty()) << "key 0 is free of dues: no key to assign";
    EXPECT_EQ(
        logLines(result, QStringLiteral("Zeile 2: Hinweis: Beitragsschlüssel 0: kein Beitragsschlüssel zugewiesen"))
            .size(),
        1);

    EXPECT_TRUE(duesKeys(adrInr(103)).isEmpty()) << "a key field that is no number keeps the member, without a key";
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: Hinweis: Feld 14 („x“) ist keine Beitragsschlüsselnummer: "
                                              "kein Beitragsschlüssel zugewiesen"))
                  .size(),
              1);
    // A year that cannot be read refuses the whole line, so no address is left behind without its
    // honour. A bad dues key, as with member 103, costs only the key.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=104")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 4: abgelehnt: Feld 31 („Juni“) ist kein Jahr")).size(), 1);
}

TEST_F(ConvertColumnFiles, FamilyNumbersResidentialAreasAndStatusWords)
{
    // Converted into the same club before the members. The order matters because a member line
    // whose dues key is not in the catalogue is refused, as the key 12 shows at the end.
    convert(QStringLiteral("beitragsliste"), QStringLiteral("beitragsliste"));
    const converters::ConversionResult result = convert(QStringLiteral("wohngebiete"), QStringLiteral("wohngebiete"));
    ASSERT_TRUE(result.written);
    // Two entries for the three members checked below: members 201 and 203 share area 1 and member
    // 202 has area 2. Comparing by case, or in the wrong direction, would change the number of
    // rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME FROM STAMM2 WHERE ART='WO' ORDER BY NR")),
              (QStringList{QStringLiteral("1|Nord"), QStringLiteral("2|Nordstadt")}))
        << "\"Nord\" does not contain \"Nordstadt\"; \"nord\" is found in \"Nord\"";

    EXPECT_EQ(values(QStringLiteral("SELECT FAM_NR, NAME1, VORNAME, TEXTFELD1, GEBTAG, STRASSE, PLZ, ORT, WOHNGEBIET, "
                                    "BERUF, TEXTFELD2, KTOINH1, BANKNAME, BLZ, KONTO_NR, ZAHLART, GESCHLECHT FROM "
                                    "ADRESSEN WHERE MITGL_NR=201")),
              QStringLiteral("7|Krüger|Karl|00000012|05.06.1970|Am Markt 3|04109|Leipzig|1|Tischler|frei|Karl Krüger|"
                             "Sparkasse Leipzig|86055592|987654|LS|M"));
    const qint32 karl = adrInr(201);
    // Karl is the family's first payer and so refers to himself; his address number is what the
    // other members of family 7 are compared with.
    EXPECT_EQ(member(201, QStringLiteral("ZAHL_ADINR")).toInt(), karl);
    EXPECT_EQ(memberships(karl), QStringList{QStringLiteral("0|01.01.2001||A")});
    EXPECT_EQ(duesKeys(karl), QStringList{QStringLiteral("0|1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {karl}),
              (QStringList{QStringLiteral("1|0341-1"), QStringLiteral("5|karl@example.de")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, DATUM FROM MERKMALE WHERE ADR_INR=?"), {karl}),
              QStringList{QStringLiteral("3|13.12.2026")})
        << "the status word is compared in lower case";

    const qint32 second = adrInr(202);
    // Karl's address number is filled in for %1: this member has no account of her own in the
    // result, RE as the way of paying, and Karl as payer.
    EXPECT_EQ(values(QStringLiteral("SELECT VORNAME, TEXTFELD1, GEBTAG, WOHNGEBIET, ZAHLART, ZAHL_ADINR FROM ADRESSEN "
                                    "WHERE MITGL_NR=202")),
              QStringLiteral("-|00000000|01.01.1950|2|RE|%1").arg(karl));
    // The exit in 2010 is past, so the state is P, as in the file with department columns.
    EXPECT_EQ(memberships(second), QStringList{QStringLiteral("0|01.01.2002|31.12.2010|P")});
    EXPECT_EQ(duesKeys(second), QStringList{QStringLiteral("0|2")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MERKMALE WHERE ADR_INR=?"), {second}), 0)
        << "a status word with a trailing blank is no status word";

    // The member's own bank data is stored although the dues go through Karl: having an account
    // does not make a second payer within a family.
    EXPECT_EQ(values(QStringLiteral("SELECT WOHNGEBIET, BLZ, KONTO_NR, ZAHL_ADINR FROM ADRESSEN WHERE MITGL_NR=203")),
              QStringLiteral("1|12030000|555|%1").arg(karl))
        << "a later member with an account still pays through the family's first payer";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR FROM MERKMALE WHERE ADR_INR=?"), {adrInr(203)}),
              QStringList{QStringLiteral("5")});

    // Her own address number is expected as payer. If 0 were taken for a family number, members
    // without a family would end up paying for one another.
    const qint32 sina = adrInr(206);
    EXPECT_EQ(values(QStringLiteral("SELECT FAM_NR, ZAHL_ADINR FROM ADRESSEN WHERE ADR_INR=?"), {sina}),
              QStringLiteral("0|%1").arg(sina))
        << "a family number below 1 is no family: she pays herself";
    EXPECT_TRUE(duesKeys(adrInr(204)).isEmpty()) << "a key field that is no number keeps the member, without a key";
    EXPECT_EQ(
        logLines(result, QStringLiteral("Zeile 4: Hinweis: Feld 6 („x“) ist keine Beitragsschlüsselnummer")).size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=205")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 5: abgelehnt: Beitragsschlüssel 12 fehlt im Katalog")).size(), 1);
}

} // namespace
