// The import of the previous generation's accounting through its dialog: the clients and years read from the old
// folder, an import that makes a new client, an import the importer refuses (its reasons shown, nothing made, the
// dialog open), a folder without client list, and the rights.

#include "AccountingBackupFixture.h"
#include "PerlDbf.h"

#include "backup/accounting/fFIBUDatenimport.h"
#include "backup/FolderList.h"

#include <QCheckBox>
#include <QTemporaryDir>

namespace {

using backupscreens::accounting::fFIBUDatenimport;

class AccountingImportDialog : public AccountingBackupFixture
{
protected:
    std::initializer_list<qint32> rights() const override
    {
        static const std::initializer_list<qint32> importRights{118, 201};
        return importRights;
    }

    // One old client 12 with the year 2004, whose folder holds no files.
    void makeOldData()
    {
        ASSERT_TRUE(QDir(old.path()).mkpath(QStringLiteral("12/2004")));
        ASSERT_EQ(perldbf::make(QStringLiteral("TABLE %1/MANDANT.DBF 3 1\n"
                                               "FIELD NR N 5 0\nFIELD KURZNAME C 30 0\nFIELD WJ_VON C 4 0\n"
                                               "FIELD WJ_BIS C 4 0\n"
                                               "ROW 12|Sportverein Grün-Weiß|0101|3112\n"
                                               "TABLE %1/12/BJ.DBF 3 1\nFIELD BJ N 4 0\nROW 2004\n")
                                    .arg(old.path())),
                  QString());
    }

    // The dialog on the old folder with its clients read and client 12 chosen.
    void readAndChooseClient(fFIBUDatenimport &dialog)
    {
        ASSERT_TRUE(dialog.Folders()->setPath(old.path()));
        click(dialog, "cmdMandantenEinlesen");
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("Es wurden 1 Mandanten gefunden, Sie können nun bei der Combobox ausgewählt werden."));
        auto *clients = dialog.findChild<QComboBox *>(QStringLiteral("cboMandanten"));
        ASSERT_EQ(clients->count(), 2);
        clients->setCurrentIndex(1);
        Q_EMIT clients->activated(1);
        EXPECT_EQ(lastMessage(), QStringLiteral("Es wurde 1 Buchungsjahr gefunden, es kann nun bei der Combobox "
                                                "ausgewählt werden."));
        auto *years = dialog.findChild<QComboBox *>(QStringLiteral("cboBuchungsjahre"));
        EXPECT_TRUE(years->isEnabled());
        EXPECT_EQ(years->currentText(), QStringLiteral("Alle"));
        EXPECT_EQ(years->count(), 3);
    }

    static void chooseYear(QDialog &dialog, const QString &year)
    {
        auto *years = dialog.findChild<QComboBox *>(QStringLiteral("cboBuchungsjahre"));
        years->setCurrentIndex(years->findText(year));
    }

    qint32 clientRows() { return masterCount(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN WHERE NR >= 3000")); }

    qint32 masterCount(const QString &sql)
    {
        const DBRecordsetPtr rows =
            fibu::GlobalDbLayer()->OpenRecordset(sql, {}, QStringLiteral("Test"), QStringLiteral("masterCount"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : -1;
    }

    // A blank in the path, as in a Windows user's folder: every helper and the import take any path.
    QTemporaryDir old{QDir::tempPath() + QStringLiteral("/Alte Buchhaltung XXXXXX")};
};

TEST_F(AccountingImportDialog, AnOldClientBecomesANewOne)
{
    SKIP_WITHOUT_PERL_XBASE();
    makeOldData();
    fFIBUDatenimport dialog(club());
    readAndChooseClient(dialog);
    chooseYear(dialog, QStringLiteral("Keine"));
    answers = {platform::vbYes};
    click(dialog, "cmdStarten");
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Die Daten wurden eingelesen."))) << lastMessage();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(masterCount(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN WHERE KURZNAME = 'Import - Sportverein "
                                         "Grün-Weiß'")),
              1);
    QApplication::processEvents();
    EXPECT_EQ(restarts, 1);
}

// The importer refuses the year whose tax keys are damaged: its reasons are shown, nothing is made and the dialog
// stays.
TEST_F(AccountingImportDialog, ARefusedImportShowsTheImportersReasons)
{
    SKIP_WITHOUT_PERL_XBASE();
    makeOldData();
    QFile damaged(old.path() + QStringLiteral("/12/2004/KONST1.DBF"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("kein dBASE");
    damaged.close();
    const qint32 before = clientRows();
    fFIBUDatenimport dialog(club());
    readAndChooseClient(dialog);
    chooseYear(dialog, QStringLiteral("2004"));
    answers = {platform::vbYes};
    click(dialog, "cmdStarten");
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Beim Import sind Fehler aufgetreten:\nEs wurde nichts "
                                                        "eingelesen")))
        << lastMessage();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(clientRows(), before);
}

TEST_F(AccountingImportDialog, AFolderWithoutClientListIsRefused)
{
    fFIBUDatenimport dialog(club());
    ASSERT_TRUE(dialog.Folders()->setPath(old.path()));
    click(dialog, "cmdMandantenEinlesen");
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Es ist ein Fehler aufgetreten"))) << lastMessage();
    EXPECT_EQ(dialog.findChild<QComboBox *>(QStringLiteral("cboMandanten"))->count(), 0);
    EXPECT_FALSE(dialog.findChild<QComboBox *>(QStringLiteral("cboBuchungsjahre"))->isEnabled());

    // "Starten" without a choice only says so.
    messages.clear();
    click(dialog, "cmdStarten");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(lastMessage(), QStringLiteral("Es wurden noch keine Mandanten, bzw. Buchungsjahre ausgewählt."));
}

// The right to make clients taken away while the dialog is open: the import does not start.
TEST_F(AccountingImportDialog, WithoutTheRightToMakeClientsNothingIsImported)
{
    SKIP_WITHOUT_PERL_XBASE();
    makeOldData();
    const qint32 before = clientRows();
    fFIBUDatenimport dialog(club());
    readAndChooseClient(dialog);
    chooseYear(dialog, QStringLiteral("Keine"));
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ? AND NR_RECHT = 201"), {admin->ID()});
    answers = {platform::vbYes};
    click(dialog, "cmdStarten");
    EXPECT_EQ(lastMessage(), application->GetRightError(201));
    EXPECT_EQ(clientRows(), before);
}

} // namespace
