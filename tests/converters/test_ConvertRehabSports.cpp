// The rehabilitation sports club's export, one line per group membership, converted field by field.

#include "ConverterFixture.h"

namespace {

// Converts the rehasport export, in which a member has one line for each group, and follows the
// lines of one member, one insurer and one leaver into the tables. Several lines must come
// together in one address with one main-club row, while each group adds its own department row
// with the prescription data. Catalogue entries such as dues keys, honours and functions are named
// in the file rather than numbered, so the test looks up their numbers or joins the catalogue to
// compare names. At the end stand two lines refused for an unknown group and a bad member number.
class ConvertRehabSports : public ConverterFixture
{
};

TEST_F(ConvertRehabSports, GroupsMembersAndInsurers)
{
    const converters::ConversionResult result = convert(QStringLiteral("rehasport"), QStringLiteral("rehasport"));
    ASSERT_TRUE(result.written);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='A' AND NR > 0")), 17);
    // These texts label the free columns that a membership row fills: ZEICHEN3 is "Arzt" here and
    // holds "Dr. Puls" for Hanna below, DATUM1 is "Arzt-Verordnung bis" and holds 30.06.2027.
    // ZAHL2 and DATUM3 have no label, hence the empty places.
    EXPECT_EQ(values(QStringLiteral("SELECT NAME, ZEICHEN1, ZEICHEN2, ZEICHEN3, ZEICHEN4, ZAHL1, ZAHL2, ZAHL3, ZAHL4, "
                                    "DATUM1, DATUM2, DATUM3 FROM STAMM1 WHERE ART='A' AND NR=50")),
              QStringLiteral("Krankenkasse|Gruppe|Krankenkasse|Arzt|Verordnungsart|KV-Versicherten-Nr||"
                             "Anz.Übstd.Abr.Zeitr|Anz.Übstd.ber.abger|Arzt-Verordnung bis|KV-Genehmigung bis|"));

    EXPECT_EQ(values(QStringLiteral("SELECT ANREDE, BR_ANREDE, TITEL, VORNAME, NAME1, NAME2, STRASSE, PLZ, ORT, LAND, "
                                    "GESCHLECHT, GEBTAG, ZAHLART, KONTO_NR, BLZ, BANKNAME FROM ADRESSEN WHERE "
                                    "MITGL_NR=301")),
              QStringLiteral("Frau|Sehr geehrte Frau Herz|Dr.|Hanna|Herz|geb. Klein|Parkweg 1|04109|Leipzig|"
                             "Deutschland|W|04.03.1950|RE|4711|86055592|Sparkasse"));
    const qint32 hanna = adrInr(301);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=301")), 1)
        << "the second line of a member is found again";
    // Two group lines give three rows: department 0 once for the club, then 1 and 5 for the
    // groups, all with the same entry date.
    EXPECT_EQ(memberships(hanna), (QStringList{QStringLiteral("0|01.02.2005||A"), QStringLiteral("1|01.02.2005||A"),
                                               QStringLiteral("5|01.02.2005||A")}))
        << "\"zivil-behindert h\" is found in \"Zivil-Behindert H\"";
    EXPECT_EQ(values(QStringLiteral("SELECT STILL_VON, STILL_BIS, ZEICHEN1, ZEICHEN2, ZEICHEN3, ZEICHEN4, ZAHL1, "
                                    "ZAHL4, DATUM1, DATUM2 FROM ABTEILUNGEN WHERE ADR_INR=? AND NR_ABTEILUNG=1"),
                     {hanna}),
              QStringLiteral("01.07.2026|31.07.2026|Herzsport|AOK|Dr. Puls|Erstverordnung|123456|12|30.06.2027|"
                             "31.12.2027"));
    EXPECT_EQ(values(QStringLiteral("SELECT ZAHL1 FROM ABTEILUNGEN WHERE ADR_INR=? AND NR_ABTEILUNG=5"), {hanna}),
              QStringLiteral("0"))
        << "an insurance number that is no number is not written";
    // The key's number is read back by name instead of being written into the test, because the
    // conversion assigns it.
    const QString key = values(QStringLiteral("SELECT NR FROM STAMM1 WHERE ART='B' AND NAME='Herzsport-Beitrag'"));
    // The key belongs to department 1, the group it was first met with, and is nevertheless used
    // for department 5 as well.
    EXPECT_EQ(values(QStringLiteral("SELECT ABTEILUNG_NR, JB FROM STAMM1 WHERE ART='B' AND NR=?"), {key.toInt()}),
              QStringLiteral("1|60"));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_ABTEILUNG, NR_BS, DATUM1 FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=? ORDER "
                                  "BY ID"),
                   {hanna}),
              (QStringList{QStringLiteral("1|%1|01.01.2020").arg(key), QStringLiteral("5|%1|").arg(key)}))
        << "the key is created once, by name, and found for the second group";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {hanna}),
              (QStringList{QStringLiteral("1|0341/12345"), QStringLiteral("5|hanna@example.de")}));
    // NR is compared as text in STAMM2, so the number in EHRUNGEN goes through CStr for the join.
    // Comparing names keeps the test free of assigned numbers.
    EXPECT_EQ(rows(QStringLiteral("SELECT S.NAME, E.DATUM1 FROM EHRUNGEN E JOIN STAMM2 S ON S.ART='EH' AND "
                                  "S.NR=CStr(E.NR_EH) WHERE E.ADR_INR=?"),
                   {hanna}),
              QStringList{QStringLiteral("Ehrennadel|01.05.2010")});
    EXPECT_EQ(rows(QStringLiteral("SELECT S.NAME, F.DATUM1, F.DATUM2 FROM FUNKTIONEN F JOIN STAMM2 S ON S.ART='FU' "
                                  "AND S.NR=CStr(F.NR_FU) WHERE F.ADR_INR=? ORDER BY F.ID"),
                   {hanna}),
              (QStringList{QStringLiteral("Übungsleiter|01.01.2015|31.12.2018"), QStringLiteral("<KEIN EINTRAG>||")}))
        << "only \"<Kein Eintrag>\" as it stands names no function";

    // The insurer has member number 0, as the next check shows, so it is looked up by name and not
    // with adrInr().
    const qint32 insurer = memberByName(QStringLiteral("AOK Sachsen"), QStringLiteral("ADR_INR")).toInt();
    EXPECT_EQ(values(QStringLiteral("SELECT MITGL_NR, ANREDE, BR_ANREDE FROM ADRESSEN WHERE ADR_INR=?"), {insurer}),
              QStringLiteral("0|Firma|Sehr geehrte Damen und Herren"));
    // Department 50 is "Krankenkasse", so the insurer gets that row beside the main club's
    // although its line names no group.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NR_ABTEILUNG, ZEICHEN1 FROM ABTEILUNGEN WHERE ADR_INR=? ORDER BY ID"), {insurer}),
        (QStringList{QStringLiteral("0|"), QStringLiteral("50|<kein eintrag>")}));
    EXPECT_TRUE(duesKeys(insurer).isEmpty()) << "a line without a group gets no dues key";

    EXPECT_EQ(values(QStringLiteral("SELECT BR_ANREDE, GESCHLECHT, GEBTAG, ZAHLART, BLZ, BANKNAME FROM ADRESSEN WHERE "
                                    "MITGL_NR=302")),
              QStringLiteral("Sehr geehrter Herr Weber|M|01.01.1950|LS||"));
    // The exit and the state P stand in both rows here, whereas statuscodes expects the exit in
    // the main-club row alone. The text "verzogen" goes only into department 0.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NR_ABTEILUNG, AUSTRITT, AKTIV, ZEICHEN1 FROM ABTEILUNGEN WHERE ADR_INR=? "
                            "ORDER BY ID"),
             {adrInr(302)}),
        (QStringList{QStringLiteral("0|31.12.2025|P|verzogen"), QStringLiteral("50|31.12.2025|P|<KEIN EINTRAG>")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FUNKTIONEN WHERE ADR_INR=?"), {adrInr(302)}), 0);

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 IN ('Yoga', 'Ohne')")), 0);
    EXPECT_EQ(
        logLines(result, QStringLiteral("Zeile 5: abgelehnt: Gruppe „Yoga“ steht nicht im Abteilungskatalog")).size(),
        1);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 6: abgelehnt: Feld 28 („abc“) ist keine Mitgliedsnummer")).size(),
              1);
}

} // namespace
