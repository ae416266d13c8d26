// The import of the previous generation's member data through its dialog and the list of runs: the old club is
// taken over and listed, a folder without the old files is refused before anything is written, a failed run shows
// the importer's errors in its log, a memo file outside its bounds refuses the real import, a test run and a
// discarded run leave the register, and without the right nothing opens.

#include "MemberBackupFixture.h"

#include "backup/conDASIIM.h"
#include "backup/fDASIImportDetails.h"
#include "backup/FolderList.h"
#include "dasi/clsDASIIMEX.h"
#include "OldClub.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtEndian>

namespace {

const QString succeeded = QStringLiteral(
    "Der Datenimport wurde erfolgreich beendet, Sie können die Einzelheiten unter dem Register <<Details>> einsehen.");
const QString failed =
    QStringLiteral("Beim Import sind Fehler aufgetreten,\r\nnähere Einzelheiten finden Sie unter dem Register "
                   "<<Details>> einsehen.");

class ExchangeImport : public MemberBackupFixture
{
protected:
    void SetUp() override
    {
        MemberBackupFixture::SetUp();
        user =
            createUser(QStringLiteral("admin"), {backupscreens::RechtDatenimport, backupscreens::RechtDatensicherung});
        QString why;
        // A blank in the folder's name: the helpers and the import take any path.
        oldFolder = oldclub::make(folder.filePath(QStringLiteral("Alter Verein")), &why);
        ASSERT_FALSE(oldFolder.isEmpty()) << why.toStdString();
        view.setParentObj(club());
    }

    static auto &dialogOf(QDialog &form) { return static_cast<backupscreens::fDASIImportDetails &>(form); }

    int storedRuns() { return scalar(QStringLiteral("SELECT COUNT(*) FROM IMEX WHERE TYP = 2")).toInt(); }

    QStringList logTexts(backupscreens::fDASIImportDetails &dialog)
    {
        QStringList texts;
        for (qint32 row = 1; row <= dialog.ParentObj()->Details()->CountAll(); ++row)
            texts << dialog.ParentObj()->Details()->Item(row)->INHALT();
        return texts;
    }

    // A new run of the list's "Neu" on the old folder, "Import testen" and "Abbrechen"; the log the dialog showed,
    // joined by line ends.
    QString testRunsLog()
    {
        QStringList log;
        formScript = [&](QDialog &form) {
            auto &dialog = dialogOf(form);
            ASSERT_TRUE(dialog.Folders()->setPath(oldFolder));
            click(dialog, "cmdImportTesten");
            log = logTexts(dialog);
            click(dialog, "cmdAbbrechen");
        };
        view.AddNew();
        return log.join(QLatin1Char('\n'));
    }

    bool shown(const QString &text) const
    {
        return std::any_of(messages.begin(), messages.end(), [&](const ShownMessage &m) { return m.text == text; });
    }

    std::shared_ptr<clsUSERItem> user;
    QString oldFolder;
    backupscreens::conDASIIM view;
};

TEST_F(ExchangeImport, TheOldClubIsAppendedThroughTheDialogAndListed)
{
    int logRows = 0;
    QString closeCaption;
    formScript = [&](QDialog &form) {
        auto &dialog = dialogOf(form);
        dialog.findChild<basisTextbox *>(QStringLiteral("txtName"))->setText(QStringLiteral("Altdaten"));
        ASSERT_TRUE(dialog.Folders()->setPath(oldFolder));
        dialog.findChild<QRadioButton *>(QStringLiteral("optDatenAnhaengen"))->setChecked(true);
        answers = {platform::vbYes, platform::vbYes};
        click(dialog, "cmdImportStarten");
        logRows = dialog.Log()->RowCount();
        closeCaption = dialog.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->text();
        click(dialog, "cmdAbbrechen");
    };
    view.AddNew();
    EXPECT_EQ(lastMessage(), succeeded) << errorText();
    EXPECT_GT(logRows, 0);
    EXPECT_EQ(closeCaption, QStringLiteral("Schließen"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 = 'Müller'")).toInt(), 1);
    EXPECT_EQ(name1(), QStringLiteral("Vorher")) << "appending keeps the club's rows";
    ASSERT_EQ(view.Grid()->RowCount(), 1);
    EXPECT_EQ(storedRuns(), 1);
    EXPECT_EQ(backups->DATENIMPORT()->Item(1)->NAME(), QStringLiteral("Altdaten"));
    EXPECT_EQ(backups->DATENIMPORT()->Item(1)->SCHREIBTYP(), 2);
}

TEST_F(ExchangeImport, AFolderWithoutTheOldFilesIsRefusedBeforeAnythingIsWritten)
{
    formScript = [&](QDialog &form) {
        auto &dialog = dialogOf(form);
        dialog.findChild<basisTextbox *>(QStringLiteral("txtName"))->setText(QStringLiteral("Falscher Ordner"));
        ASSERT_TRUE(dialog.Folders()->setPath(folder.path()));
        click(dialog, "cmdImportTesten");
        answers = {platform::vbYes};
        click(dialog, "cmdImportStarten");
        answers = {platform::vbNo};
        click(dialog, "cmdAbbrechen");
    };
    view.AddNew();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, QStringLiteral("In dem angegebenen Verzeichnis konnten keine entsprechenden Dateien "
                                               "gefunden werden. Bitte wählen Sie ein anderes Verzeichnis aus."));
    EXPECT_EQ(messages[2].text, QStringLiteral("In dem angegebenen Verzeichnis konnten nicht alle benötigten TAVORO "
                                               "6.1 Dateien gefunden werden. Bitte wählen Sie ein anderes Verzeichnis "
                                               "aus."));
    // Leaving the unsaved run without keeping it takes it out of the register.
    EXPECT_EQ(storedRuns(), 0);
    EXPECT_EQ(backups->DATENIMPORT()->CountAll(), 0);
    EXPECT_EQ(view.Grid()->RowCount(), 0);
}

// "Import testen" needs no name and stores nothing: its log shows what a real run would take over, and once the
// dialog is left no run is listed or stored, and the club is as it was.
TEST_F(ExchangeImport, ATestRunShowsItsLogAndLeavesNoRunBehind)
{
    const QString log = testRunsLog();
    EXPECT_TRUE(shown(succeeded)) << errorText();
    EXPECT_TRUE(log.contains(QStringLiteral("Übernommen: "))) << log.toStdString();
    EXPECT_EQ(storedRuns(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IMEX_DETAILS")).toInt(), 0);
    EXPECT_EQ(backups->DATENIMPORT()->CountAll(), 0);
    EXPECT_EQ(view.Grid()->RowCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
}

TEST_F(ExchangeImport, AFailedTestRunShowsTheImportersErrorsInItsLog)
{
    QFile damaged(QDir(oldFolder).filePath(QStringLiteral("STAMM1.DBF")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("kein dBASE");
    damaged.close();
    const QString log = testRunsLog();
    EXPECT_TRUE(shown(failed));
    EXPECT_TRUE(log.contains(QStringLiteral("STAMM1"), Qt::CaseInsensitive)) << log.toStdString();
    EXPECT_EQ(name1(), QStringLiteral("Vorher"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
}

// The real import of an old club whose memo file once crashed it: refused with the file and the record in the
// run's log, before the question and before anything is deleted.
TEST_F(ExchangeImport, AMemoOutsideItsFileRefusesTheRealImportBeforeAnythingIsDeleted)
{
    QFile crash(QStringLiteral(KALVERA_SOURCE_DIR "/tests/fuzz/dbf/crashes/memo-block-overflow.bin"));
    ASSERT_TRUE(crash.open(QIODevice::ReadOnly));
    const QByteArray bytes = crash.readAll();
    const qsizetype tableSize = qFromLittleEndian<quint32>(bytes.constData());
    for (const auto &[name, content] :
         {std::pair{"ADRESSEN.DBF", bytes.mid(4, tableSize)}, std::pair{"ADRESSEN.DBT", bytes.mid(4 + tableSize)}}) {
        QFile file(QDir(oldFolder).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    QStringList log;
    formScript = [&](QDialog &form) {
        auto &dialog = dialogOf(form);
        dialog.findChild<basisTextbox *>(QStringLiteral("txtName"))->setText(QStringLiteral("Altdaten"));
        ASSERT_TRUE(dialog.Folders()->setPath(oldFolder));
        dialog.findChild<QRadioButton *>(QStringLiteral("optDatenLoeschen"))->setChecked(true);
        answers = {platform::vbYes, platform::vbYes};
        click(dialog, "cmdImportStarten");
        log = logTexts(dialog);
        click(dialog, "cmdAbbrechen");
    };
    view.AddNew();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const ShownMessage &m) { return m.text == failed; }));
    EXPECT_FALSE(std::any_of(messages.begin(), messages.end(), [](const ShownMessage &m) {
        return m.text.contains(QStringLiteral("werden gelöscht"));
    })) << "no question before the clearing";
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("ADRESSEN.DBF")) &&
                log.join(QLatin1Char('\n')).contains(QStringLiteral("Datensatz 1 verweist auf ein Memo")))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(name1(), QStringLiteral("Vorher"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
}

TEST_F(ExchangeImport, WithoutTheRightNothingOpensAndAWithdrawnRightStopsTheStart)
{
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {user->ID()});
    view.AddNew();
    EXPECT_TRUE(formsShown.isEmpty());
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Sie besitzen kein Recht, Daten zu importieren")));

    grant(*user, backupscreens::RechtDatenimport);
    formScript = [&](QDialog &form) {
        auto &dialog = dialogOf(form);
        dialog.findChild<basisTextbox *>(QStringLiteral("txtName"))->setText(QStringLiteral("Ohne Recht"));
        ASSERT_TRUE(dialog.Folders()->setPath(oldFolder));
        execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {user->ID()});
        answers = {platform::vbYes, platform::vbYes};
        click(dialog, "cmdImportStarten");
        answers = {platform::vbNo};
        click(dialog, "cmdAbbrechen");
    };
    view.AddNew();
    EXPECT_EQ(formsShown.size(), 1);
    EXPECT_EQ(storedRuns(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
}

} // namespace
