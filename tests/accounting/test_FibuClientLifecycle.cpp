#include "FibuFixture.h"
#include "FibuTwoPrograms.h"
#include "FibuYearRows.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "FileBytes.h"
#include "FolderState.h"
#include "platform/MakeFolders.h"
#include "WriteCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using FibuClientLifecycle = FibuFixture;

TEST_F(FibuClientLifecycle, ACreatedClientGetsItsNumberFolderFirstYearAndBecomesCurrent)
{
    auto client = newClient(0, QStringLiteral("Neu"));
    client->Apply(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(client->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(client->NR(), client->ID() + 3000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM MANDANTEN WHERE ID = ?"), {client->ID()}).toInt(), client->NR());
    // No year named: the current year, with its database in the client's folder.
    EXPECT_TRUE(QFileInfo(yearFile(client->NR(), 2026)).isFile());
    EXPECT_TRUE(client->IstBJVorhanden(2026));
    EXPECT_EQ(application->MyMandant().get(), client.get());
    EXPECT_EQ(application->MyBuchungsjahr()->JAHR(), 2026);
    EXPECT_EQ(user->LETZTERMANDANT(), client->NR());
    EXPECT_EQ(user->LETZTESBUCHUNGSJAHR(), 2026);
}

TEST_F(FibuClientLifecycle, AGivenNumberRaisesTheCounterAndADeviatingYearIsNamedByBothYears)
{
    auto client = newClient(0, QStringLiteral("Förderverein"), QStringLiteral("01.10"), QStringLiteral("30.09"));
    client->setBuchungsjahr(QStringLiteral("2005/2006"));
    client->Apply(nullptr, false, 3050);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(client->NR(), 3050);
    EXPECT_TRUE(client->KZABWEICHEND());
    auto year = client->Buchungsjahre()->Item(1);
    EXPECT_EQ(year->JAHR(), 2005);
    EXPECT_EQ(year->NAME(), QStringLiteral("2005/2006"));
    EXPECT_EQ(year->VON(), fibuDay(2005, 10, 1));
    EXPECT_EQ(year->BIS(), fibuDay(2006, 9, 30));
    EXPECT_TRUE(year->KZABWEICHEND());
    EXPECT_GE(
        scalar(QStringLiteral("SELECT WERT FROM SATZZAEHLER WHERE TABELLE = 'MANDANTEN' AND FELD = 'ID'")).toInt(), 50);

    // The next automatic number lies above the given one.
    auto next = newClient(0, QStringLiteral("Danach"));
    next->Apply(nullptr, true);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_GT(next->NR(), 3050);
    // Without a first year: folder, no year, the user's last year untouched.
    EXPECT_TRUE(QFileInfo(clubPath(QStringLiteral("FIBU/%1").arg(next->NR()))).isDir());
    EXPECT_EQ(next->Buchungsjahre()->CountAll(), 0);
    EXPECT_EQ(user->LETZTERMANDANT(), next->NR());
    EXPECT_EQ(user->LETZTESBUCHUNGSJAHR(), 2005);
}

TEST_F(FibuClientLifecycle, DeletingAClientRemovesItsRowsDatabasesAndFolder)
{
    auto client = clientWithYears(3001, {2025, 2026});
    auto keep = clientWithYears(3002, {2025});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    client->Kommunikationen();
    {
        const writecheck::TestWrites planted("a backup row planted by statement");
        master().ExecuteSQL(QStringLiteral("INSERT INTO DATENSICHERUNG (ID, ID_MANDANT, ART) VALUES (900, ?, 1)"),
                            {client->ID()}, QStringLiteral("Test"), QStringLiteral("setup"));
    }
    // A saved copy of a year goes as well.
    QFile::copy(yearFile(3001, 2025), clubPath(QStringLiteral("FIBU/3001/2025_20261201.mdb")));

    client->setStatus(pattern::StatusDeleted);
    client->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(client->Status(), pattern::StatusDeleted);
    EXPECT_FALSE(QFileInfo::exists(clubPath(QStringLiteral("FIBU/3001"))));
    for (const char *table : {"MANDANTEN WHERE ID", "BUCHUNGSJAHR WHERE ID_MANDANT", "DATENSICHERUNG WHERE ID_MANDANT"})
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM %1 = ?").arg(QLatin1String(table)), {client->ID()}).toInt(), 0)
            << table;
    // The other client keeps everything.
    EXPECT_TRUE(QFileInfo(yearFile(3002, 2025)).isFile());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 1);
}

TEST_F(FibuClientLifecycle, AClientWhoseYearIsOpenElsewhereIsNotDeleted)
{
    auto client = clientWithYears(3001, {2025, 2026});
    clsDbLayer other;
    ASSERT_TRUE(other.OpenIt(yearFile(3001, 2026), false, true));

    client->setStatus(pattern::StatusDeleted);
    client->Apply();
    EXPECT_GT(errors.Count(), 0);
    // Nothing went: rows and both databases stay.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR WHERE ID_MANDANT = ?"), {client->ID()}).toInt(),
              2);
    EXPECT_TRUE(QFileInfo(yearFile(3001, 2025)).isFile());
    EXPECT_TRUE(QFileInfo(yearFile(3001, 2026)).isFile());
}

TEST_F(FibuClientLifecycle, TheCurrentClientIsDeletedWithItsOpenYear)
{
    // As the accounting window deletes: the client just made is current, and its year's database is open.
    auto client = newClient(0, QStringLiteral("Kurzlebig"));
    client->Apply(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto year = application->MyBuchungsjahr();
    ASSERT_TRUE(year && year->myDbLayer()->IsOpen());
    const std::shared_ptr<clsFIBUKONTEN> chart = year->Kontenrahmen();
    const qint32 nr = client->NR();

    application->MyMandant()->setStatus(pattern::StatusDeleted);
    application->MyMandant()->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(QFileInfo::exists(clubPath(QStringLiteral("FIBU/%1").arg(nr))));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN WHERE NR = ?"), {nr}).toInt(), 0);
    // The root chooses again and finds nothing; what was held of the year is refused, not read from a removed file.
    application->Reload();
    EXPECT_FALSE(application->MyMandant());
    chart->Refresh();
    EXPECT_EQ(errors.Count(), 1);
}

// The client's folder a link another member of the club's group put there, to another client's folder or to a folder
// elsewhere: its years' databases by their paths were the other client's, and removing the folder emptied where the
// link pointed. The client's rows go; nothing the link points to is opened or removed, and the user is told of the
// link by its name.
TEST_F(FibuClientLifecycle, AClientFolderThatIsALinkIsNeverFollowedWhenTheClientIsDeleted)
{
    const QString elsewhere = clubPath(QStringLiteral("anderswo"));
    const struct
    {
        const char *what;
        QString target;
    } links[] = {
        {"a link to another client's folder", clubPath(QStringLiteral("FIBU/3002"))},
        {"a link to a folder elsewhere", elsewhere},
    };
    for (const auto &link : links) {
        SCOPED_TRACE(link.what);
        auto client = clientWithYears(3001, {2026});
        clientWithYears(3002, {2026});
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        ASSERT_TRUE(testfiles::write(elsewhere + QStringLiteral("/wichtig.txt"), "wichtig"));
        application->TerminateBuchungsjahr();
        const QString own = clubPath(QStringLiteral("FIBU/3001"));
        ASSERT_TRUE(QDir().rename(own, own + QStringLiteral(".weg")));
        ASSERT_TRUE(QFile::link(link.target, own));
        const auto before = testfiles::folderState(link.target);
        errors.Clear();

        client->setStatus(pattern::StatusDeleted);
        client->Apply();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN WHERE NR = 3001")).toInt(), 0);
        EXPECT_TRUE(errorText().contains(platform::folderLinkRefusal(own))) << errorText();
        EXPECT_EQ(testfiles::stateChanges(before, testfiles::folderState(link.target)), "");
        EXPECT_TRUE(QFileInfo(own).isSymLink());
        EXPECT_TRUE(QFileInfo(yearFile(3002, 2026)).isFile());

        // The next case starts from no clients at all.
        ASSERT_TRUE(QFile::remove(own));
        const auto other = application->MANDANTEN()->Item(
            application->MANDANTEN()->GetPosByValue(QStringLiteral("3002"), clsFIBUMANDANTENItem::Prop::NR));
        ASSERT_TRUE(other);
        other->setStatus(pattern::StatusDeleted);
        other->Apply();
        ASSERT_TRUE(QDir(own + QStringLiteral(".weg")).removeRecursively() && QDir(elsewhere).removeRecursively());
        application->MANDANTEN()->Refresh(QString());
        errors.Clear();
    }
}

TEST_F(FibuClientLifecycle, ANewClientTakesOverTheMasterDataOfAnotherClientsLatestYear)
{
    auto source = clientWithYears(3001, {2024, 2025});
    fillSmallChart(source->Buchungsjahre()->Item(2)->myDbLayer(), 500);
    auto client = newClient(0, QStringLiteral("Neu"));
    client->Apply(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    EXPECT_FALSE(client->UebernahmeDaten(QStringLiteral("2")));
    EXPECT_EQ(errors.Count(), 0) << "a text without a separator does nothing";
    ASSERT_TRUE(client->UebernahmeDaten(QStringLiteral("2|3001"))) << errorText();
    clsDbLayer *year = application->MyBuchungsjahr()->myDbLayer();
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt(), 5);
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT ETATKOMJAHR FROM KONTEN WHERE NR = 8400")).toDouble(), 0.0);
    EXPECT_TRUE(yearScalar(year, QStringLiteral("SELECT KZSTEUERKONTO FROM KONTEN WHERE NR = 1776")).toBool());
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT ID_MANDANT FROM KOSTENGRUPPEN")).toInt(), client->ID());

    // A client without years gives nothing to take over, and the year stays as it is.
    EXPECT_FALSE(client->UebernahmeDaten(QStringLiteral("1|3999")));
    EXPECT_EQ(yearScalar(year, QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt(), 5);
}

TEST_F(FibuTwoPrograms, BothCreateAClientAndNeitherMeetsAStaleUserRecord)
{
    // The other program opens the club on its first command, after this one has read the user record.
    ASSERT_TRUE(startOther([this](const QString &name) -> QString {
        auto client = newClient(0, name);
        client->Apply(nullptr, false);
        return errors.Count() == 0 ? QString::number(client->NR()) : errorText();
    }));
    openAll();
    ASSERT_FALSE(HasFatalFailure());

    const QString theirs = other.ask(QStringLiteral("Zweitverein"));
    ASSERT_GT(theirs.toInt(), 0) << theirs.toStdString();
    auto mine = newClient(0, QStringLiteral("Hauptverein"));
    mine->Apply(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_NE(mine->NR(), theirs.toInt());
    EXPECT_EQ(application->MyMandant().get(), mine.get());
    const DBRecordsetPtr stored = basAllgemein::DBLayer()->OpenRecordset(
        QStringLiteral("SELECT LETZTERMANDANT FROM [USER] WHERE LOGIN = 'admin'"), QStringLiteral("Test"),
        QStringLiteral("stored"));
    ASSERT_TRUE(stored && stored->RecordCount() == 1);
    EXPECT_EQ(stored->Value(0).toInt(), mine->NR());
    // Chosen again, the current client is the one this program stored.
    application->TerminateBuchungsjahr();
    EXPECT_EQ(application->MyMandant()->NR(), mine->NR());
}

// The other program renames a client after this one has read it: this one's delete of what it read is refused with
// the message of a refused save, and the client keeps its row, its year and the year's file. Read again, it goes.
TEST_F(FibuTwoPrograms, AClientAnotherProgramChangedIsNotDeleted)
{
    // The other program opens before the client exists, so that it holds none of the client's years open.
    ASSERT_TRUE(startOther([this](const QString &command) -> QString {
        if (command == QLatin1String("bereit"))
            return QStringLiteral("offen");
        clsFIBUMANDANTEN clients;
        clients.OpenCollection(QStringLiteral("SELECT * FROM MANDANTEN WHERE NR = 3001"));
        if (clients.CountAll() != 1)
            return QStringLiteral("Mandant fehlt");
        const auto client = clients.Item(1);
        client->setKURZNAME(command);
        client->Apply();
        return errors.Count() > 0 ? errorText() : QStringLiteral("gespeichert");
    }));
    ASSERT_EQ(other.ask(QStringLiteral("bereit")), QStringLiteral("offen"));
    openAll();
    ASSERT_FALSE(HasFatalFailure());
    auto client = clientWithYears(3001, {2025});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(other.ask(QStringLiteral("Förderverein")), QStringLiteral("gespeichert"));

    client->setStatus(pattern::StatusDeleted);
    client->Apply();
    ASSERT_EQ(errors.Count(), 1) << errorText();
    EXPECT_TRUE(refusedAsChangedElsewhere(errors.Item(1)->DescriptionOriginal)) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KURZNAME FROM MANDANTEN WHERE NR = 3001")).toString(),
              QStringLiteral("Förderverein"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR WHERE ID_MANDANT = ?"), {client->ID()}).toInt(),
              1);
    EXPECT_TRUE(QFileInfo(yearFile(3001, 2025)).isFile());
    other.end();

    errors.Clear();
    clsFIBUMANDANTEN fresh;
    fresh.OpenCollection(QStringLiteral("SELECT * FROM MANDANTEN WHERE NR = 3001"));
    ASSERT_EQ(fresh.CountAll(), 1);
    fresh.Item(1)->setStatus(pattern::StatusDeleted);
    fresh.Item(1)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(clubPath(QStringLiteral("FIBU/3001"))));
}
