// The list and the accompanying sheets of a collection run's bank file.

#include "ReportFixture.h"

#include "reports/BankFileSheets.h"
#include "tavoro/collection/CollectionBankFile.h"

namespace {

// Two debits as the writer hands them over: one with three purposes and a holder of 40 characters, one with one.
collection::BankFile bankFileSheetsFile()
{
    collection::BankFile file;
    file.ok = true;
    file.Konto = {QStringLiteral("37050198"), QStringLiteral("1234567"), QStringLiteral("TSV Musterstadt")};
    file.Bankname = QStringLiteral("Sparkasse Musterstadt");
    file.DATUM_ZEIT = QDateTime(QDate(2026, 12, 13), QTime(10, 30));
    file.Lastschriften.push_back({QStringLiteral("Hildegard-Wilhelmine von Ostermann-Lüd"), QStringLiteral("50010517"),
                                  QStringLiteral("4711"), money::Amount::fromCents(2970),
                                  QStringLiteral("MNR. 1001,1002,1002"),
                                  {QStringLiteral("Jahresbeitrag"), QStringLiteral("Beitrag Ben 1"),
                                   QStringLiteral("Beitrag Ben 2")}});
    file.Lastschriften.push_back({QStringLiteral("Berg, Dora"), QStringLiteral("50010517"), QStringLiteral("98765"),
                                  money::Amount::fromCents(123456), QStringLiteral("MNR. 1004"),
                                  {QStringLiteral("Beitrag")}});
    file.Summe = money::Amount::fromCents(126426);
    file.SummeKontonummern = 103476;
    file.SummeBankleitzahlen = 100021034;
    return file;
}

} // namespace

class BankFileSheetsTest : public ReportFixture
{
};

TEST_F(BankFileSheetsTest, TheListAndBothAccompanyingSheets)
{
    setClubName(QStringLiteral("TSV Musterstadt 1887 e.V."));
    reports::Bankdatei(club(), bankFileSheetsFile(), QStringLiteral("VEREIN"), 123456789);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(drucker.Dokumente()->Count(), 3);
    expectPrintout(QStringLiteral("Bankdatei"));
}

TEST_F(BankFileSheetsTest, ADriveWithoutLabel)
{
    reports::Bankdatei(club(), bankFileSheetsFile(), QString(), -5);
    const QStringList lines = printout();
    EXPECT_TRUE(lines.contains(QStringLiteral("|Datenträgerbezeichnung: (keine Bezeichnung) (Seriennummer: -5)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|Datenträger-Name (Label)........................: (Keine "
                                              "Datenträger-Name vorhanden)")));
}
