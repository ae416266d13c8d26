// The import of the previous generation's member data through its dialog and the list of runs: the old club is
// taken over and listed, a folder without the old files is refused before anything is written, a failed run shows
// the importer's errors in its log, a memo file outside its bounds refuses the real import, a test run and a
// discarded run leave the register, and without the right nothing opens.

#include "MemberBackupFixture.h"

#include "backup/conDASIIM.h"
#include "backup/fDASIImportDetails.h"
#include "backup/FolderList.h"
#include "dasi/clsDASIIMEX.h"
#include "ExternalChecks.h"
#include "HostileFiles.h"
#include "MemberLetter.h"
#include "OldClub.h"
#include "PeakMemory.h"
#include "TimeBounds.h"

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

    // Opened again, the stored run is only looked at: it is neither started nor tested a second time.
    QStringList enabled;
    formScript = [&](QDialog &form) {
        for (const char *command : {"cmdImportStarten", "cmdImportTesten"})
            if (form.findChild<QPushButton *>(QLatin1String(command))->isEnabled())
                enabled << QLatin1String(command);
        click(form, "cmdAbbrechen");
    };
    view.showRun(1);
    EXPECT_TRUE(enabled.isEmpty()) << enabled.join(u'|').toStdString();
    EXPECT_EQ(storedRuns(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 = 'Müller'")).toInt(), 1);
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

// A pipe or a link to a device at an old file's name: the folder's list, which shows regular files only, lacked it,
// and the dialog answered that no such files were there. The entry is named at once, nothing read or written.
TEST_F(ExchangeImport, AnOldFileThatIsNoFileIsNamedAtOnce)
{
    for (const testfiles::Hostile hostile : {testfiles::Hostile::Pipe, testfiles::Hostile::EndlessDevice}) {
        SCOPED_TRACE(testfiles::described(hostile));
        const QString path = QDir(oldFolder).filePath(QStringLiteral("ADRESSEN.DBF"));
        const testfiles::PlantedHostile planted(path, hostile);
        ASSERT_TRUE(planted.made());
        messages.clear();
        formScript = [&](QDialog &form) {
            auto &dialog = dialogOf(form);
            ASSERT_TRUE(dialog.Folders()->setPath(oldFolder));
            const testfiles::RoadRun run =
                testfiles::readOnTheRoad("Import testen", [&] { click(dialog, "cmdImportTesten"); });
            testfiles::expectRefusedAtOnce(planted, run);
            answers = {platform::vbNo};
            click(dialog, "cmdAbbrechen");
        };
        view.AddNew();
        ASSERT_FALSE(messages.empty());
        // The old club lies in the club's folder here: a link there is refused as every link in it.
        EXPECT_EQ(messages[0].text, testfiles::refusalInClubOf(hostile, path, "", "") +
                                        QStringLiteral(" Bitte wählen Sie ein anderes Verzeichnis aus."));
        EXPECT_EQ(storedRuns(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
    }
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

// Eight tables each just under the bound of one table (sparse files of 255 MB) took 5.7 GB of memory at 2 % of
// "Import testen": every table is held whole while the import runs, and every record costs memory of its own. Files
// beyond what a club's old data can be together, in bytes or in the records their headers declare, are refused
// before any of them is read, naming the folder, and the club stays as it was.
TEST_F(ExchangeImport, FilesBeyondWhatAClubsOldDataCanBeTogetherAreRefusedBeforeAnyIsRead)
{
    const struct
    {
        const char *what;
        std::function<void()> make;
        QString says;
    } cases[] = {
        {"eight tables each just under a table's bound",
         [this] {
             for (const QString &table : QDir(oldFolder).entryList({QStringLiteral("*.DBF")}))
                 ASSERT_TRUE(QFile(QDir(oldFolder).filePath(table)).resize(255 * 1024 * 1024));
         },
         QStringLiteral("Die Dateien der Altdaten im Ordner %1 sind zusammen 2.041 MB groß, mehr als die Daten eines "
                        "Vereins sein können (höchstens 256 MB). Der Import wird nicht begonnen.")},
        {"a table of more records than a club's old data hold",
         [this] {
             // Sparse: as long as its records are, for two million of them.
             QFile table(QDir(oldFolder).filePath(QStringLiteral("STAMM2.DBF")));
             ASSERT_TRUE(table.open(QIODevice::ReadWrite));
             const QByteArray head = table.read(12);
             const qint64 headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
             const qint64 recordLength = qFromLittleEndian<quint16>(head.constData() + 10);
             ASSERT_TRUE(table.resize(headerLength + 2000000 * recordLength + 1));
             const quint32 records = qToLittleEndian<quint32>(2000000);
             ASSERT_TRUE(table.seek(4));
             ASSERT_EQ(table.write(reinterpret_cast<const char *>(&records), 4), 4);
         },
         QStringLiteral("Die Dateien der Altdaten im Ordner %1 halten zusammen 2.000.021 Datensätze, mehr als die "
                        "Daten eines Vereins halten können (höchstens 2.000.000). Der Import wird nicht begonnen.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        oldFolder = oldclub::make(folder.filePath(QString::fromLatin1(c.what)), &why);
        ASSERT_FALSE(oldFolder.isEmpty()) << why.toStdString();
        c.make();
        messages.clear();
        const PeakMemory peak;
        ASSERT_TRUE(peak.counts());
        const QString log = testRunsLog();
        EXPECT_LT(peak.growthKB(), 64 * 1024) << "KB more at the peak: nothing was read";
        EXPECT_TRUE(shown(failed));
        EXPECT_TRUE(log.contains(c.says.arg(QDir::toNativeSeparators(oldFolder)))) << log.toStdString();
        EXPECT_EQ(name1(), QStringLiteral("Vorher"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
    }
}

namespace {

// Writes the table `file` of `rows` addresses (its memo file beside it) and then points every record's remark at the
// first block of a memo file of `memoBytes` that holds no end mark: as another program may leave it, every remark
// runs on to the end of the file.
QString addressesSharingOneMemo(const QString &file, int rows, qint64 memoBytes)
{
    QString text =
        QStringLiteral("TABLE %1 3 1\nFIELD ADR_INR N 8 0\nFIELD NAME1 C 30 0\nFIELD BEMERKUNG M 10 0\n").arg(file);
    for (int row = 1; row <= rows; ++row)
        text += QStringLiteral("ROW %1|Mitglied %1|x\n").arg(row);
    if (const QString why = perldbf::make(text); !why.isEmpty())
        return why;
    QFile table(file);
    if (!table.open(QIODevice::ReadWrite))
        return table.errorString();
    QByteArray bytes = table.readAll();
    const qsizetype headerLength = qFromLittleEndian<quint16>(bytes.constData() + 8);
    const qsizetype recordLength = qFromLittleEndian<quint16>(bytes.constData() + 10);
    // The remark's place in a record: after the deleted flag, the number and the name.
    const qsizetype remark = 1 + 8 + 30;
    for (int row = 0; row < rows; ++row)
        bytes.replace(headerLength + row * recordLength + remark, 10, QByteArray("         1"));
    table.seek(0);
    table.write(bytes);
    table.close();
    QFile memo(file.chopped(3) + QStringLiteral("DBT"));
    if (!QFileInfo::exists(memo.fileName()))
        memo.setFileName(file.chopped(3) + QStringLiteral("dbt"));
    if (!memo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return memo.errorString();
    QByteArray head(512, '\0');
    qToLittleEndian<quint32>(quint32(memoBytes / 512), head.data());
    memo.write(head);
    const QByteArray piece(1 << 20, 'a');
    for (qint64 written = 512; written < memoBytes; written += piece.size())
        memo.write(piece.left(qsizetype(std::min<qint64>(piece.size(), memoBytes - written))));
    return QString();
}

} // namespace

// An old club's addresses whose remarks all point at one memo block of many MB without an end mark held the test run
// at 6 % for minutes, at full load and more than a GB of memory, and grew the club's file by GBs: each record's remark
// was looked for to the file's end, and the import counted the files' sizes, not what the records name. A remark is
// held to the length the club's texts have (1,000,000 characters), and what the records name together counts against
// the import's bound, a table's as well: beyond it the import is refused at once, naming the file or the folder, and
// the club stays as it was; within it each remark is taken over cut, with the mark of a cut text.
TEST_F(ExchangeImport, RecordsSharingOneHugeMemoAreHeldToTheBoundsInTimeMemoryAndDisk)
{
    SKIP_WITHOUT_PERL_XBASE();
    const QString clubFile = db().DBName();
    const struct
    {
        const char *what;
        int addresses;
        int formerMembers;
        QString says; // %1 the old folder
    } refused[] = {
        {"a thousand addresses", 1000, 0,
         QStringLiteral("Die Datensätze der Datei %1/ADRESSEN.DBF verweisen zusammen auf mehr als 256 MB Notizen")},
        {"addresses and former members, each table within its bound", 150, 150,
         QStringLiteral("Die Datensätze der Altdaten im Ordner %1 halten mit den Notizen, auf die sie verweisen, "
                        "zusammen 287 MB, mehr als die Daten eines Vereins sein können (höchstens 256 MB).")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        QString why;
        oldFolder = oldclub::make(folder.filePath(QString::fromLatin1(c.what)), &why);
        ASSERT_FALSE(oldFolder.isEmpty()) << why.toStdString();
        ASSERT_EQ(
            addressesSharingOneMemo(QDir(oldFolder).filePath(QStringLiteral("ADRESSEN.DBF")), c.addresses, 20 << 20),
            QString());
        if (c.formerMembers > 0)
            ASSERT_EQ(addressesSharingOneMemo(QDir(oldFolder).filePath(QStringLiteral("EHE_ADR.DBF")), c.formerMembers,
                                              20 << 20),
                      QString());
        const qint64 clubBytes = QFileInfo(clubFile).size();
        messages.clear();
        QString log;
        const testfiles::RoadRun run = testfiles::readOnTheRoad(c.what, [&] { log = testRunsLog(); });
        EXPECT_LT(run.took.count(), testtime::bound(10000));
        EXPECT_LT(run.grewBy, 256LL << 20);
        EXPECT_TRUE(shown(failed));
        EXPECT_TRUE(log.contains(c.says.arg(QDir::toNativeSeparators(oldFolder)))) << log.toStdString();
        EXPECT_LE(QFileInfo(clubFile).size(), clubBytes + (1 << 20));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
    }

    // Twenty addresses sharing the memo are taken over, each remark cut to the length of the club's texts.
    QString why;
    oldFolder = oldclub::make(folder.filePath(QStringLiteral("Zwanzig")), &why);
    ASSERT_FALSE(oldFolder.isEmpty()) << why.toStdString();
    ASSERT_EQ(addressesSharingOneMemo(QDir(oldFolder).filePath(QStringLiteral("ADRESSEN.DBF")), 20, 20 << 20),
              QString());
    const qint64 clubBytes = QFileInfo(clubFile).size();
    messages.clear();
    const testfiles::RoadRun run = testfiles::readOnTheRoad("twenty addresses", [&] {
        formScript = [&](QDialog &form) {
            auto &dialog = dialogOf(form);
            dialog.findChild<basisTextbox *>(QStringLiteral("txtName"))->setText(QStringLiteral("Altdaten"));
            ASSERT_TRUE(dialog.Folders()->setPath(oldFolder));
            dialog.findChild<QRadioButton *>(QStringLiteral("optDatenAnhaengen"))->setChecked(true);
            answers = {platform::vbYes, platform::vbYes};
            click(dialog, "cmdImportStarten");
            click(dialog, "cmdAbbrechen");
        };
        view.AddNew();
    });
    EXPECT_LT(run.took.count(), testtime::bound(20000));
    EXPECT_LT(run.grewBy, 256LL << 20);
    EXPECT_EQ(lastMessage(), succeeded) << errorText();
    const QString mark = QStringLiteral("…[gekürzt]");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1 LIKE 'Mitglied *' AND "
                                    "LEN(BEMERKUNG) = 1000000 AND RIGHT(BEMERKUNG, %1) = ?")
                         .arg(mark.size()),
                     {mark})
                  .toInt(),
              20);
    EXPECT_LT(QFileInfo(clubFile).size(), clubBytes + (64 << 20));
}

// Files of a million faulty rows gave a million rows of the run's log, each held until the dialog went. The log
// holds the first 10,000 messages and says how many more there were.
TEST_F(ExchangeImport, TheLogHoldsTheFirstMessagesAndSaysHowManyMoreThereWere)
{
    // The messages of the old club without the rows added below, and what was taken over.
    const qsizetype ownMessages = testRunsLog().split(QLatin1Char('\n')).size() - 1;
    QString why;
    oldFolder = oldclub::make(folder.filePath(QStringLiteral("Viele Fehler")), &why, 10050);
    ASSERT_FALSE(oldFolder.isEmpty()) << why.toStdString();
    messages.clear();
    const QStringList log = testRunsLog().split(QLatin1Char('\n'));
    EXPECT_TRUE(shown(succeeded)) << errorText();
    ASSERT_EQ(log.size(), 10002) << "10,000 messages, the word of the others and what was taken over";
    EXPECT_GT(log.filter(QStringLiteral("des Mitglieds 99 wurde nicht übernommen")).size(), 9000);
    EXPECT_EQ(log[10000], QStringLiteral("Weitere %1 Meldungen des Imports sind hier nicht aufgeführt.")
                              .arg(ownMessages + 10050 - 10000));
    EXPECT_TRUE(log[10001].startsWith(QStringLiteral("Übernommen: ")));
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

// "Vorhandene Daten löschen" through the dialog, on a club whose member Zwickelbach stands in every table that has a
// column of an address key or member number, with a letter to him (its file in the text folder, its merge row, its
// history and its place among the recent letters) and a cash-book entry with his number and name: afterwards no row
// of the club's file names him, read by the sqlite3 shell, except the cash-book entry's text, which is part of the
// books and stays as booked without his number; no file of the text folder names him.
TEST_F(ExchangeImport, TheClearingImportLeavesNoRowAndNoFileOfARemovedMember)
{
    const QString name = QStringLiteral("Zwickelbach");
    const qint32 key = 4711; // neither an address key nor a member number of the old club
    const QString texts = folder.filePath(QStringLiteral("TEXTE"));
    ASSERT_TRUE(QDir().mkpath(texts));
    application->setPfadTEXTE(texts + QLatin1Char('/'));

    const auto sqlite = [this](const QString &sql) {
        return external::run(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), databasePath, sql})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    // Every table with its columns and whether they hold text (TEXT(n), LONGTEXT), as the shell reads the file.
    struct Column
    {
        QString name;
        bool text;
    };
    QMap<QString, QList<Column>> columns;
    for (const QString &line :
         sqlite(QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master AS m JOIN pragma_table_info(m.name) "
                               "AS p WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' AND m.name NOT LIKE 'zr%'")))
        columns[line.section(QLatin1Char('|'), 0, 0)].append(
            {line.section(QLatin1Char('|'), 1, 1), line.section(QLatin1Char('|'), 2).contains(QLatin1String("TEXT"))});
    const QStringList addressColumns = {QStringLiteral("ADR_INR"),
                                        QStringLiteral("ADRINR"),
                                        QStringLiteral("FEHLER_ADRINR"),
                                        QStringLiteral("ADRINR_ZAHLUNGFUER"),
                                        QStringLiteral("ZAHLUNGFUER_ADRINR"),
                                        QStringLiteral("ID_ADRESSE"),
                                        QStringLiteral("ZAHL_ADINR"),
                                        QStringLiteral("MITGL_NR"),
                                        QStringLiteral("MITGL_NR_ABW_ZAHLER"),
                                        QStringLiteral("MITGLIEDSNUMMER")};
    // The tables with a row that holds his key or number, or his name in a text; one run of the shell reads them all.
    const auto tablesNamingHim = [&] {
        QStringList selects;
        for (auto table = columns.cbegin(); table != columns.cend(); ++table) {
            QStringList conditions;
            for (const Column &column : table.value()) {
                if (addressColumns.contains(column.name))
                    conditions << QStringLiteral("\"%1\" COLLATE BINARY = %2").arg(column.name).arg(key);
                else if (column.text && !(table.key() == QLatin1String("KASSE_BUCHUNGEN") &&
                                          column.name == QLatin1String("BUCHUNGSTEXT")))
                    conditions << QStringLiteral("instr(\"%1\", '%2') > 0").arg(column.name, name);
            }
            selects << QStringLiteral("SELECT '%1' FROM \"%1\" WHERE %2 LIMIT 1;")
                           .arg(table.key(), conditions.join(QStringLiteral(" OR ")));
        }
        return external::run(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), databasePath},
                             selects.join(QLatin1Char('\n')).toUtf8())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };

    // He stands in every table with such a column, his name in every text of the row.
    QStringList his;
    qint32 id = 9000;
    for (auto table = columns.cbegin(); table != columns.cend(); ++table) {
        QStringList names;
        QVariantList values;
        for (const Column &column : table.value()) {
            if (addressColumns.contains(column.name))
                values << key;
            else if (column.text)
                values << name;
            else if (column.name == QLatin1String("ID"))
                values << ++id;
            else
                continue;
            names << QStringLiteral("\"%1\"").arg(column.name);
        }
        const bool addressed = std::any_of(table.value().begin(), table.value().end(),
                                           [&](const Column &c) { return addressColumns.contains(c.name); });
        // His letter and its merge row are written as the editor writes them, below.
        if (!addressed || table.key().startsWith(QLatin1String("TXDOKUMENTE")))
            continue;
        his << table.key();
        execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(table.key(), names.join(QStringLiteral(", ")),
                         QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                values);
    }
    ASSERT_TRUE(his.contains(QStringLiteral("ADRESSEN")) && his.contains(QStringLiteral("KASSE_BUCHUNGEN")) &&
                his.contains(QStringLiteral("BEITRAGSEINZUEGE_LOG")) && his.contains(QStringLiteral("TXORDNER")))
        << his.join(QLatin1Char(' ')).toStdString();
    execute(QStringLiteral("UPDATE ADRESSEN SET ADR_INR = ?, NAME1 = ?, VORNAME = 'Hannes' WHERE ADR_INR = ?"),
            {key, name, key});
    const auto letter = savedLetterTo(*application, key, "Lieber Herr Zwickelbach");
    ASSERT_TRUE(letter) << errorText().toStdString();
    execute(QStringLiteral("INSERT INTO TXHISTORIE (ID, ID_DOKUMENT, BENUTZER, TYP, GRUND) VALUES (1, ?, 'admin', "
                           "1, 'an Zwickelbach geschickt')"),
            {letter->ID()});
    execute(QStringLiteral("INSERT INTO TXDOKUMENTE_RECENT (ID, ID_DOKUMENT, BENUTZER) VALUES (1, ?, 'admin')"),
            {letter->ID()});
    const auto filesNamingHim = [&]() -> QString {
        return external::run(QStringLiteral("grep"), {QStringLiteral("-rl"), name, texts}) +
               external::run(QStringLiteral("find"),
                             {texts, QStringLiteral("-name"), QLatin1Char('*') + name + QLatin1Char('*')});
    };
    ASSERT_FALSE(filesNamingHim().isEmpty());
    const QStringList named = tablesNamingHim();
    for (const QString &table : std::as_const(his))
        ASSERT_TRUE(named.contains(table)) << table.toStdString();

    formScript = [&](QDialog &form) {
        auto &dialog = dialogOf(form);
        dialog.findChild<basisTextbox *>(QStringLiteral("txtName"))->setText(QStringLiteral("Altdaten"));
        ASSERT_TRUE(dialog.Folders()->setPath(oldFolder));
        dialog.findChild<QRadioButton *>(QStringLiteral("optDatenLoeschen"))->setChecked(true);
        // The start, the time it takes, and what the clearing deletes.
        answers = {platform::vbYes, platform::vbYes, platform::vbYes};
        click(dialog, "cmdImportStarten");
        click(dialog, "cmdAbbrechen");
    };
    view.AddNew();
    ASSERT_TRUE(shown(succeeded)) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME1 FROM ADRESSEN WHERE ADR_INR = 101")).toString(),
              QStringLiteral("Müller"));

    EXPECT_EQ(tablesNamingHim(), QStringList());

    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM TXHISTORIE")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE_RECENT")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(sqlite(QStringLiteral("SELECT MITGLIEDSNUMMER, BUCHUNGSTEXT FROM KASSE_BUCHUNGEN")),
              QStringList{QStringLiteral("0|") + name});
    EXPECT_EQ(filesNamingHim(), QString());
    // The standard letter folders are nobody's and stay.
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM TXORDNER WHERE KZSTANDARD <> 0")),
              QStringList{QStringLiteral("2")});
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
