// The member library's root, its module services and the error collection with its daily log.

#include "ClubFixture.h"

#include "tavoro/core/clsPROGRAMME.h"

#include "PlantedLinks.h"
#include "platform/CopyFiles.h"
#include "platform/MakeFolders.h"
#include "WriteCheck.h"

#include <QSignalSpy>

namespace {

// Opens clubs through clsApplication, or builds the root by hand, and reads back what reached the
// database layer, the program list and the error collection. The Root tests start with no club
// open and call open() or Initialize when they want one, because settings count only if they are
// set before Initialize. Application, layer and module functions report into the one errors
// object, so exact counts need a Clear after an expected failure. The same entries are read a
// second time from the day's log in the club folder. The tests at the end use the error collection
// and the module functions without a club.
class Root : public ClubFixture
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so the fixture finds the flag already down and leaves
        // the opening to the test.
        openClub = false;
        ClubFixture::SetUp();
    }

    // A user with the given rights, as the users' administration stores them.
    void addUser(const QString &login, const QList<int> &rights)
    {
        // The new key is needed twice: for the USER row itself and as ID_USER in the rows of
        // rights below.
        const qint32 id = db().GetNewId(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("Test"),
                                        QStringLiteral("addUser"));
        execute(QStringLiteral("INSERT INTO [USER] (ID, LOGIN) VALUES (?, ?)"), {id, login});
        // An empty list writes the USER row alone. That is a known user without rights, a
        // different case from a login that has no USER row.
        for (int right : rights) {
            const qint32 row = db().GetNewId(QStringLiteral("RECHTEZUORDNUNG"), QStringLiteral("ID"),
                                             QStringLiteral("Test"), QStringLiteral("addUser"));
            execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (?, ?, ?)"),
                    {row, id, right});
        }
    }
};

TEST_F(Root, BeforeInitialize)
{
    // Asked before a root is built here, so the module function has to answer with an empty name
    // instead of reaching for one.
    EXPECT_EQ(basAllgemein::CurrentUser(), QString());
    clsApplication root;
    EXPECT_FALSE(root.DDCAusfuehren());
    // Two dots mean a version of three parts, in the form 1.2.3.
    EXPECT_EQ(root.VERSION().count(QLatin1Char('.')), 2);
}

TEST_F(Root, InitializeHandsTheSettingsOverOnceAndDropsTheDebugWindow)
{
    QObject window;
    // Built by hand and not with open(), because the settings have to go in between the
    // constructor and Initialize.
    application = std::make_unique<clsApplication>();
    application->setErrors(&errors);
    application->setLOGIN(QStringLiteral("admin"));
    application->setPfadVEREIN(folder.path() + QLatin1Char('/'));
    application->setDebugWindow(&window);
    application->setKZLog(true);
    application->Initialize(databasePath);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The window pointer is moved, not shared: after Initialize the root holds null and the layer
    // holds the window.
    EXPECT_EQ(application->DebugWindow(), nullptr);
    EXPECT_EQ(db().DebugWindow(), &window);
    EXPECT_TRUE(db().KZLog());
    // The layer took its own copy of the flag during Initialize, so switching it off at the root
    // leaves the layer's flag on.
    application->setKZLog(false);
    EXPECT_TRUE(db().KZLog()) << "later changes do not reach the layer";
    EXPECT_EQ(basAllgemein::DBLayer(), basAllgemein::DBLayer());
    EXPECT_EQ(basAllgemein::CurrentUser(), QStringLiteral("admin"));
    EXPECT_EQ(application->Databasename(), databasePath);
    EXPECT_EQ(application->Asterix(), QStringLiteral("*"));
    EXPECT_FALSE(application->DDCAusfuehren()) << "the template is up to date";
}

// A layer asked for while no club is open (a list refreshed after the club closed) is not the one the next club
// opens with: that club's failures reach its error collection, and a failed save goes back.
TEST_F(Root, TheLayerAskedForWithoutAClubIsNotKeptForTheNextClub)
{
    // No root has been set up that could name the error collection, so the module gets it
    // directly; otherwise the two refusals below could not be counted here.
    basAllgemein::setErrors(&errors);
    EXPECT_EQ(basAllgemein::DBLayer(), nullptr);
    EXPECT_EQ(basAllgemein::DBLayer(), nullptr) << "asked again, still nothing";
    // Two requests give two entries, as a refusal is reported again for a repeated request. Items
    // count from 1, so Item(2) belongs to the second call.
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(2)->Routine, QStringLiteral("DBLayer (Get)"));
    errors.Clear();

    open();
    EXPECT_EQ(db().LOGIN(), QStringLiteral("admin"));
    // The table does not exist, so the statement fails inside the newly opened club. One entry
    // after the Clear shows that this club's layer reports here.
    EXPECT_FALSE(application->ExecuteSQL(QStringLiteral("UPDATE GIBTESNICHT SET A = 1")));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("ExecuteSQL"));
}

TEST_F(Root, ProgramsFollowTheUsersRights)
{
    open();
    // Puts one program behind right 900. The user with 900 then sees it, the user with only 100
    // does not, and programs without a right stay visible to both.
    execute(QStringLiteral("UPDATE PROGRAMME SET RECHT = 900 WHERE NAME = 'CONFIBU'"));
    addUser(QStringLiteral("ohnerechte"), {});
    addUser(QStringLiteral("kassierer"), {900});
    addUser(QStringLiteral("schriftwart"), {100});

    // The club is opened again for the next login, since a program list that has been read is held
    // and would not follow a change of user.
    open(QStringLiteral("ohnerechte"));
    EXPECT_FALSE(application->Programme()) << "a user without any right sees no program";

    open(QStringLiteral("kassierer"));
    ASSERT_TRUE(application->Programme());
    EXPECT_TRUE(application->Programme()->Item("CONFIBU")) << "the program whose right the user holds";

    open(QStringLiteral("schriftwart"));
    auto programs = application->Programme();
    ASSERT_TRUE(programs);
    EXPECT_TRUE(programs->Item("contoday")) << "programs without a right, keys compared without regard to case";
    EXPECT_FALSE(programs->Item("CONFIBU"));
    // The search takes part of a value in other case: "ontod" lies inside CONTODAY. The result is
    // the item's position in the collection, the same number as its ColIndex.
    EXPECT_EQ(programs->GetPosByValue(QStringLiteral("ontod"), QStringLiteral("NAME")),
              programs->Item("CONTODAY")->ColIndex());
    // The rights vanish from the table behind the root's back. The same list object comes back
    // until Reload drops it; then the user has no right left and gets null, as in the first case.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    EXPECT_EQ(application->Programme(), programs) << "held until Reload";
    application->Reload();
    EXPECT_FALSE(application->Programme());

    // A login without a USER row gets no list either, but here an error is recorded. The Clear
    // makes sure the one entry counted comes from this request.
    open(QStringLiteral("niemand"));
    errors.Clear();
    EXPECT_FALSE(application->Programme());
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Programme (Get)"));
}

TEST_F(Root, TwoProgramsOfOneNameLoadTheFirst)
{
    open();
    // The high ID matters: with ORDER BY ID this row is read after the existing CONTODAY, so it is
    // the one that Add refuses as a duplicate name.
    execute(QStringLiteral("INSERT INTO PROGRAMME (ID, NAME, [KEY], TITEL) VALUES (9001, 'CONTODAY', 1, 'Doppelt')"));
    clsPROGRAMME programs;
    programs.OpenCollection(QStringLiteral("SELECT * FROM PROGRAMME ORDER BY ID"));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Add"));
    // The load goes on after the refused duplicate, and the name still leads to the row that was
    // read first.
    EXPECT_NE(programs.Item("CONTODAY")->TITEL(), QStringLiteral("Doppelt"));
}

TEST_F(Root, AFailingStatementGivesOneEntryAndOneLogLine)
{
    open();
    // The spy has to be connected before the statement fails, or it would miss the signal it
    // counts.
    QSignalSpy added(&errors, &clsErrors::AfterAdd);
    EXPECT_FALSE(application->ExecuteSQL(QStringLiteral("UPDATE GIBTESNICHT SET A = 1")));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(added.count(), 1);
    const auto error = errors.Item(1);
    EXPECT_EQ(error->Objekt, QStringLiteral("clsApplication"));
    EXPECT_EQ(error->Routine, QStringLiteral("ExecuteSQL"));
    EXPECT_EQ(error->CurrentUser, QStringLiteral("admin"));
    // The tests run on a fixed date, which is why the log's name error_13122026.log can be written
    // out below.
    EXPECT_EQ(error->Datum, QStringLiteral("13.12.2026"));
    EXPECT_EQ(error->Databasename, databasePath);

    QFile log(folder.filePath(QStringLiteral("error_13122026.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // One record ending in a line break splits into two parts, the record and an empty rest. Three
    // parts would mean that the error was logged twice.
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = clsError::parseLogLine(QString::fromUtf8(lines.at(0)));
    ASSERT_EQ(fields.size(), 18);
    EXPECT_EQ(fields.at(3), QStringLiteral("clsApplication"));
    EXPECT_EQ(fields.at(4), QStringLiteral("ExecuteSQL"));
}

TEST_F(Root, ErrorLogRecordsReadBackWhateverTheTextHolds)
{
    open();
    // Holds what could break a record apart: quotes, a comma, a semicolon, a line break and quotes
    // already doubled. The line break comes back as a space, the rest unchanged.
    const QString awkward = QStringLiteral("Feld \"NAME\", Zeile 3;\nnicht lesbar, \"\"doppelt\"\"");
    basAllgemein::ErrorHandling(17, awkward, QStringLiteral("clsTest"), QStringLiteral("NAME (Let)"),
                                QStringLiteral("a,b"));
    basAllgemein::ErrorHandling(18, QString(), QStringLiteral("clsTest"), QStringLiteral("leer"));
    ASSERT_EQ(errors.Count(), 1) << "an error without description is dropped";

    QFile log(folder.filePath(errors.ErrorLogFile()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One line proves two things: the line break in the text did not split the record, and the
    // error without description wrote nothing.
    ASSERT_EQ(lines.size(), 1);
    const QStringList fields = clsError::parseLogLine(lines.at(0));
    ASSERT_EQ(fields.size(), 18);
    EXPECT_EQ(fields.at(0), QStringLiteral("17"));
    EXPECT_EQ(fields.at(1), QStringLiteral("Feld \"NAME\", Zeile 3; nicht lesbar, \"\"doppelt\"\""));
    // The comma stays inside its field. If it split the field, the later ones would shift and the
    // login would no longer stand at index 9.
    EXPECT_EQ(fields.at(6), QStringLiteral("a,b"));
    EXPECT_EQ(fields.at(9), QStringLiteral("admin"));
}

// The club folder's logs, the day's error log and the timing log, are appended to under names everybody knows: a
// link put there by anyone who may write the folder is never written through. The error stays in the collection,
// the timing line's refusal is an error naming the link, and what the link points to stays as it was.
TEST_F(Root, ALinkAtALogsNameIsNotWrittenThrough)
{
    open();
    const testfiles::Outside outside;
    const struct
    {
        const char *what;
        QString log;
        // A plain function pointer takes only lambdas without a capture, so the two writers may
        // call nothing but free or static functions and use no member of the test.
        void (*write)();
    } logs[] = {{"the error log", errors.ErrorLogFile(),
                 [] {
                     basAllgemein::ErrorHandling(17, QStringLiteral("Fehler beim Speichern"), QStringLiteral("clsTest"),
                                                 QStringLiteral("Apply"));
                 }},
                {"the timing log", QStringLiteral("tavoro.log"), [] {
                     basAllgemein::WriteLogFile(QStringLiteral("clsADRESSEN"), QStringLiteral("OpenCollection"),
                                                QStringLiteral("12 ms"));
                 }}};
    for (const auto &log : logs)
        for (const testfiles::LinkTo to : testfiles::linkTargets) {
            SCOPED_TRACE(std::string(log.what) + ", " + testfiles::described(to));
            const QString path = folder.filePath(log.log);
            ASSERT_TRUE(outside.plant(path, to));
            // Cleared in each round, so the count below belongs to this log and this kind of link
            // alone.
            errors.Clear();
            log.write();
            // The one entry differs by log: for the error log it is the reported error itself,
            // kept although its line could not be written; for the timing log it is the refusal.
            ASSERT_EQ(errors.Count(), 1);
            if (log.log == QLatin1String("tavoro.log"))
                EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
                          QStringLiteral("Die Datei %1 ist ein Verweis auf eine andere Datei; das Programm liest und "
                                         "schreibt sie nicht. Bitte löschen Sie den Verweis.")
                              .arg(path));
            // The link must still be a link. Replacing it with a new file would also leave the
            // target unchanged, but is not what is expected here.
            EXPECT_TRUE(QFileInfo(path).isSymLink());
            EXPECT_EQ(outside.changed(), "");
            // Removes the link and not its target, which frees the name for the next round.
            QFile::remove(path);
        }
}

// Each reason a club cannot be opened gives one entry, and one line in the club's error log; the file stays as it was.
TEST_F(Root, AClubThatCannotBeOpenedGivesOneEntryAndOneLogLine)
{
    // Makes one attempt from a clean start and returns the number of entries and of log lines. The
    // old log is removed first, and a log that was not written counts as 0, so {1, 1} fails on a
    // missing line as well as on a double one.
    const auto attempt = [this](const QString &database) {
        errors.Clear();
        QFile::remove(folder.filePath(errors.ErrorLogFile()));
        application = std::make_unique<clsApplication>();
        application->setErrors(&errors);
        application->setLOGIN(QStringLiteral("admin"));
        // The folder is set before Initialize, so the error log has its place even when the
        // database does not open.
        application->setPfadVEREIN(folder.path() + QLatin1Char('/'));
        application->Initialize(database);
        QFile log(folder.filePath(errors.ErrorLogFile()));
        const int lines = log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
        return std::pair{errors.Count(), lines};
    };

    EXPECT_EQ(attempt(folder.filePath(QStringLiteral("fehlt.mdb"))), (std::pair{1, 1}));

    QFile foreign(folder.filePath(QStringLiteral("tavoro2005_fremd.mdb")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("Dies ist keine Datenbank, sondern ein Brief.\n");
    foreign.close();
    EXPECT_EQ(attempt(foreign.fileName()), (std::pair{1, 1}));

    // A database that a newer program has upgraded is left alone.
    {
        // A layer of its own changes the stored version to 999. The block ends its life before the
        // file's bytes are read for comparison.
        clsDbLayer newer;
        newer.setErrors(&errors);
        ASSERT_TRUE(newer.OpenIt(databasePath, false, true));
        {
            const writecheck::TestWrites planted("a club made to look as a later version left it");
            ASSERT_TRUE(newer.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = '999' WHERE FELD = 'VERSION'")));
        }
    }
    QFile before(databasePath);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // Taken after the version was planted and before the attempt, so a difference later can only
    // come from the refused opening.
    const QByteArray bytes = before.readAll();
    // Closed so that the same object can be opened again below and read from the start.
    before.close();
    EXPECT_EQ(attempt(databasePath), (std::pair{1, 1}));
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("neuer")));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), bytes);
}

TEST(ErrorCollection, WithoutAnOpenClubErrorsAreCollectedButNotLogged)
{
    clsErrors errors;
    QSignalSpy added(&errors, &clsErrors::AfterAdd);
    // Without a club the version and the database name stay empty, but the entry still gets its
    // position 1 and the signal still goes out.
    const auto error = errors.Add(5, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("o"), QStringLiteral("r"),
                                  QString(), true);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(error->ColIndex, 1);
    EXPECT_EQ(error->ZR_TAVORO_Version, QString());
    EXPECT_EQ(error->Databasename, QString());
    errors.Clear();
    EXPECT_EQ(errors.Count(), 0);
    // An index past the end gives null; after Clear that already holds for the first one.
    EXPECT_FALSE(errors.Item(1));
}

TEST(ModuleServices, Conversions)
{
    EXPECT_EQ(basAllgemein::MakeUSDate(QDate(2026, 12, 31)), QStringLiteral("12/31/2026"));
    // The month comes first and nothing is padded: 5 March gives 3/5, not 03/05. Text that is no
    // date gives an empty string.
    EXPECT_EQ(basAllgemein::MakeUSDate(QDate(2026, 3, 5)), QStringLiteral("3/5/2026"));
    EXPECT_EQ(basAllgemein::MakeUSDate(QStringLiteral("kein Datum")), QString());
    // Each apostrophe becomes an acute accent, so the text no longer holds the sign that ends a
    // string in SQL.
    EXPECT_EQ(basAllgemein::MakeDBText(QStringLiteral("O'Neil's")), QStringLiteral("O´Neil´s"));
    EXPECT_EQ(basAllgemein::ZiffernInWorten(100), QStringLiteral("EINS NULL NULL "));
    // Works digit by digit, not by number words: 12.5 gives one, two, comma, five. A blank follows
    // each word, the last one too.
    EXPECT_EQ(basAllgemein::ZiffernInWorten(12.5), QStringLiteral("EINS ZWEI KOMMA FÜNF "));
}

// The attributes reach every file of every level, and no file a link in the folder points to: the user's own file
// outside keeps its mode.
TEST(ModuleServices, FileOperationsReachEveryLevel)
{
    QTemporaryDir folder;
    QTemporaryDir outside;
    const QString users = outside.filePath(QStringLiteral("geheim.txt"));
    QDir(folder.path()).mkpath(QStringLiteral("TEXTE/a/b"));
    for (const QString &name :
         {folder.filePath(QStringLiteral("TEXTE/x.txd")), folder.filePath(QStringLiteral("TEXTE/a/y.txd")),
          folder.filePath(QStringLiteral("TEXTE/a/b/z.txd")), users}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // Read-only for the owner is the common start, so a write bit found later was set by the
        // call. For the file outside it is the mode 0400 checked below.
        file.setPermissions(QFile::ReadOwner);
    }
    ASSERT_TRUE(QFile::link(users, folder.filePath(QStringLiteral("TEXTE/a/verweis.txd"))));
    platform::HeldFolder texts;
    // The folder exists already; the call is made for the held folder it fills in, which is what
    // SetAttributesRecursive works on.
    ASSERT_TRUE(platform::makeFolders(folder.path(), folder.filePath(QStringLiteral("TEXTE")), nullptr, &texts));
    EXPECT_TRUE(basAllgemein::SetAttributesRecursive(texts, 0));
    for (const char *name : {"TEXTE/x.txd", "TEXTE/a/y.txd", "TEXTE/a/b/z.txd"})
        EXPECT_TRUE(QFile::permissions(folder.filePath(QLatin1String(name))) & QFile::WriteOwner) << name;
    EXPECT_EQ(testfiles::mode(users), 0400u);
    // 0 gives the owner's write permission back and 1 takes it away, checked here on the deepest
    // file.
    EXPECT_TRUE(basAllgemein::SetAttributesRecursive(texts, 1));
    EXPECT_FALSE(QFile::permissions(folder.filePath(QStringLiteral("TEXTE/a/b/z.txd"))) & QFile::WriteOwner);
    // The files are made writable and the link is taken out before the copy, so the copy meets
    // plain files only.
    ASSERT_TRUE(basAllgemein::SetAttributesRecursive(texts, 0));
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("TEXTE/a/verweis.txd"))));

    QDir(folder.path()).mkpath(QStringLiteral("SICHERUNG"));
    // The source folder itself is copied into the target, not just its content: the files arrive
    // below SICHERUNG/TEXTE.
    EXPECT_TRUE(basAllgemein::CopyFiles(folder.filePath(QStringLiteral("TEXTE")),
                                        folder.filePath(QStringLiteral("SICHERUNG")), platform::textsCopy));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("SICHERUNG/TEXTE/a/b/z.txd"))));
    EXPECT_FALSE(basAllgemein::CopyFiles(folder.filePath(QStringLiteral("FEHLT")),
                                         folder.filePath(QStringLiteral("SICHERUNG")), platform::textsCopy));
    EXPECT_EQ(basAllgemein::GetDateiVersion(folder.filePath(QStringLiteral("TEXTE/x.txd"))), QString());
}

} // namespace
