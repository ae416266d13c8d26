// Member exports whose departments come with their dues, converted field by field.

#include "ConverterFixture.h"

namespace {

// Converts two prepared exports and checks the resulting club through SQL queries and the run's
// log. A test converts once, stops if nothing was written, and then follows single members: the
// member number or surname gives the ADR_INR, and that key selects the rows to compare. Faulty
// input is checked from both sides, since a hint in the log leaves the member in place while a
// refusal must leave no row behind.
class ConvertDepartmentDuesExports : public ConverterFixture
{
};

TEST_F(ConvertDepartmentDuesExports, FootballAndTennisByAmounts)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("fussballtennis"), QStringLiteral("fussballtennis"));
    ASSERT_TRUE(result.written);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='B'")), 12);
    EXPECT_EQ(values(QStringLiteral("SELECT NAME1, VORNAME, PLZ, ORT, STRASSE, GEBTAG, GESCHLECHT, ANREDE, BR_ANREDE, "
                                    "KONTO_NR, ZAHLART, BLZ, BANKNAME FROM ADRESSEN WHERE MITGL_NR=7")),
              QStringLiteral("Ball|Bernd|01067|Bad Schandau|Weg 1|01.01.1960|M|Herr|Sehr geehrter Herr Ball|12345|LS|"
                             "85050300|Ostsächsische Sparkasse"))
        << "the town keeps all its words";
    const qint32 bernd = adrInr(7);
    // Rows read department, entry date, exit date and status, so the gap before "A" is a
    // membership without an exit.
    EXPECT_EQ(memberships(bernd), (QStringList{QStringLiteral("0|01.01.1990||A"), QStringLiteral("10|01.01.1990||A"),
                                               QStringLiteral("20|01.01.2000||A")}));
    EXPECT_EQ(duesKeys(bernd), (QStringList{QStringLiteral("0|1"), QStringLiteral("10|11"), QStringLiteral("20|21")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=?"), {bernd}),
              QStringList{QStringLiteral("1|0351-9")});

    EXPECT_EQ(values(QStringLiteral("SELECT MITGL_NR, GESCHLECHT, ANREDE, ZAHLART, KONTO_NR, BLZ, BANKNAME FROM "
                                    "ADRESSEN WHERE NAME1='Jung'")),
              QStringLiteral("100002|W|Frau|RE|||"))
        << "a number another member holds becomes 100000 plus the line's count; no account keeps no bank";
    const qint32 julia = adrInr(100002);
    EXPECT_EQ(memberships(julia), (QStringList{QStringLiteral("0|01.01.2020||A"), QStringLiteral("20|01.01.2021||A")}))
        << "only \"WAHR\" in capitals makes a football member";
    // The missing entry for department 0 matters too: her amount 99 matches no key there, so she
    // keeps the membership without one and the log carries a hint, not a refusal.
    EXPECT_EQ(duesKeys(julia), QStringList{QStringLiteral("20|22")}) << "tennis 45 for a child is the youths' key";
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 2: Hinweis: Für den Betrag 99 in Abteilung 0 gibt es keinen "
                                              "Beitragsschlüssel"))
                  .size(),
              1);
    // The count alone would also pass if the line had never been read; the log entry proves it was
    // read and turned down.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1='Bad'")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 3: abgelehnt")).size(), 1);
}

TEST_F(ConvertDepartmentDuesExports, WideFamilyExport)
{
    const converters::ConversionResult result =
        convert(QStringLiteral("familienexport"), QStringLiteral("familienexport"));
    ASSERT_TRUE(result.written);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='A' AND NR > 0")), 15);
    // Key 10 belongs to department 25, which is why Anna's dues further down read "25|10".
    EXPECT_EQ(values(QStringLiteral("SELECT NR, ABTEILUNG_NR, JB FROM STAMM1 WHERE ART='B' AND NR=10")),
              QStringLiteral("10|25|40"));

    // Bert has the surname Fam as well, so this look-up could match several rows; the VORNAME in
    // the next check confirms that it found Anna.
    const qint32 anna = memberByName(QStringLiteral("Fam"), QStringLiteral("ADR_INR")).toInt();
    EXPECT_EQ(
        values(QStringLiteral("SELECT FAM_NR, VORNAME, ANREDE, GESCHLECHT, STRASSE, PLZ, ORT, BEMERKUNG, GEBTAG, "
                              "ZAHLART, BLZ, BANKNAME, KONTO_NR, ZAHL_ADINR FROM ADRESSEN WHERE ADR_INR=?"),
               {anna}),
        QStringLiteral("5|Anna|Frau|W|Ring 5|04109|Leipzig|Bemerkung|01.02.1980|LS|86055592|Spk|777|%1").arg(anna));
    // Department 33 stands here but not among the keys below: a membership does not need a dues
    // key.
    EXPECT_EQ(memberships(anna), (QStringList{QStringLiteral("0|01.01.2000||A"), QStringLiteral("25|01.01.2000||A"),
                                              QStringLiteral("33|01.01.2000||A")}));
    EXPECT_EQ(duesKeys(anna), (QStringList{QStringLiteral("0|4"), QStringLiteral("25|10")}))
        << "the swimming flag of another department assigns no key";

    EXPECT_EQ(values(QStringLiteral("SELECT VORNAME, ANREDE, GESCHLECHT, ZAHLART, ZAHL_ADINR FROM ADRESSEN WHERE "
                                    "NAME1='Fam' AND VORNAME='Bert'")),
              QStringLiteral("Bert|Herr|M|RE|%1").arg(anna))
        << "a comma parts the names; the first of the family pays, also for one with an account";
    const qint32 bert =
        scalar(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE NAME1='Fam' AND VORNAME='Bert'")).toInt();
    EXPECT_EQ(memberships(bert), (QStringList{QStringLiteral("0|13.12.2026||A"), QStringLiteral("25|13.12.2026||A")}));
    EXPECT_TRUE(duesKeys(bert).isEmpty());

    EXPECT_EQ(values(QStringLiteral("SELECT TITEL, BEMERKUNG, ZAHL_ADINR FROM ADRESSEN WHERE VORNAME='Carla Maria'")),
              QStringLiteral("Dr.|Zeile 2|%1").arg(anna))
        << "the first name keeps all its words; an empty remark line adds no line break";

    // With family number 0 the payer is the person's own ADR_INR; the first name is stored as a
    // single blank, not as an empty text.
    const qint32 solo = memberByName(QStringLiteral("Solo"), QStringLiteral("ADR_INR")).toInt();
    EXPECT_EQ(values(QStringLiteral("SELECT VORNAME, FAM_NR, ZAHL_ADINR FROM ADRESSEN WHERE ADR_INR=?"), {solo}),
              QStringLiteral(" |0|%1").arg(solo))
        << "no family: no payer look-up";
    const qint32 fritz = memberByName(QStringLiteral("Fehl"), QStringLiteral("ADR_INR")).toInt();
    EXPECT_TRUE(duesKeys(fritz).isEmpty()) << "a key field that is no number keeps the member, without a key";
    EXPECT_EQ(
        logLines(result, QStringLiteral("Zeile 5: Hinweis: Feld 47 („x“) ist keine Beitragsschlüsselnummer")).size(),
        1);
    // Asks by first name, because a surname cut to the column's width would slip past a query for
    // the full one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE VORNAME='Lena'")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 6: abgelehnt: Mitglied Lena Überlangername")).size(), 1)
        << "a surname longer than its column refuses the line";
}

} // namespace
