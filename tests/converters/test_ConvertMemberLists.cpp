// Member lists of 86, 122 and 31 fields, and the file with department codes, converted field by field; catalogue
// entries they name are found by name or added with the next free number.

#include "ConverterFixture.h"

#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include <QTemporaryDir>

namespace {

// Converts long member lists into the club database and compares members, side tables and
// catalogues with expected texts. The lists name departments, dues keys, honours and functions in
// words, so the tests check two results together: which catalogue entry was found or added, and
// which number the member then refers to. The helpers read the catalogues in number order and
// communication in stored order. DepartmentCodes needs its catalogues filled beforehand, and one
// test calls the converter directly to look at the errors left after many refused lines.
class ConvertMemberLists : public ConverterFixture
{
protected:
    // Ordered by ID, not by kind, so the expected lists show the order in which the entries were
    // stored, for example kinds 1, 7, 5 in List122.
    QStringList communication(qint32 adr)
    {
        return rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {adr});
    }
    // STAMM2 holds several catalogues side by side and ART selects one: EH for honours, FU for
    // functions. Each counts its numbers on its own.
    QStringList catalogue(const QString &art)
    {
        return rows(QStringLiteral("SELECT NR, NAME FROM STAMM2 WHERE ART=? ORDER BY NR"), {art});
    }
    // The columns come back as number|name|department|payment interval|yearly amount. ZW 1 is
    // yearly and 2 half-yearly; JB is the amount for the whole year, whatever the interval.
    QStringList keysOfCatalogue()
    {
        return rows(QStringLiteral("SELECT NR, NAME, ABTEILUNG_NR, ZW, JB FROM STAMM1 WHERE ART='B' ORDER BY NR"));
    }
};

TEST_F(ConvertMemberLists, List86)
{
    // Supplies the bank name expected for member 86001, so it must be in the table before the
    // conversion.
    execute(QStringLiteral("INSERT INTO BLZ (ID, Blz, Bankname) VALUES (1, 87050000, 'Sparkasse Chemnitz')"));
    const converters::ConversionResult result = convert(QStringLiteral("liste86"), QStringLiteral("liste86"));
    ASSERT_TRUE(result.written);
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, BR_ANREDE, TITEL, VORNAME, NAME1, STRASSE, PLZ, ORT, LAND, "
                                    "GEBTAG, GESCHLECHT, ZEITUNG, ZAHLART, KONTO_NR, BLZ, BANKNAME FROM ADRESSEN "
                                    "WHERE MITGL_NR=86001")),
              QStringLiteral("Frau|Sehr geehrte Frau Größer|Dr.|Ulrike|Größer|Bergstr. 4|09111|Chemnitz|D|07.07.1977|W|"
                             "J|LS|5555|87050000|Sparkasse Chemnitz"));
    const qint32 ulrike = adrInr(86001);
    // Departments and dues keys are numbered each on their own: the first new department is 1, the key after key 1
    // is 2.
    EXPECT_EQ(memberships(ulrike), (QStringList{QStringLiteral("0|01.04.2001||A"), QStringLiteral("1|13.12.2026||A"),
                                                QStringLiteral("2|13.12.2026||A")}));
    // The file's 60 for the half-yearly Vollbeitrag becomes 120, while the yearly Fußball key
    // keeps its 25,5. List122 treats half-yearly amounts differently, so the doubling belongs to
    // this format and must not move into shared code.
    EXPECT_EQ(keysOfCatalogue(),
              (QStringList{QStringLiteral("1|Vollbeitrag|0|2|120"), QStringLiteral("2|Fußball|1|1|25,5")}))
        << "a half-yearly key's yearly amount is twice the amount of the file";
    EXPECT_EQ(duesKeys(ulrike), (QStringList{QStringLiteral("0|1"), QStringLiteral("1|2")}));
    EXPECT_EQ(communication(ulrike),
              (QStringList{QStringLiteral("1|111"), QStringLiteral("2|222"), QStringLiteral("3|333")}));
    // A communication entry without a known kind is dropped with a log line; the member and her
    // other three entries stay.
    EXPECT_EQ(logLines(result, QStringLiteral("„sonst“ hat keine Kommunikationsart")).size(), 1);
    // Both catalogues give their first new entry number 1, which shows that honours and functions
    // do not share a counter.
    EXPECT_EQ(catalogue(QStringLiteral("EH")), QStringList{QStringLiteral("1|Ehrennadel")});
    EXPECT_EQ(catalogue(QStringLiteral("FU")), QStringList{QStringLiteral("1|Kassenwart")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_EH, DATUM1 FROM EHRUNGEN WHERE ADR_INR=?"), {ulrike}),
              QStringList{QStringLiteral("1|01.01.1980")});
    // NR > 0 leaves out the main club. Only two departments exist after all lines, because the
    // second member's department name found an existing entry instead of adding a third.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART='A' AND NR > 0 ORDER BY NR")),
              (QStringList{QStringLiteral("1|Fußball Jugend"), QStringLiteral("2|Tennis")}));

    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, BR_ANREDE, GEBTAG, GESCHLECHT, ZAHLART, KONTO_NR, BLZ, BANKNAME "
                                    "FROM ADRESSEN WHERE MITGL_NR=86002")),
              QStringLiteral("Herr|Sehr geehrter Herr Öhler|01.01.1950|M|RE|||"));
    // Kurt's exit date ends only his main membership, which turns passive; his membership in
    // department 1 stays active without an exit. In the mitgliedtxt format one exit date ends
    // both.
    const qint32 kurt = adrInr(86002);
    EXPECT_EQ(memberships(kurt),
              (QStringList{QStringLiteral("0|13.12.2026|31.12.2020|P"), QStringLiteral("1|13.12.2026||A")}))
        << "a name found inside a longer catalogue name takes that entry";
    EXPECT_EQ(duesKeys(kurt), QStringList{QStringLiteral("0|1")});
    // He gets function 1, which the catalogue check above shows as its only entry, so a name used
    // again must not be added twice.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU FROM FUNKTIONEN WHERE ADR_INR=?"), {kurt}),
              QStringList{QStringLiteral("1")});

    // Without a form of address the letter salutation stays empty too; no neutral wording is
    // filled in for this format.
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, BR_ANREDE, ZEITUNG FROM ADRESSEN WHERE MITGL_NR=86004")),
              QStringLiteral("||"));
    EXPECT_TRUE(duesKeys(adrInr(86004)).isEmpty()) << "an empty key name names no key";
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Feld 1 („abc“) ist keine Zahl")).size(), 1);
}

TEST_F(ConvertMemberLists, List122)
{
    const converters::ConversionResult result = convert(QStringLiteral("liste122"), QStringLiteral("liste122"));
    ASSERT_TRUE(result.written);
    // "Herrn" is stored as it stands, yet the letter salutation is built with "Herr".
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, BR_ANREDE, GEBTAG, GESCHLECHT, ZAHLART, KONTO_NR FROM ADRESSEN "
                                    "WHERE MITGL_NR=12201")),
              QStringLiteral("Herrn|Sehr geehrter Herr Dörr|01.01.1955|M|LS|777"));
    const qint32 hans = adrInr(12201);
    // In this format the department has its own entry date and state: Hans is active in the main
    // club and passive in department 1.
    EXPECT_EQ(memberships(hans), (QStringList{QStringLiteral("0|01.01.1980||A"), QStringLiteral("1|01.06.2005||P")}));
    // Schwimmbeitrag has ZW 2 and still JB 30, the amount as the file gives it. With the doubling
    // of List86 it would be 60.
    EXPECT_EQ(keysOfCatalogue(),
              (QStringList{QStringLiteral("1|Grundbeitrag|0|1|48"), QStringLiteral("2|Schwimmbeitrag|1|2|30")}))
        << "the department's half-yearly key takes the file's amount as its yearly amount";
    EXPECT_EQ(duesKeys(hans), (QStringList{QStringLiteral("0|1"), QStringLiteral("1|2")}));
    EXPECT_EQ(communication(hans),
              (QStringList{QStringLiteral("1|t1"), QStringLiteral("7|m1"), QStringLiteral("5|h@d.de")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_EH, DATUM1 FROM EHRUNGEN WHERE ADR_INR=?"), {hans}),
              QStringList{QStringLiteral("1|03.03.2003")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU, DATUM1 FROM FUNKTIONEN WHERE ADR_INR=?"), {hans}),
              QStringList{QStringLiteral("1|01.01.2010")});

    // "frau" in small letters is kept but yields no letter salutation, unlike "Frau" in List86.
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, BR_ANREDE FROM ADRESSEN WHERE MITGL_NR=12202")),
              QStringLiteral("frau|"));
    const qint32 ina = adrInr(12202);
    // The state is passive although there is no exit date, so it cannot be derived from the exit
    // date alone.
    EXPECT_EQ(memberships(ina), QStringList{QStringLiteral("0|13.12.2026||P")});
    EXPECT_EQ(duesKeys(ina), QStringList{QStringLiteral("0|1")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=12203")), 0);
    // A payment interval the converter cannot use has to be named in the log, once. Only the
    // quoted value is searched for, so the rest of the message may change.
    EXPECT_EQ(logLines(result, QStringLiteral("Zahlweise „monatlich“")).size(), 1);
}

TEST_F(ConvertMemberLists, List31)
{
    const converters::ConversionResult result = convert(QStringLiteral("liste31"), QStringLiteral("liste31"));
    ASSERT_TRUE(result.written);
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, VORNAME, NAME1, PLZ, LAND, GEBTAG, GESCHLECHT, ZAHLART, KONTO_NR "
                                    "FROM ADRESSEN WHERE MITGL_NR=815")),
              QStringLiteral("Frau|Grete|Bäumer|06108|Deutschland|01.02.1960|W|LS|1234"));
    const qint32 grete = adrInr(815);
    // Reads ABTEILUNGEN directly, since memberships() does not return KUEND_EING. A notice
    // received on 15.11.2020 without an exit date leaves Grete active.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT EINTRITT, AUSTRITT, KUEND_EING, AKTIV FROM ABTEILUNGEN WHERE ADR_INR=?"), {grete}),
        QStringList{QStringLiteral("01.01.1990||15.11.2020|A")});
    // Kind 5 appears twice: two e-mail addresses of one member are both kept, and the second does
    // not replace the first.
    EXPECT_EQ(communication(grete),
              (QStringList{QStringLiteral("1|t1"), QStringLiteral("2|t2"), QStringLiteral("3|f3"),
                           QStringLiteral("7|m4"), QStringLiteral("5|e@x.de"), QStringLiteral("5|e2@x.de")}));
    // The same honour is stored twice with the same number and day, so honours must not be merged
    // by number. Their date is the current day here, whereas List86 expects 01.01.1980.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_EH, DATUM1 FROM EHRUNGEN WHERE ADR_INR=? ORDER BY ID"), {grete}),
              (QStringList{QStringLiteral("1|13.12.2026"), QStringLiteral("1|13.12.2026")}));
    EXPECT_EQ(catalogue(QStringLiteral("FU")),
              (QStringList{QStringLiteral("1|Kassiererin"), QStringLiteral("2|Beisitzerin")}));
    EXPECT_EQ(keysOfCatalogue(), QStringList{QStringLiteral("1|Beitrag Erw.|0|1|50")});
    EXPECT_EQ(duesKeys(grete), QStringList{QStringLiteral("0|1")});

    // Mäurer is stored with member number 0, so he has to be found by name; adrInr() has no usable
    // number for him.
    EXPECT_EQ(values(QStringLiteral("SELECT MITGL_NR, ZAHLART FROM ADRESSEN WHERE NAME1='Mäurer'")),
              QStringLiteral("0|RE"));
    EXPECT_EQ(memberships(memberByName(QStringLiteral("Mäurer"), QStringLiteral("ADR_INR")).toInt()),
              QStringList{QStringLiteral("0|01.01.2000|01.01.2019|P")});
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Feld 27 („fünfzig“) ist kein Betrag")).size(), 1);
}

// Each line the run refuses leaves its reason in the log and none of its errors in the run's error collection: a dry
// run over a million lines of ";" held a million errors (890 MB, and a sixth of its time spent on the deliverables'
// versions each error record names).
TEST_F(ConvertMemberLists, RefusedLinesLeaveTheirReasonsInTheLogAndNoErrorHeld)
{
    // The folder and its file are removed when this object goes out of scope, so it has to live
    // until the run is over.
    QTemporaryDir source;
    QFile file(QDir(source.path()).filePath(QStringLiteral("daten.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Every line ends in CR LF, the last one included, so none is skipped for a missing line end
    // and all 2000 reach the check that refuses them.
    ASSERT_GT(file.write(QByteArray(";\r\n").repeated(2000)), 0);
    // Closing writes out what is still buffered; otherwise the converter could read a shorter file
    // than the 2000 lines counted below.
    file.close();
    // Calls runConverter() directly instead of convert(), because the input is the folder made
    // above and the run is to be a dry one, which the last argument asks for.
    const converters::ConversionResult result = converters::runConverter(
        *application, *converters::findConverter(QStringLiteral("liste31")), source.path(), true);
    // The reasons must be in the log in full number. Without this check the two that follow would
    // also pass if no line had been read.
    EXPECT_EQ(result.log.count(converters::ConversionLog::Kind::Refused), 2000);
    EXPECT_EQ(errors.Count(), 0) << "held: " << errors.Count();
    EXPECT_TRUE(result.refusals.isEmpty());
}

TEST_F(ConvertMemberLists, DepartmentCodes)
{
    // Fills the fixed catalogues, which need no source folder, hence the empty name. The member
    // file refers to their entries by code.
    convert(QStringLiteral("vereinskataloge"), QString());
    // The club whose file this is holds its football as department 1; a membership is stored only in a department
    // the club holds.
    const auto football = application->Stammdaten()->Abteilungen()->Add(pattern::StatusNew);
    // The fields are set before Apply(), which stores the department; ART A marks the entry as a
    // department.
    football->setART(QStringLiteral("A"));
    football->setNR(1);
    football->setNAME(QStringLiteral("Fußball"));
    football->Apply();
    // Apply() gives no result that is checked here, so a failed save is noticed through the error
    // collection before it can distort the memberships below.
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const converters::ConversionResult result =
        convert(QStringLiteral("abteilungskuerzel"), QStringLiteral("abteilungskuerzel"));
    ASSERT_TRUE(result.written);
    EXPECT_EQ(values(QStringLiteral("SELECT VORNAME, NAME1, GEBTAG, STRASSE, PLZ, NAME2, ORT, FAM_NR, GESCHLECHT, "
                                    "ANREDE, BR_ANREDE, ZAHLART, KONTO_NR, BLZ, BANKNAME, TEXTFELD1 FROM ADRESSEN "
                                    "WHERE MITGL_NR=100")),
              QStringLiteral("Jörg|Schüler|10.10.1980|Str 1|07743|Zusatz|Jena|100|M|Herr|Sehr geehrter Herr Schüler|LS|"
                             "4711|82051000|Sparkasse Jena|Text1"));
    const qint32 joerg = adrInr(100);
    // Department 2 stands before 1, so the memberships are not sorted by number. The one in
    // department 1 exists only because football was added above.
    EXPECT_EQ(memberships(joerg), (QStringList{QStringLiteral("0|01.01.2000||A"), QStringLiteral("2|13.12.2026||A"),
                                               QStringLiteral("1|13.12.2026||A")}));
    // Key 1 is the catalogue's Normalbeitrag, which the run at the start of this test supplied.
    EXPECT_EQ(duesKeys(joerg), QStringList{QStringLiteral("0|1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR FROM MERKMALE WHERE ADR_INR=?"), {joerg}),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_EH, DATUM1 FROM EHRUNGEN WHERE ADR_INR=?"), {joerg}),
              QStringList{QStringLiteral("1|01.01.1980")});
    // A function has a start and an end date; Anna's below has an empty end and the start date
    // 01.01.1980.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU, DATUM1, DATUM2 FROM FUNKTIONEN WHERE ADR_INR=?"), {joerg}),
              QStringList{QStringLiteral("1|01.01.2001|31.12.2002")});

    EXPECT_EQ(values(QStringLiteral("SELECT ZAHL_ADINR, GESCHLECHT, ANREDE, ZAHLART, GEBTAG FROM ADRESSEN WHERE "
                                    "MITGL_NR=101")),
              QStringLiteral("%1|W|Frau|RE|01.01.1950").arg(joerg))
        << "the payer stands earlier in the file";
    const qint32 anna = adrInr(101);
    EXPECT_TRUE(duesKeys(anna).isEmpty()) << "an empty key field names no key";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU, DATUM1, DATUM2 FROM FUNKTIONEN WHERE ADR_INR=?"), {anna}),
              QStringList{QStringLiteral("2|01.01.1980|")});
    EXPECT_EQ(memberships(anna), (QStringList{QStringLiteral("0|13.12.2026||A"), QStringLiteral("3|13.12.2026||A")}));

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1='Fehler'")), 0);
    const qint32 tom = adrInr(103);
    // Tom is passive although his exit date 01.01.2030 lies after the current day, so in this
    // format an exit date alone makes a member passive.
    EXPECT_EQ(memberships(tom), QStringList{QStringLiteral("0|13.12.2026|01.01.2030|P")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZAHL_ADINR FROM ADRESSEN WHERE ADR_INR=?"), {tom}).toInt(), tom)
        << "a payer later in the file is not linked";
    // Member 104 does exist, as the next check shows, but his line comes after Tom's. Payers are
    // looked up while the lines are being read, and a missing one gives a note instead of a
    // refusal.
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 4: Hinweis: Zahler Nr. 104 nicht gefunden")).size(), 1);
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, BR_ANREDE FROM ADRESSEN WHERE MITGL_NR=104")), QStringLiteral("|"));
}

TEST_F(ConvertMemberLists, FixedClubCatalogues)
{
    const converters::ConversionResult result = convert(QStringLiteral("vereinskataloge"), QString());
    ASSERT_TRUE(result.written);
    EXPECT_EQ(catalogue(QStringLiteral("EH")).size(), 6);
    // The numbers jump from 3 to 9: these catalogues bring fixed numbers and do not take the next
    // free one.
    EXPECT_EQ(catalogue(QStringLiteral("FU")),
              (QStringList{QStringLiteral("1|Vorstand"), QStringLiteral("2|Beirat"), QStringLiteral("3|Hauptausschuß"),
                           QStringLiteral("9|sonstige")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART='A' AND NR > 0 ORDER BY NR")).size(), 9);
    // filter() keeps entries that contain the text, so the Erw. and Jgd. keys are found as well.
    // Keys 10 and 20 have the same name and differ only in department, so a name alone does not
    // identify a key here.
    EXPECT_EQ(keysOfCatalogue().filter(QStringLiteral("Abteilungsbeitrag")),
              (QStringList{QStringLiteral("10|Abteilungsbeitrag|4|1|0"), QStringLiteral("20|Abteilungsbeitrag|3|1|0"),
                           QStringLiteral("30|Abteilungsbeitrag Erw.|7|1|0"),
                           QStringLiteral("31|Abteilungsbeitrag Jgd.|7|1|0")}));
    // The helper sorts by number, so first() is the key with the lowest number.
    EXPECT_EQ(keysOfCatalogue().first(), QStringLiteral("1|Normalbeitrag|0|1|75"));
}

} // namespace
