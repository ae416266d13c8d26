// Files as clubs bring them: member numbers that are taken, character sets other than the Windows code page,
// values longer than their columns, birthdays in other forms, fields left empty. Each case has a small file of its
// own in tests/converters/fixtures.

#include "ConverterFixture.h"

namespace {

// Converts small files into a club's database and checks both what was stored and what the log
// says about each line. A test runs one or more conversions, stops if nothing was written, then
// reads the tables back as texts joined by "|" and searches the log for the expected message. Most
// log checks expect exactly one match, so a message that is missing and one that is repeated both
// fail. Several tests convert twice into the same club, and there the order of the runs is part of
// the case.
class ConvertClubFiles : public ConverterFixture
{
protected:
    void SetUp() override
    {
        // Has to come first: the insert below needs the club that the base class sets up.
        ConverterFixture::SetUp();
        // The one bank code entry the family test relies on: its payer has the code 86055592
        // without a name, and the name is looked up here.
        execute(QStringLiteral("INSERT INTO BLZ (ID, Blz, Bankname) VALUES (1, 86055592, 'Sparkasse Leipzig')"));
    }
    // Member number, first name and the first name of the payer of every member, by member number.
    QStringList numbersAndPayers()
    {
        // The table is joined to itself, from the payer reference ZAHL_ADINR to the payer's
        // ADR_INR. The left join keeps a member whose payer does not exist, who would show as
        // "12|Klara|" and fail the comparison instead of dropping out of it. Addresses without a
        // member number are left out.
        return rows(QStringLiteral("SELECT a.MITGL_NR, a.VORNAME, p.VORNAME FROM ADRESSEN a LEFT JOIN ADRESSEN p ON "
                                   "p.ADR_INR = a.ZAHL_ADINR WHERE a.MITGL_NR > 0 ORDER BY a.MITGL_NR"));
    }
};

TEST_F(ConvertClubFiles, TakenNumbersNeverMoveAPayerTheFileNames)
{
    // Numbers 10, 10, 11, 12 (her payer "11", her father), and 100002: the second 10 takes a number outside the
    // file's range and no other member's.
    const converters::ConversionResult first =
        convert(QStringLiteral("tabellenexport"), QStringLiteral("nummernkaskade"));
    // ASSERT ends the test here, since the checks below would only repeat the failure if nothing
    // had been written.
    ASSERT_TRUE(first.written);
    // Bernd, the second 10, gets 100003, one above the highest number of the file, so 11 and 12
    // stay with their owners. Klara's payer "11" therefore still leads to Volker, and the other
    // members pay for themselves.
    EXPECT_EQ(numbersAndPayers(), (QStringList{QStringLiteral("10|Anna|Anna"), QStringLiteral("11|Volker|Volker"),
                                               QStringLiteral("12|Klara|Volker"), QStringLiteral("100002|Zora|Zora"),
                                               QStringLiteral("100003|Bernd|Bernd")}));
    EXPECT_EQ(logLines(first, QStringLiteral("Zeile 2: Hinweis: Die Mitgliedsnummer 10 hat bereits Anna Alt: Berg, "
                                             "Bernd erhält die Nummer 100003"))
                  .size(),
              1);

    // The same folder again, into the club the first run has filled. Bernd now holds 100003 while
    // his line still says 10, so he has to be recognised by something other than the number in the
    // file.
    const converters::ConversionResult second =
        convert(QStringLiteral("tabellenexport"), QStringLiteral("nummernkaskade"));
    EXPECT_TRUE(second.added.empty()) << "a renumbered member is found again, not renumbered twice";
    EXPECT_EQ(logLines(second, QStringLiteral("Zeile 2: übersprungen: Berg, Bernd ist bereits vorhanden")).size(), 1);
}

TEST_F(ConvertClubFiles, APayerWhoseNumberAStrangerHoldsIsStillFound)
{
    // Must run first: it gives number 11 to Franz, so that the file converted next finds its own
    // 11 taken.
    ASSERT_TRUE(convert(QStringLiteral("liste31"), QStringLiteral("fremder_elf")).written);
    ASSERT_TRUE(convert(QStringLiteral("tabellenexport"), QStringLiteral("nummernkaskade")).written);
    // Volker moves to 100004, after Bernd's 100003. Klara's payer "11" is a number of the file and
    // has to be followed to the address Volker was given; looked up in the club, it would lead to
    // Franz.
    EXPECT_EQ(numbersAndPayers(),
              (QStringList{QStringLiteral("10|Anna|Anna"), QStringLiteral("11|Franz|Franz"),
                           QStringLiteral("12|Klara|Volker"), QStringLiteral("100002|Zora|Zora"),
                           QStringLiteral("100003|Bernd|Bernd"), QStringLiteral("100004|Volker|Volker")}))
        << "the child's payer is the father the file names, not the club's member 11";
}

TEST_F(ConvertClubFiles, ANumberADifferentPersonHoldsRefusesTheLine)
{
    const converters::ConversionResult result = convert(QStringLiteral("liste31"), QStringLiteral("nummer_vergeben"));
    // A refused line does not stop the conversion: the result still counts as written.
    ASSERT_TRUE(result.written);
    // One row is left of the three lines: neither Bernd, who is refused, nor the repeated Anna
    // adds an address.
    EXPECT_EQ(rows(QStringLiteral("SELECT MITGL_NR, NAME1 FROM ADRESSEN")), QStringList{QStringLiteral("5|Alt")});
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 2: abgelehnt: Die Mitgliedsnummer 5 hat bereits Anna Alt; Berg, "
                                              "Bernd wird nicht übernommen"))
                  .size(),
              1);
    EXPECT_EQ(
        logLines(result, QStringLiteral("Zeile 3: übersprungen: Mitglied Nr. 5 (Alt, Anna) ist bereits vorhanden"))
            .size(),
        1)
        << "\"already there\" is for the same person only";
}

TEST_F(ConvertClubFiles, UmlautsOfUtf8FilesWithAndWithoutByteOrderMark)
{
    const converters::ConversionResult marked = convert(QStringLiteral("liste31"), QStringLiteral("zeichensatz_bom"));
    ASSERT_TRUE(marked.written);
    // The first field of the first line is the member number. A mark left in front of it would
    // spoil the number, and the query for member 1 would find nothing.
    EXPECT_EQ(values(QStringLiteral("SELECT VORNAME, NAME1, STRASSE FROM ADRESSEN WHERE MITGL_NR=1")),
              QStringLiteral("Ayşe|Öztürk|Hauptstraße 1"))
        << "the mark does not make the first member an address without number";
    EXPECT_EQ(
        logLines(marked, QStringLiteral("daten.txt: Hinweis: Zeichensatz: UTF-8 mit Byte-Order-Mark (erkannt)")).size(),
        1);

    // Goes into the same club as the marked file, under member number 2, so the catalogue checks
    // below cover both files together.
    const converters::ConversionResult plain = convert(QStringLiteral("liste31"), QStringLiteral("zeichensatz_utf8"));
    ASSERT_TRUE(plain.written);
    EXPECT_EQ(values(QStringLiteral("SELECT VORNAME, NAME1, STRASSE FROM ADRESSEN WHERE MITGL_NR=2")),
              QStringLiteral("Jürgen|Weiß|Große Gasse 2"));
    // The log tells the two cases apart: this file is recognised as UTF-8 from its content,
    // without a mark.
    EXPECT_EQ(logLines(plain, QStringLiteral("Zeichensatz: UTF-8 (erkannt)")).size(), 1);

    // The umlauted words of the catalogues match: one dues key, paid yearly, one function, one honour for both.
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME, ZW, JB FROM STAMM1 WHERE ART='B'")),
              QStringList{QStringLiteral("Beitrag für Ältere|1|48")});
    // Sorted by ART, so the honour (EH) comes before the function (FU). A word that failed to
    // match in the second file would add a third row.
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART IN ('EH', 'FU') ORDER BY ART")),
              (QStringList{QStringLiteral("Ehrennadel in Gold"), QStringLiteral("Kassenprüferin")}));
    // One catalogue entry but two assignments, one for either member: the entry is shared, the
    // link is not.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL")), 2);
}

TEST_F(ConvertClubFiles, ZeroAndEmptyBirthdaysOfTheForeignExportKeepThePerson)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("fremdexport"), QStringLiteral("fremdexport_geburtstag"));
    ASSERT_TRUE(result.written);
    // text() shows the zero date as empty, so 31.12.1899 here is a date really stored in the
    // column. Both the zero and the empty birthday end up with it.
    EXPECT_EQ(rows(QStringLiteral("SELECT MITGL_NR, NAME1, GEBTAG FROM ADRESSEN ORDER BY MITGL_NR")),
              (QStringList{QStringLiteral("1510|Null|31.12.1899"), QStringLiteral("1620|Leer|31.12.1899")}));
    EXPECT_EQ(logLines(result, QStringLiteral("relEPers.io, Zeile 3: Hinweis: kein Geburtstag (Feld 25 „“): "
                                              "31.12.1899 eingetragen"))
                  .size(),
              1);
    // What the later files hang on them is converted too.
    const qint32 erna = adrInr(1510);
    const qint32 otto = adrInr(1620);
    // Department 0 is the main club, so "0|1" is the main club's dues key number 1.
    EXPECT_EQ(duesKeys(erna), QStringList{QStringLiteral("0|1")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EHRUNGEN WHERE ADR_INR=?"), {erna}), 1);
    // The note is appended on a new line, so in a remark that was empty before it starts with a
    // line break.
    EXPECT_EQ(values(QStringLiteral("SELECT BEMERKUNG FROM ADRESSEN WHERE ADR_INR=?"), {erna}),
              QStringLiteral("\r\nNotiz zu Erna"));
    EXPECT_EQ(memberships(otto).size(), 2) << "main club and department";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FUNKTIONEN WHERE ADR_INR=?"), {otto}), 1);
    EXPECT_EQ(values(QStringLiteral("SELECT ZAHLART FROM ADRESSEN WHERE ADR_INR=?"), {otto}), QStringLiteral("RE"));
}

TEST_F(ConvertClubFiles, ValuesBeyondTheirColumnsRefuseTheLineWithTheField)
{
    const converters::ConversionResult result = convert(QStringLiteral("liste31"), QStringLiteral("ueberlang"));
    ASSERT_TRUE(result.written);
    // Three lines are refused and member 8 is the only one stored. The refusals cover three kinds:
    // a text too long, a number out of range and a value of a child table.
    EXPECT_EQ(rows(QStringLiteral("SELECT MITGL_NR FROM ADRESSEN")), QStringList{QStringLiteral("8")});
    // Names the member the line would have created; the next check looks for the field, its length
    // and the limit. The quoted value is cut off with an ellipsis, but the count of 60 is that of
    // the full text.
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 1: abgelehnt: Mitglied Kurt KurzKurz")).size(), 1);
    EXPECT_EQ(logLines(result, QStringLiteral("Feld 4 („KurzKurzKurzKurzKurzKurzKurzKurzKurzKurz…“) für NAME1 ist mit "
                                              "60 Zeichen zu lang: höchstens 50 Zeichen"))
                  .size(),
              1);
    // "1e300" does read as a number, so a test for digits alone is not enough: it has to be held
    // against 2147483647, the largest 32-bit integer, before it is converted.
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 2: abgelehnt: Feld 1 („1e300“) liegt außerhalb des möglichen "
                                              "Bereichs (höchstens 2147483647)"))
                  .size(),
              1);
    // The second filter works on the lines the first one found, so the refusal for the
    // communication row and the field number must stand in the same log line.
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Kommunikation")).filter("Feld 14").size(), 1)
        << "a child row is held against its own table";
}

TEST_F(ConvertClubFiles, BirthdaysInOtherFormsAreNamedLineByLine)
{
    const converters::ConversionResult result = convert(QStringLiteral("liste31"), QStringLiteral("geburtstage"));
    ASSERT_TRUE(result.written);
    // All three members are kept. The two without a usable birthday get 01.01.1950, unlike the
    // foreign export above, which enters 31.12.1899.
    EXPECT_EQ(rows(QStringLiteral("SELECT MITGL_NR, GEBTAG FROM ADRESSEN ORDER BY MITGL_NR")),
              (QStringList{QStringLiteral("21|04.07.1958"), QStringLiteral("22|01.01.1950"),
                           QStringLiteral("23|01.01.1950")}));
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 1: Hinweis")).size(), 0) << "an ISO date is a date";
    // A birthday that cannot be read is quoted in the hint so that it can be entered by hand; the
    // check after it covers a line that has none, where just the field number is given.
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 2: Hinweis: Feld 8 („4/7/58“) ist kein Geburtsdatum: 01.01.1950 "
                                              "eingetragen"))
                  .size(),
              1);
    EXPECT_EQ(
        logLines(result, QStringLiteral("Zeile 3: Hinweis: kein Geburtstag (Feld 8): 01.01.1950 eingetragen")).size(),
        1);
}

TEST_F(ConvertClubFiles, HalfYearlyKeysOfTheMainClubAndOfADepartment)
{
    const converters::ConversionResult result = convert(QStringLiteral("liste86"), QStringLiteral("halbjaehrlich"));
    ASSERT_TRUE(result.written);
    // JB holds the amount for a year and ZW 2 stands for half-yearly. Field 70 gives 60,00 per
    // half-year, so the main club's key stores 2 x 60 = 120; field 71 is already a yearly amount,
    // and 60 stays 60.
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME, ZW, JB FROM STAMM1 WHERE ART='B' ORDER BY NAME")),
              (QStringList{QStringLiteral("Grundbeitrag|2|120"), QStringLiteral("Tennisbeitrag|2|60")}))
        << "the main club's amount is per half-year, the department's a yearly one";
    EXPECT_EQ(logLines(result, QStringLiteral("Hinweis: neuer Beitragsschlüssel „Grundbeitrag“: halbjährlich, "
                                              "Jahresbetrag 120,00 (der Betrag 60,00 aus Feld 70 gilt je Halbjahr)"))
                  .size(),
              1);
    EXPECT_EQ(logLines(result, QStringLiteral("Hinweis: neuer Beitragsschlüssel „Tennisbeitrag“: halbjährlich, "
                                              "Jahresbetrag 60,00 (der Betrag aus Feld 71 gilt als Jahresbetrag)"))
                  .size(),
              1);
}

TEST_F(ConvertClubFiles, AnEmptyDuesKeyFieldKeepsTheMember)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("wohngebiete"), QStringLiteral("ohne_beitragsschluessel"));
    ASSERT_TRUE(result.written);
    // Read as department, entry, exit and state: main club, since 01.01.2001, no exit, active. The
    // missing dues key takes nothing away from the membership.
    EXPECT_EQ(memberships(adrInr(301)), QStringList{QStringLiteral("0|01.01.2001||A")});
    EXPECT_TRUE(duesKeys(adrInr(301)).isEmpty());
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 1: Hinweis: Feld 6 („“) ist keine Beitragsschlüsselnummer: kein "
                                              "Beitragsschlüssel zugewiesen"))
                  .size(),
              1);
}

TEST_F(ConvertClubFiles, AFamilyPayerWithoutBankNameTakesItFromTheBankCodes)
{
    const converters::ConversionResult result = convert(QStringLiteral("familie"), QStringLiteral("familie_bankname"));
    ASSERT_TRUE(result.written);
    // The address number is given out during the conversion, so it is looked up by first name and
    // not written into the test.
    const qint32 volker = scalar(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE VORNAME='Volker'")).toInt();
    // The code comes from the file and the name from the row that SetUp inserted.
    EXPECT_EQ(values(QStringLiteral("SELECT BLZ, BANKNAME FROM ADRESSEN WHERE ADR_INR=?"), {volker}),
              QStringLiteral("86055592|Sparkasse Leipzig"));
    // Compared as texts, because values() returns the column as text.
    EXPECT_EQ(values(QStringLiteral("SELECT ZAHL_ADINR FROM ADRESSEN WHERE VORNAME='Klara'")), QString::number(volker))
        << "the child is converted and paid for by her father";
}

TEST_F(ConvertClubFiles, RehabilitationAmountsAndSecondGroups)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("rehasport"), QStringLiteral("rehasport_betrag"));
    ASSERT_TRUE(result.written);
    // "frei" in the amount field still creates the key, with 0 as its amount, and leaves a hint in
    // the log; the line itself is kept.
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME, JB FROM STAMM1 WHERE ART='B' ORDER BY NAME")),
              (QStringList{QStringLiteral("Herzsport-Beitrag|0"), QStringLiteral("Krebs-Beitrag|24")}))
        << "an amount that is no number is 0";
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 1: Hinweis: Feld 8 („frei“) ist kein Betrag")).size(), 1);
    // Two lines of the file belong to member 7. The second finds her and adds its group instead of
    // creating her again or being skipped as already there.
    EXPECT_EQ(memberships(adrInr(7)).size(), 3) << "main club and two groups";
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 2: übernommen: Mitglied 7 Herz, Hanna: Gruppe „Krebs-Gruppe“ mit "
                                              "Beitragsschlüssel „Krebs-Beitrag“"))
                  .size(),
              1)
        << "the log lists what a line adds to a member an earlier line created";
    // The new key's number is read from the catalogue and put into the expected text, so the check
    // holds whichever number the conversion gives out.
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 2: übernommen:"))
                  .filter(QStringLiteral("neu im Katalog: Beitragsschlüssel „Krebs-Beitrag“ (Nr. %1)")
                              .arg(values(QStringLiteral("SELECT NR FROM STAMM1 WHERE NAME='Krebs-Beitrag'"))))
                  .size(),
              1)
        << "and the catalogue entries it adds on the way";
}

} // namespace
