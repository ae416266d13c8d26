// Member exports that name departments and dues keys in words, and the spreadsheet table with payer links,
// converted field by field.

#include "ConverterFixture.h"

namespace {

// Converts exports that give departments and dues keys by name, then compares the stored members
// with expected texts. The numbers of such entries are given out during the run, so the tests look
// them up by name afterwards and build the expected memberships and dues keys from them. That
// makes the checks independent of the numbering, but a lookup has to come after convert(). Each
// test also checks a refused line and its reason.
class ConvertNamedExports : public ConverterFixture
{
protected:
    // The base set-up comes first so that the insert goes into the prepared database. The bank row
    // then exists for each test before its conversion.
    void SetUp() override
    {
        ConverterFixture::SetUp();
        execute(QStringLiteral("INSERT INTO BLZ (ID, Blz, Bankname) VALUES (1, 86055592, 'Sparkasse Leipzig')"));
    }
    // Returned as text so that it can be joined directly into "number|entry|exit|state". NR > 0
    // keeps the main club out of the search.
    QString department(const QString &name)
    {
        return values(QStringLiteral("SELECT NR FROM STAMM1 WHERE ART='A' AND NR > 0 AND NAME=?"), {name});
    }
    // Searches by name alone, without the department, so it suits only names that occur once in
    // the dues catalogue.
    QString duesKey(const QString &name)
    {
        return values(QStringLiteral("SELECT NR FROM STAMM1 WHERE ART='B' AND NAME=?"), {name});
    }
};

TEST_F(ConvertNamedExports, DepartmentNames)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("abteilungsnamen"), QStringLiteral("abteilungsnamen"));
    ASSERT_TRUE(result.written);
    // The letter salutation ends in a comma and a space in this format, and the comparison
    // includes both.
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, VORNAME, NAME1, PLZ, GEBTAG, GESCHLECHT, BR_ANREDE, ZAHLART, "
                                    "KONTO_NR, BLZ, BANKNAME FROM ADRESSEN WHERE MITGL_NR=601")),
              QStringLiteral("Herr|Hans|Haupt|01234|01.01.1960|M|Sehr geehrter Herr Haupt, |LS|4711|86055592|"
                             "Sparkasse Leipzig"));
    const qint32 hans = adrInr(601);
    const QString football = department(QStringLiteral("Fußball"));
    const QString gym = department(QStringLiteral("Kinderturnen"));
    // Three memberships share one entry date, as the file's date applies to the main club and to
    // the departments alike.
    EXPECT_EQ(memberships(hans),
              (QStringList{QStringLiteral("0|01.05.2000||A"), football + QStringLiteral("|01.05.2000||A"),
                           gym + QStringLiteral("|01.05.2000||A")}))
        << "\"Hauptverein\" names the main club";
    EXPECT_EQ(duesKeys(hans), QStringList{QStringLiteral("0|") + duesKey(QStringLiteral("Erwachsene"))});
    EXPECT_EQ(values(QStringLiteral("SELECT ABTEILUNG_NR, JB, ZW FROM STAMM1 WHERE ART='B' AND NAME='Erwachsene'")),
              QStringLiteral("0|60|1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=?"), {hans}),
              QStringList{QStringLiteral("1|0351-1")});

    const qint32 gabi = adrInr(602);
    EXPECT_EQ(values(QStringLiteral("SELECT GESCHLECHT, BR_ANREDE FROM ADRESSEN WHERE ADR_INR=?"), {gabi}),
              QStringLiteral("M|Sehr geehrte Frau Groß, "))
        << "only \"m\" as it stands is a man's letter salutation";
    // The order of the list is the order expected from the run, with the main club first.
    // "hauptverein" in small letters is not recognised as the main club and gets a number of its
    // own.
    EXPECT_EQ(memberships(gabi),
              (QStringList{QStringLiteral("0|13.12.2026||A"), gym + QStringLiteral("|13.12.2026||A"),
                           department(QStringLiteral("hauptverein")) + QStringLiteral("|13.12.2026||A"),
                           football + QStringLiteral("|13.12.2026||A")}))
        << "\"turnen\" is found in \"Kinderturnen\"; \"hauptverein\" is a department of its own";
    EXPECT_TRUE(duesKeys(gabi).isEmpty()) << "an empty dues-key name names no key";

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=603")), 0);
    // No dues key named Jugend may remain in the catalogue: a line that is refused must not leave
    // behind an entry it would have added.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE NAME='Jugend'")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Feld 24 („viel“) ist kein Betrag")).size(), 1);
}

TEST_F(ConvertNamedExports, DepartmentAndDuesKeyNames)
{
    const converters::ConversionResult result = convert(QStringLiteral("mitgliedtxt"), QStringLiteral("mitgliedtxt"));
    ASSERT_TRUE(result.written);
    // Tina has account 99 but no bank code, and her payment type is RE. Tom below has a bank code
    // and gets LS.
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, TITEL, VORNAME, NAME1, STRASSE, PLZ, ORT, LAND, BR_ANREDE, "
                                    "GEBTAG, GESCHLECHT, ZAHLART, KONTO_NR, BLZ, BANKNAME FROM ADRESSEN WHERE "
                                    "MITGL_NR=701")),
              QStringLiteral("Frau||Tina|Tenner|Platz 3|01099|Dresden|D|Liebe Tina|02.02.1980|W|RE|99||"));
    const qint32 tina = adrInr(701);
    const QString tennis = department(QStringLiteral("Tennis"));
    EXPECT_EQ(memberships(tina),
              (QStringList{QStringLiteral("0|01.01.2010||A"), tennis + QStringLiteral("|01.01.2010||A")}));
    // The dues key belongs to the tennis department, not to the main club, so the department
    // number stands in front of the key number.
    EXPECT_EQ(duesKeys(tina), QStringList{tennis + QStringLiteral("|") + duesKey(QStringLiteral("Tennis Erwachsene"))});
    // The key was added with a yearly amount of 0.
    EXPECT_EQ(values(QStringLiteral("SELECT ABTEILUNG_NR, JB FROM STAMM1 WHERE ART='B' AND NAME='Tennis Erwachsene'")),
              tennis + QStringLiteral("|0"));
    // Five kinds are stored for one member, in the order of their IDs: 5 holds the e-mail address
    // and 8 the web address.
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {tina}),
              (QStringList{QStringLiteral("1|0351-1"), QStringLiteral("3|0351-3"), QStringLiteral("7|0171-7"),
                           QStringLiteral("5|tina@example.de"), QStringLiteral("8|www.tina.de")}));

    const qint32 tom = adrInr(702);
    EXPECT_EQ(values(QStringLiteral("SELECT ZAHLART, BLZ, BANKNAME FROM ADRESSEN WHERE ADR_INR=?"), {tom}),
              QStringLiteral("LS|87050000|Sparkasse"));
    EXPECT_EQ(memberships(tom), (QStringList{QStringLiteral("0|01.01.2011|31.12.2015|P"),
                                             tennis + QStringLiteral("|01.01.2011|31.12.2015|P")}))
        << "\"tennis\" finds \"Tennis\"; the exit date ends both memberships";
    EXPECT_TRUE(duesKeys(tom).isEmpty()) << "an empty dues-key name names no key";

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1='Ohne'")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Feld 24 („x“) ist keine Zahl")).size(), 1);
}

TEST_F(ConvertNamedExports, SpreadsheetWithPayers)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("tabellenexport"), QStringLiteral("tabellenexport"));
    ASSERT_TRUE(result.written);
    // The bank name is "Bank" although SetUp enters "Sparkasse Leipzig" for the same bank code, so
    // a name from the bank table must not replace it here.
    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, BR_ANREDE, VORNAME, NAME1, STRASSE, PLZ, ORT, LAND, GEBTAG, "
                                    "GESCHLECHT, ZAHLART, KONTO_NR, BLZ, BANKNAME, KTOINH1 FROM ADRESSEN WHERE "
                                    "MITGL_NR=801")),
              QStringLiteral("Frau|Sehr geehrte Frau Erste|Eva|Erste|Ring 1|04109|Leipzig|Deutschland|01.01.1970|W|LS|"
                             "123|86055592|Bank|Eva Erste"));
    const qint32 eva = adrInr(801);
    EXPECT_EQ(memberships(eva), QStringList{QStringLiteral("0|01.01.2000|31.12.2030|A")})
        << "the active flag decides, also with an exit date";
    const QString full = duesKey(QStringLiteral("Vollzahler"));
    EXPECT_EQ(duesKeys(eva), QStringList{QStringLiteral("0|") + full});
    EXPECT_EQ(values(QStringLiteral("SELECT JB FROM STAMM1 WHERE ART='B' AND NR=?"), {full.toInt()}),
              QStringLiteral("80"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {eva}),
        (QStringList{QStringLiteral("1|0341-1"), QStringLiteral("3|0341-3"), QStringLiteral("5|eva@example.de")}));

    EXPECT_EQ(values(QStringLiteral("SELECT MITGL_NR, BR_ANREDE, ZAHLART, ZAHL_ADINR FROM ADRESSEN WHERE "
                                    "NAME1='Zweit'")),
              QStringLiteral("100002|Hallo Zora|RE|%1").arg(eva))
        << "a number another member holds becomes 100000 plus the line's count; the payer is found by number";
    EXPECT_EQ(memberships(adrInr(100002)), QStringList{QStringLiteral("0|13.12.2026||P")});
    // The same key as Eva's: a dues-key name that is already in the catalogue is used again.
    EXPECT_EQ(duesKeys(adrInr(100002)), QStringList{QStringLiteral("0|") + full});

    const qint32 vera = adrInr(804);
    // Vera's payer cannot be found, so she is her own payer and ZAHL_ADINR holds her own id. The
    // line is kept, and the log has a note instead of a refusal.
    EXPECT_EQ(
        values(QStringLiteral("SELECT BR_ANREDE, BLZ, BANKNAME, ZAHL_ADINR FROM ADRESSEN WHERE ADR_INR=?"), {vera}),
        QStringLiteral("Sehr geehrte Frau Viert|||%1").arg(vera));
    EXPECT_EQ(memberships(vera), QStringList{QStringLiteral("0|13.12.2026||A")});
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 4: Hinweis: Zahler Nr. 999 nicht gefunden")).size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=803")), 0);
    // Here a word in an amount field does refuse the line, so member 803 is absent.
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt: Feld 27 („viel“) ist kein Betrag")).size(), 1);
}

} // namespace
