// The bank file of a direct-debit run: one debit per payer, written byte for byte as the published layout has it,
// booked and locked together with the file, or nothing of it.

#include "CollectionRunFixture.h"
#include "DtausLayout.h"
#include "OtherUser.h"

#include "tavoro/collection/CollectionBankFile.h"
#include "TimeBounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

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
        return scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = ? AND HABEN <> 0"),
                      {run})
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
                             {"MNR. 1001,1002", "JAHRESBEITRAG", "BEITRAG BEN 1"});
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

// A bank code no bank has stops only its own debit: it is named, its lines become error lines of the run, what it
// would have collected is open again (a later run takes it once the code is right), and the others are written,
// booked and locked as ever.
TEST_F(CollectionBankFile, ARefusedDebitIsSetAsideOpenAndTheRestIsWritten)
{
    const auto run = executedRun();
    execute(QStringLiteral("UPDATE ADRESSEN SET BLZ = '05001051' WHERE ADR_INR = 4"));
    const collection::BankFile file = collection::writeBankFile(*run, folder.path());
    ASSERT_TRUE(file.ok) << file.Fehler.join(u'\n').toStdString();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    const QString reason = QStringLiteral(
        "Berg, Dora: Die Bankleitzahl „05001051“ beginnt mit 0; keine Bankleitzahl beginnt mit 0 oder 9.");
    EXPECT_EQ(file.Abgelehnt, QStringList{reason});

    const QByteArray expected = dtausHeaderA("LK") +
                                dtausRecordC("05", "50010517", "4711", "2970", "M\x5DLLER, ANNA",
                                             {"MNR. 1001,1002", "JAHRESBEITRAG", "BEITRAG BEN 1"}) +
                                dtausFooterE("1", "4711", "50010517", "2970");
    EXPECT_EQ(dtausReadAll(file.Path), expected);
    ASSERT_EQ(file.Lastschriften.size(), 1u);
    EXPECT_EQ(file.Summe, money::Amount::fromCents(2970));

    EXPECT_EQ(credits(run->ID()), 3);
    EXPECT_TRUE(run->KZGESPERRT());
    EXPECT_EQ(linksOf(106), QStringLiteral("0/0/0"));
    ASSERT_EQ(run->Fehler()->CountAll(), 1);
    const auto line = run->Fehler()->Item(1);
    EXPECT_EQ(line->FEHLERART(), 4);
    EXPECT_EQ(line->FEHLER_ADRINR(), 4);
    EXPECT_EQ(line->FEHLERTEXT(), QStringLiteral("Nicht in der Bankdatei: ") + reason);
    EXPECT_EQ(linesOf(*run->Protokoll()).filter(QStringLiteral("4:4:")), QStringList());

    // Corrected, the debit goes with the next run.
    execute(QStringLiteral("UPDATE ADRESSEN SET BLZ = '50010517' WHERE ADR_INR = 4"));
    const auto next = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    next->Execute(nullptr, false);
    EXPECT_EQ(linesOf(*next->Protokoll()).filter(QStringLiteral("4:4:")),
              QStringList{QStringLiteral("4:4:10:12,34:Beitrag")});
}

// Nothing a bank could collect, so no file: every payer's lines add up to nothing or less, or the only payer's
// debit is refused. Nothing is booked or locked, and the run says why; no error of the program is recorded. The run,
// which collects nothing, goes, and what it held is open for the next run.
TEST_F(CollectionBankFile, NothingToCollectWritesNoFile)
{
    const struct
    {
        const char *what;
        const char *blz;
        QStringList refused;
    } cases[] = {
        {"credit covers all", "50010517", {}},
        {"refused bank code",
         "90010517",
         {QStringLiteral("Adam, Carl: Die Bankleitzahl „90010517“ beginnt mit 9; keine Bankleitzahl beginnt mit 0 "
                         "oder 9.")}},
    };
    addAddress(3, QStringLiteral("Carl"), QStringLiteral("Adam"));
    addKeyOf(3, 1, 10);
    addBooking(104, 3, 3, 10, 10, 0);
    addBooking(105, 3, 3, 10, 0, 25, QStringLiteral("Gutschrift"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.refused.size())
            execute(QStringLiteral("UPDATE BJOURNAL SET HABEN = 0 WHERE ID = 105"));
        execute(QStringLiteral("UPDATE ADRESSEN SET BLZ = ? WHERE ADR_INR = 3"), {QString::fromLatin1(c.blz)});
        const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
        run->Execute(nullptr, false);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_GT(run->Protokoll()->CountAll(), 0);

        const collection::BankFile file = collection::writeBankFile(*run, folder.path());
        EXPECT_FALSE(file.ok);
        EXPECT_EQ(file.Fehler,
                  QStringList{QStringLiteral("Es gibt keine Lastschrift, die in eine Bankdatei geschrieben "
                                             "werden kann; es wurde keine Datei erstellt.")} +
                      c.refused +
                      QStringList{QString::fromUtf8("Der Beitragseinzug zieht damit nichts ein und wurde gelöscht; "
                                                    "was er einziehen sollte, ist wieder offen und wird vom nächsten "
                                                    "Beitragseinzug eingezogen.")});
        EXPECT_EQ(file.Abgelehnt, c.refused);
        EXPECT_TRUE(file.LaufGeloescht);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_TRUE(entries().isEmpty());
        EXPECT_EQ(credits(run->ID()), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE ID = ?"), {run->ID()}).toInt(), 0);
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE IFNULL(ID_LASTSCHRIFTENPOS, 0) <> 0")).toInt(),
            0);
    }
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

// The bank file is on the disk before it takes its name: after a power cut the name DTAUS1.TXT never stands on an
// empty or half-written file, which the club could hand to its bank. strace watches the system calls of another
// program, the test's own started again, as it writes a run's bank file: the file is synced under its first name
// before it is renamed.
TEST_F(CollectionBankFile, TheBankFileIsOnTheDiskBeforeItTakesItsName)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace watches the system calls";
    // Only the test asks whether strace may watch here: the other program, watched already, could not watch another.
    if (!secondprogram::isSecondProgram()) {
        QProcess probe;
        probe.start(strace, {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
        if (!probe.waitForFinished(testtime::bound(30000)) || probe.exitCode() != 0)
            GTEST_SKIP() << "strace may not watch here: " << probe.readAllStandardError().toStdString();
    }
    QTemporaryDir traceFolder;
    const QString trace = traceFolder.filePath(QStringLiteral("aufrufe.txt"));
    // The test command runs the tests under eatmydata, whose preloaded library answers fsync without calling it: the
    // watched program must make the calls the program makes.
    QStringList preloaded =
        qEnvironmentVariable("LD_PRELOAD").split(QRegularExpression(QStringLiteral("[: ]")), Qt::SkipEmptyParts);
    preloaded.removeIf([](const QString &library) { return library.contains(QStringLiteral("eatmydata")); });
    // The other program runs the test up to its start, as every other program does: it writes the bank file there,
    // watched from its first call on.
    const auto run = executedRun();
    const collection::BankFile written = collection::writeBankFile(*run, folder.path());
    ASSERT_TRUE(written.ok) << written.Fehler.join(u'\n').toStdString() << errorText().toStdString();
    OtherUser watched({QStringLiteral("env"), QStringLiteral("LD_PRELOAD=") + preloaded.join(QLatin1Char(':')), strace,
                       QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-e"),
                       QStringLiteral("trace=fsync,fdatasync,rename,renameat,renameat2"), QStringLiteral("-o"), trace});
    ASSERT_TRUE(watched.start([](const QString &) { return QStringLiteral("fertig"); }));
    watched.end();

    QFile calls(trace);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(calls.readAll()).split(QLatin1Char('\n'));
    const auto renamed = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        return line.contains(QStringLiteral("rename")) && line.contains(QStringLiteral("DTAUS1.TXT.unfertig\""));
    });
    ASSERT_NE(renamed, lines.end()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(std::any_of(lines.begin(), renamed, [](const QString &line) {
        return line.contains(
            QRegularExpression(QStringLiteral("f(data)?sync\\(\\d+<[^>]*/DTAUS1\\.TXT\\.unfertig>\\) = 0")));
    })) << lines.join(QLatin1Char('\n')).toStdString();
}

// A run that an earlier build locked when another run's file was written, without a file of its own, is unlocked when
// the run list opens, and can be undone; a run with its own file stays locked.
TEST_F(CollectionBankFile, ARunLockedByAnotherRunsFileIsUnlocked)
{
    const auto earlier = executedRun();
    addBooking(9107, 4, 4, 10, 5, 0, QStringLiteral("Nachzahlung"));
    const auto later = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    later->Execute(nullptr, false);
    ASSERT_TRUE(collection::writeBankFile(*later, folder.path()).ok) << errorText().toStdString();
    execute(QStringLiteral("UPDATE BEITRAGSEINZUEGE SET KZGESPERRT = -1"));

    EXPECT_EQ(collection::unlockRunsWithoutBankFile(*application), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    const auto locked = [this](qint32 run) {
        return scalar(QStringLiteral("SELECT KZGESPERRT FROM BEITRAGSEINZUEGE WHERE ID = ?"), {run}).toBool();
    };
    EXPECT_FALSE(locked(earlier->ID()));
    EXPECT_TRUE(locked(later->ID()));
    EXPECT_EQ(collection::unlockRunsWithoutBankFile(*application), 0);

    ASSERT_TRUE(earlier->ParentCollection()->ReadAgain(*earlier));
    earlier->Undo();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE ID = ?"), {earlier->ID()}).toInt(), 0);
}
