// The collection run screens on a small club: a direct-debit run tried, started, written to its bank file (read
// back field by field), booked and locked; undo refused once locked and allowed before; a refused bank file that
// locks nothing; the run list's pages; the run dialog's checks.

#include "CollectionScreensFixture.h"
#include "DtausReader.h"
#include "SqliteShell.h"
#include "WithOtherUser.h"

#include "controls/basisTextbox.h"
#include "platform/DataGrid.h"
#include "runs/collection/bapiBEITRAGSEINZUG.h"
#include "runs/collection/bapiBEITRAGSEINZUGERGEBNIS.h"
#include "runs/collection/bapiLASTSCHRIFTGRID.h"
#include "runs/collection/CollectionScreens.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "runs/collection/fBeitragseinzug.h"
#include "runs/collection/fBeitragseinzugErgebnis.h"
#include "runs/debitpositions/bapiSOLLSTELLUNGGRID.h"
#include "runs/debitpositions/fSollstellungen.h"
#include "runs/dunning/bapiMahnlaeufe.h"
#include "runs/dunning/fMahnlaeufe.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/collection/DtausFile.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"

#include <functional>
#include <QCoreApplication>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace runs::collection;

class CollectionRunScreens : public CollectionScreensFixture
{
protected:
    std::unique_ptr<fBeitragseinzuege> openList()
    {
        auto list = std::make_unique<fBeitragseinzuege>(*application);
        list->setParentObj(application->Beitragseinzug());
        return list;
    }

    qint32 storedRuns() { return scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE")).toInt(); }

    // The run list's current direct-debit run put on the run at that position.
    static void selectRun(fBeitragseinzuege &list, int position)
    {
        platform::DataGrid &grid = *list.Lastschriften()->Grid();
        grid.setRow(grid.RowOfItem(position));
    }
};

TEST_F(CollectionRunScreens, ADirectDebitRunIsTriedStartedWrittenBookedAndLocked)
{
    addBankFilePayers();
    const auto list = openList();

    QString testTotal;
    scripts.push_back([&](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Neuer Beitragseinzug für Lastschrift"));
        EXPECT_EQ(find<QPushButton>(form, "cmdSpeichern")->text(), QStringLiteral("Abbuchen"));
        EXPECT_FALSE(find<QPushButton>(form, "cmdProtokoll")->isEnabled());
        EXPECT_EQ(find<basisTextbox>(form, "txtNameVerein")->Text(), QStringLiteral("SV Grün-Weiß"));
        EXPECT_EQ(find<basisTextbox>(form, "txtBLZVereinskonto")->Text(), QStringLiteral("37050198"));
        EXPECT_TRUE(find<QRadioButton>(form, "optVereinskonto")->isChecked());
        EXPECT_TRUE(find<basisTextbox>(form, "txtVZweck1")->ReadOnly());
        click(form, "cmdTestlauf");
    });
    scripts.push_back([&](QDialog &form) {
        auto &results = dynamic_cast<fBeitragseinzugErgebnis &>(form);
        EXPECT_TRUE(results.Test);
        EXPECT_EQ(results.pages()->currentIndex(), 0);
        EXPECT_TRUE(results.pages()->isTabVisible(1));
        EXPECT_FALSE(results.pages()->isTabVisible(2));
        testTotal = find<QLabel>(*results.protocol(1), "lblSumme")->text();
        EXPECT_EQ(results.protocol(1)->Grid()->RowCount() > 0, true);
        // A test run writes nothing.
        EXPECT_EQ(storedRuns(), 0);
    });
    scripts.push_back([&](QDialog &form) {
        answers = {platform::vbYes};
        click(form, "cmdSpeichern");
        EXPECT_TRUE(shownTexts().contains(QStringLiteral("Achtung: Nach einem Beitragseinzug kann keine Sollstellung "
                                                         "mehr rückgängig gemacht werden. Möchten Sie fortfahren?")))
            << shownTexts().join(u'\n').toStdString();
    });
    qint32 protocolRows = 0;
    scripts.push_back([&](QDialog &form) {
        auto &results = dynamic_cast<fBeitragseinzugErgebnis &>(form);
        EXPECT_FALSE(results.Test);
        protocolRows = results.protocol(1)->ParentObj()->CountAll();
    });
    click(*list, "cmdNeu");
    EXPECT_EQ(testTotal, QStringLiteral("42,04 €"));
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fBeitragseinzug"), QStringLiteral("fBeitragseinzugErgebnis"),
                                       QStringLiteral("fBeitragseinzug"), QStringLiteral("fBeitragseinzugErgebnis")}));
    EXPECT_EQ(protocolRows, 6) << errorText().toStdString();
    ASSERT_EQ(storedRuns(), 1);
    ASSERT_EQ(list->Lastschriften()->Grid()->RowCount(), 1);
    EXPECT_EQ(list->Lastschriften()->CurrentColIndex(), 1);

    // The bank file from the list, read back record by record.
    answers = {platform::vbYes};
    click(*list, "cmdDTAUS");
    const QString path = QDir(bankFolder).filePath(QStringLiteral("13122026_1030/DTAUS1.TXT"));
    ASSERT_TRUE(QFile::exists(path)) << shownTexts().join(u'|').toStdString() << errorText().toStdString();
    const DtausContent file = dtausRead(dtausFileBytes(path));
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.kind, "LK");
    EXPECT_EQ(file.clubBlz, "37050198");
    EXPECT_EQ(file.clubKonto, "0001234567");
    EXPECT_EQ(file.date, "131226");
    ASSERT_EQ(file.debits.size(), 2u);
    EXPECT_EQ(file.debits[0].name, "BERG, DORA");
    EXPECT_EQ(file.debits[0].textKey, "05");
    EXPECT_EQ(file.debits[0].cents, 1234);
    EXPECT_EQ(file.debits[1].name, "M\x5DLLER, ANNA");
    EXPECT_EQ(file.debits[1].konto, "0000004711");
    EXPECT_EQ(file.debits[1].cents, 2970);
    // Each member once, though the payer pays two lines for Ben (1002).
    EXPECT_EQ(file.debits[1].purpose, (QList<QByteArray>{"MNR. 1001,1002", "JAHRESBEITRAG", "BEITRAG BEN 1"}));
    // The closing record adds up what the debits carry.
    EXPECT_EQ(file.count, 2);
    EXPECT_EQ(file.centSum, file.debits[0].cents + file.debits[1].cents);
    EXPECT_EQ(file.accountSum, 98765 + 4711);
    EXPECT_EQ(file.bankCodeSum, 2 * 50010517LL);

    // Booked, stamped and locked.
    EXPECT_TRUE(list->Lastschriften()->ParentObj()->Item(1)->KZGESPERRT());
    // The lock shown is the stored one: nothing of the run is left to save.
    EXPECT_EQ(list->Lastschriften()->ParentObj()->Item(1)->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(list->Lastschriften()->ParentObj()->Item(1)->IsDirty());
    // What went to the bank stays collected and credited.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE HABEN <> 0 AND ID_LASTSCHRIFTENPOS > 0")).toInt(),
        4);
    EXPECT_NE(linksOf(101), QStringLiteral("0/0/0"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KZGESPERRT FROM BEITRAGSEINZUEGE")).toBool());
    QCoreApplication::processEvents(); // the list follows the stamp stored once control is back
    EXPECT_EQ(list->Lastschriften()->Grid()->CellText(1, QStringLiteral("DTAUS")), QStringLiteral("13.12.2026"));

    // Asked for, a second file of the same debits is written; its question names the first.
    messages.clear();
    answers = {platform::vbYes};
    selectRun(*list, 1);
    click(*list, "cmdDTAUS");
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.front().text.startsWith(
        QStringLiteral("Für diesen Beitragseinzug wurde am 13.12.2026 bereits die DTAUS-Datei „%1“ erstellt.")
            .arg(QDir::toNativeSeparators(path))))
        << messages.front().text.toStdString();
    EXPECT_EQ(dtausFileBytes(QDir(bankFolder).filePath(QStringLiteral("13122026_1030_2/DTAUS1.TXT"))),
              dtausFileBytes(path));

    // Undo is refused once the bank file went out.
    answers = {platform::vbYes};
    selectRun(*list, 1);
    click(*list, "cmdRueckgaengig");
    EXPECT_EQ(messages.back().text, QStringLiteral("Diese Lastschrift kann nicht mehr rückgängig gemacht werden."));
    EXPECT_EQ(storedRuns(), 1);
}

TEST_F(CollectionRunScreens, UndoOfAnUnlockedRunRemovesItsRowAndKeepsTheOthers)
{
    addBankFilePayers();
    const auto first = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    first->Execute(nullptr, false);
    addBooking(9107, 4, 4, 10, 5, 0, QStringLiteral("Nachzahlung"));
    const auto second = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    second->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    const qint32 secondId = second->ID();

    const auto list = openList();
    ASSERT_EQ(list->Lastschriften()->CurrentColIndex(), 2);
    selectRun(*list, 1);
    answers = {platform::vbNo};
    click(*list, "cmdRueckgaengig");
    EXPECT_EQ(storedRuns(), 2);

    answers = {platform::vbYes};
    click(*list, "cmdRueckgaengig");
    EXPECT_EQ(messages.back().text, QStringLiteral("Die Lastschrift wurde erfolgreich rückgängig gemacht."));
    EXPECT_EQ(storedRuns(), 1);
    QCoreApplication::processEvents(); // the list follows the runs stored once control is back
    ASSERT_EQ(list->Lastschriften()->Grid()->RowCount(), 1);
    EXPECT_EQ(list->Lastschriften()->ParentObj()->Item(1)->ID(), secondId);
    // What the first run collected is open again.
    EXPECT_EQ(linksOf(101), QStringLiteral("0/0/0"));
}

// A club's real names and texts: a club name of 41 characters, a payer's name of 32 and an account holder of 28, a
// dues text of 32, a payer with five lines (his member numbers run past the purpose field), an apostrophe and
// parentheses. Every payer is in the file, read back by the published layout; a payer whose bank code no bank has
// is named, set aside and left open; the list shows the bank file's progress.
TEST_F(CollectionRunScreens, TheClubsFileTakesEveryPayerWithLongNamesAndOddCharacters)
{
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'Turn- und Sportverein Grün-Weiß 1899 e.V.'"));
    addAddress(1, QStringLiteral("Maximilian"), QStringLiteral("Schmidt-Hohenzollern"));
    addAddress(2, QStringLiteral("Sean"), QStringLiteral("O'Brien"), 0, QStringLiteral("LS"),
               QStringLiteral("50010517"), QStringLiteral("2222"));
    addAddress(3, QStringLiteral("Anna"), QStringLiteral("Berg"), 0, QStringLiteral("LS"), QStringLiteral("37050198"),
               QStringLiteral("3333"));
    execute(QStringLiteral("UPDATE ADRESSEN SET KTOINH1 = 'Anna-Katharina Berg-Lindholm' WHERE ADR_INR = 3"));
    addAddress(4, QStringLiteral("Dora"), QStringLiteral("Zander"), 0, QStringLiteral("LS"), QStringLiteral("01234567"),
               QStringLiteral("4444"));
    for (const qint32 adrInr : {1, 2, 3, 4})
        addKeyOf(adrInr, 1, 10);
    addBooking(101, 1, 1, 10, 10, 0, QStringLiteral("Mitgliedsbeitrag Erwachsene 2026"));
    addBooking(102, 1, 1, 10, 10, 0, QStringLiteral("Jugend (U18)"));
    for (const qint32 id : {103, 104, 105})
        addBooking(id, 1, 1, 10, 10, 0, QStringLiteral("Beitrag"));
    addBooking(106, 2, 2, 10, 20, 0, QStringLiteral("Beitrag (Jugend U18)"));
    addBooking(107, 3, 3, 10, 12.34, 0, QStringLiteral("Beitrag"));
    addBooking(108, 4, 4, 10, 5, 0, QStringLiteral("Beitrag"));
    const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    run->setNAMEVEREIN(QStringLiteral("Turn- und Sportverein Grün-Weiß 1899 e.V."));
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    ASSERT_EQ(run->Protokoll()->CountAll(), 8);

    const auto list = openList();
    auto *progress = find<QProgressBar>(*list, "prgFortschritt");
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisibleTo(list.get()));
    std::vector<std::pair<int, int>> shown;
    QObject::connect(progress, &QProgressBar::valueChanged,
                     [&](int value) { shown.emplace_back(value, progress->maximum()); });
    answers = {platform::vbYes};
    click(*list, "cmdDTAUS");
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::make_pair(8, 8));
    EXPECT_FALSE(progress->isVisibleTo(list.get()));

    const QString zander = QStringLiteral("Zander, Dora: Die Bankleitzahl „01234567“ beginnt mit 0; keine "
                                          "Bankleitzahl beginnt mit 0 oder 9.");
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Diese Lastschriften konnten nicht in die Datei geschrieben "
                                                     "werden; sie stehen in den Fehlern des Beitragseinzugs und "
                                                     "bleiben offen:\n") +
                                      zander))
        << shownTexts().join(u'|').toStdString();
    const QString path = QDir(bankFolder).filePath(QStringLiteral("13122026_1030/DTAUS1.TXT"));
    const DtausContent file = dtausRead(dtausFileBytes(path));
    ASSERT_TRUE(file.ok) << file.problems.join(u'\n').toStdString();
    EXPECT_EQ(file.clubName, "TURN- UND SPORTVEREIN GR\x5DN-");
    ASSERT_EQ(file.debits.size(), 3u);
    const struct
    {
        QByteArray name, blz, konto;
        qint64 cents;
        QList<QByteArray> purpose;
    } expected[] = {
        {"ANNA-KATHARINA BERG-LINDHOL", "37050198", "0000003333", 1234, {"MNR. 1003", "BEITRAG"}},
        {"O BRIEN, SEAN", "50010517", "0000002222", 2000, {"MNR. 1002", "BEITRAG  JUGEND U18"}},
        // Five lines, all for the payer himself: his number once.
        {"SCHMIDT-HOHENZOLLERN, MAXIM",
         "50010517",
         "0000004711",
         5000,
         {"MNR. 1001", "MITGLIEDSBEITRAG ERWACHSENE", "JUGEND  U18"}},
    };
    for (size_t i = 0; i < file.debits.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(file.debits[i].name, expected[i].name);
        EXPECT_EQ(file.debits[i].blz, expected[i].blz);
        EXPECT_EQ(file.debits[i].konto, expected[i].konto);
        EXPECT_EQ(file.debits[i].cents, expected[i].cents);
        EXPECT_EQ(file.debits[i].purpose, expected[i].purpose);
        EXPECT_EQ(file.debits[i].clubName, "TURN- UND SPORTVEREIN GR\x5DN-");
    }
    EXPECT_EQ(file.centSum, 1234 + 2000 + 5000);

    // Booked and locked for the three; Zander's booking is open again and his line an error line of the run.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KZGESPERRT FROM BEITRAGSEINZUEGE")).toBool());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE HABEN <> 0")).toInt(), 7);
    EXPECT_EQ(linksOf(108), QStringLiteral("0/0/0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FEHLERTEXT FROM BEITRAGSEINZUEGE_LOG WHERE KZFEHLER <> 0")).toString(),
              QStringLiteral("Nicht in der Bankdatei: ") + zander);
}

// A run with nothing to collect (its only payer's account number no bank takes): no file and no folder, nothing
// locked or stamped, and the user told why; the run, which collects nothing, goes, and the earlier run stays.
TEST_F(CollectionRunScreens, ARefusedBankFileLocksAndStampsNothing)
{
    addBankFilePayers();
    const auto earlier = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    earlier->Execute(nullptr, false);
    addBooking(9107, 4, 4, 10, 5, 0, QStringLiteral("Nachzahlung"));
    newRun(clsBEITRAGSEINZUEGEItem::Lastschrift)->Execute(nullptr, false);
    execute(QStringLiteral("UPDATE ADRESSEN SET KONTO_NR = '12345678901' WHERE ADR_INR = 4"));

    const auto list = openList();
    answers = {platform::vbYes};
    click(*list, "cmdDTAUS");
    EXPECT_EQ(messages.back().text,
              QStringLiteral("Es gibt keine Lastschrift, die in eine Bankdatei geschrieben werden kann; es wurde keine "
                             "Datei erstellt.\nBerg, Dora: Die Kontonummer „12345678901“ hat nicht 1 bis 10 Ziffern.\n"
                             "Der Beitragseinzug zieht damit nichts ein und wurde gelöscht; was er einziehen sollte, "
                             "ist wieder offen und wird vom nächsten Beitragseinzug eingezogen."));
    EXPECT_EQ(storedRuns(), 1);
    EXPECT_EQ(list->Lastschriften()->Grid()->RowCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE KZGESPERRT <> 0")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE DTAERSTELLT > '1900-01-01'")).toInt(),
              0);
    EXPECT_TRUE(QDir(bankFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // Declining the question or the folder writes nothing either.
    for (const bool chooseFolder : {false, true}) {
        const QString kept = bankFolder;
        if (!chooseFolder)
            bankFolder.clear();
        answers = {chooseFolder ? platform::vbNo : platform::vbYes};
        click(*list, "cmdDTAUS");
        bankFolder = kept;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE KZGESPERRT <> 0")).toInt(), 0);
}

class CollectionRunListOfTwoUsers : public WithOtherUser<CollectionRunScreens>
{
protected:
    // The other user's process writes the first run's bank file into the bank-file folder and is ended at the moment
    // the hook `setHook` sets marks, where it tells `moment`.
    void endTheOtherUserWhileWriting(void (*setHook)(std::function<void()>), const QString &moment)
    {
        ASSERT_NO_FATAL_FAILURE(startOtherUser([this, setHook, moment](const QString &) {
            setHook([this, moment] {
                other.tell(moment);
                other.nextLine(); // until the test ends this process
            });
            const auto run = application->Beitragseinzug()->Lastschriften()->Item(1);
            ::collection::writeBankFile(*run, bankFolder);
            return QStringLiteral("zu Ende");
        }));
        ASSERT_EQ(other.ask(QStringLiteral("Bankdatei")), moment);
        other.kill();
    }
};

// The list was opened before another user wrote the run's bank file: it shows the run unlocked, but its undo is
// refused with the message of a locked run, and the run stays.
TEST_F(CollectionRunListOfTwoUsers, UndoFromAListOpenWhileAnotherUserWroteTheBankFileIsRefused)
{
    addBankFilePayers();
    newRun(clsBEITRAGSEINZUEGEItem::Lastschrift)->Execute(nullptr, false);
    ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &) {
        const auto run = application->Beitragseinzug()->Lastschriften()->Item(1);
        return ::collection::writeBankFile(*run, bankFolder).ok ? QStringLiteral("ok") : QStringLiteral("keine Datei");
    }));
    const auto list = openList();
    ASSERT_EQ(list->Lastschriften()->Grid()->RowCount(), 1);

    ASSERT_EQ(other.ask(QStringLiteral("Bankdatei")), QStringLiteral("ok"));
    answers = {platform::vbYes};
    selectRun(*list, 1);
    click(*list, "cmdRueckgaengig");
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(messages.back().text, QStringLiteral("Diese Lastschrift kann nicht mehr rückgängig gemacht werden."));
    EXPECT_EQ(storedRuns(), 1);
    EXPECT_EQ(list->Lastschriften()->Grid()->RowCount(), 1);
    EXPECT_TRUE(list->Lastschriften()->ParentObj()->Item(1)->KZGESPERRT());
    // The lock shown is the stored one: nothing of the run is left to save.
    EXPECT_EQ(list->Lastschriften()->ParentObj()->Item(1)->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(list->Lastschriften()->ParentObj()->Item(1)->IsDirty());
    // What went to the bank stays collected and credited.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE HABEN <> 0 AND ID_LASTSCHRIFTENPOS > 0")).toInt(),
        4);
    EXPECT_NE(linksOf(101), QStringLiteral("0/0/0"));
}

// Another user wrote the run's bank file while this list was open. "DTAUS erzeugen" on the same run asks before a
// second file as before, but its question first names the file already written and its day: the bank collects every
// file it is given.
TEST_F(CollectionRunListOfTwoUsers, ASecondBankFileOfARunIsAskedForNamingTheFirst)
{
    addBankFilePayers();
    newRun(clsBEITRAGSEINZUEGEItem::Lastschrift)->Execute(nullptr, false);
    ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &) {
        const auto run = application->Beitragseinzug()->Lastschriften()->Item(1);
        const ::collection::BankFile file = ::collection::writeBankFile(*run, bankFolder);
        return file.ok ? file.Path : QStringLiteral("keine Datei");
    }));
    const auto list = openList();
    const QString first = other.ask(QStringLiteral("Bankdatei"));
    ASSERT_TRUE(QFile::exists(first)) << first.toStdString();
    EXPECT_EQ(sqliteshell::value(databasePath, QStringLiteral("SELECT DTADATEI || '|' || date(julianday('1899-12-30') "
                                                              "+ DTAERSTELLT) FROM BEITRAGSEINZUEGE")),
              first + QStringLiteral("|2026-12-13"));
    const QString asked =
        QStringLiteral("Für diesen Beitragseinzug wurde am 13.12.2026 bereits die DTAUS-Datei „%1“ erstellt. Eine "
                       "weitere Datei enthält dieselben Lastschriften; geben Sie nur eine davon an die Bank, sonst "
                       "wird doppelt eingezogen.\n\nMöchten Sie nun die DTAUS erstellen und gleichzeitig die "
                       "entsprechenden Beitragskonten entlasten? Nach Erstellen der DTAUS kann der Beitragseinzug "
                       "nicht mehr rückgängig gemacht werden, bitte machen Sie vorher eine Datensicherung.")
            .arg(QDir::toNativeSeparators(first));
    selectRun(*list, 1);
    messages.clear();
    answers = {platform::vbNo};
    click(*list, "cmdDTAUS");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, asked);
    EXPECT_EQ(QDir(bankFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// The program ends once the run's bookings are committed and before its bank file takes its name (the other user's
// process, ended at that moment). Opening the run list finds the complete file of the booked run, which the run's row
// names: while something lies at the file's name it says where the file is, and once the name is free it gives the
// file its name and says so. A second bank file of the run then names the first.
TEST_F(CollectionRunListOfTwoUsers, OpeningTheListPutsInPlaceTheFileOfARunBookedAsTheProgramEnded)
{
    addBankFilePayers();
    newRun(clsBEITRAGSEINZUEGEItem::Lastschrift)->Execute(nullptr, false);
    ASSERT_NO_FATAL_FAILURE(
        endTheOtherUserWhileWriting(::collection::setBeforeBankFileInPlace, QStringLiteral("gebucht")));

    const QString noted = scalar(QStringLiteral("SELECT DTADATEI FROM BEITRAGSEINZUEGE")).toString();
    const QString unfinished = noted + QStringLiteral(".unfertig");
    ASSERT_FALSE(noted.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(noted));
    const QByteArray written = dtausFileBytes(unfinished);
    const DtausContent content = dtausRead(written);
    ASSERT_TRUE(content.ok) << content.problems.join(u'\n').toStdString();
    EXPECT_EQ(content.count, 2);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KZGESPERRT FROM BEITRAGSEINZUEGE")).toBool());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE HABEN <> 0 AND ID_LASTSCHRIFTENPOS > 0")).toInt(),
        4);
    const QString ended =
        QStringLiteral("Die Bankdatei des Beitragseinzugs vom 13.12.2026 ist geschrieben und gebucht; "
                       "das Programm wurde aber beendet, bevor sie ihren Namen bekam. ");

    // Something at the file's name: the file stays where it is, and the notice says where.
    const QString elsewhere = QDir(folder.path()).filePath(QStringLiteral("anderswo.txt"));
    ASSERT_TRUE(QFile::link(elsewhere, noted));
    messages.clear();
    showCollectionRuns(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, ended + QStringLiteral("Die Datei %1 konnte nicht in %2 umbenannt werden; sie ist "
                                                            "vollständig und kann so umbenannt werden.")
                                                 .arg(unfinished, noted));
    EXPECT_EQ(dtausFileBytes(unfinished), written);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));

    ASSERT_TRUE(QFile::remove(noted));
    messages.clear();
    showCollectionRuns(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text,
              ended + QStringLiteral("Sie ist vollständig und liegt jetzt unter %1.").arg(noted));
    EXPECT_EQ(dtausFileBytes(noted), written);
    EXPECT_FALSE(QFileInfo::exists(unfinished));

    // Nothing more to put in place; the next bank file of the run names this one.
    messages.clear();
    showCollectionRuns(nullptr);
    EXPECT_TRUE(messages.empty()) << shownTexts().join(u'\n').toStdString();
    const auto list = openList();
    selectRun(*list, 1);
    answers = {platform::vbNo};
    click(*list, "cmdDTAUS");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().text.startsWith(
        QStringLiteral("Für diesen Beitragseinzug wurde am 13.12.2026 bereits die DTAUS-Datei „%1“ erstellt.")
            .arg(noted)))
        << messages.front().text.toStdString();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// The program ends once the run's bank file is complete and before its bookings are committed (the other user's
// process, ended at that moment): the run is as it was, and its complete file lay under its temporary name without
// a word, so that the next "DTAUS erzeugen" wrote a second file of the same debits beside it. The file of a run not
// booked is removed, with a notice naming it: by opening the run list where it lies in the club's bank-file folder,
// by "DTAUS erzeugen" where it lies in the folder chosen. The next file is then the only one of the run.
class UnbookedBankFile : public CollectionRunListOfTwoUsers
{
protected:
    // The run's file written into the folder of that name below the club by the other user's process, ended once the
    // file is complete; the file under its temporary name.
    QString leftByTheProgramsEnd(const char *name)
    {
        bankFolder = QDir(folder.path()).filePath(QLatin1String(name));
        EXPECT_TRUE(QDir().mkpath(bankFolder));
        addBankFilePayers();
        newRun(clsBEITRAGSEINZUEGEItem::Lastschrift)->Execute(nullptr, false);
        endTheOtherUserWhileWriting(::collection::setBeforeBankFileCommit, QStringLiteral("geschrieben"));
        const QStringList made = QDir(bankFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(made.size(), 1);
        const QString unfinished = QDir(bankFolder).filePath(made.value(0) + QStringLiteral("/DTAUS1.TXT.unfertig"));
        const DtausContent left = dtausRead(dtausFileBytes(unfinished));
        EXPECT_TRUE(left.ok) << left.problems.join(u'\n').toStdString();
        EXPECT_EQ(left.count, 2) << "complete";
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE DTADATEI <> ''")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS > 0 AND HABEN <> 0"))
                      .toInt(),
                  0)
            << "not booked";
        return unfinished;
    }

    static QString removedNotice(const QString &unfinished)
    {
        return QStringLiteral("Die Bankdatei %1 ist geschrieben, ihr Beitragseinzug aber nicht gebucht: das Programm "
                              "wurde beendet, bevor er gebucht war. Damit sie nicht an die Bank geht, wurde sie "
                              "gelöscht; „DTAUS erzeugen“ schreibt die Datei des Beitragseinzugs neu.")
            .arg(unfinished);
    }

    // "DTAUS erzeugen" on the run from the list; the notices it showed.
    QStringList writeTheRunsFile()
    {
        const auto list = openList();
        selectRun(*list, 1);
        messages.clear();
        answers = {platform::vbYes};
        click(*list, "cmdDTAUS");
        EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
        return shownTexts();
    }

    // Every file below the bank-file folder: only the run's one bank file.
    void expectTheRunsOneFile()
    {
        QStringList files;
        for (QDirIterator found(bankFolder, QDir::Files, QDirIterator::Subdirectories); found.hasNext();)
            files << QDir(bankFolder).relativeFilePath(found.next());
        ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
        EXPECT_TRUE(files.front().endsWith(QStringLiteral("/DTAUS1.TXT")));
        EXPECT_EQ(dtausRead(dtausFileBytes(QDir(bankFolder).filePath(files.front()))).count, 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE DTADATEI <> ''")).toInt(), 1);
    }
};

TEST_F(UnbookedBankFile, OpeningTheRunListRemovesItFromTheClubsBankFileFolder)
{
    const QString unfinished = leftByTheProgramsEnd("DTA");
    messages.clear();
    showCollectionRuns(nullptr);
    EXPECT_EQ(shownTexts(), QStringList{removedNotice(unfinished)});
    EXPECT_FALSE(QFileInfo::exists(unfinished));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(unfinished).path())) << "its folder with it";
    const QStringList shown = writeTheRunsFile();
    EXPECT_FALSE(shown.contains(removedNotice(unfinished)));
    expectTheRunsOneFile();
}

TEST_F(UnbookedBankFile, WritingTheRunsFileRemovesItFromTheFolderChosen)
{
    const QString unfinished = leftByTheProgramsEnd("anderswo");
    messages.clear();
    showCollectionRuns(nullptr);
    EXPECT_TRUE(messages.empty()) << "the list does not know the folder";
    EXPECT_TRUE(writeTheRunsFile().contains(removedNotice(unfinished)));
    EXPECT_FALSE(QFileInfo::exists(unfinished));
    expectTheRunsOneFile();
}

// Another club's run writes its file into the folder this club writes to (its write lock is its club's, and no run
// of this club names the file): while it is written, the run list and "DTAUS erzeugen" leave it alone.
TEST_F(UnbookedBankFile, AFileAnotherClubsRunIsWritingIsLeftAlone)
{
    dtaus::DtausFile anotherClubs(dtaus::Kind::Lastschrift, {QStringLiteral("37050198"), QStringLiteral("4711"),
                                                             QStringLiteral("Anderer Verein")});
    ASSERT_TRUE(anotherClubs.Begin(bankFolder));
    ASSERT_TRUE(anotherClubs.Add({QStringLiteral("50010517"),
                                  QStringLiteral("1"),
                                  QStringLiteral("Zahler"),
                                  money::Amount::fromCents(100),
                                  {QStringLiteral("Beitrag")},
                                  QString()}));
    ASSERT_TRUE(anotherClubs.Finish());
    const QString unfinished = anotherClubs.Path() + QStringLiteral(".unfertig");
    addBankFilePayers();
    newRun(clsBEITRAGSEINZUEGEItem::Lastschrift)->Execute(nullptr, false);
    messages.clear();
    showCollectionRuns(nullptr);
    EXPECT_TRUE(messages.empty()) << shownTexts().join(u'\n').toStdString();
    EXPECT_FALSE(writeTheRunsFile().contains(removedNotice(unfinished)));
    EXPECT_TRUE(QFileInfo::exists(unfinished));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE DTADATEI <> ''")).toInt(), 1);
}

TEST_F(CollectionRunScreens, TheListOpensOnTheLastRunAndItsPagesSwitchTheCommands)
{
    addBankFilePayers();
    newRun(clsBEITRAGSEINZUEGEItem::Lastschrift)->Execute(nullptr, false);
    const auto anonymous = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
    anonymous->setAUSGEFUEHRTUSER(QString());
    anonymous->Execute(nullptr, false);
    const auto list = openList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Beitragseinzug"));
    EXPECT_EQ(list->Lastschriften()->CurrentColIndex(), 2);
    const int row = list->Lastschriften()->Grid()->RowOfItem(2);
    EXPECT_EQ(list->Lastschriften()->Grid()->CellText(row, QStringLiteral("AUSGEFUEHRTUSER")), QStringLiteral("?"));

    auto *tabs = find<QTabWidget>(*list, "C1Tab");
    const struct
    {
        int page;
        bool moneyCommands;
        const char *newRun;
    } pages[] = {{1, false, "Neuer Rechnungslauf"}, {0, true, "Neue Lastschrift"}};
    for (const auto &page : pages) {
        tabs->setCurrentIndex(page.page);
        EXPECT_EQ(find<QPushButton>(*list, "cmdDTAUS")->isEnabled(), page.moneyCommands);
        EXPECT_EQ(find<QPushButton>(*list, "cmdRueckgaengig")->isEnabled(), page.moneyCommands);
        EXPECT_EQ(find<QPushButton>(*list, "cmdNeu")->text(), QString::fromUtf8(page.newRun));
    }

    // Without a current run the bank file asks for one.
    list->Lastschriften()->Grid()->setRow(0);
    click(*list, "cmdDTAUS");
    EXPECT_EQ(messages.back().text,
              QStringLiteral("Bitte markieren Sie, von welchem Beitragseinzug Sie die DTAUS erstellen möchten."));
}

TEST_F(CollectionRunScreens, TheDialogChecksItsBanksAndTheDepartmentBeforeARun)
{
    addBankFilePayers();
    const auto list = openList();
    scripts.push_back([&](QDialog &form) {
        auto *add = find<QPushButton>(form, "cmdBLZAdd");
        auto *remove = find<QPushButton>(form, "cmdBLZDEL");
        auto *entry = find<basisTextbox>(form, "txtNeueBLZ");
        auto *banks = find<QListWidget>(form, "lstBLZ");
        // The banks stand on a page of their own, named so.
        QString page;
        for (const QTabWidget *tabs : form.findChildren<QTabWidget *>())
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->widget(tab)->isAncestorOf(banks))
                    page = tabs->tabText(tab);
        EXPECT_EQ(page, QStringLiteral("Banken"));
        for (int bank = 1; bank <= 5; ++bank) {
            entry->setText(QString::number(50010510 + bank));
            add->click();
        }
        EXPECT_EQ(banks->count(), 5);
        EXPECT_FALSE(add->isEnabled());
        banks->setCurrentRow(0);
        remove->click();
        EXPECT_TRUE(add->isEnabled());
        EXPECT_EQ(banks->count(), 4);

        // Department accounts need a department for a run by department.
        find<QRadioButton>(form, "optKontodatenAbteilung")->setChecked(true);
        click(*find(form, "bapiSELEKTION1"), "optAbteilung");
        messages.clear();
        click(form, "cmdTestlauf");
        EXPECT_EQ(shownTexts(),
                  (QStringList{QStringLiteral("Bitte geben Sie eine Abteilung an."),
                               QStringLiteral("Der Beitragseinzug kann nicht durchgeführt werden. Wenn Sie die Option "
                                              "'Kontodaten der jeweiligen Abteilung verwenden' aktiv haben, kann nur "
                                              "Abteilungsweise eingezogen werden.")}));
        click(form, "cmdAbbrechen");
    });
    click(*list, "cmdNeu");
    EXPECT_EQ(formsShown, QStringList{QStringLiteral("fBeitragseinzug")});
    EXPECT_EQ(list->Lastschriften()->ParentObj()->CountAll(), 0);
    EXPECT_EQ(storedRuns(), 0);
}

TEST_F(CollectionRunScreens, WithoutTheRightNoRunStartsAndNoFileIsWritten)
{
    addBankFilePayers();
    newRun(clsBEITRAGSEINZUEGEItem::Lastschrift)->Execute(nullptr, false);
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    open();
    const auto list = openList();
    click(*list, "cmdNeu");
    answers = {platform::vbYes};
    click(*list, "cmdDTAUS");
    EXPECT_TRUE(formsShown.isEmpty());
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(QDir(bankFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(list->Lastschriften()->ParentObj()->CountAll(), 1);
}

TEST_F(CollectionRunScreens, AStartedRunOffersItsClubAccountToTheSettingsOnlyWithTheRightAndAfterTheQuestion)
{
    addBankFilePayers();
    const auto list = openList();
    const QString question = QStringLiteral("Name und Bankverbindung des Vereins in diesem Beitragseinzug weichen von "
                                            "den Grundeinstellungen ab. Möchten Sie sie in die Grundeinstellungen "
                                            "übernehmen?");
    // One after the other on the same club: each case types its own account number into the run.
    const struct
    {
        const char *what;
        QString typed; // empty: the run keeps the settings' account
        bool right;
        int answer;
        bool asked;
        QString settingsAfter;
    } cases[] = {
        {"same account", QString(), true, platform::vbYes, false, QStringLiteral("1234567")},
        {"taken over", QStringLiteral("1111111"), true, platform::vbYes, true, QStringLiteral("1111111")},
        {"declined", QStringLiteral("2222222"), true, platform::vbNo, true, QStringLiteral("1111111")},
        {"without the right", QStringLiteral("3333333"), false, platform::vbYes, false, QStringLiteral("1111111")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 53"));
        if (c.right)
            execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (2, 1, 53)"));
        messages.clear();
        formScript = [&c, this](QDialog &form) {
            if (!qobject_cast<fBeitragseinzug *>(&form))
                return;
            if (!c.typed.isEmpty())
                find<basisTextbox>(form, "txtKontoNrVereinskonto")->setText(c.typed);
            answers = {platform::vbYes, c.answer};
            click(form, "cmdSpeichern");
        };
        click(*list, "cmdNeu");
        EXPECT_EQ(shownTexts().contains(question), c.asked) << shownTexts().join(u'|').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT KONTO FROM EINSTELLUNGEN")).toString(), c.settingsAfter);
        EXPECT_EQ(application->Einstellungen()->Item(1)->KONTO(), c.settingsAfter);
        EXPECT_EQ(scalar(QStringLiteral("SELECT VEREIN FROM EINSTELLUNGEN")).toString(),
                  QStringLiteral("SV Grün-Weiß"));
    }
    // Every run was saved with the account it was given.
    EXPECT_EQ(storedRuns(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KONTOVEREINSKONTO FROM BEITRAGSEINZUEGE ORDER BY ID DESC")).toString(),
              QStringLiteral("3333333"));
}

TEST_F(CollectionRunScreens, RunListsShowARunStoredElsewhereOnceBackInTheEventLoop)
{
    runs::debitpositions::fSollstellungen debitRuns;
    debitRuns.setParentObj(application->Sollstellungen());
    const auto collectionRuns = openList();
    runs::dunning::fMahnlaeufe dunningRuns;
    dunningRuns.setParentObj(application->Beitragseinzug()->Mahnlaeufe());
    struct Case
    {
        const char *list;
        platform::DataGrid *grid;
        QString stored;
    };
    const Case cases[] = {
        {"Sollstellungen", debitRuns.list()->Grid(),
         QStringLiteral("INSERT INTO SOLLSTELLUNGEN (ID, ERHEBUNGSJAHR) VALUES (9901, '2026')")},
        {"Lastschriften", collectionRuns->Lastschriften()->Grid(),
         QStringLiteral("INSERT INTO BEITRAGSEINZUEGE (ID, ART) VALUES (9902, 1)")},
        {"Rechnungen", collectionRuns->Rechnungen()->Grid(),
         QStringLiteral("INSERT INTO BEITRAGSEINZUEGE (ID, ART) VALUES (9903, 2)")},
        {"Mahnläufe", dunningRuns.list()->Grid(),
         QStringLiteral("INSERT INTO BEITRAGSEINZUEGE (ID, ART) VALUES (9904, 3)")},
    };
    for (const Case &list : cases) {
        SCOPED_TRACE(list.list);
        std::vector<int> rowsBefore;
        for (const Case &each : cases)
            rowsBefore.push_back(each.grid->RowCount());
        execute(list.stored);
        EXPECT_EQ(list.grid->RowCount(), rowsBefore[size_t(&list - cases)]); // not while the writer still runs
        QCoreApplication::processEvents();
        // The new run shows in its own list alone.
        for (const Case &each : cases)
            EXPECT_EQ(each.grid->RowCount(), rowsBefore[size_t(&each - cases)] + (&each == &list ? 1 : 0)) << each.list;
    }
}
