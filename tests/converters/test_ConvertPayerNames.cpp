// The member export with payer names, converted in two passes, field by field.

#include "ConverterFixture.h"

namespace {

// Converts the zahlernamen export and checks whom each member's ZAHL_ADINR points to. A payer is
// given by name and may stand later in the file, so the link is made in a second pass, once the
// addresses exist. The cases go from a name that matches one address, through a missing name
// settled by the family, to names that match none or two, where the member stays his own payer.
// The last checks separate a faulty field that only earns a hint from one that refuses the line.
class ConvertPayerNames : public ConverterFixture
{
protected:
    // Returns an ADR_INR, not a member number, so compare it with adrInr(). A value that is no
    // number becomes 0.
    qint32 payerOf(int mitglNr) { return member(mitglNr, QStringLiteral("ZAHL_ADINR")).toInt(); }
};

TEST_F(ConvertPayerNames, TwoPassesLinkPayersByName)
{
    const converters::ConversionResult result = convert(QStringLiteral("zahlernamen"), QStringLiteral("zahlernamen"));
    ASSERT_TRUE(result.written);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='A' AND NR BETWEEN 1 AND 6")), 6);
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, JB, ZW FROM STAMM1 WHERE ART='B' AND NR IN (1, 7) ORDER BY NR")),
              (QStringList{QStringLiteral("1|54|2"), QStringLiteral("7|0|2")}))
        << "the keys are paid half-yearly";

    // ZAHLART stays LS although the three bank columns are empty; kommunikationsliste expects RE
    // for a member without an account.
    EXPECT_EQ(values(QStringLiteral("SELECT FAM_NR, VORNAME, NAME1, STRASSE, PLZ, ORT, GEBTAG, ANREDE, GESCHLECHT, "
                                    "BR_ANREDE, ZAHLART, KONTO_NR, BLZ, BANKNAME FROM ADRESSEN WHERE MITGL_NR=1001")),
              QStringLiteral("3|Anna|Kind|Weg 2|01234|Ort|01.01.2010|Frau|W|Sehr geehrte Frau Kind|LS|||"));
    const qint32 paul = adrInr(1003);
    EXPECT_EQ(payerOf(1001), paul) << "the second pass links a payer who stands later in the file";
    EXPECT_EQ(memberships(adrInr(1001)),
              (QStringList{QStringLiteral("0|01.01.2000||A"), QStringLiteral("2|01.01.2000||A")}));
    EXPECT_EQ(duesKeys(adrInr(1001)), QStringList{QStringLiteral("0|1")});

    EXPECT_EQ(values(QStringLiteral("SELECT ZAHLART, KONTO_NR, BLZ, BANKNAME FROM ADRESSEN WHERE MITGL_NR=1002")),
              QStringLiteral("LS|4711|86055592|Unbekannt"))
        << "only \"Rechnung\" as it stands is an invoice; an account without a bank name";
    EXPECT_EQ(payerOf(1002), paul);
    // Paul is RE himself and still his own payer below, so the link does not depend on ZAHLART.
    EXPECT_EQ(values(QStringLiteral("SELECT ZAHLART, BANKNAME FROM ADRESSEN WHERE MITGL_NR=1003")),
              QStringLiteral("RE|Spk"));
    EXPECT_EQ(payerOf(1003), paul);
    // Without an account and a payer name: the family's member with an account, and along with him his payer.
    EXPECT_EQ(payerOf(1009), paul) << "a payer pays for himself";
    // Members 1001, 1002, 1003 and 1009 all end with Paul as payer, but only one of these links
    // may be reported in these words.
    EXPECT_EQ(logLines(result, QStringLiteral("wird nun ebenfalls von „Paul Papa“ bezahlt")).size(), 1);

    EXPECT_EQ(payerOf(1004), adrInr(1004)) << "a name written surname first matches no one; family 0 has no payer";
    EXPECT_EQ(
        logLines(result, QStringLiteral("Zeile 4: übersprungen: Zahler „Papa Paul“ passt auf keine Adresse")).size(),
        1);
    // Two addresses fit the name, and picking either could charge the wrong person, so the member
    // keeps his own number.
    EXPECT_EQ(payerOf(1005), adrInr(1005));
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 5: übersprungen: Zahler „Tom Twin“ passt auf 2 Adressen, nicht "
                                              "verknüpft"))
                  .size(),
              1);

    EXPECT_TRUE(duesKeys(adrInr(1008)).isEmpty()) << "a key field that is no number keeps the member, without a key";
    EXPECT_EQ(
        logLines(result, QStringLiteral("Zeile 8: Hinweis: Feld 16 („x“) ist keine Beitragsschlüsselnummer")).size(),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR=1010")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("Zeile 10: abgelehnt:")).size(), 1)
        << "a surname longer than its column refuses the line";
}

} // namespace
