// The list and the accompanying sheets of a collection run's bank file.

#include "ReportFixture.h"

#include "reports/BankFileSheets.h"
#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/collection/ManualBankFile.h"

namespace {

// Two debits as the writer hands them over: one with three purposes and a holder of 40 characters, one with one.
collection::BankFile bankFileSheetsFile()
{
    // Filled in by hand without running the writer, so the three sums at the end must be changed
    // together with the debits.
    collection::BankFile file;
    file.ok = true;
    // The order is bank code, account number, holder.
    file.Konto = {QStringLiteral("37050198"), QStringLiteral("1234567"), QStringLiteral("TSV Musterstadt")};
    file.Bankname = QStringLiteral("Sparkasse Musterstadt");
    file.DATUM_ZEIT = QDateTime(QDate(2026, 12, 13), QTime(10, 30));
    file.Lastschriften.push_back(
        {QStringLiteral("Hildegard-Wilhelmine von Ostermann-Lüd"),
         QStringLiteral("50010517"),
         QStringLiteral("4711"),
         money::Amount::fromCents(2970),
         QStringLiteral("MNR. 1001,1002,1002"),
         {QStringLiteral("Jahresbeitrag"), QStringLiteral("Beitrag Ben 1"), QStringLiteral("Beitrag Ben 2")}});
    file.Lastschriften.push_back({QStringLiteral("Berg, Dora"),
                                  QStringLiteral("50010517"),
                                  QStringLiteral("98765"),
                                  money::Amount::fromCents(123456),
                                  QStringLiteral("MNR. 1004"),
                                  {QStringLiteral("Beitrag")}});
    // The sums follow from the two debits: 2970 + 123456 = 126426 cents, account numbers 4711 +
    // 98765 = 103476, and the shared bank code 50010517 counted twice = 100021034.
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
    // Differs from the account holder "TSV Musterstadt" in the file, so the printout shows which
    // of the two names stands where.
    setClubName(QStringLiteral("TSV Musterstadt 1887 e.V."));
    reports::Bankdatei(club(), bankFileSheetsFile(), QStringLiteral("VEREIN"), 123456789);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // One document for the list and one for each of the two accompanying sheets; the manual
    // variant below makes do with two.
    EXPECT_EQ(drucker.Dokumente()->Count(), 3);
    expectPrintout(QStringLiteral("Bankdatei"));
}

TEST_F(BankFileSheetsTest, ADriveWithoutLabel)
{
    // A null label and a negative serial number: the number must keep its sign, and the missing
    // label is worded differently in the two places checked below.
    reports::Bankdatei(club(), bankFileSheetsFile(), QString(), -5);
    const QStringList lines = printout();
    EXPECT_TRUE(lines.contains(QStringLiteral("|Datenträgerbezeichnung: (keine Bezeichnung) (Seriennummer: -5)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|Datenträger-Name (Label)........................: (Kein "
                                              "Datenträger-Name vorhanden)")));
}

namespace {

// Three transfers as the manual list holds them: a payee of 40 characters with three purposes, one with VZ3 and
// VZ4, one with only the first purpose; the file took the first and the third, in that order.
class ManualBankFileSheets : public ReportFixture
{
protected:
    // The manual entry carries only the address number, so the printed payee name has to come from
    // this row. ID and ADR_INR are the same number, while the member number is 1000 higher.
    void manualPayee(qint32 adrInr, const QString &name1, const QString &vorname)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, NAME1, VORNAME, KZEHEMALIG) VALUES (?, ?, "
                               "?, ?, ?, False)"),
                {adrInr, adrInr, 1000 + adrInr, name1, vorname});
    }

    std::shared_ptr<clsMANUELLE_LSTItem> manualEntry(qint32 adrInr, const char *blz, const char *konto, double betrag,
                                                     const QStringList &purposes)
    {
        // The entry is added to the list in memory and Apply() is not called; the report receives
        // it through the list object.
        const auto entry = list.Add(pattern::StatusNew);
        entry->setART(clsMANUELLE_LSTItem::Ueberweisung);
        entry->setADR_INR(adrInr);
        entry->setBLZ(QString::fromLatin1(blz));
        entry->setKONTO_NR(QString::fromLatin1(konto));
        entry->setRECHNUNGS_BETRAG(betrag);
        // value() gives an empty string past the end of the list, so a caller may pass fewer than
        // four purposes and the remaining fields stay empty.
        entry->setVZ1(purposes.value(0));
        entry->setVZ2(purposes.value(1));
        entry->setVZ3(purposes.value(2));
        entry->setVZ4(purposes.value(3));
        return entry;
    }

    // GoogleTest builds a new fixture object for each test, so the list starts empty. The order of
    // the manualEntry calls sets the positions that the file refers to.
    clsMANUELLE_LST list;
};

} // namespace

TEST_F(ManualBankFileSheets, TransfersPrintAsDebitsWithTheFilesFigures)
{
    manualPayee(1, QStringLiteral("Ostermann-Lüdenscheid-Wilhelmshöhe"), QStringLiteral("Hilde"));
    manualPayee(2, QStringLiteral("Berg"), QStringLiteral("Dora"));
    manualPayee(3, QStringLiteral("Adam"), QStringLiteral("Carl"));
    manualEntry(1, "50010517", "4711", 29.70, {QStringLiteral("Re.-Nr. 17"), QStringLiteral("Re.-Datum 01.12.2026")});
    // VZ2 is left empty between filled purposes, so the line with VZ3 and VZ4 must not depend on
    // VZ2.
    manualEntry(
        2, "37050198", "98765", 12.34,
        {QStringLiteral("Re.-Nr. 18"), QString(), QStringLiteral("abzgl. Skonto 0,25"), QStringLiteral("Vz 4")});
    // Stays out of Positionen and out of the sums; if it were printed or added, the total would be
    // 142,04 instead of 42,04.
    manualEntry(3, "50010517", "5", 100, {QStringLiteral("Nicht in der Datei")});
    collection::ManualBankFile file;
    file.ok = true;
    file.Konto = {QStringLiteral("37050198"), QStringLiteral("1234567"), QStringLiteral("TSV Musterstadt")};
    file.Bankname = QStringLiteral("Sparkasse Musterstadt");
    // Positions count from 1 in the order of the list: 2 is Berg, 1 is Ostermann, and 3, Adam, is
    // left out.
    file.Positionen = {2, 1};
    // Sums of the two chosen entries only: 12,34 + 29,70 = 42,04, account numbers 98765 + 4711 =
    // 103476, bank codes 37050198 + 50010517 = 87060715.
    file.Summe = money::Amount::fromCents(4204);
    file.SummeKontonummern = 103476;
    file.SummeBankleitzahlen = 87060715;

    reports::ManuelleBankdatei(club(), list, file, QStringLiteral("VEREIN"), 42);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // Stops the test here on a wrong count, because the next lines access documents 1 and 2;
    // Item() counts from 1.
    ASSERT_EQ(drucker.Dokumente()->Count(), 2);
    EXPECT_EQ(drucker.Dokumente()->Item(1)->Name(), QStringLiteral("Ausgeführte Lastschriften"));
    EXPECT_EQ(drucker.Dokumente()->Item(2)->Name(), QStringLiteral("Datenträgerbegleitzettel"));

    const QStringList lines = printout();
    // Looks for a complete line, blanks included, and on a failure shows the wanted line with the
    // whole printout.
    const auto has = [&lines](const QString &line) {
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join(u'\n').toStdString();
    };
    // No bank code line in the header: the currency follows the account number.
    const qsizetype account = lines.indexOf(QStringLiteral("|Kontonummer           : 1234567"));
    ASSERT_GE(account, 0);
    EXPECT_EQ(lines.value(account + 1), QStringLiteral("|Währung               : EURO"));
    has(QStringLiteral("|Kontobezeichnung      : Sparkasse Musterstadt"));
    // Berg first, as written: VZ3 filled gives a fourth line; the long name is cut to 35 and a blank.
    has(QStringLiteral("|Berg, Dora                          37050198      98765                    12,34"));
    // filter() matches part of a line, so this finds the purpose whatever follows it and also
    // proves that it is printed just once.
    EXPECT_EQ(lines.filter(QStringLiteral("|Re.-Nr. 18")).size(), 1);
    // The first purpose of a pair fills 36 characters: 18 of text and 18 blanks come before "Vz
    // 4".
    has(QStringLiteral("|abzgl. Skonto 0,25                  Vz 4"));
    // The surname has 34 characters and the comma is the 35th, so the first name Hilde drops out
    // completely and one blank separates the bank code.
    has(QStringLiteral("|Ostermann-Lüdenscheid-Wilhelmshöhe, 50010517      4711                     29,70"));
    has(QStringLiteral("|Re.-Nr. 17                          Re.-Datum 01.12.2026"));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Nicht in der Datei")));
    // Counts lines, not dashes: a rule counts once however long it is.
    EXPECT_EQ(lines.filter(QStringLiteral("- - - - -")).size(), 2);
    has(QStringLiteral("*|Gesamtbetrag EUR: 42,04"));
    // The institute's sheet with the file's count and sums.
    has(QStringLiteral("|Ausfertigung für das Institut"));
    has(QStringLiteral("|Anzahl der Lastschriften........................: 2"));
    has(QStringLiteral("|Summe EUR.......................................: 42,04"));
    has(QStringLiteral("|Kontrollsumme Kontonummern......................: 103476"));
    has(QStringLiteral("|Kontrollsumme Bankleitzahl......................: 87060715"));
    // Only the institute's copy is printed for a manual list, which is why there are two documents
    // and not three.
    EXPECT_FALSE(lines.contains(QStringLiteral("|Ausfertigung für den Einreicher")));
}
