// Member files with dues texts, family numbers, three files and dues amounts, converted field by field.

#include "ConverterFixture.h"

namespace {

// Converts sample member files into the club database, then reads the tables back with SQL and
// compares them with texts whose columns are joined by "|". A test runs convert() before it looks
// up a member's internal number ADR_INR, because memberships(), duesKeys() and the queries on the
// side tables take that number. A membership reads department|entry|exit|state and a dues key
// department|key, with department 0 for the main club. Refused lines are checked from two sides:
// the member has no row in ADRESSEN, and the log of the returned result gives a reason.
class ConvertMemberFiles : public ConverterFixture
{
protected:
    // Goes by surname where a test has no member number to search with. toInt() turns anything
    // that is not a number into 0, so a failed lookup shows up as mismatches in the checks that
    // follow.
    qint32 adrByName(const QString &name) { return memberByName(name, QStringLiteral("ADR_INR")).toInt(); }
};

TEST_F(ConvertMemberFiles, DuesTexts)
{
    // The dues list has to come first: it puts the dues keys into the catalogue, and the member
    // file only refers to them. DuesTextsNeedTheirKeys leaves this step out and gets no members.
    convert(QStringLiteral("beitragsliste"), QStringLiteral("beitragsliste"));
    const converters::ConversionResult result = convert(QStringLiteral("beitragstext"), QStringLiteral("beitragstext"));
    // ASSERT ends the test here when nothing was written, so the queries below do not add a row of
    // follow-on failures.
    ASSERT_TRUE(result.written);
    // The postal code is compared as text because 01099 must keep its leading zero. Käthe has a
    // bank code and an account, which goes with payment type LS.
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, GESCHLECHT, BR_ANREDE, VORNAME, PLZ, GEBTAG, BLZ, BANKNAME, "
                                    "KONTO_NR, ZAHLART FROM ADRESSEN WHERE NAME1='Schäfer'")),
              QStringLiteral("Frau|W|Sehr geehrte Frau Schäfer|Käthe|01099|03.04.1965|85050300|Ostsächsische "
                             "Sparkasse|12345|LS"));
    const qint32 kaethe = adrByName(QStringLiteral("Schäfer"));
    // The empty third part means that there is no exit date; A is the active state.
    EXPECT_EQ(memberships(kaethe), QStringList{QStringLiteral("0|01.02.2000||A")});
    EXPECT_EQ(duesKeys(kaethe), QStringList{QStringLiteral("0|3")}) << "\"Beitragsfrei \" is dues text 3";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=?"), {kaethe}),
              QStringList{QStringLiteral("5|kaethe@example.de")});

    // Gender W stands beside the neutral "Damen und Herren", so the letter salutation cannot be
    // derived from the gender alone. With bank code, bank name and account empty, the payment type
    // is RE instead of LS.
    EXPECT_EQ(values(QStringLiteral("SELECT GESCHLECHT, BR_ANREDE, GEBTAG, BLZ, BANKNAME, KONTO_NR, ZAHLART FROM "
                                    "ADRESSEN WHERE NAME1='Müller GmbH'")),
              QStringLiteral("W|Sehr geehrte Damen und Herren|01.01.1950||||RE"))
        << "a bank code of zero clears the bank's name";
    const qint32 firm = adrByName(QStringLiteral("Müller GmbH"));
    // The expected date is a literal, so the run's current day has to be 13.12.2026. The same
    // literal stands for a missing date in many checks of these tests; changing the day breaks
    // them together.
    EXPECT_EQ(memberships(firm), QStringList{QStringLiteral("0|13.12.2026||A")}) << "no entry date: today";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOMMUNIKATION WHERE ADR_INR=?"), {firm}), 0);
    EXPECT_EQ(values(QStringLiteral("SELECT GESCHLECHT, BR_ANREDE FROM ADRESSEN WHERE NAME1='Groß'")),
              QStringLiteral("M|Sehr geehrter Herr Groß"));
    EXPECT_EQ(duesKeys(adrByName(QStringLiteral("Groß"))), QStringList{QStringLiteral("0|9")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1='Klein'")), 0);
    // The full reason is compared, with the line number and the quoted dues text, and it may
    // appear only once.
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 4: abgelehnt: Beitragstext „unbekannt“ ist unbekannt")).size(), 1);
}

TEST_F(ConvertMemberFiles, DuesTextsNeedTheirKeys)
{
    // Same member file as in DuesTexts, but without the dues list before it, so the catalogue
    // lacks the keys that the dues texts lead to.
    const converters::ConversionResult result = convert(QStringLiteral("beitragstext"), QStringLiteral("beitragstext"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), 0) << "a key is never invented";
    // Three is also the number of members that DuesTexts stores from this file: Schäfer, Müller
    // GmbH and Groß. The line with the unknown dues text is refused for its own reason and does
    // not count here.
    EXPECT_EQ(logLines(result, QStringLiteral("fehlt im Katalog")).size(), 3);
}

TEST_F(ConvertMemberFiles, FamilyNumbersAndCodes)
{
    const converters::ConversionResult result = convert(QStringLiteral("familie"), QStringLiteral("familie"));
    ASSERT_TRUE(result.written);
    // The family file brings its own dues keys, so no catalogue run is needed before it. The query
    // covers the whole dues catalogue: key 9, which a refused line names, must not have been added
    // to it.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME, ZEICHEN1, JB, ZW FROM STAMM1 WHERE ART='B' ORDER BY NR")),
              (QStringList{QStringLiteral("1|Beitrag Nummer 1|Beitrag Nummer 1|21|1"),
                           QStringLiteral("2|Beitrag Nummer 2|Beitrag Nummer 2|16|1")}));
    // Both rows share family number 7, and ordering by ID keeps the expected list stable. One has
    // an account and LS, the other has none and RE, which decides below who pays for whom.
    EXPECT_EQ(rows(QStringLiteral("SELECT VORNAME, FAM_NR, TEXTFELD1, PLZ, ANREDE, GEBTAG, ZAHLART, KONTO_NR, BLZ, "
                                  "BANKNAME FROM ADRESSEN WHERE NAME1='Schröder' ORDER BY ID")),
              (QStringList{QStringLiteral("Jürgen|7|frei|04109|Herr|05.06.1970|LS|987654|86055592|Sparkasse Leipzig"),
                           QStringLiteral("leer|7||04109|Frau|01.01.1950|RE|||")}));
    // Two members are called Schröder. The checks on the father hold only if memberByName() yields
    // the one with the account; the other is therefore selected by first name as well.
    const qint32 father = memberByName(QStringLiteral("Schröder"), QStringLiteral("ADR_INR")).toInt();
    const qint32 second =
        scalar(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE NAME1='Schröder' AND VORNAME='leer'")).toInt();
    // ZAHL_ADINR holds the payer's ADR_INR, not a family or member number, so it is compared with
    // the looked-up id.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZAHL_ADINR FROM ADRESSEN WHERE ADR_INR=?"), {second}).toInt(), father)
        << "the family member without an account pays through the one with an account";
    EXPECT_EQ(memberships(father), QStringList{QStringLiteral("0|01.01.2001||A")});
    EXPECT_EQ(duesKeys(father), QStringList{QStringLiteral("0|1")});
    EXPECT_EQ(memberships(second), QStringList{QStringLiteral("0|01.01.2002||P")}) << "state code 3 is passive";
    EXPECT_EQ(duesKeys(second), QStringList{QStringLiteral("0|2")});

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 IN ('Niemand', 'Fehler')")), 0)
        << "family number 0 is no member line; an unknown dues key refuses the line";
    const qint32 firm = adrByName(QStringLiteral("Ölmann"));
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, ZAHL_ADINR FROM ADRESSEN WHERE ADR_INR=?"), {firm}),
              QStringLiteral("Firma|%1").arg(firm))
        << "a family without anyone with an account links no payer: she pays herself";
    // A member can be stored without a dues key. That differs from key 9, which is named but
    // missing in the catalogue and costs the line its member.
    EXPECT_TRUE(duesKeys(firm).isEmpty());
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 5: abgelehnt: Beitragsschlüssel 9 fehlt im Katalog")).size(), 1);
}

// A dues-key number is a key: the catalogue's 13 and 27 are not the family file's 1 and 2.
TEST_F(ConvertMemberFiles, AFamilyFilesDuesKeyNumberIsComparedWhole)
{
    // This run puts keys 5, 13 and 27 into the catalogue. It must precede the family file, since
    // only then could a partial comparison find 1 in "13" or 2 in "27".
    ASSERT_TRUE(convert(QStringLiteral("spartenimport"), QStringLiteral("spartenimport")).written);
    ASSERT_TRUE(convert(QStringLiteral("familie"), QStringLiteral("familie")).written);
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART='B' AND NR IN (1, 2) ORDER BY NR")),
              (QStringList{QStringLiteral("1|Beitrag Nummer 1"), QStringLiteral("2|Beitrag Nummer 2")}));
    // With a partial comparison the father would hold 0|13 here instead of 0|1.
    EXPECT_EQ(duesKeys(memberByName(QStringLiteral("Schröder"), QStringLiteral("ADR_INR")).toInt()),
              QStringList{QStringLiteral("0|1")});
}

TEST_F(ConvertMemberFiles, ThreeFiles)
{
    // The bank name expected for member 501 is the one in this row, so the row has to exist before
    // the conversion runs.
    execute(QStringLiteral("INSERT INTO BLZ (ID, Blz, Bankname) VALUES (1, 86055592, 'Sparkasse Leipzig')"));
    const converters::ConversionResult result =
        convert(QStringLiteral("spartenimport"), QStringLiteral("spartenimport"));
    ASSERT_TRUE(result.written);
    // Yearly amounts come back with a decimal comma, as in 30,5, and an amount of 0 is still a
    // valid key.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME, JB FROM STAMM1 WHERE ART='B' ORDER BY NR")),
              (QStringList{QStringLiteral("5|Ehrenmitglied|0"), QStringLiteral("13|Erwachsene|60"),
                           QStringLiteral("27|Jugend|30,5")}))
        << "group and key code make the key's number";
    EXPECT_EQ(values(QStringLiteral("SELECT NAME1, VORNAME, STRASSE, PLZ, ORT, LAND, ANREDE, ZAHLART, BLZ, BANKNAME, "
                                    "KONTO_NR, KTOINH1, BR_ANREDE, BEMERKUNG, GEBTAG, GESCHLECHT FROM ADRESSEN WHERE "
                                    "MITGL_NR=501")),
              QStringLiteral("Bäcker|Änne|Ringstr. 9|04107|Leipzig|Deutschland|Frau|LS|86055592|Sparkasse Leipzig|4711|"
                             "Änne Bäcker|Liebe Änne|Bemerkung|02.02.1972|W"));
    const qint32 anne = adrInr(501);
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {anne}),
              (QStringList{QStringLiteral("1|0341-1"), QStringLiteral("3|0341-2")}));
    EXPECT_EQ(memberships(anne), QStringList{QStringLiteral("0|01.05.1999||A")});
    // Reads the table directly because the state of the dues key is checked too, which duesKeys()
    // does not return.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_ABTEILUNG, NR_BS, AKTIV FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=?"), {anne}),
              QStringList{QStringLiteral("0|13|A")});
    EXPECT_EQ(values(QStringLiteral("SELECT VORNAME, LAND, ZAHLART, BLZ, BANKNAME, GEBTAG FROM ADRESSEN WHERE "
                                    "MITGL_NR=502")),
              QStringLiteral("leer|Österreich|RE|||01.01.1950"));
    EXPECT_EQ(memberships(adrInr(502)), QStringList{QStringLiteral("0|13.12.2026||A")});
    EXPECT_EQ(duesKeys(adrInr(502)), QStringList{QStringLiteral("0|27")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR IN (503, 504)")), 0);
    // Several files are read in one run, so the log line has to name the file; "Zeile 4" alone
    // would fit more than one. A last line without a line end is skipped, not refused.
    EXPECT_EQ(logLines(result, QStringLiteral("daten_1.txt, Zeile 4: übersprungen: Die letzte Zeile hat kein "
                                              "Zeilenende"))
                  .size(),
              1);
    // Only the start of the message is compared, so the wording of the reason is left open here.
    EXPECT_EQ(logLines(result, QStringLiteral("Spart1.txt, Zeile 4: abgelehnt")).size(), 1);
}

TEST_F(ConvertMemberFiles, DuesAmountsAndFamilyPayers)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("beitragsbetraege"), QStringLiteral("beitragsbetraege"));
    ASSERT_TRUE(result.written);
    // The converter brings this club's departments and functions itself. The range starts at 1 and
    // so leaves out department 0, the main club.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='A' AND NR BETWEEN 1 AND 25")), 25);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM2 WHERE ART='FU'")), 11);

    EXPECT_EQ(values(QStringLiteral("SELECT STRASSE, GESCHLECHT, ZAHLART, KONTO_NR, BLZ, BANKNAME, FAM_NR FROM "
                                    "ADRESSEN WHERE MITGL_NR=200")),
              QStringLiteral("Hauptstr. 5|M|LS|4711|82051000|Bank|200"));
    const qint32 father = adrInr(200);
    // Amounts are matched to dues keys after the family's share is taken out. The father's line
    // says 76; the child's 26 moves to the child, and the remaining 50 selects key 3.
    EXPECT_EQ(duesKeys(father), QStringList{QStringLiteral("0|3")}) << "76 less the child's 26 is 50";
    EXPECT_EQ(memberships(father), (QStringList{QStringLiteral("0|01.01.2000||A"), QStringLiteral("8|13.12.2026||A")}))
        << "department field 0 makes no membership";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU, DATUM1 FROM FUNKTIONEN WHERE ADR_INR=? ORDER BY NR_FU"), {father}),
              (QStringList{QStringLiteral("4|01.01.1980"), QStringLiteral("7|01.01.1980")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_EH FROM EHRUNGEN WHERE ADR_INR=?"), {father}),
              QStringList{QStringLiteral("40")});

    const qint32 child = adrInr(201);
    // The child keeps the payer's member number 200 as her family number, while ZAHL_ADINR points
    // to his internal number. The empty last part is a missing gender.
    EXPECT_EQ(
        values(QStringLiteral("SELECT FAM_NR, ZAHL_ADINR, ZAHLART, GESCHLECHT FROM ADRESSEN WHERE ADR_INR=?"), {child}),
        QStringLiteral("200|%1|LS|").arg(father));
    // Key 4 answers to the amount 15 and key 1 to the 26 deducted from her father, so this check
    // and his 50 must change together.
    EXPECT_EQ(duesKeys(child), (QStringList{QStringLiteral("0|4"), QStringLiteral("0|1")}))
        << "her own 15 and, from her payer's line, 26 at the age of 8";

    EXPECT_EQ(values(QStringLiteral("SELECT GESCHLECHT, FAM_NR FROM ADRESSEN WHERE MITGL_NR=300")),
              QStringLiteral("W|0"));
    // An amount without a dues key leaves the member stored and only costs her the key; the log
    // must say so once.
    EXPECT_TRUE(duesKeys(adrInr(300)).isEmpty()) << "40 has no dues key";
    EXPECT_EQ(logLines(result, QStringLiteral("Für den Betrag 40 gibt es keinen Beitragsschlüssel")).size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=301")), 0);
}

} // namespace
