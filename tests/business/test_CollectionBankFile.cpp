// The bank file of a direct-debit run: one debit per payer, written byte for byte as the published layout has it,
// booked and locked together with the file, or nothing of it.

#include "CollectionRunFixture.h"
#include "DtausLayout.h"

#include "tavoro/collection/CollectionBankFile.h"

#include <QDir>

class CollectionBankFile : public CollectionRunFixture
{
protected:
    std::shared_ptr<clsBEITRAGSEINZUEGEItem> executedRun()
    {
        addBankFilePayers();
        const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
        run->Execute(nullptr, false);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return run;
    }

    qint32 credits(qint32 run)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = ? AND HABEN <> 0"), {run})
            .toInt();
    }

    QStringList entries()
    {
        return QDir(folder.path()).entryList(QStringList{QStringLiteral("1312*")}, QDir::AllEntries);
    }
};

TEST_F(CollectionBankFile, OneDebitPerPayerByteForByteBookedAndLockedWithTheFile)
{
    const auto run = executedRun();
    ASSERT_EQ(linesOf(*run->Protokoll()),
              (QStringList{QStringLiteral("3:3:10:10,00:Beitrag 2026"), QStringLiteral("3:3:10:-10,00:Guthaben"),
                           QStringLiteral("4:4:10:12,34:Beitrag"), QStringLiteral("1:1:10:29,40:Jahresbeitrag"),
                           QStringLiteral("1:2:10:0,10:Beitrag Ben 1"), QStringLiteral("1:2:10:0,20:Beitrag Ben 2")}));

    const collection::BankFile file = collection::writeBankFile(*run, folder.path());
    ASSERT_TRUE(file.ok) << file.Fehler.join(u'\n').toStdString() << errorText().toStdString();
    EXPECT_EQ(file.Path, QDir(folder.path()).filePath(QStringLiteral("13122026_1030/DTAUS1.TXT")));

    QByteArray expected = dtausHeaderA("LK");
    expected += dtausRecordC("05", "50010517", "98765", "1234", "BERG, DORA", {"MNR. 1004", "BEITRAG"});
    expected += dtausRecordC("05", "50010517", "4711", "2970", "M\x5DLLER, ANNA",
                             {"MNR. 1001,1002,1002", "JAHRESBEITRAG", "BEITRAG BEN 1"});
    // Two debits; 98765 + 4711; 50010517 twice; 12,34 + 29,70.
    expected += dtausFooterE("2", "103476", "100021034", "4204");
    EXPECT_EQ(dtausReadAll(file.Path), expected);

    // The sheets' figures are those of the file.
    ASSERT_EQ(file.Lastschriften.size(), 2u);
    EXPECT_EQ(file.Lastschriften[1].VZWECK,
              (QStringList{QStringLiteral("Jahresbeitrag"), QStringLiteral("Beitrag Ben 1"),
                           QStringLiteral("Beitrag Ben 2")}));
    EXPECT_EQ(file.Summe, money::Amount::fromCents(4204));
    EXPECT_EQ(file.SummeKontonummern, 103476);
    EXPECT_EQ(file.SummeBankleitzahlen, 100021034);

    // Credited are exactly the lines in the file: Adam's two lines stay unbooked.
    EXPECT_EQ(credits(run->ID()), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG WHERE ADRINR = 3 AND ID_BJOURNAL = 0"))
                  .toInt(),
              2);
    EXPECT_TRUE(run->KZGESPERRT());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = 1")).toDouble(), 0);

    // A second file of the same minute is a file of its own.
    const auto later = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    addBooking(9107, 4, 4, 10, 5, 0, QStringLiteral("Nachzahlung"));
    later->Execute(nullptr, false);
    const collection::BankFile second = collection::writeBankFile(*later, folder.path());
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.Path, QDir(folder.path()).filePath(QStringLiteral("13122026_1030_2/DTAUS1.TXT")));
    EXPECT_EQ(dtausReadAll(file.Path), expected);
}

TEST_F(CollectionBankFile, ARefusedAccountNumberLeavesNoFileNoBookingAndNoLock)
{
    const auto run = executedRun();
    execute(QStringLiteral("UPDATE ADRESSEN SET KONTO_NR = '12345678901' WHERE ADR_INR = 4"));
    const collection::BankFile file = collection::writeBankFile(*run, folder.path());
    EXPECT_FALSE(file.ok);
    ASSERT_EQ(file.Fehler.size(), 1);
    EXPECT_EQ(file.Fehler[0], QStringLiteral("Berg, Dora: Die Kontonummer „12345678901“ hat nicht 1 bis 10 Ziffern."));
    EXPECT_GT(errors.Count(), 0);
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(credits(run->ID()), 0);
    EXPECT_FALSE(run->KZGESPERRT());
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KZGESPERRT FROM BEITRAGSEINZUEGE WHERE ID = ?"), {run->ID()}).toBool());
}

TEST_F(CollectionBankFile, ARunOnDepartmentLevelNeedsItsDepartment)
{
    const auto run = executedRun();
    run->setKZKONTODATENABT(true);
    run->setSELKRITERIUM1(QStringLiteral("-1"));
    run->setSELKRITERIUM3(QString());
    const collection::BankFile file = collection::writeBankFile(*run, folder.path());
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.Fehler.value(0).startsWith(QStringLiteral("Der Beitragseinzug ist ungültig")));
    EXPECT_TRUE(entries().isEmpty());

    // With its department the file goes to the department's account.
    errors.Clear();
    run->setSELKRITERIUM1(QStringLiteral("1"));
    const collection::BankFile department = collection::writeBankFile(*run, folder.path());
    ASSERT_TRUE(department.ok) << department.Fehler.join(u'\n').toStdString();
    EXPECT_EQ(department.Konto.KONTO_NR, QStringLiteral("777"));
    EXPECT_EQ(dtausReadAll(department.Path).mid(60, 10), QByteArray("0000000777"));
}
