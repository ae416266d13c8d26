// The other club program's export: catalogues, persons and what the later files hang on them, field by field.

#include "ConverterFixture.h"

#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"

namespace {

class ConvertForeignExport : public ConverterFixture
{
protected:
    void SetUp() override
    {
        ConverterFixture::SetUp();
        application->Einstellungen()->Item(1)->setVerein(QStringLiteral("TSV Test"));
        result = convert(QStringLiteral("fremdexport"), QStringLiteral("fremdexport"));
        ASSERT_TRUE(result.written);
    }

    converters::ConversionResult result;
};

TEST_F(ConvertForeignExport, CataloguesComeFirst)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME, ZEICHEN1 FROM STAMM1 WHERE ART='A' AND NR > 0 ORDER BY NR")),
              (QStringList{QStringLiteral("1|Fußball|F01"), QStringLiteral("2|Tennis|T02")}))
        << "the main club's code makes no department; department numbers are the catalogue's next free ones";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME, ZEICHEN1, JB, ZW, ABTEILUNG_NR FROM STAMM1 WHERE ART='B' "
                                  "ORDER BY NR")),
              (QStringList{QStringLiteral("1|Vollzahler|Vollzahler / TSV Test|120|1|0"),
                           QStringLiteral("2|Beitrag 60,50|Beitrag 60,50 / TSV Test|60,5|1|0")}))
        << "rates of departments are left out; a rate without name and amount is refused";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR FROM STAMM2 WHERE ART='ME' ORDER BY NR")),
              (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                           QStringLiteral("14"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                           QStringLiteral("50"), QStringLiteral("60")}));
    EXPECT_EQ(logLines(result, QStringLiteral("relEAAbt.io, Zeile 5: abgelehnt")).size(), 1);
}

TEST_F(ConvertForeignExport, PersonsFieldByField)
{
    EXPECT_EQ(values(QStringLiteral("SELECT TEXTFELD1, ANREDE, TITEL, VORNAME, NAME1, TEXTFELD2, PLZ, STRASSE, ORT, "
                                    "GEBTAG, GESCHLECHT, BLZ, KONTO_NR, ZEITUNG, BANKNAME, ZAHLART, BEMERKUNG FROM "
                                    "ADRESSEN WHERE MITGL_NR=1210")),
              QStringLiteral("1001|Frau|Dr.|Anna-Lena|Müller|Äpfel|01067|Hauptstraße 5|Dresden|12.03.1970|W|85050300|"
                             "123456|1|Ostsächsische Sparkasse|RE|\r\nErste Notiz\r\nZweite Notiz"))
        << "the postal code keeps its zero, the payment kind is one the runs know";
    const qint32 adr = adrInr(1210);
    EXPECT_EQ(rows(QStringLiteral("SELECT NR FROM MERKMALE WHERE ADR_INR=?"), {adr}),
              QStringList{QStringLiteral("10")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {adr}),
              (QStringList{QStringLiteral("1|0351-3"), QStringLiteral("2|0351-2"), QStringLiteral("3|0351-1"),
                           QStringLiteral("5|anna@example.de")}));

    EXPECT_EQ(values(QStringLiteral("SELECT MITGL_NR, PLZ, GEBTAG, ZAHLART FROM ADRESSEN WHERE NAME1='Weiß'")),
              QStringLiteral("0|D-123|31.12.1899|LS"))
        << "a person without member number is a contact; the zero birthday is 31.12.1899";
    EXPECT_EQ(values(QStringLiteral("SELECT NAME1, ZAHLART FROM ADRESSEN WHERE MITGL_NR=1311")),
              QStringLiteral("O'Neil|LS"))
        << "an apostrophe stays";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR FROM MERKMALE WHERE ADR_INR=?"), {adrInr(1311)}),
              QStringList{QStringLiteral("11")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1='Falsch'")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("relEPers.io, Zeile 4: abgelehnt: Feld 25 („31.02.1970“) ist kein Datum"))
                  .size(),
              1);
}

TEST_F(ConvertForeignExport, FunctionsAndHonoursByCodeText)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT ART, NR, NAME FROM STAMM2 WHERE ART IN ('FU', 'EH') ORDER BY ART, NR")),
              (QStringList{QStringLiteral("EH|1|Ehrennadel Gold"), QStringLiteral("FU|1|Vorsitzender"),
                           QStringLiteral("FU|2|Kassenwart")}))
        << "new entries take the catalogue's next free number";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU, DATUM1, DATUM2 FROM FUNKTIONEN WHERE ADR_INR=?"), {adrInr(1210)}),
              QStringList{QStringLiteral("1|01.01.2000|31.12.2004")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU, DATUM1, DATUM2 FROM FUNKTIONEN WHERE ADR_INR=?"), {adrInr(1311)}),
              QStringList{QStringLiteral("2|01.01.2001|")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_EH, DATUM1 FROM EHRUNGEN WHERE ADR_INR=?"), {adrInr(1210)}),
              QStringList{QStringLiteral("1|15.05.2010")});
    EXPECT_EQ(logLines(result, QStringLiteral("relEEhr.io, Zeile 3: abgelehnt")).size(), 1);
}

TEST_F(ConvertForeignExport, MembershipsAndDues)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV FROM ABTEILUNGEN WHERE ADR_INR=? "
                                  "ORDER BY NR_ABTEILUNG"),
                   {adrInr(1210)}),
              (QStringList{QStringLiteral("0|01.01.1990||A"), QStringLiteral("1|01.02.2005||A")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV FROM ABTEILUNGEN WHERE ADR_INR=? "
                                  "ORDER BY NR_ABTEILUNG"),
                   {adrInr(1311)}),
              (QStringList{QStringLiteral("0|01.12.2026|31.12.2015|A"), QStringLiteral("2|01.03.2001|31.12.2010|A")}));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NR_ABTEILUNG, NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=?"), {adrInr(1210)}),
        QStringList{QStringLiteral("0|1")});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NR_ABTEILUNG, NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=?"), {adrInr(1311)}),
        QStringList{QStringLiteral("0|2")});
}

} // namespace
