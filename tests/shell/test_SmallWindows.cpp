// The small windows of the shell: the splash's pictures and how it closes, the about box's version lines and club
// name from a real club, its ringing telephone, the error notice, and the please-wait window of club opening.

#include "ClubFixture.h"

#include "platform/clsErrors.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/fAbout.h"
#include "shell/fProgressbar.h"
#include "shell/fSplash.h"
#include "shell/fTray.h"
#include "shell/Startup.h"
#include "spooler/clsDruckspooler.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Exercises the shell's small windows without waiting for their timers: the tests call the tick
// methods themselves and read the widgets through accessors. Splash, tray, telephone and progress
// bar need no club. The club's version lines and name are tested with the AboutBox fixture, which
// prepares a club over a test database and leaves its opening to the window or the test. This null
// pointer stands for the case without a club.
clsDatenbank *const noClub = nullptr;

struct PictureCase
{
    Qt::KeyboardModifiers modifiers;
    QDate day;
    // Whether Picture(0), the one for 24 December, is expected; `second` is the same for
    // Picture(1) and 31 December.
    bool first;
    bool second;
};

TEST(Splash, ShowsAPictureOnlyOnItsDayAndOnlyWithShift)
{
    fSplash splash;
    // The year doesn't matter, as 2025 and 2026 show. Shift has to be among the keys held, but
    // others may be held with it.
    const PictureCase cases[] = {
        {Qt::NoModifier, QDate(2026, 12, 24), false, false},
        {Qt::NoModifier, QDate(2026, 12, 31), false, false},
        {Qt::ControlModifier, QDate(2026, 12, 24), false, false},
        {Qt::ShiftModifier, QDate(2026, 12, 24), true, false},
        {Qt::ShiftModifier, QDate(2025, 12, 31), false, true},
        {Qt::ShiftModifier, QDate(2026, 12, 13), false, false},
        {Qt::ShiftModifier | Qt::ControlModifier, QDate(2026, 12, 24), true, false},
    };
    for (const PictureCase &c : cases) {
        // One splash goes through all the cases, so each call also has to hide what the one before
        // showed: going from the 24th to the 31st, the first picture must disappear.
        splash.ShowPictures(c.modifiers, c.day);
        // isHidden() and not isVisible(): the splash itself is never shown here, so isVisible()
        // would be false for both pictures whatever was set.
        EXPECT_EQ(!splash.Picture(0)->isHidden(), c.first) << c.day.toString().toStdString();
        EXPECT_EQ(!splash.Picture(1)->isHidden(), c.second) << c.day.toString().toStdString();
    }
    EXPECT_EQ(splash.Picture(0)->pos(), QPoint(0, 0));
    EXPECT_EQ(splash.Picture(1)->pos(), QPoint(0, 0));
}

TEST(Splash, ShowsMajorAndMinorVersionAndNoPictureWithoutShift)
{
    // The clock stands on a picture day while the splash is built, so a hidden picture is due to
    // the missing Shift alone. The real time returns right afterwards.
    platform::setFixedNow(QDateTime(QDate(2026, 12, 24), QTime(8, 0)));
    fSplash splash;
    platform::setFixedNow(QDateTime());
    // Offscreen no key is held down while the window loads.
    EXPECT_TRUE(splash.Picture(0)->isHidden());
    EXPECT_TRUE(splash.Picture(1)->isHidden());
    const QStringList version = kalvera::AppTavoro()->Version().split(QLatin1Char('.'));
    // Only the first two parts of the version appear; value() gives an empty text instead of
    // failing if a part is missing.
    EXPECT_EQ(splash.lblVersion()->text(),
              QStringLiteral("Version ") + version.value(0) + QLatin1Char('.') + version.value(1));
    EXPECT_EQ(splash.Timer()->interval(), 3000);
    EXPECT_TRUE(splash.Timer()->isActive());
}

TEST(Splash, ClosesOnAnyKeyAndOnTheFirstTick)
{
    // A fresh splash for each key, since the first key closes it. Shift alone counts as a key too.
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Shift}) {
        fSplash splash;
        splash.show();
        QTest::keyClick(&splash, key);
        EXPECT_FALSE(splash.isVisible()) << key;
        EXPECT_EQ(splash.result(), QDialog::Accepted) << key;
    }
    fSplash splash;
    splash.show();
    // The tick is called directly, which saves the wait of three seconds.
    splash.Timer_Timer();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer()->isActive());
}

// A club of the club list over the fixture's database, as the frame holds it.
class AboutBox : public ClubFixture
{
protected:
    void SetUp() override
    {
        // Comes first, because the database, its path and the folder used below belong to the base
        // fixture.
        ClubFixture::SetUp();
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = ?"), {QStringLiteral("TSV Beispielstadt 1890 e.V.")});
        // The base fixture's own application is given up before the club opens the same database
        // for itself.
        application.reset();
        club = std::make_unique<clsDatenbank>();
        club->Name = QStringLiteral("TSV");
        club->Username = QStringLiteral("admin");
        // Setting the paths opens nothing yet; a test can still point the club at another file
        // before it is first used.
        club->DatenbankMITGL = databasePath;
        club->DatenbankDDC = QDir(platform::programFolder()).filePath(QStringLiteral("DDC.mdb"));
        club->PfadVEREIN = folder.path() + QLatin1Char('/');
        club->PfadPROGRAMM = platform::programFolder();
    }

    void TearDown() override
    {
        // Taken down in the reverse order of use: the club, then the program object, then the base
        // fixture with its database.
        club.reset();
        kalvera::releaseAppTavoro();
        ClubFixture::TearDown();
    }

    static QStringList lines(const fAbout &about)
    {
        QStringList result;
        for (int i = 0; i < about.lstVersionen()->count(); ++i)
            result << about.lstVersionen()->item(i)->text();
        return result;
    }

    std::unique_ptr<clsDatenbank> club;
};

TEST_F(AboutBox, ListsTheExistingLibrariesAndTheClubName)
{
    fAbout about(club.get());
    clsApplication *root = club->Application();
    ASSERT_NE(root, nullptr);
    const QStringList shown = lines(about);
    ASSERT_EQ(shown.size(), 4) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown.at(0), QStringLiteral("Kalvera.EXE ") + kalvera::AppTavoro()->Version() + QStringLiteral(" (") +
                               QCoreApplication::applicationDirPath() + QLatin1Char(')'));
    EXPECT_EQ(shown.at(1), QStringLiteral("ZR_TAVORO.DLL ") + root->VERSION() + QStringLiteral(" (") + root->AppPath() +
                               QLatin1Char(')'));
    // Only the start of this line is compared; its version and path are covered by the general
    // shape checked in the loop.
    EXPECT_TRUE(shown.at(2).startsWith(QStringLiteral("ZR_DBLAYER.DLL "))) << shown.at(2).toStdString();
    EXPECT_EQ(shown.at(3), QStringLiteral("ZR_DRUCKSPOOLER.DLL ") + club->Drucker()->Version() + QStringLiteral(" (") +
                               club->Drucker()->AppPath() + QLatin1Char(')'));
    for (const QString &line : shown) {
        EXPECT_FALSE(line.contains(QStringLiteral("ZR_FIBU")) || line.contains(QStringLiteral("ZR_DASI")));
        EXPECT_TRUE(line.contains(QStringLiteral(" (")) && line.endsWith(QLatin1Char(')'))) << line.toStdString();
    }
    EXPECT_EQ(about.lblVerein()->text(), QStringLiteral("TSV Beispielstadt 1890 e.V."));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Info über"));
    EXPECT_EQ(about.cmdAbbrechen()->text(), QStringLiteral("Schließen"));
    EXPECT_FALSE(about.cmdMSInfo()->isEnabled());
    EXPECT_EQ(kalvera::AppTavoro()->Errors()->Count(), 0);
}

TEST_F(AboutBox, WithoutAClubListsOnlyTheProgramAndANewClubFillsIt)
{
    fAbout about(noClub);
    EXPECT_EQ(lines(about).size(), 1);
    EXPECT_TRUE(about.lblVerein()->text().isEmpty());
    about.setDatenbank(club.get());
    // Four and not five: the list is filled anew for the new club, so the program's own line
    // doesn't appear twice.
    EXPECT_EQ(lines(about).size(), 4);
    EXPECT_EQ(about.lblVerein()->text(), QStringLiteral("TSV Beispielstadt 1890 e.V."));
}

TEST_F(AboutBox, AClubThatCannotOpenEndsTheListAfterTheProgram)
{
    // Replaced before the club is first used, so that opening it fails on a file that isn't there.
    club->DatenbankMITGL = folder.filePath(QStringLiteral("fehlt/tavoro2005.mdb"));
    fAbout about(club.get());
    EXPECT_EQ(lines(about).size(), 1);
    EXPECT_TRUE(about.lblVerein()->text().isEmpty());
    // The failed opening may leave errors in the program's list; they are removed before the
    // fixture is taken down.
    kalvera::AppTavoro()->Errors()->Clear();
}

TEST(About, TheTelephoneRingsInTheOrderOneTwoZero)
{
    fAbout about(noClub);
    EXPECT_EQ(about.Timer1()->interval(), 200);
    EXPECT_TRUE(about.Timer1()->isActive());
    // Collects every visible picture, so two shown at once would fail as well as the wrong one.
    const auto shown = [&about] {
        QList<int> visible;
        for (int i = 0; i < fAbout::TelefonCount; ++i)
            if (!about.imgTelefon(i)->isHidden())
                visible << i;
        return visible;
    };
    EXPECT_EQ(shown(), QList<int>{0});
    // Picture 0 shows at the start, so the first tick brings 1; after 2 the round begins again at
    // 0.
    for (const int expected : {1, 2, 0, 1, 2}) {
        about.Timer1_Timer();
        EXPECT_EQ(shown(), QList<int>{expected});
    }
}

TEST(About, CloseStopsTheTelephone)
{
    fAbout about(noClub);
    about.show();
    QTest::mouseClick(about.cmdAbbrechen(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(about.Timer1()->isActive());
}

TEST(Tray, SitsAtTheBottomRightWithItsTimerOffAndClosesOnAKey)
{
    fTray tray;
    EXPECT_FALSE(tray.Timer()->isActive());
    EXPECT_EQ(tray.Timer()->interval(), 2000);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() lies one pixel inside the true edge, but it does so for both rectangles, so
    // the difference is the real gap of 4 pixels.
    EXPECT_EQ(area.right() - tray.geometry().right(), 4);
    EXPECT_EQ(area.bottom() - tray.geometry().bottom(), 4);
    tray.show();
    QTest::keyClick(&tray, Qt::Key_Space);
    EXPECT_FALSE(tray.isVisible());
}

TEST(PleaseWait, BarCreepsToItsMaximumAndFollowsARun)
{
    fProgressbar form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kalvera - Bitte warten"));
    EXPECT_TRUE(form.Timer1()->isActive());
    // A report of position 0 out of 3, so three ticks fill the bar. After two of them the timer
    // still has to run; the third reaches the maximum and stops it.
    form.objParent_ProgressBar(0, 3);
    EXPECT_EQ(form.ProgressBar()->maximum(), 3);
    form.Timer1_Timer();
    form.Timer1_Timer();
    EXPECT_TRUE(form.Timer1()->isActive());
    form.Timer1_Timer();
    EXPECT_EQ(form.ProgressBar()->value(), 3);
    EXPECT_FALSE(form.Timer1()->isActive());
    form.objParent_ProgressBar(2, 0);
    // A report from the run sets the position outright, even backwards from 3 to 2.
    EXPECT_EQ(form.ProgressBar()->value(), 2);
    EXPECT_FALSE(form.IsDirty());
}

} // namespace
