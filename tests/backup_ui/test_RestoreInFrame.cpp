// A restore in the running program: the member backup program in the frame of a club opened as on the first start,
// every message a real modal box that a timer answers, so that the event loop runs while it is open, as it does for
// the user. After the restore the frame shows the start page alone, and the program goes on.

#include "FrameFixture.h"

#include "backup/bapiDatensicherungGrid.h"
#include "backup/conDASI.h"
#include "backup/fDatensicherungRestore.h"
#include "controls/basisTextbox.h"
#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIBACKUP.h"
#include "dblayer/clsDbLayer.h"
#include "platform/DataGrid.h"
#include "platform/WinPath.h"
#include "shell/basisContainer.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/clsApplication.h"
#include "TimeBounds.h"
#include "WriteCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

class RestoreInFrame : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        backupscreens::registerScreens();
    }

    // The member backup program opened from the registry; its content.
    backupscreens::conDASI *openBackupProgram(fMDI &frame)
    {
        frame.OpenProgram(frame.ParentObj()->Programme()->Item(QStringLiteral("CONDASI")));
        fMDIChild *window = frame.ActiveProgramWindow();
        return window ? qobject_cast<backupscreens::conDASI *>(window->Container()->CurObject()) : nullptr;
    }

    // Every message from now on a modal box that the user answers after a moment: `answer` for a question. What the
    // frame showed while it was open is kept with the text.
    void answerMessagesLater(fMDI &frame)
    {
        platform::setMessageBoxHandler([this, &frame](const QString &text, int style, const QString &) {
            shown << text + QStringLiteral(" | ") + openPrograms(frame).join(QLatin1Char(','));
            QMessageBox box(QMessageBox::Information, QStringLiteral("Hinweis"), text, QMessageBox::Ok, &frame);
            QTimer answered;
            answered.setSingleShot(true);
            QObject::connect(&answered, &QTimer::timeout, &box, &QMessageBox::accept);
            answered.start(30);
            box.exec();
            return (style & 7) == platform::vbYesNo ? answer : int(platform::vbOK);
        });
    }

    // "Neu" of the backup list, the dialog named and started; the backup's folder.
    QString backUp(backupscreens::conDASI &view)
    {
        otherForm = [](QDialog &dialog) {
            dialog.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(QStringLiteral("Jahresende"));
            dialog.findChild<QAbstractButton *>(QStringLiteral("cmdStarten"))->click();
        };
        view.Lists()->findChild<QAbstractButton *>(QStringLiteral("cmdBackupNeu"))->click();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_TRUE(!shown.isEmpty() && shown.last().startsWith(QStringLiteral("Daten wurden gesichert.")))
            << shown.join(QLatin1Char('\n')).toStdString();
        const auto catalogue = view.Lists()->ParentObj().backups->Backup();
        return catalogue->CountAll() > 0 ? platform::findPath(catalogue->Item(catalogue->CountAll())->SPEICHERORT())
                                         : QString();
    }

    // "Rücksichern" on the first listed backup; the dialog opens on its folder and "Starten" restores. Whether the
    // dialog restored.
    bool restoreTheListedBackup(backupscreens::conDASI &view)
    {
        bool restoredInDialog = false;
        otherForm = [&restoredInDialog](QDialog &dialog) {
            dialog.findChild<QAbstractButton *>(QStringLiteral("cmdStarten"))->click();
            restoredInDialog = static_cast<backupscreens::fDatensicherungRestore &>(dialog).Restored();
        };
        view.Lists()->GridBackup()->setRow(1);
        view.Lists()->PopUp()->findChild<QAction *>(QStringLiteral("mnuPopUpRuecksichern"))->trigger();
        return restoredInDialog;
    }

    QStringList shown;
};

} // namespace

TEST_F(RestoreInFrame, AfterARestoreTheFrameShowsTheStartPageAndTheProgramGoesOn)
{
    ASSERT_NE(kalvera::Main(QString()), nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    fMDI *frame = shell::CurrentFrame();
    ASSERT_NE(frame, nullptr);
    answerMessagesLater(*frame);

    QPointer<backupscreens::conDASI> view = openBackupProgram(*frame);
    ASSERT_TRUE(view);
    ASSERT_FALSE(backUp(*view).isEmpty());

    // "Rücksichern" on the listed backup; the dialog opens on its folder and "Starten" restores.
    EXPECT_TRUE(restoreTheListedBackup(*view));
    // The window that opened the dialog is still there when the dialog and its opener return.
    EXPECT_TRUE(view);

    // Once the event loop runs with no dialog open, the frame is reset, and then the user is told.
    QTRY_VERIFY_WITH_TIMEOUT(shown.last().startsWith(QStringLiteral("Daten wurden erfolgreich zurückgesichert.")),
                             testtime::bound(5000));
    EXPECT_EQ(shown.last(), QStringLiteral("Daten wurden erfolgreich zurückgesichert. | CONTODAY"))
        << shown.join(QLatin1Char('\n')).toStdString();
    QApplication::processEvents();
    EXPECT_FALSE(view);
    EXPECT_EQ(openPrograms(*frame), QStringList{QStringLiteral("CONTODAY")});

    // The program goes on: the backup program opens again and lists the restore last, from the backup's folder.
    view = openBackupProgram(*frame);
    ASSERT_TRUE(view);
    platform::DataGrid *restores = view->Lists()->GridRestore();
    ASSERT_EQ(restores->RowCount(), 1);
    const auto catalogue = view->Lists()->ParentObj().backups->Restore();
    EXPECT_EQ(catalogue->Item(1)->NAME(), QStringLiteral("Rücksicherung von Jahresende"));
    EXPECT_TRUE(catalogue->Item(1)->SPEICHERORT().contains(QStringLiteral("Kalvera_Dasi_")));
}

// A backup of another club, whose settings name it "FC Anderswo", restored in the frame of "MeinVerein": once the
// frame is reset, its caption names the club whose data it shows.
TEST_F(RestoreInFrame, AfterRestoringAnotherClubsBackupTheCaptionNamesThatClub)
{
    ASSERT_NE(kalvera::Main(QString()), nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    fMDI *frame = shell::CurrentFrame();
    ASSERT_NE(frame, nullptr);
    answerMessagesLater(*frame);
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Kalvera MEINVEREIN")))
        << frame->windowTitle().toStdString();

    QPointer<backupscreens::conDASI> view = openBackupProgram(*frame);
    ASSERT_TRUE(view);
    const QString backup = backUp(*view);
    ASSERT_FALSE(backup.isEmpty());
    {
        clsDbLayer other;
        ASSERT_TRUE(other.OpenIt(QDir(backup).filePath(QStringLiteral("TAVORO2005.mdb")), false, true));
        {
            const writecheck::TestWrites planted("another user's change, made by hand");
            ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'FC Anderswo'"), {},
                                         QString(), QString()));
        }
    }

    EXPECT_TRUE(restoreTheListedBackup(*view));
    QTRY_VERIFY_WITH_TIMEOUT(shown.last().startsWith(QStringLiteral("Daten wurden erfolgreich zurückgesichert.")),
                             testtime::bound(5000));
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Kalvera FC ANDERSWO")))
        << frame->windowTitle().toStdString();
}
