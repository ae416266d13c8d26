// A club that has made the shipped catalogue rows its own (the main club renamed with its dues, every shipped
// salutation, title, communication kind and other entry renamed, the shipped letter templates retitled) is opened by
// the next program version: the upgrade adds what is missing and changes nothing the club entered. Every table the
// dictionary has required rows for is compared by the sqlite3 shell before and after.

#include "ExternalChecks.h"
#include "ProgramClubFixture.h"

#include "dblayer/clsDbLayer.h"
#include "tavoro/core/clsApplication.h"
#include "WriteCheck.h"

namespace {

class UpgradeKeepsTheClubsEntries : public ProgramClubFixture
{
protected:
    void SetUp() override
    {
        ProgramClubFixture::SetUp();
        openAndClose();
    }

    // The tables the shipped dictionary holds required rows for in the member database.
    QStringList requiredRowTables() const
    {
        return external::run(
                   QStringLiteral("sqlite3"),
                   {QStringLiteral("-readonly"), path(QStringLiteral("DDC.mdb")),
                    QStringLiteral("SELECT DISTINCT TABELLE COLLATE BINARY FROM INHALTE WHERE BEREICH COLLATE BINARY = "
                                   "'MITGLIEDER' ORDER BY 1")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QMap<QString, QString> requiredRows() const
    {
        QMap<QString, QString> rows;
        const QMap<QString, QString> all = external::tables(club->DatenbankMITGL);
        for (const QString &table : requiredRowTables())
            rows.insert(table, all.value(table, QStringLiteral("<fehlt>")));
        return rows;
    }
};

} // namespace

TEST_F(UpgradeKeepsTheClubsEntries, EveryEntryTheClubRenamedKeepsItsNameThroughAnUpgrade)
{
    QString current;
    {
        clsDbLayer db;
        ASSERT_TRUE(db.OpenIt(club->DatenbankMITGL, false, true));
        current = db.DatabaseVersion();
        for (const char *sql :
             {// Stammdaten › Abteilungen: only the main club's number is locked.
              "UPDATE STAMM1 SET NAME = 'TSV 1896 Gesamtverein', JB = 24, JB2 = 12, JB3 = 6, JB4 = 2, JB5 = 1 WHERE "
              "ART = 'A' AND NR = 0",
              // Every shipped entry of the simple catalogues, the salutation "Familie" as "Eheleute" among them.
              "UPDATE STAMM2 SET NAME = NAME || ' im Verein' WHERE KZSTANDARD <> 0",
              "UPDATE STAMM2 SET NAME = 'Eheleute' WHERE ART = 'ANREDE' AND NR = 3",
              // The shipped templates saved under a title of the club's.
              "UPDATE TXDOKUMENTE SET TITEL = TITEL || ' des TSV' WHERE ART = 2"}) {
            const writecheck::TestWrites planted("the club's own entries, written by hand");
            ASSERT_TRUE(db.ExecuteNative(QString::fromUtf8(sql), {}, QString(), QString())) << sql;
        }
    }
    const QStringList tables = requiredRowTables();
    ASSERT_TRUE(tables.contains(QStringLiteral("STAMM1")) && tables.contains(QStringLiteral("STAMM2")) &&
                tables.contains(QStringLiteral("TXDOKUMENTE")))
        << tables.join(QLatin1Char(' ')).toStdString();
    const QMap<QString, QString> before = requiredRows();
    ASSERT_TRUE(before.value(QStringLiteral("STAMM1")).contains(QStringLiteral("TSV 1896 Gesamtverein")));

    // The club as the previous version of the program left it, opened by this one.
    {
        clsDbLayer db;
        ASSERT_TRUE(db.OpenIt(club->DatenbankMITGL, false, true));
        {
            const writecheck::TestWrites planted("the club as the previous version left it");
            ASSERT_TRUE(db.ExecuteNative(QStringLiteral("UPDATE PARAMETER SET WERT = ? WHERE FELD = 'VERSION'"),
                                         {QString::number(current.toInt() - 1)}, QString(), QString()));
        }
    }
    logins = 0;
    ASSERT_TRUE(club->Show()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(club->Application()->MITGL_DBLayer()->DatabaseVersion(), current);
    club->CloseDatabase();

    EXPECT_EQ(external::differingTables(before, requiredRows()), QStringList());
}
