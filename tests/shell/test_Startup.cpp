// The start of the program: the folders from kalvera.ini, the club list Daten.ini read and written, the first
// club created from the templates, and the club chosen from the command line.

#include "AccessLists.h"
#include "dblayer/clsDbLayer.h"
#include "HostileFiles.h"
#include "OthersMayChange.h"
#include "PlantedLinks.h"
#include "PlantedPipe.h"
#include "platform/Dialogs.h"
#include "platform/FileVersion.h"
#include "platform/PrivateFiles.h"
#include "ProgramFolderFixture.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/Startup.h"
#include "SwappedFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "shell/fLogin.h"
#include "tavoro/core/clsApplication.h"
#include "WriteCheck.h"

namespace {

class Startup : public ProgramFolderFixture
{
protected:
    // A start as the program makes it, the first administrator logging in; the frame's opening is counted instead of
    // made.
    clsDatenbank *firstStart(int &framesOpened)
    {
        script = {{QStringLiteral("Vorstand"), QStringLiteral("Geheim1")}};
        auto previousFrame = clsDatenbank::setFrameOpener([&framesOpened](clsDatenbank &) { ++framesOpened; });
        clsDatenbank *club = kalvera::Main(QString());
        clsDatenbank::setFrameOpener(std::move(previousFrame));
        return club;
    }
    // The lines of every error window the start shows go into `shown`, and the window is closed.
    void collectErrorWindows(QStringList &shown)
    {
        otherForm = [&shown](QDialog &form) {
            if (auto *list = form.findChild<QListWidget *>(QStringLiteral("lstErrors")))
                for (int i = 0; i < list->count(); ++i)
                    shown << list->item(i)->text();
            form.reject();
        };
    }
};

// The program never keeps its clubs in its own folder: without a kalvera.ini the data folder is $KALVERA_DATEN,
// else ~/Kalvera/Daten.
TEST_F(Startup, TheDataFolderComesFromKalveraIniElseFromTheEnvironmentElseFromTheHomeFolder)
{
    const QString programFolder = program.path() + QLatin1Char('/');
    EXPECT_EQ(kalvera::PfadPROGRAMM(), programFolder);
    const QString variable = data() + QLatin1Char('/');
    EXPECT_EQ(kalvera::PfadDATEN(), variable) << "no kalvera.ini";
    writeFile(path(QStringLiteral("kalvera.ini")), "[ANDERES]\r\nDATENPFAD=/falsch\r\n");
    EXPECT_EQ(kalvera::PfadDATEN(), variable) << "the key in another section does not count";
    {
        QTemporaryDir home;
        const QByteArray previousHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        qunsetenv("KALVERA_DATEN");
        EXPECT_EQ(kalvera::PfadDATEN(), home.path() + QStringLiteral("/Kalvera/Daten/")) << "no variable either";
        qputenv("KALVERA_DATEN", data().toUtf8());
        qputenv("HOME", previousHome);
    }
    writeFile(path(QStringLiteral("kalvera.ini")), "[installation]\r\ndatenpfad = /srv/verein\r\n");
    EXPECT_EQ(kalvera::PfadDATEN(), QStringLiteral("/srv/verein/")) << "read anew, without case, separator added";
    writeFile(path(QStringLiteral("kalvera.ini")), "[INSTALLATION]\r\nDATENPFAD=/" + QByteArray(300, 'x') + "\r\n");
    EXPECT_EQ(kalvera::PfadDATEN().size(), 254 + 1) << "at most 254 characters are read";
}

// Started without any setting, the program makes its data folder where the environment says and creates the first
// club there, never in the program folder.
TEST_F(Startup, FirstStartWithoutKalveraIniCreatesMeinVereinInTheDataFolderOfTheEnvironment)
{
    QTemporaryDir elsewhere;
    const QString nested = QDir(elsewhere.path()).filePath(QStringLiteral("Kalvera/Daten"));
    qputenv("KALVERA_DATEN", nested.toUtf8());
    int framesOpened = 0;
    clsDatenbank *club = firstStart(framesOpened);
    ASSERT_NE(club, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(framesOpened, 1);
    EXPECT_TRUE(QFileInfo(QDir(nested).filePath(QStringLiteral("MeinVerein/tavoro2005.mdb"))).isFile());
    EXPECT_TRUE(QFileInfo(QDir(nested).filePath(QStringLiteral("Daten.ini"))).isFile());
    for (const char *clubFile : {"MeinVerein", "Daten.ini", "kalvera.ini"})
        EXPECT_FALSE(QFileInfo::exists(path(QLatin1String(clubFile)))) << clubFile << " in the program folder";
}

TEST_F(Startup, FirstStartWithAnEmptyDataFolderCreatesMeinVereinAndOpensIt)
{
    useDataFolder();
    int framesOpened = 0;
    clsDatenbank *club = firstStart(framesOpened);
    ASSERT_NE(club, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(club->Name, QStringLiteral("MeinVerein"));
    const QString folder = QDir(data()).filePath(QStringLiteral("MeinVerein")) + QLatin1Char('/');
    EXPECT_EQ(club->PfadVEREIN, folder);
    EXPECT_EQ(club->DatenbankMITGL, folder + QStringLiteral("tavoro2005.mdb"));
    EXPECT_EQ(club->PfadEXPORT_DATEV, folder + QStringLiteral("EXPORT/DATEV/"));
    EXPECT_TRUE(QFile::exists(club->DatenbankMITGL));
    EXPECT_TRUE(QFileInfo(club->DatenbankMITGL).isWritable());
    EXPECT_TRUE(QFileInfo(club->PfadDASI_MV).isDir());
    EXPECT_EQ(readFile(QDir(data()).filePath(QStringLiteral("Daten.ini"))),
              QByteArray("MeinVerein=.\\MeinVerein\\\r\n"));
    EXPECT_TRUE(club->HasOpen());
    EXPECT_EQ(framesOpened, 1);
    EXPECT_EQ(logins, 1);
    ASSERT_EQ(messages.size(), 1) << "only the question for the first administrator";
    EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("Frage: Für diesen Verein ist noch kein Benutzer angelegt.")));
    ASSERT_NE(club->Application(), nullptr);
    EXPECT_TRUE(club->Application()->CheckUser(QStringLiteral("vorstand"), QStringLiteral("Geheim1")));
}

TEST_F(Startup, AnExistingFolderMeinVereinWithoutListLineEndsTheProgram)
{
    useDataFolder();
    ASSERT_TRUE(QDir(data()).mkdir(QStringLiteral("MeinVerein")));
    EXPECT_EQ(kalvera::Main(QString()), nullptr);
    EXPECT_EQ(messages, QStringList({QStringLiteral("Hinweis: Es konnte kein Datenverzeichnis für den Verein angelegt "
                                                    "werden. Bitte wenden Sie sich an die Hotline.\n\nDen Ordner %1 "
                                                    "gibt es schon; er wird nicht noch einmal angelegt.")
                                         .arg(QDir(data()).filePath(QStringLiteral("MeinVerein"))),
                                     QStringLiteral("Hinweis: Es konnte kein Verein geöffnet bzw. angelegt werden. "
                                                    "Bitte wenden Sie sich an die Hotline.")}));
    EXPECT_FALSE(QFile::exists(QDir(data()).filePath(QStringLiteral("Daten.ini"))));
}

TEST_F(Startup, TheClubListSkipsSectionsLinesWithoutEqualsAndMissingFoldersAndCutsAtCommas)
{
    useDataFolder();
    for (const char *folder : {"A", "B", "C"})
        ASSERT_TRUE(QDir(data()).mkdir(QLatin1String(folder)));
    writeFile(QDir(data()).filePath(QStringLiteral("DATEN.ini")),
              "[Vereine]\r\nohne Gleichheitszeichen\r\nA=.\\A\\\r\nFehlt=.\\Fehlt\\\r\n"
              "X,B=.\\B\\\r\n  \"C=" +
                  QDir(data()).filePath(QStringLiteral("C")).toUtf8() + "\"\r\r\n");
    clsDatenbanken *clubs = kalvera::AppTavoro()->Datenbanken();
    ASSERT_EQ(clubs->Count(), 3);
    EXPECT_EQ(clubs->Item(1)->Name, QStringLiteral("A"));
    EXPECT_EQ(clubs->Item(1)->PfadVEREIN, QDir(data()).filePath(QStringLiteral("A")) + QLatin1Char('/'));
    EXPECT_EQ(clubs->Item(2)->Name, QStringLiteral("B")) << "the text after the comma is a record of its own";
    EXPECT_EQ(clubs->Item(3)->Name, QStringLiteral("C")) << "quotes and leading blanks go";
    EXPECT_EQ(clubs->Item(3)->Colindex, 3);
    EXPECT_EQ(clubs->Item(0), nullptr);
    EXPECT_EQ(clubs->Item(4), nullptr);
}

TEST_F(Startup, TheCommandLineChoosesTheClub)
{
    useDataFolder();
    for (const char *folder : {"Erster", "Zweiter"})
        ASSERT_TRUE(QDir(data()).mkdir(QLatin1String(folder)));
    writeFile(QDir(data()).filePath(QStringLiteral("Daten.ini")), "Erster=.\\Erster\\\r\nZweiter=.\\Zweiter\\\r\n");
    // The folders hold no database: every opening stops at the login, which the script cancels.
    const struct
    {
        const char *commandLine;
        const char *club;
        bool log;
        bool notFound;
    } cases[] = {
        {"", "Erster", false, false},         {"/LOG", "Erster", true, false},
        {"zweiter", "Zweiter", false, false}, {"/log /debug", "Erster", false, true},
        {"Dritter", "Erster", false, true},
    };
    for (const auto &c : cases) {
        messages.clear();
        logins = 0;
        kalvera::releaseAppTavoro();
        const QString line = QString::fromUtf8(c.commandLine);
        EXPECT_EQ(kalvera::Main(line), nullptr) << c.commandLine;
        EXPECT_EQ(kalvera::AppTavoro()->IsLog(), c.log) << c.commandLine;
        EXPECT_EQ(logins, 1) << c.commandLine;
        if (c.notFound)
            EXPECT_EQ(messages, QStringList(QStringLiteral("Hinweis: Der Verein ") + line +
                                            QStringLiteral(" konnte nicht in der kalvera.ini gefunden werden. Es "
                                                           "wird der Verein Erster geöffnet.")))
                << c.commandLine;
        else
            EXPECT_TRUE(messages.isEmpty()) << c.commandLine;
    }
}

TEST_F(Startup, AWriteProtectedMemberDatabaseIsRefused)
{
    useDataFolder();
    const QString folder = QDir(data()).filePath(QStringLiteral("Alt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = QDir(folder).filePath(QStringLiteral("tavoro2005.mdb"));
    writeFile(QDir(data()).filePath(QStringLiteral("Daten.ini")), "Alt=.\\Alt\\\r\n");
    EXPECT_FALSE(kalvera::AppTavoro()->Datenbanken()->Item(1)->ReadOnly()) << "a missing file is not read-only";
    writeFile(database, "x");
    QFile::setPermissions(database, QFile::ReadOwner | QFile::ReadUser);
    EXPECT_TRUE(kalvera::AppTavoro()->Datenbanken()->Item(1)->ReadOnly());
    EXPECT_EQ(kalvera::Main(QString()), nullptr);
    EXPECT_EQ(messages, QStringList(QStringLiteral("Hinweis: Der Verein Alt kann nicht geöffnet werden, da die "
                                                   "Datenbank schreibgeschützt ist.")));
    EXPECT_EQ(logins, 0);
}

TEST_F(Startup, NewClubsAreAppendedToFileAndListAndANamelessOneGetsANumber)
{
    useDataFolder();
    ASSERT_TRUE(QDir(data()).mkdir(QStringLiteral("Alt")));
    writeFile(QDir(data()).filePath(QStringLiteral("Daten.ini")), "Alt=.\\Alt\\");
    clsDatenbanken *clubs = kalvera::AppTavoro()->Datenbanken();
    ASSERT_EQ(clubs->Count(), 1);
    clsDatenbank *neu =
        clubs->Add(kalvera::PfadDATEN() + QStringLiteral("Neu"), QStringLiteral("Neu"), QString(), QString(), 1);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->Colindex, 2);
    clsDatenbank *nameless = clubs->Add(QString(), QString(), QString(), QString(), 1);
    EXPECT_EQ(nameless, nullptr) << "the data folder itself exists already";
    const QString number = QStringLiteral("N");
    clsDatenbank *generated = clubs->Add(kalvera::PfadDATEN() + number, QString(), QString(), QString(), 1);
    ASSERT_NE(generated, nullptr);
    bool numeric = false;
    const qint64 value = generated->Name.toLongLong(&numeric);
    EXPECT_TRUE(numeric && value >= 11111111 && value <= 99999999) << generated->Name.toStdString();
    EXPECT_EQ(readFile(QDir(data()).filePath(QStringLiteral("Daten.ini"))), "Alt=.\\Alt\\\r\nNeu=.\\Neu\\\r\n" +
                                                                                generated->Name.toUtf8() + "=.\\" +
                                                                                generated->Name.toUtf8() + "\\\r\n")
        << "a last line without its end is closed first";

    kalvera::releaseAppTavoro();
    EXPECT_EQ(kalvera::AppTavoro()->Datenbanken()->Count(), 2)
        << "a generated name's line names a folder that does not exist: only Alt and Neu are read back";
}

// Whoever may write the data folder can rename a new club's folder away the moment it was made and put a link to a
// folder of the user's in its place: the templates went into the user's folder (or became a file of the club's name),
// the club was entered in the club list, and a login was offered to a club whose database is missing. The templates
// and folders go into the folders made, as they are held, nothing where a link points; and the club is entered only
// when its folder still lies where the list says.
TEST_F(Startup, ANewClubWhoseFolderIsSwappedForALinkIsNotEnteredAndNothingIsWrittenThroughIt)
{
    useDataFolder();
    ASSERT_TRUE(QDir(data()).mkdir(QStringLiteral("Alt")));
    const QString list = QDir(data()).filePath(QStringLiteral("Daten.ini"));
    writeFile(list, "Alt=.\\Alt\\\r\n");
    // A folder of the templates swapped is refused where the copy comes to it again; the bank files' folder is made
    // once, and the club entered with whatever was put there, as anything a member of the group puts in a club.
    const struct
    {
        const char *swapped; // below the data folder
        bool entered;
    } cases[] = {{"Verein3", false}, {"Verein3/TEXTE", false}, {"Verein3/EXPORT", false}, {"Verein3/DTA", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.swapped);
        kalvera::releaseAppTavoro();
        QDir(QDir(data()).filePath(QStringLiteral("Verein3"))).removeRecursively();
        QFile::remove(QDir(data()).filePath(QStringLiteral("Verein3")));
        QDir(QDir(data()).filePath(QStringLiteral("Verein3.weg"))).removeRecursively();
        writeFile(list, "Alt=.\\Alt\\\r\n");
        messages.clear();
        const QString swappedAt = QDir(data()).filePath(QLatin1String(c.swapped));
        const testfiles::SwappedFolders swapped(
            testfiles::FolderSwap::LinkInItsPlace,
            [&](const QString &made, int time) { return made == swappedAt && time == 1; });
        clsDatenbanken *clubs = kalvera::AppTavoro()->Datenbanken();
        ASSERT_EQ(clubs->Count(), 1);
        clsDatenbank *club = clubs->Add(kalvera::PfadDATEN() + QStringLiteral("Verein3"), QStringLiteral("Verein3"),
                                        QString(), QString(), 1);
        EXPECT_EQ(swapped.changed(), QStringList{swappedAt});
        EXPECT_EQ(swapped.outsideChanged(), "");
        if (c.entered) {
            EXPECT_NE(club, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(readFile(list), "Alt=.\\Alt\\\r\nVerein3=.\\Verein3\\\r\n");
            continue;
        }
        EXPECT_EQ(club, nullptr);
        EXPECT_EQ(clubs->Count(), 1);
        EXPECT_EQ(readFile(list), "Alt=.\\Alt\\\r\n") << "nothing entered in the club list";
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Hinweis: Es konnte kein Datenverzeichnis für den Verein "
                                                          "angelegt werden.")))
            << messages[0].toStdString();
        if (swappedAt != QDir(data()).filePath(QStringLiteral("Verein3")))
            continue;
        EXPECT_EQ(messages,
                  QStringList(QStringLiteral("Hinweis: Es konnte kein Datenverzeichnis für den Verein angelegt "
                                             "werden. Bitte wenden Sie sich an die Hotline.\n\nDer Ordner %1 "
                                             "wurde, während das Programm in ihn schrieb, umbenannt oder durch "
                                             "etwas anderes ersetzt (einen Verweis, einen anderen Ordner); was "
                                             "das Programm geschrieben hat, liegt nicht dort.")
                                  .arg(swappedAt)));
        EXPECT_TRUE(QFileInfo(swappedAt + QStringLiteral(".weg/tavoro2005.mdb")).isFile())
            << "the templates went into the folder made";
    }
}

// The club list is appended to under a name everybody knows: a link put in its place by anyone who may write the
// data folder is refused with a message that names it, and what it points to stays as it was.
TEST_F(Startup, ALinkInTheClubListsPlaceIsRefusedAndWhatItPointsToStaysAsItWas)
{
    useDataFolder();
    const testfiles::Outside outside;
    const QString list = QDir(data()).filePath(QStringLiteral("Daten.ini"));
    for (const testfiles::LinkTo to : testfiles::linkTargets) {
        SCOPED_TRACE(testfiles::described(to));
        kalvera::releaseAppTavoro();
        QDir(QDir(data()).filePath(QStringLiteral("MeinVerein"))).removeRecursively();
        ASSERT_TRUE(outside.plant(list, to));
        messages.clear();
        int framesOpened = 0;
        EXPECT_EQ(firstStart(framesOpened), nullptr);
        EXPECT_EQ(messages,
                  QStringList({QStringLiteral("Hinweis: Die Datei DATEN.ini konnte nicht geschrieben werden. Bitte "
                                              "wenden Sie sich an die Hotline. Das Programm wird beendet.\n\n"
                                              "Die Datei %1 ist ein Verweis auf eine andere Datei; das Programm liest "
                                              "und schreibt sie nicht. Bitte löschen Sie den Verweis.")
                                   .arg(list),
                               QStringLiteral("Hinweis: Es konnte kein Verein geöffnet bzw. angelegt werden. Bitte "
                                              "wenden Sie sich an die Hotline.")}));
        EXPECT_EQ(framesOpened, 0);
        EXPECT_TRUE(QFileInfo(list).isSymLink()) << "the link stays for the user to see";
        EXPECT_EQ(outside.changed(), "");
    }
}

// A club's files are the club's data past every login and right: where another user of the machine may change the
// member database, a fiscal year's database, a letter, or a subfolder of the club (every user by its mode, another
// user by an access list or as its owner), that user could change the club's bank data with any tool while the club
// opened as usual. The program opens such a club no more than a club list others may change, naming the entry at
// fault and what to do.
TEST_F(Startup, AClubWhoseFilesOrSubfoldersOthersMayChangeIsRefusedNamingTheEntry)
{
    useDataFolder();
    int framesOpened = 0;
    ASSERT_NE(firstStart(framesOpened), nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    const QString club = QDir(data()).filePath(QStringLiteral("MeinVerein"));
    testfiles::tryEveryChange(club, [&](const testfiles::OthersChange &change) {
        kalvera::releaseAppTavoro();
        messages.clear();
        logins = 0;
        framesOpened = 0;
        EXPECT_EQ(firstStart(framesOpened), nullptr);
        const QString entry = QDir(club).filePath(QString::fromLatin1(change.entry));
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Hinweis: ") + QString::fromUtf8(change.refusal).arg(entry)))
            << messages[0].toStdString();
        EXPECT_EQ(logins, 0);
        EXPECT_EQ(framesOpened, 0);
    });
    // Given back, the club opens as before.
    kalvera::releaseAppTavoro();
    messages.clear();
    logins = 0;
    framesOpened = 0;
    EXPECT_NE(firstStart(framesOpened), nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(framesOpened, 1);
}

// A link in the club to what is neither a file nor a folder (/dev/zero, which every user may write, or a pipe outside
// the club) is refused for what it is, naming the link and where it leads, not as a file others may change.
TEST_F(Startup, ALinkToADeviceOrAPipeInTheClubIsRefusedForWhatItIs)
{
    useDataFolder();
    int framesOpened = 0;
    ASSERT_NE(firstStart(framesOpened), nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    const QString club = QDir(data()).filePath(QStringLiteral("MeinVerein"));
    QTemporaryDir outside;
    const testfiles::PlantedPipe pipe(QDir(outside.path()).filePath(QStringLiteral("pipe")));
    ASSERT_TRUE(pipe.made());
    const QString link = QDir(club).filePath(QStringLiteral("TEXTE/Brief.txd"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
    for (const QString &target : {QStringLiteral("/dev/zero"), QDir(outside.path()).filePath(QStringLiteral("pipe"))}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        kalvera::releaseAppTavoro();
        messages.clear();
        logins = 0;
        framesOpened = 0;
        EXPECT_EQ(firstStart(framesOpened), nullptr);
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages[0].startsWith(
            QStringLiteral("Hinweis: Die Datei %1 des Vereins ist ein Verweis auf %2, das weder eine Datei noch ein "
                           "Ordner ist (ein Gerät oder eine benannte Pipe)")
                .arg(link, target)))
            << messages[0].toStdString();
        EXPECT_EQ(logins, 0);
        EXPECT_EQ(framesOpened, 0);
        EXPECT_FALSE(pipe.heldTheProgram());
    }
    QFile::remove(link);
    kalvera::releaseAppTavoro();
    messages.clear();
    EXPECT_NE(firstStart(framesOpened), nullptr) << messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// A club's files hold personal data: everything the first start makes, the data folder, the club list, the club's
// folders, databases (copied from the program's templates, which everyone may read) and the lock file of the member
// database, is its user's alone. Where the data folder is set up for several users (it grants its group everything,
// README), the group gets what the owner gets, and the others still nothing.
TEST_F(Startup, ANewClubsFilesAreItsUsersAloneOrItsGroupsInASharedFolder)
{
    const mode_t previousMask = ::umask(022);
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "private");
        QTemporaryDir elsewhere;
        const QString dataFolder = QDir(elsewhere.path()).filePath(QStringLiteral("Daten"));
        if (shared) {
            ASSERT_TRUE(QDir().mkpath(dataFolder));
            ASSERT_EQ(::chmod(QFile::encodeName(dataFolder).constData(), 02770), 0);
        }
        qputenv("KALVERA_DATEN", dataFolder.toUtf8());
        // What main does first.
        platform::restrictNewFiles(kalvera::PfadDATEN());
        int framesOpened = 0;
        clsDatenbank *club = firstStart(framesOpened);
        ASSERT_NE(club, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
        // The database's lock file, which every user of the club takes while working in it, lives only while the
        // club is open.
        const QString lock = club->DatenbankMITGL + QStringLiteral("-lock");
        EXPECT_EQ(testfiles::mode(lock), shared ? 0660u : 0600u) << std::oct << testfiles::mode(lock);
        kalvera::releaseAppTavoro();
        EXPECT_FALSE(QFileInfo::exists(lock)) << "the last user to close removes it";

        const mode_t others = shared ? 0007 : 0077;
        QStringList made{dataFolder};
        QDirIterator it(dataFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            made << it.next();
        EXPECT_GT(made.size(), 10);
        for (const QString &path : made) {
            struct stat info = {};
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
            EXPECT_EQ(info.st_mode & others, 0u) << path.toStdString() << " " << std::oct << info.st_mode;
            const mode_t owner = S_ISDIR(info.st_mode) ? 0700 : 0600;
            EXPECT_EQ(info.st_mode & owner, owner) << path.toStdString();
            if (shared) {
                EXPECT_EQ(info.st_mode & (owner >> 3), owner >> 3) << path.toStdString();
            }
        }
        messages.clear();
        logins = 0;
    }
    ::umask(previousMask);
}

// A club of the previous version gets the template files it lacks (the standard letters, the document type
// definition of the tax-office export) when this version opens it. The templates are everybody's to read; the
// club's copies are its users' alone, or its group's in a shared folder, as every other file of the club.
TEST_F(Startup, TheTemplatesAClubOfThePreviousVersionGetsAreItsUsersAlone)
{
    const mode_t previousMask = ::umask(022);
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "private");
        QTemporaryDir elsewhere;
        const QString dataFolder = QDir(elsewhere.path()).filePath(QStringLiteral("Daten"));
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        ASSERT_EQ(::chmod(QFile::encodeName(dataFolder).constData(), shared ? 02770 : 0700), 0);
        qputenv("KALVERA_DATEN", dataFolder.toUtf8());
        platform::restrictNewFiles(kalvera::PfadDATEN());
        int framesOpened = 0;
        clsDatenbank *club = firstStart(framesOpened);
        ASSERT_NE(club, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
        // What the previous version's club lacks, and its version.
        const QStringList templates{QStringLiteral("TEXTE/Standard_Mahnung.txv"),
                                    QStringLiteral("TEXTE/Standard_Rechnung.txv"), QStringLiteral("EXPORT/GDPDU.DTD")};
        for (const QString &file : templates)
            ASSERT_TRUE(QFile::remove(club->PfadVEREIN + file)) << file.toStdString();
        {
            const writecheck::TestWrites planted("a club made to look as an earlier version left it");
            ASSERT_TRUE(club->Application()->MITGL_DBLayer()->ExecuteNative(
                QStringLiteral("UPDATE PARAMETER SET WERT = '1' WHERE FELD = 'VERSION'"), {}, QStringLiteral("Test"),
                QStringLiteral("previousVersion")));
        }
        const QString clubFolder = club->PfadVEREIN;
        kalvera::releaseAppTavoro();

        messages.clear();
        logins = 0;
        ASSERT_NE(firstStart(framesOpened), nullptr) << messages.join(QLatin1Char('\n')).toStdString();
        for (const QString &file : templates) {
            const mode_t mode = testfiles::mode(clubFolder + file);
            EXPECT_EQ(mode, shared ? 0660u : 0600u) << file.toStdString() << " " << std::oct << mode;
        }
        kalvera::releaseAppTavoro();
        messages.clear();
        logins = 0;
    }
    ::umask(previousMask);
}

// Whoever may write the club folder can put a link in the lock file's place while nobody works in the club. The
// program's start refuses it with a message that names it, and what it points to stays as it was: a file keeps its
// content and mode, a missing file is not made.
TEST_F(Startup, ALinkInTheLockFilesPlaceIsRefusedAndWhatItPointsToStaysAsItWas)
{
    useDataFolder();
    int framesOpened = 0;
    clsDatenbank *first = firstStart(framesOpened);
    ASSERT_NE(first, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    const QString lock = first->DatenbankMITGL + QStringLiteral("-lock");
    kalvera::releaseAppTavoro();
    ASSERT_FALSE(QFileInfo::exists(lock));

    QTemporaryDir outside;
    const QString secret = QDir(outside.path()).filePath(QStringLiteral("geheim.txt"));
    writeFile(secret, "nur meins");
    ASSERT_TRUE(QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner));
    const QString missing = QDir(outside.path()).filePath(QStringLiteral("fehlt.txt"));
    QStringList shownErrors;
    collectErrorWindows(shownErrors);
    for (const QString &target : {secret, missing}) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(QFile::link(target, lock));
        messages.clear();
        shownErrors.clear();
        logins = 0;
        EXPECT_EQ(firstStart(framesOpened), nullptr);
        kalvera::releaseAppTavoro();

        EXPECT_EQ(framesOpened, 1) << "only the first start opened the club";
        const QString expected = QStringLiteral("die Datei %1 kann nicht gesperrt werden (sie ist ein Verweis auf eine "
                                                "andere Datei; bitte löschen Sie den Verweis)")
                                     .arg(lock);
        EXPECT_TRUE(shownErrors.join(QLatin1Char('\n')).contains(expected))
            << shownErrors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QFileInfo(lock).isSymLink()) << "the link stays for the user to see";
        EXPECT_EQ(readFile(secret), "nur meins");
        EXPECT_EQ(testfiles::mode(secret), 0600u) << std::oct << testfiles::mode(secret);
        EXPECT_FALSE(QFileInfo::exists(missing));
        ASSERT_TRUE(QFile::remove(lock));
    }
}

// Whoever may write the club folder can put a named pipe in the place of the member database's journal while
// nobody works in the club. The start's look for an unfinished write opened it and waited for a writer that never
// came, without a window. It is refused at once with a message naming it, and the club is not opened.
TEST_F(Startup, APipeInTheJournalsPlaceIsRefusedWithoutWaiting)
{
    useDataFolder();
    int framesOpened = 0;
    clsDatenbank *first = firstStart(framesOpened);
    ASSERT_NE(first, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    const QString journal = first->DatenbankMITGL + QStringLiteral("-journal");
    kalvera::releaseAppTavoro();

    const testfiles::PlantedPipe pipe(journal);
    ASSERT_TRUE(pipe.made());
    QStringList shownErrors;
    collectErrorWindows(shownErrors);
    messages.clear();
    logins = 0;
    EXPECT_EQ(firstStart(framesOpened), nullptr);
    kalvera::releaseAppTavoro();

    EXPECT_FALSE(pipe.heldTheProgram());
    EXPECT_EQ(framesOpened, 1) << "only the first start opened the club";
    const QString shown = (messages + shownErrors).join(QLatin1Char('\n'));
    EXPECT_TRUE(shown.contains(QStringLiteral("An der Stelle ihres Journals %1 liegt keine gewöhnliche Datei (etwa "
                                              "eine benannte Pipe). Bitte löschen Sie %1.")
                                   .arg(journal)))
        << shown.toStdString();
}

// Whoever may write the data folder or the program folder can put a pipe, a link to /dev/zero or a sparse file of
// 40 GB where the start reads the club list or the program's settings: the start waited at the pipe without a window
// and read the others until the memory ran out. It refuses them at once, naming the file, and makes no club.
TEST_F(Startup, AClubListOrSettingsFileThatIsNoFileOrLargerThanOneCanBeIsRefusedAtOnce)
{
    useDataFolder();
    const struct
    {
        const char *what;
        QString file;
        const char *kind;
    } names[] = {{"the club list", QDir(data()).filePath(QStringLiteral("Daten.ini")), "die Vereinsliste"},
                 {"the program's settings", path(QStringLiteral("kalvera.ini")), "eine Einstellungsdatei"}};
    for (const auto &name : names) {
        for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
            SCOPED_TRACE(std::string(name.what) + ", " + testfiles::described(hostile));
            useDataFolder();
            const testfiles::PlantedHostile planted(name.file, hostile);
            ASSERT_TRUE(planted.made());
            kalvera::releaseAppTavoro();
            messages.clear();
            logins = 0;
            int framesOpened = 0;
            clsDatenbank *club = nullptr;
            const testfiles::RoadRun run =
                testfiles::readOnTheRoad(name.what, [&] { club = firstStart(framesOpened); });
            EXPECT_EQ(club, nullptr);
            testfiles::expectRefusedAtOnce(planted, run);
            EXPECT_EQ(messages, QStringList{QStringLiteral("Hinweis: ") +
                                            testfiles::refusalOf(hostile, name.file, name.kind, "1 MB") +
                                            QStringLiteral("\n\nDas Programm wird beendet.")});
            EXPECT_EQ(logins, 0);
            EXPECT_FALSE(QFileInfo::exists(QDir(data()).filePath(QStringLiteral("MeinVerein")))) << "no club made";
        }
    }
}

// A relative data folder in kalvera.ini lies beside the ini file, below the program folder, wherever the program is
// started from: the first start makes its club there and nothing in the folder it was started from.
TEST_F(Startup, ARelativeDataFolderLiesBelowTheProgramFolderWhereverTheProgramStarts)
{
    QTemporaryDir startedFrom;
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(startedFrom.path()));
    for (const char *written : {"Vereine", ".\\Vereine\\", "./Vereine/../Vereine"}) {
        SCOPED_TRACE(written);
        kalvera::releaseAppTavoro();
        QDir(path(QStringLiteral("Vereine"))).removeRecursively();
        writeFile(path(QStringLiteral("kalvera.ini")), "[INSTALLATION]\r\nDATENPFAD=" + QByteArray(written) + "\r\n");
        EXPECT_EQ(kalvera::PfadDATEN(), path(QStringLiteral("Vereine/")));
        int framesOpened = 0;
        clsDatenbank *club = firstStart(framesOpened);
        ASSERT_NE(club, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(club->PfadVEREIN, path(QStringLiteral("Vereine/MeinVerein/")));
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("Vereine/MeinVerein/tavoro2005.mdb"))).isFile());
        EXPECT_TRUE(QDir(startedFrom.path()).isEmpty()) << "nothing where the program was started";
        kalvera::releaseAppTavoro();
        messages.clear();
        logins = 0;
    }
    ASSERT_TRUE(QDir::setCurrent(previousFolder));
}

// A data folder every user of the machine may change would let anyone replace the club list or a club, and with the
// sticky bit anyone may still add the list to an empty one, naming a club of their own: the program opens none of it
// and says how to set the folder up. A folder of a group opens as before.
TEST_F(Startup, ADataFolderEveryoneMayChangeIsRefusedWithTheWayToSetItUp)
{
    useDataFolder();
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(data()));
    const QString refusal =
        QStringLiteral("Hinweis: Der Datenordner %1 darf von jedem Benutzer dieses Rechners geändert werden: jeder "
                       "könnte dort die Vereinsliste oder einen Verein austauschen. Das Programm öffnet ihn deshalb "
                       "nicht.\n\n"
                       "Arbeiten mehrere Benutzer mit dem Ordner, geben Sie ihn einer Gruppe, der nur sie angehören "
                       "(hier „verein“; README, „Several users on one data folder“):\n"
                       "sudo groupadd verein && sudo usermod -aG verein <Anmeldename>\n"
                       "sudo chgrp verein %1 && sudo chmod 2770 %1\n\n"
                       "Arbeiten Sie allein mit ihm: chmod 700 %1")
            .arg(folder);
    const struct
    {
        mode_t mode;
        bool refused;
    } cases[] = {{0777, true}, {0773, true}, {01777, true}, {02770, false}, {0755, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode));
        kalvera::releaseAppTavoro();
        ASSERT_EQ(::chmod(QFile::encodeName(data()).constData(), c.mode), 0);
        messages.clear();
        logins = 0;
        int framesOpened = 0;
        clsDatenbank *club = firstStart(framesOpened);
        if (c.refused) {
            EXPECT_EQ(club, nullptr);
            EXPECT_EQ(messages, QStringList{refusal});
            EXPECT_EQ(logins, 0);
            EXPECT_TRUE(QDir(data()).isEmpty()) << "nothing made in it";
        } else {
            EXPECT_NE(club, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(framesOpened, 1);
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(data()).constData(), 0700), 0);
}

// Whoever may change a folder above the data folder, or the club folder the club list names, or a folder above that,
// can put a club list or a club of their own in its place; in a folder with the sticky bit, a club folder made by
// another user may have been made for exactly that. So can another user who owns the data folder or the club list,
// or whom a folder's access list (ACL) lets write it or what is made in it. The program opens none of them, naming
// the folder or the list at fault.
TEST_F(Startup, AClubFolderOrAFolderAboveItOrTheDataFolderThatOthersMayChangeIsRefused)
{
    // How the case's entry is changed beside its mode.
    enum class Change { Mode, OtherOwner, AccessList, AccessListForNewEntries, AccessListInAGroupNotOurs };
    const struct
    {
        const char *what;
        const char *data;    // the data folder, below the case's own folder
        const char *club;    // the folder the club list names (none: the first start makes MeinVerein)
        const char *changed; // the folder (or the list) changed, which the message names
        mode_t mode;
        bool othersClub;     // the club folder belongs to another user (only root can make one)
        const char *refusal; // the message's beginning; %1 the folder at fault, %2 the data or club folder
        Change change = Change::Mode;
    } cases[] = {
        {"the folder holding the data folder", "Daten", nullptr, ".", 0777, false,
         "Der Ordner %1, in dem der Datenordner %2 liegt, darf von jedem Benutzer dieses Rechners geändert werden: "
         "jeder könnte den Datenordner durch einen eigenen ersetzen."},
        {"a folder further up", "a/b/Daten", nullptr, "a", 0777, false,
         "Der Ordner %1, in dem der Datenordner %2 liegt, darf von jedem Benutzer"},
        {"the club folder the list names", "Daten", "Daten/Fremd", "Daten/Fremd", 0777, false,
         "Der Vereinsordner %1 darf von jedem Benutzer dieses Rechners geändert werden: jeder könnte dort die "
         "Datenbank oder Dateien des Vereins austauschen."},
        {"the same with the sticky bit", "Daten", "Daten/Fremd", "Daten/Fremd", 01777, false,
         "Der Vereinsordner %1 darf von jedem Benutzer"},
        {"a folder above the club folder the list names", "Daten", "x/Verein", "x", 0777, false,
         "Der Ordner %1, in dem der Vereinsordner %2 liegt, darf von jedem Benutzer"},
        {"another user's club folder where everyone may make folders", "Daten", "x/Verein", "x", 01777, true,
         "%2 gehört einem anderen Benutzer dieses Rechners und liegt im Ordner %1, in dem jeder Benutzer Ordner "
         "anlegen darf"},
        // "zu" is a link to "offen" (below).
        {"a link on the way into a folder everyone may change", "zu/Daten", nullptr, "offen", 0777, false,
         "Der Ordner %1, in dem der Datenordner %2 liegt, darf von jedem Benutzer"},
        {"a link on the way into a folder of the user's", "zu/Daten", nullptr, "offen", 0700, false, nullptr},
        {"a data folder of another user", "Daten", nullptr, "Daten", 0755, false,
         "Der Datenordner %1 gehört dem Benutzer nobody dieses Rechners, nicht Ihnen: er könnte dort die "
         "Vereinsliste oder einen Verein austauschen.",
         Change::OtherOwner},
        {"a club list of another user", "Daten", "Daten/Eigen", "Daten/Daten.ini", 0644, false,
         "Die Vereinsliste %1 darf von dem Benutzer nobody geändert werden: so könnte dort ein fremder Verein "
         "eingetragen werden.",
         Change::OtherOwner},
        {"a club list another user may write by its access list", "Daten", "Daten/Eigen", "Daten/Daten.ini", 0600,
         false, "Die Vereinsliste %1 darf von dem Benutzer nobody geändert werden", Change::AccessList},
        {"a club folder another user may write by its access list", "Daten", "Daten/Fremd", "Daten/Fremd", 0700, false,
         "Der Vereinsordner %1 erlaubt über seine Zugriffsliste (ACL) dem Benutzer nobody das Schreiben: er könnte "
         "dort die Datenbank oder Dateien des Vereins austauschen.",
         Change::AccessList},
        {"a club folder whose new entries another user may write", "Daten", "Daten/Fremd", "Daten/Fremd", 0700, false,
         "Der Vereinsordner %1 erlaubt über seine Zugriffsliste (ACL) dem Benutzer nobody das Schreiben",
         Change::AccessListForNewEntries},
        {"a folder above the data folder another user may write by its access list", "a/Daten", nullptr, "a", 0755,
         false, "Der Ordner %1, in dem der Datenordner %2 liegt, darf von dem Benutzer nobody geändert werden",
         Change::AccessList},
        // The list's mask stands in the mode's group bits: the group, which may only read, is not the one named.
        {"the same where the folder's group is one the user is not in", "a/Daten", nullptr, "a", 0755, false,
         "Der Ordner %1, in dem der Datenordner %2 liegt, darf von dem Benutzer nobody geändert werden",
         Change::AccessListInAGroupNotOurs},
    };
    constexpr uid_t nobody = 65534;
    // The cases this machine cannot make, with the reason: the test says so once the others are tried.
    QStringList skipped;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto skip = [&skipped, &c](const char *reason) {
            skipped << QStringLiteral("%1: %2").arg(QString::fromUtf8(c.what), QString::fromUtf8(reason));
        };
        QTemporaryDir root;
        const QDir at(root.path());
        ASSERT_TRUE(at.mkdir(QStringLiteral("offen")));
        ASSERT_TRUE(QFile::link(at.filePath(QStringLiteral("offen")), at.filePath(QStringLiteral("zu"))));
        const QString data = QDir::cleanPath(at.filePath(QLatin1String(c.data)));
        ASSERT_TRUE(QDir().mkpath(data));
        QString club;
        if (c.club) {
            club = QDir::cleanPath(at.filePath(QLatin1String(c.club)));
            ASSERT_TRUE(QDir().mkpath(club));
            writeFile(QDir(data).filePath(QStringLiteral("Daten.ini")), "Fremd=" + club.toUtf8() + "\r\n");
            if (c.othersClub && ::chown(QFile::encodeName(club).constData(), nobody, nobody) != 0) {
                skip("only root can give a folder to another user");
                continue;
            }
        }
        const QString changed = QDir::cleanPath(at.filePath(QLatin1String(c.changed)));
        ASSERT_EQ(::chmod(QFile::encodeName(changed).constData(), c.mode), 0);
        if (c.change == Change::OtherOwner && ::chown(QFile::encodeName(changed).constData(), nobody, nobody) != 0) {
            skip("only root can give a folder to another user");
            continue;
        }
        if (c.change == Change::AccessListInAGroupNotOurs &&
            ::chown(QFile::encodeName(changed).constData(), uid_t(-1), testfiles::aGroupNotOurs()) != 0) {
            skip("only root can give a folder to a group it is not in");
            continue;
        }
        if ((c.change == Change::AccessList || c.change == Change::AccessListForNewEntries ||
             c.change == Change::AccessListInAGroupNotOurs) &&
            !testfiles::grantWrite(changed, nobody, c.change == Change::AccessListForNewEntries)) {
            skip("the file system keeps no access lists");
            continue;
        }
        qputenv("KALVERA_DATEN", data.toUtf8());
        kalvera::releaseAppTavoro();
        messages.clear();
        logins = 0;
        int framesOpened = 0;
        clsDatenbank *opened = firstStart(framesOpened);
        ASSERT_EQ(::chmod(QFile::encodeName(changed).constData(), 0700), 0);
        testfiles::removeAccessLists(changed);
        if (!c.refusal) {
            EXPECT_NE(opened, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_EQ(opened, nullptr);

        const QString guarded = c.club ? club : data;
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(
            messages[0].startsWith(QStringLiteral("Hinweis: ") + QString::fromUtf8(c.refusal).arg(changed, guarded)))
            << messages[0].toStdString();
        EXPECT_EQ(logins, 0);
        EXPECT_EQ(framesOpened, 0);
        EXPECT_FALSE(QFileInfo::exists(QDir(c.club ? club : data).filePath(QStringLiteral("tavoro2005.mdb"))))
            << "no club made there";
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.join(QStringLiteral("; ")).toStdString();
}
