// The member backup program: a backup made through its dialog is catalogued and described, a restore through its
// dialog waits for the other users of the club and is recorded only once done, and without the rights nothing is
// made.

#include "MemberBackupFixture.h"
#include "RefusedCommands.h"

#include "backup/conDASI.h"
#include "backup/fDatensicherungRestore.h"
#include "backup/FolderList.h"
#include "FileBytes.h"
#include "HostileFiles.h"
#include "MemberLetter.h"
#include "OtherUser.h"
#include "PlantedLinks.h"
#include "platform/PrivateFiles.h"
#include "TimeBounds.h"
#include "UserInput.h"
#include "WriteCheck.h"

#include <QAction>
#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

namespace {

const QString reasonText = QStringLiteral("Vor dem Beitragslauf, mit \"Zitat\"\nzweite Zeile");

class BackupScreen : public MemberBackupFixture
{
protected:
    void SetUp() override
    {
        MemberBackupFixture::SetUp();
        createUser(QStringLiteral("admin"),
                   {backupscreens::RechtDatensicherung, backupscreens::RechtDatenruecksicherung});
        view.setParentObj(club());
    }

    backupscreens::bapiDatensicherungGrid &lists() { return *view.Lists(); }

    // A backup made through the upper list's "Neu"; its catalogue entry.
    std::shared_ptr<clsDASIBACKUPItem> backupThroughTheDialog()
    {
        formScript = [](QDialog &dialog) { fillAndStart(dialog, QStringLiteral("Jahresende"), reasonText); };
        click(lists(), "cmdBackupNeu");
        formScript = nullptr;
        const auto catalogue = backups->Backup();
        return catalogue->CountAll() > 0 ? catalogue->Item(catalogue->CountAll()) : nullptr;
    }

    backupscreens::conDASI view;
};

// The hint that the accounting is backed up elsewhere stands in its box beside a picture, where the user sees it.
TEST_F(BackupScreen, TheHintBoxShowsItsPictureBesideTheText)
{
    view.resize(900, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, testtime::bound(5000)));
    QGroupBox *box = nullptr;
    for (QGroupBox *candidate : view.findChildren<QGroupBox *>())
        if (candidate->title() == QStringLiteral("Wußten Sie schon?"))
            box = candidate;
    ASSERT_NE(box, nullptr);
    auto *text = box->findChild<QLabel *>(QStringLiteral("lblHinweis"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QStringLiteral("(Buchhaltung - Datensicherung)")));
    const QLabel *picture = nullptr;
    for (const QLabel *label : box->findChildren<QLabel *>())
        if (!label->pixmap().isNull())
            picture = label;
    ASSERT_NE(picture, nullptr) << "the hint box has no picture";
    EXPECT_TRUE(picture->isVisible());
    EXPECT_GE(picture->pixmap().width(), 16);
    EXPECT_LE(picture->geometry().right(), text->geometry().left()) << "the picture stands left of the text";
}

TEST_F(BackupScreen, ABackupIsCataloguedDescribedAndACopyOfTheOpenDatabase)
{
    const auto entry = backupThroughTheDialog();
    ASSERT_TRUE(entry) << errorText();
    EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden gesichert."));
    EXPECT_EQ(lists().GridBackup()->RowCount(), 1);
    const QString made = platform::findPath(entry->SPEICHERORT());
    EXPECT_EQ(QDir(made).dirName(), QStringLiteral("Kalvera_Dasi_13_12_2026_1030"));

    // The description file is the catalogue's last record, and reads back whole.
    const QString description = fileText(QDir(made).filePath(QStringLiteral("DASI.DAT")));
    const QString catalogue = fileText(backups->Backup()->FileName());
    EXPECT_FALSE(description.isEmpty());
    EXPECT_TRUE(catalogue.endsWith(description)) << catalogue.toStdString();
    clsDASIBACKUPItem read;
    QString reason;
    ASSERT_TRUE(clsDASIBACKUP::ReadEntryFile(QDir(made).filePath(QStringLiteral("DASI.DAT")), read, &reason));
    EXPECT_EQ(read.GRUND(), reasonText);
    EXPECT_EQ(read.BENUTZER(), QStringLiteral("admin"));

    // The copy is a sound database holding the club's rows.
    clsDbLayer copy;
    copy.setErrors(&errors);
    ASSERT_TRUE(copy.OpenIt(QDir(made).filePath(QStringLiteral("TAVORO2005.mdb")), true, true)) << errorText();
    const DBRecordsetPtr rows = copy.OpenRecordset(QStringLiteral("SELECT NAME1 FROM ADRESSEN WHERE ADR_INR = 1"), {},
                                                   QStringLiteral("Test"), QStringLiteral("copy"));
    ASSERT_TRUE(rows && rows->RecordCount() == 1);
    EXPECT_EQ(rows->Value(0).toString(), QStringLiteral("Vorher"));
    EXPECT_TRUE(copy.CheckIntegrity(QStringLiteral("Test"), QStringLiteral("copy"))) << errorText();
    copy.CloseIt();
}

// The restore dialog opens on the club's backup folder, unfolded and selected, with its backups below it once they
// are read; the keys (as a click) choose one, show its description and open it as the folder to restore from, and
// Enter opens it too and does nothing more: the restore starts only by "Starten".
TEST_F(BackupScreen, TheRestoreDialogShowsTheClubsBackupsAndDescribesTheOneSelected)
{
    const auto entry = backupThroughTheDialog();
    ASSERT_TRUE(entry) << errorText();
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    const size_t messagesBefore = messages.size();
    const QString made = QDir(platform::findPath(entry->SPEICHERORT())).absolutePath();
    backupscreens::fDatensicherungRestore dialog(club());
    dialog.show();
    backupscreens::FolderList *folders = dialog.Folders();
    QTreeView *tree = folders->Tree();
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex opened = model->index(QDir(backupFolder).absolutePath());
    EXPECT_EQ(folders->Path(), QDir(backupFolder).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(tree->currentIndex(), opened);
    for (QModelIndex folder = opened; folder.isValid(); folder = folder.parent())
        EXPECT_TRUE(tree->isExpanded(folder)) << model->filePath(folder).toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(tree->indexBelow(opened), model->index(made), testtime::bound(5000));

    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentIndex(), model->index(made));
    EXPECT_EQ(dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtSicherungsgrund"))->toPlainText(),
              QStringLiteral("Jahresende (admin)\n\n") + reasonText);
    EXPECT_EQ(folders->Path(), made + QLatin1Char('/')) << "a backup's folder opens as it is chosen";
    dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(QStringLiteral("Rücksicherung"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(tree, key);
        EXPECT_EQ(folders->Path(), made + QLatin1Char('/'));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages.size(), messagesBefore) << lastMessage().toStdString();
        EXPECT_EQ(backups->Restore()->CountAll(), 0);
        EXPECT_EQ(name1(), QStringLiteral("Nachher")) << "nothing restored";
        folders->select(made);
    }
}

// A backup names its folder as the restores name theirs, closed by "/"; an entry written by an earlier version, whose
// folder ends in a backslash, is read as it stands, listed closed by "/" as well, and restored from its folder.
TEST_F(BackupScreen, ABackupsFolderEndsAsARestoresAndAnEarlierEntryIsStillRead)
{
    const auto entry = backupThroughTheDialog();
    ASSERT_TRUE(entry) << errorText();
    EXPECT_TRUE(entry->SPEICHERORT().endsWith(QStringLiteral("Kalvera_Dasi_13_12_2026_1030/")))
        << entry->SPEICHERORT().toStdString();
    EXPECT_TRUE(fileText(backups->Backup()->FileName()).contains(QStringLiteral("Kalvera_Dasi_13_12_2026_1030/")));

    // As an earlier version catalogued it.
    const QString earlier = entry->SPEICHERORT().chopped(1) + QLatin1Char('\\');
    entry->setSPEICHERORT(earlier);
    backups->Backup()->Apply(nullptr);
    view.setParentObj(club());
    ASSERT_EQ(lists().GridBackup()->RowCount(), 1);
    EXPECT_EQ(lists().GridBackup()->CellText(1, QStringLiteral("SPEICHERORT")), entry->SPEICHERORT().chopped(1) + u'/');
    EXPECT_TRUE(fileText(backups->Backup()->FileName()).contains(earlier)) << "the catalogue keeps what it holds";
    QString opened;
    formScript = [&opened](QDialog &dialog) {
        opened = static_cast<backupscreens::fDatensicherungRestore &>(dialog).Folders()->Path();
        click(dialog, "cmdAbbrechen");
    };
    answers.push_back(platform::vbYes);
    lists().GridBackup()->setRow(1);
    lists().findChild<QAction *>(QStringLiteral("mnuPopUpRuecksichern"))->trigger();
    formScript = nullptr;
    EXPECT_EQ(opened, QDir(platform::findPath(earlier)).absolutePath() + QLatin1Char('/'));
}

// A backup's folder opened with one click, as the restore opens it, in a dialog as wide as a large screen gives it and
// as narrow as it opens: "Geöffnet:" stays one line however long the folder (shortened in its middle, whole in its tool
// tip), so nothing below it moves and a click meant for "Name" lands in "Name"; the tree marks the folder "Geöffnet:"
// names, and the description is the opened folder's, also after a click on a folder that holds no backup.
TEST_F(BackupScreen, AOneClickOpenKeepsTheLayoutAndTheTreeMarksTheOpenedFolder)
{
    const auto entry = backupThroughTheDialog();
    ASSERT_TRUE(entry) << errorText();
    const QString made = QDir(platform::findPath(entry->SPEICHERORT())).absolutePath();
    for (const int width : {1580, 520}) {
        SCOPED_TRACE(width);
        backupscreens::fDatensicherungRestore dialog(club());
        dialog.resize(width, 900);
        userinput::open(dialog);
        backupscreens::FolderList *folders = dialog.Folders();
        QTreeView *tree = folders->Tree();
        auto *model = qobject_cast<QFileSystemModel *>(tree->model());
        auto *opened = folders->findChild<QLabel *>(QStringLiteral("lblPfad"));
        auto *name = dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"));
        auto *description = dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtSicherungsgrund"));
        ASSERT_TRUE(model && opened && name && description);
        QTRY_VERIFY_WITH_TIMEOUT(tree->visualRect(model->index(made)).isValid(), testtime::bound(5000));
        const QRect nameBefore(name->mapTo(&dialog, QPoint()), name->size());
        const int openedHeight = opened->height();

        tree->scrollTo(model->index(made));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualRect(model->index(made)).center());
        QApplication::processEvents();
        EXPECT_EQ(folders->Path(), made + QLatin1Char('/'));
        EXPECT_EQ(QRect(name->mapTo(&dialog, QPoint()), name->size()), nameBefore) << "the fields below moved";
        EXPECT_EQ(opened->height(), openedHeight);
        // Its text whole in the label, as the label itself measures it.
        EXPECT_GE(opened->width(), opened->minimumSizeHint().width()) << opened->text().toStdString();
        EXPECT_TRUE(opened->text().startsWith(QStringLiteral("Geöffnet: ")));
        EXPECT_EQ(tree->currentIndex(), model->index(made));
        EXPECT_EQ(description->toPlainText(), QStringLiteral("Jahresende (admin)\n\n") + reasonText);

        // The name typed where "Name" stands goes into "Name", and the opened folder stays marked and described.
        ASSERT_TRUE(userinput::typeInto(*name->textBox(), QStringLiteral("Rücksicherung Jahresende")));
        EXPECT_EQ(name->Text(), QStringLiteral("Rücksicherung Jahresende"));
        EXPECT_EQ(tree->currentIndex(), model->index(made));
        EXPECT_EQ(folders->Path(), made + QLatin1Char('/'));
        EXPECT_EQ(description->toPlainText(), QStringLiteral("Jahresende (admin)\n\n") + reasonText);

        // A folder without a backup chosen in the tree is the one opened and marked, and has no description.
        const QModelIndex plain = model->index(QDir(backupFolder).absolutePath());
        tree->scrollTo(plain);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(plain).center());
        QApplication::processEvents();
        EXPECT_EQ(folders->Path(), QDir(backupFolder).absolutePath() + QLatin1Char('/'));
        EXPECT_EQ(tree->currentIndex(), plain);
        EXPECT_EQ(description->toPlainText(), QString());
        EXPECT_TRUE(userinput::clickButton(dialog, "cmdAbbrechen"));
    }
    EXPECT_EQ(backups->Restore()->CountAll(), 0);
}

// A backup folder may come from anywhere: a description file larger than any description is not read, and the
// dialog says so instead of freezing while it reads it (100 MB took 16 s and 0.7 GB); a pipe in its place held the
// dialog, a link to /dev/zero or a sparse file of 40 GB took the memory. Each is refused at once.
TEST_F(BackupScreen, ADescriptionFileThatIsNoFileOrTooLargeForADescriptionIsRefusedUnread)
{
    const QString crafted = QDir(backupFolder).filePath(QStringLiteral("Kalvera_Dasi_01_01_2026_0000"));
    ASSERT_TRUE(QDir().mkpath(crafted));
    const QString description = QDir(crafted).filePath(QStringLiteral("DASI.DAT"));
    const auto refusal = [&](testfiles::Hostile hostile) {
        return testfiles::refusalInClubOf(hostile, description, "die Beschreibung einer Datensicherung", "1 MB");
    };
    const auto selected = [&](const char *what) {
        errors.Clear();
        backupscreens::fDatensicherungRestore dialog(club());
        dialog.show();
        const testfiles::RoadRun run = testfiles::readOnTheRoad(what, [&] { dialog.Folders()->select(crafted); });
        EXPECT_LT(run.took.count(), testtime::bound(1000));
        EXPECT_LT(run.grewBy, 64LL << 20);
        EXPECT_TRUE(dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtSicherungsgrund"))->toPlainText().isEmpty());
        // Told as a notice, not in the window that offers to end the program.
        EXPECT_TRUE(errors.OnlyNotices()) << errorText().toStdString();
    };
    {
        QFile file(description);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A readable record whose reason runs one byte past the limit.
        const QByteArray record = "\"Groß\",1,\"admin\",#2026-01-01 00:00:00#,\"admin\",#2026-01-01 00:00:00#,\"";
        const QByteArray end = "\",\"" + QFile::encodeName(crafted) + "\"\r\n";
        file.write(record + QByteArray(clsDASIBACKUP::entryFileLimit + 1 - record.size() - end.size(), 'x') + end);
    }
    ASSERT_EQ(QFileInfo(description).size(), clsDASIBACKUP::entryFileLimit + 1);
    selected("one byte past the limit");
    EXPECT_TRUE(errorText().contains(refusal(testfiles::Hostile::SparseGiant))) << errorText().toStdString();
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        SCOPED_TRACE(testfiles::described(hostile));
        const testfiles::PlantedHostile planted(description, hostile);
        ASSERT_TRUE(planted.made());
        selected(testfiles::described(hostile));
        EXPECT_FALSE(planted.heldTheProgram());
        EXPECT_TRUE(errorText().contains(refusal(hostile))) << errorText().toStdString();
    }
}

// The catalogue lies in the club folder, which others of the club's group may write: a pipe in its place held the
// backup view as it opened, a sparse file of 40 GB took 2 GB of memory; a link (to /dev/zero too) is refused as every
// link there. The view opens with an empty list and the refusal, listed once (the view read the catalogue twice and
// listed it twice), and a backup made then lists it once more.
TEST_F(BackupScreen, ACatalogueThatIsNoFileOrLargerThanACatalogueIsRefusedAtOnce)
{
    const QString catalogue = backups->Backup()->FileName();
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        SCOPED_TRACE(testfiles::described(hostile));
        const testfiles::PlantedHostile planted(catalogue, hostile);
        ASSERT_TRUE(planted.made());
        errors.Clear();
        openBackupRoot();
        backupscreens::conDASI opened;
        const testfiles::RoadRun run = testfiles::readOnTheRoad("backup view", [&] { opened.setParentObj(club()); });
        testfiles::expectRefusedAtOnce(planted, run);
        EXPECT_EQ(backups->Backup()->CountAll(), 0);
        const QString refusal =
            hostile == testfiles::Hostile::EndlessDevice
                ? platform::linkRefusal(catalogue)
                : testfiles::refusalOf(hostile, catalogue, "den Katalog der Datensicherungen", "16 MB");
        EXPECT_EQ(errorText().count(refusal), 1) << errorText().toStdString();

        errors.Clear();
        formScript = [](QDialog &dialog) { fillAndStart(dialog, QStringLiteral("Jahresende"), reasonText); };
        const testfiles::RoadRun backup =
            testfiles::readOnTheRoad("backup", [&] { click(*opened.Lists(), "cmdBackupNeu"); });
        formScript = nullptr;
        testfiles::expectRefusedAtOnce(planted, backup, 3000);
        EXPECT_EQ(errorText().count(refusal), 1) << errorText().toStdString();
    }
}

// The backup folder is named after the minute: a second backup within the same minute gets a folder of its own with
// "_2" after the minute's name, a third one "_3", each catalogued and described.
TEST_F(BackupScreen, ASecondBackupInTheSameMinuteGetsAFolderOfItsOwn)
{
    QStringList made;
    for (int backup = 0; backup < 3; ++backup) {
        messages.clear();
        const auto entry = backupThroughTheDialog();
        ASSERT_TRUE(entry) << errorText();
        EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden gesichert."));
        made << QDir(platform::findPath(entry->SPEICHERORT())).dirName();
        EXPECT_TRUE(
            QFileInfo::exists(QDir(platform::findPath(entry->SPEICHERORT())).filePath(QStringLiteral("DASI.DAT"))));
    }
    EXPECT_EQ(made, (QStringList{QStringLiteral("Kalvera_Dasi_13_12_2026_1030"),
                                 QStringLiteral("Kalvera_Dasi_13_12_2026_1030_2"),
                                 QStringLiteral("Kalvera_Dasi_13_12_2026_1030_3")}));
    EXPECT_EQ(backups->Backup()->CountAll(), 3);
    EXPECT_EQ(fileText(backups->Backup()->FileName()).count(QStringLiteral("Jahresende")), 3);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Another user put a file at the name of the minute's backup folder: the backup is refused with the reason, and
// leaves no catalogue row.
TEST_F(BackupScreen, AFailedBackupIsReportedAndLeavesNoCatalogueRow)
{
    const QString taken = QDir(backupFolder).filePath(QStringLiteral("Kalvera_Dasi_13_12_2026_1030"));
    ASSERT_TRUE(QDir().mkpath(backupFolder));
    ASSERT_TRUE(testfiles::write(taken, "keine Sicherung"));
    messages.clear();
    EXPECT_FALSE(backupThroughTheDialog());
    EXPECT_EQ(backups->Backup()->CountAll(), 0);
    EXPECT_FALSE(fileText(backups->Backup()->FileName()).contains(QStringLiteral("Jahresende")));
    EXPECT_TRUE(errorText().contains(QStringLiteral("Den Ordner %1 gibt es schon").arg(taken)))
        << errorText().toStdString();
    EXPECT_EQ(fileText(taken), QStringLiteral("keine Sicherung"));
    for (const ShownMessage &message : messages)
        EXPECT_NE(message.text, QStringLiteral("Daten wurden gesichert."));
}

// The catalogue lies in the club folder under a name everybody knows: a link put in its place by anyone who may
// write the folder is neither read (what it points to would go into the catalogue, for the club's group to read) nor
// written through. The backup is made and the refusal names the link; what it points to stays as it was.
TEST_F(BackupScreen, ALinkInTheCataloguesPlaceIsRefusedAndWhatItPointsToStaysAsItWas)
{
    const testfiles::Outside outside;
    const QString catalogue = backups->Backup()->FileName();
    const QString refusal = QStringLiteral("Die Datei %1 ist ein Verweis auf eine andere Datei; das Programm liest und "
                                           "schreibt sie nicht. Bitte löschen Sie den Verweis.")
                                .arg(catalogue);
    for (const testfiles::LinkTo to : testfiles::linkTargets) {
        SCOPED_TRACE(testfiles::described(to));
        ASSERT_TRUE(outside.plant(catalogue, to));
        platform::setFixedNow(platform::now().addSecs(60));
        errors.Clear();
        backupThroughTheDialog();
        EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden gesichert."));
        EXPECT_TRUE(errorText().contains(refusal)) << errorText().toStdString();
        EXPECT_TRUE(QFileInfo(catalogue).isSymLink()) << "the link stays for the user to see";
        EXPECT_EQ(outside.changed(), "");
    }
}

TEST_F(BackupScreen, AnEmptyNameMakesNothing)
{
    formScript = [](QDialog &dialog) {
        fillAndStart(dialog, QString(), QStringLiteral("Grund bleibt"));
        EXPECT_EQ(dialog.findChild<basisMultiline *>(QStringLiteral("txtGRUND"))->Text(),
                  QStringLiteral("Grund bleibt"));
    };
    click(lists(), "cmdBackupNeu");
    EXPECT_EQ(lastMessage(), QStringLiteral("Das Feld NAME ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe."));
    EXPECT_EQ(backups->Backup()->CountAll(), 0);
    EXPECT_FALSE(QDir(backupFolder).exists(QStringLiteral("Kalvera_Dasi_13_12_2026_1030")));
}

TEST_F(BackupScreen, DeletingAnEntryKeepsTheBackupFolder)
{
    const auto entry = backupThroughTheDialog();
    ASSERT_TRUE(entry);
    const QString made = platform::findPath(entry->SPEICHERORT());
    lists().GridBackup()->setRow(1);
    answers = {platform::vbYes};
    click(lists(), "cmdBackupLoeschen");
    EXPECT_EQ(backups->Backup()->CountAll(), 0);
    EXPECT_EQ(lists().GridBackup()->RowCount(), 0);
    EXPECT_FALSE(fileText(backups->Backup()->FileName()).contains(QStringLiteral("Jahresende")));
    EXPECT_TRUE(QFileInfo::exists(QDir(made).filePath(QStringLiteral("TAVORO2005.mdb"))));
}

// The round trip while another program has the club open: the backup is made, the restore of it is refused and
// not recorded, then, once the other program has closed, done and recorded once, with the club's data back.
TEST_F(BackupScreen, TheRestoreWaitsForTheOtherProgramAndIsRecordedOnce)
{

    // The other program starts while this one has no connection open.
    clsDbLayer otherLayer;
    db().CloseIt();
    backups->DASI_DBLayer()->CloseIt();
    OtherUser other;
    ASSERT_TRUE(other.start([&](const QString &command) {
        if (command == QLatin1String("oeffnen"))
            return otherLayer.OpenIt(databasePath, false, true) ? QStringLiteral("ok") : QStringLiteral("nein");
        otherLayer.CloseIt();
        return QStringLiteral("ok");
    }));
    ASSERT_TRUE(db().OpenIt(databasePath)) << errorText();
    ASSERT_TRUE(backups->DASI_DBLayer()->OpenIt(databasePath, false, false)) << errorText();
    ASSERT_EQ(other.ask(QStringLiteral("oeffnen")), QStringLiteral("ok"));
    ASSERT_TRUE(backupThroughTheDialog()) << errorText();
    EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden gesichert."));
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));

    int refusedAnswers = 0;
    bool restoredAtOnce = true;
    formScript = [&](QDialog &dialog) {
        auto &restore = static_cast<backupscreens::fDatensicherungRestore &>(dialog);
        EXPECT_EQ(restore.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->Text(),
                  QStringLiteral("Rücksicherung von Jahresende"));
        click(dialog, "cmdStarten");
        restoredAtOnce = restore.Restored();
        refusedAnswers += restore.Restored() ? 0 : 1;
        EXPECT_EQ(backups->Restore()->CountAll(), 1) << "the pending entry";
        EXPECT_FALSE(fileText(backups->Restore()->FileName()).contains(QStringLiteral("Jahresende")));
        EXPECT_EQ(name1(), QStringLiteral("Nachher"));

        ASSERT_EQ(other.ask(QStringLiteral("schliessen")), QStringLiteral("ok"));
        click(dialog, "cmdStarten");
    };
    lists().GridBackup()->setRow(1);
    answers = {platform::vbYes};
    lists().PopUp()->findChild<QAction *>(QStringLiteral("mnuPopUpRuecksichern"))->trigger();

    EXPECT_FALSE(restoredAtOnce);
    EXPECT_EQ(refusedAnswers, 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden erfolgreich zurückgesichert."));
    EXPECT_EQ(name1(), QStringLiteral("Vorher"));
    // Exactly one restore is recorded, with the backup folder as its source.
    const QString recorded = fileText(backups->Restore()->FileName());
    EXPECT_EQ(recorded.count(QStringLiteral("Rücksicherung von Jahresende")), 1) << recorded.toStdString();
    EXPECT_EQ(backups->Restore()->CountAll(), 1);
    EXPECT_TRUE(backups->Restore()->Item(1)->SPEICHERORT().contains(QStringLiteral("Kalvera_Dasi_13_12_2026_1030")));
}

// The backup's texts cannot be copied back (a folder stands where it has a file): a restore is all or nothing, so it
// is refused before the database is replaced, says why, and records nothing; the club stays as it was.
TEST_F(BackupScreen, ARestoreWhoseTextsCannotTakeTheirPlaceIsRefusedAndRecordsNothing)
{
    const QString texts = folder.filePath(QStringLiteral("TEXTE"));
    ASSERT_TRUE(QDir().mkpath(texts));
    application->setPfadTEXTE(texts + QLatin1Char('/'));
    {
        QFile letter(texts + QStringLiteral("/brief.txd"));
        ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
        letter.write("Brief");
    }
    ASSERT_TRUE(backupThroughTheDialog()) << errorText();
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    ASSERT_TRUE(QFile::remove(texts + QStringLiteral("/brief.txd")));
    ASSERT_TRUE(QDir().mkpath(texts + QStringLiteral("/brief.txd")));

    formScript = [](QDialog &dialog) {
        click(dialog, "cmdStarten");
        click(dialog, "cmdAbbrechen");
    };
    lists().GridBackup()->setRow(1);
    answers = {platform::vbYes};
    messages.clear();
    lists().PopUp()->findChild<QAction *>(QStringLiteral("mnuPopUpRuecksichern"))->trigger();

    EXPECT_EQ(name1(), QStringLiteral("Nachher"));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("kann nicht nach %1/brief.txd kopiert werden: Dort liegt keine "
                                                      "gewöhnliche Datei")
                                           .arg(texts)))
        << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("Datenrücksicherung kann nicht gestartet werden.")));
    EXPECT_TRUE(QFileInfo(texts + QStringLiteral("/brief.txd")).isDir());
    EXPECT_EQ(backups->Restore()->CountAll(), 0);
    EXPECT_FALSE(QFileInfo::exists(backups->Restore()->FileName()));
}

// A letter saved after the backup is known to no row of the restored club: its restore sets its file aside into a
// folder of its own beside the text folder and says where, so that the text folder holds the backup's letters only
// and nothing typed is lost. A letter the backup held gets the backup's text back; a file no row names stays.
TEST_F(BackupScreen, ALetterSavedAfterTheBackupLeavesTheTextFolderWithItsRestore)
{
    const QString texts = folder.filePath(QStringLiteral("TEXTE"));
    ASSERT_TRUE(QDir().mkpath(texts));
    application->setPfadTEXTE(texts + QLatin1Char('/'));
    ASSERT_TRUE(testfiles::write(texts + QStringLiteral("/eigene.txt"), "Notizen des Vorstands"));
    const auto before = savedLetterTo(*application, 1, "Brief vor der Sicherung");
    ASSERT_TRUE(before) << errorText();
    const QString kept = before->DATEINAME();
    ASSERT_TRUE(backupThroughTheDialog()) << errorText();
    ASSERT_TRUE(before->ApplyWithBody("Brief vor der Sicherung, danach geändert")) << errorText();
    const auto after = savedLetterTo(*application, 1, "Brief nach der Sicherung");
    ASSERT_TRUE(after) << errorText();
    const QString gone = after->DATEINAME();
    ASSERT_NE(gone, kept);

    formScript = [](QDialog &dialog) { click(dialog, "cmdStarten"); };
    lists().GridBackup()->setRow(1);
    answers = {platform::vbYes};
    lists().PopUp()->findChild<QAction *>(QStringLiteral("mnuPopUpRuecksichern"))->trigger();

    EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden erfolgreich zurückgesichert.")) << errorText();
    const QString aside = folder.filePath(QStringLiteral("TEXTE_beiseitegelegt_13_12_2026_1030"));
    EXPECT_TRUE(
        shownTexts().contains(QStringLiteral("Briefe, die nach der Datensicherung gespeichert wurden, kennt der "
                                             "zurückgesicherte Verein nicht. Ihre Dateien liegen nun im "
                                             "Ordner %1.")
                                  .arg(aside)))
        << shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE DATEINAME = ?"), {gone}).toInt(), 0);
    const auto held = [](const QString &place) {
        QStringList files;
        for (const QString &name : QDir(place).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            files << name + QLatin1Char('=') + QString::fromUtf8(testfiles::bytes(QDir(place).filePath(name)));
        files.sort();
        return files.join(QLatin1Char('|'));
    };
    QStringList backupsTexts{QStringLiteral("eigene.txt=Notizen des Vorstands"),
                             kept + QStringLiteral("=Brief vor der Sicherung")};
    backupsTexts.sort();
    EXPECT_EQ(held(texts), backupsTexts.join(QLatin1Char('|')));
    EXPECT_EQ(held(aside), gone + QStringLiteral("=Brief nach der Sicherung"));
}

TEST_F(BackupScreen, ARefusedRestoreLeftByAbbrechenRecordsNothing)
{
    formScript = [](QDialog &dialog) {
        // Only the parent folder is open: there is no database to restore.
        fillAndStart(dialog, QStringLiteral("Versuch"));
        click(dialog, "cmdAbbrechen");
    };
    click(lists(), "cmdRestoreNeu");
    EXPECT_EQ(backups->Restore()->CountAll(), 0);
    EXPECT_FALSE(QFileInfo::exists(backups->Restore()->FileName()));
    EXPECT_EQ(name1(), QStringLiteral("Vorher"));
}

class BackupScreenRights : public MemberBackupFixture
{
};

// The version the program's data dictionary brings every club to.
QString shippedVersion()
{
    QFile file(QStringLiteral(KALVERA_SOURCE_DIR "/schema/dictionary/VERSION"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

// A club of an older version, whose catalogue did not know the rights of the backups and exports yet: an
// administrator and a treasurer with the rights of their day.
class UpgradedOlderClub : public MemberBackupFixture
{
protected:
    UpgradedOlderClub() { openClub = false; }

    void SetUp() override
    {
        MemberBackupFixture::SetUp();
        clsDbLayer older;
        older.setErrors(&errors);
        ASSERT_TRUE(older.OpenIt(databasePath, false, true)) << errorText();
        for (const char *sql : {"DELETE FROM RECHTE WHERE NR IN (117, 118, 130, 131, 132, 133)",
                                "INSERT INTO [USER] (ID, LOGIN) VALUES (1, 'vorstand')",
                                "INSERT INTO [USER] (ID, LOGIN) VALUES (2, 'kassierer')",
                                "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (1, 1, 50)",
                                "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (2, 1, 51)",
                                "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (3, 1, 102)",
                                "INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (4, 2, 116)",
                                "UPDATE PARAMETER SET WERT = '17' WHERE FELD = 'VERSION'"}) {
            const writecheck::TestWrites planted("an older club's rows, planted by statement");
            ASSERT_TRUE(older.ExecuteSQL(QString::fromLatin1(sql))) << sql << errorText().toStdString();
        }
        older.CloseIt();
    }
};

// The upgrade leaves everybody able to do what he could before: the treasurer and the administrator each make a
// backup through the program's dialog, and restoring or exporting is theirs too.
TEST_F(UpgradedOlderClub, TheTreasurerAndTheAdministratorBackUpAfterTheUpgrade)
{
    const QStringList logins = {QStringLiteral("kassierer"), QStringLiteral("vorstand")};
    for (const QString &login : logins) {
        SCOPED_TRACE(login.toStdString());
        open(login);
        openBackupRoot(login);
        EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD = 'VERSION'")).toString(),
                  shippedVersion());
        // Backup and restore of the member data and of the accounting, export, import.
        for (const qint16 right : {130, 131, 132, 133, 117, 118})
            EXPECT_TRUE(application->HasRight(right, login)) << right;
        backupscreens::conDASI view;
        view.setParentObj(club(login));
        formScript = [&login](QDialog &dialog) { fillAndStart(dialog, QStringLiteral("Sicherung ") + login); };
        messages.clear();
        click(*view.Lists(), "cmdBackupNeu");
        EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden gesichert.")) << errorText();
        view.setParentObj({});
        backups.reset();
        application.reset();
        // The next backup a minute later: each gets a folder of its own.
        platform::setFixedNow(platform::now().addSecs(60));
    }
    open();
    openBackupRoot();
    ASSERT_EQ(backups->Backup()->CountAll(), 2);
    EXPECT_EQ(backups->Backup()->Item(1)->BENUTZER(), QStringLiteral("kassierer"));
    EXPECT_EQ(backups->Backup()->Item(2)->BENUTZER(), QStringLiteral("vorstand"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Without the rights the buttons open nothing; a right withdrawn while the dialog is open stops its "Starten".
TEST_F(BackupScreenRights, WithoutTheRightsNothingIsMadeOrRestored)
{
    auto user = createUser(QStringLiteral("admin"), {});
    backupscreens::conDASI view;
    view.setParentObj(club());
    expectRefused(*view.Lists(), {"cmdBackupNeu", "cmdRestoreNeu"}, messages, formsShown);

    grant(*user, backupscreens::RechtDatensicherung);
    formScript = [&](QDialog &dialog) {
        execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {user->ID()});
        fillAndStart(dialog, QStringLiteral("Ohne Recht"));
    };
    messages.clear();
    click(*view.Lists(), "cmdBackupNeu");
    EXPECT_EQ(formsShown.size(), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("Sie besitzen kein Recht, Daten zu sichern."));
    EXPECT_EQ(backups->Backup()->CountAll(), 0);
    EXPECT_FALSE(QDir(backupFolder).exists(QStringLiteral("Kalvera_Dasi_13_12_2026_1030")));
}

} // namespace
