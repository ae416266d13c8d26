// Opening a club whose database is older than the program: what the upgrade has to tell (an index it could not make
// unique, for one) reaches the user once, after the login, and the debug console; an upgrade without notes says
// nothing.

#include "dblayer/clsDbLayer.h"
#include "LoginNotice.h"
#include "ProgramFolderFixture.h"
#include "RecordingConsole.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/DebugConsole.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

const std::pair<QString, QString> rightPassword{QStringLiteral("Vorstand"), QStringLiteral("Geheim1")};
const std::pair<QString, QString> wrongPassword{QStringLiteral("Vorstand"), QStringLiteral("falsch")};
class UpgradeNotes : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        previousConsole = shell::setDebugConsoleFactory([this] { return std::make_unique<RecordingConsole>(traced); });
        previousFrame = clsDatenbank::setFrameOpener([](clsDatenbank &) {});
        kalvera::AppTavoro()->setIsDebug(true);
        club = kalvera::AppTavoro()->Datenbanken()->Add(kalvera::PfadDATEN() + QStringLiteral("TSV"),
                                                        QStringLiteral("TSV"), QString(), QString(), 1);
        ASSERT_NE(club, nullptr);
        // The club is made from the template at the current version, with its first administrator.
        script = {rightPassword};
        ASSERT_TRUE(club->Show()) << messages.join(QLatin1Char('\n')).toStdString();
        club->CloseDatabase();
    }

    void TearDown() override
    {
        clsDatenbank::setFrameOpener(std::move(previousFrame));
        ProgramFolderFixture::TearDown();
        shell::setDebugConsoleFactory(std::move(previousConsole));
    }

    // Runs `statements` on the closed club's database and sets it back to a version before the program's.
    void makeOlder(const std::vector<const char *> &statements)
    {
        clsDbLayer db;
        ASSERT_TRUE(db.OpenIt(club->DatenbankMITGL, false, true));
        current = db.DatabaseVersion();
        {
            const writecheck::TestWrites planted("the club as an earlier version left it, written by hand");
            for (const char *sql : statements)
                ASSERT_TRUE(db.ExecuteNative(QString::fromUtf8(sql), {}, QString(), QString())) << sql;
        }
        {
            const writecheck::TestWrites planted("the club as an earlier version left it, written by hand");
            ASSERT_TRUE(db.ExecuteNative(QStringLiteral("UPDATE PARAMETER SET WERT = '1' WHERE FELD = 'VERSION'"), {},
                                         QString(), QString()));
        }
    }

    // Opens the club with the login attempts of `attempts` (the last one right) and closes it again.
    void openAndClose(const std::vector<std::pair<QString, QString>> &attempts)
    {
        messages.clear();
        traced.clear();
        logins = 0;
        script = attempts;
        ASSERT_TRUE(club->Show());
        EXPECT_EQ(club->Application()->MITGL_DBLayer()->DatabaseVersion(), current);
        club->CloseDatabase();
    }

    QStringList tracedNotes() const { return traced.filter(QStringLiteral("Datenbank aktualisiert")); }

    clsDatenbank *club = nullptr;
    QString current; // the program's version of the database
    QStringList traced;
    shell::DebugConsoleFactory previousConsole;
    clsDatenbank::FrameOpener previousFrame;
};

TEST_F(UpgradeNotes, AreShownOnceAfterTheLoginAndOnlyWhenThereAreAny)
{
    const QString indexNote = QStringLiteral(
        "Der Index %1.ART_NR ist nicht eindeutig angelegt worden, weil mehrere Zeilen dieselben Werte in ART, NR "
        "haben: %2. Bitte bereinigen Sie diese Zeilen; bis dahin prüft nur das Programm beim Speichern, dass die "
        "Werte eindeutig sind.");
    const struct
    {
        const char *name;
        std::vector<const char *> data;
        QStringList notes;
    } cases[] = {
        {"clean data", {}, {}},
        {"duplicate catalogue numbers",
         // An older program let the same number into a catalogue twice; the unique index did not exist then.
         {"DROP INDEX \"STAMM2.ART_NR\"", "DROP INDEX \"STAMM1.ART_NR\"",
          "INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9001, 'EH', '7', 'Nadel'), (9002, 'EH', '7', 'Urkunde')",
          "INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (9001, 'A', 0, 'Zweite')"},
         {indexNote.arg(QStringLiteral("STAMM1"), QStringLiteral("A, 0")),
          indexNote.arg(QStringLiteral("STAMM2"), QStringLiteral("EH, 7"))}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(makeOlder(c.data));
        // The notes wait for a login that succeeds.
        ASSERT_NO_FATAL_FAILURE(openAndClose({wrongPassword, rightPassword}));
        QStringList expected{loginFailedNotice};
        if (!c.notes.isEmpty())
            expected << QStringLiteral("Datenbank aktualisiert: Die Datenbank des Vereins wurde auf den aktuellen "
                                       "Stand des Programms (Version %1) gebracht. Dabei ist Folgendes aufgefallen:"
                                       "\n\n%2")
                            .arg(current, c.notes.join(QLatin1Char('\n')));
        EXPECT_EQ(messages, expected) << messages.join(QLatin1Char('\n')).toStdString();
        QStringList traces;
        for (const QString &note : c.notes)
            traces << QStringLiteral("Datenbank aktualisiert: ") + note;
        EXPECT_EQ(tracedNotes(), traces) << tracedNotes().join(QLatin1Char('\n')).toStdString();

        // Opened again, the database is current: nothing more to tell.
        ASSERT_NO_FATAL_FAILURE(openAndClose({rightPassword}));
        EXPECT_EQ(messages, QStringList()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(tracedNotes(), QStringList());
    }
}

} // namespace
