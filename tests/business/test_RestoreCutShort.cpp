// A member restore whose program ends in the middle (killed as a crash or a power cut would end it), at each of the
// moments its work passes: the next opening of the club finds the club either the restored one whole, database and
// texts, or the one before whole, nothing of the restore's own left beside it, and tells the user which.

#include "ClubFixture.h"

#include "FileBytes.h"
#include "OtherUser.h"
#include "platform/HeldFolder.h"
#include "platform/MessageBoxes.h"
#include "platform/WorkPoints.h"
#include "tavoro/core/BackupCatalogEntry.h"

#include <QDirIterator>

namespace {

class CatalogEntry : public BackupCatalogEntry
{
public:
    QString SPEICHERORT() const override { return m_speicherort; }
    void setSPEICHERORT(const QString &value) override { m_speicherort = value; }
    qint32 ColIndex() const override { return 1; }
    void removeFromCatalog() override {}

private:
    QString m_speicherort;
};

QByteArray readAll(const QString &file)
{
    return testfiles::bytes(file);
}

bool writeAll(const QString &file, const QByteArray &content)
{
    return QDir().mkpath(QFileInfo(file).path()) && testfiles::write(file, content);
}

// Where the restore is stopped: at a named moment of its work, or after a file it copies from the backup or removes
// whose path holds a piece of text.
struct Moment
{
    const char *what;
    const char *workPoint;
    const char *afterFile;
    bool restored;
};

void PrintTo(const Moment &moment, std::ostream *out)
{
    *out << moment.what;
}

const Moment moments[] = {
    {"while the backup's database is copied beside the club's", nullptr, "/TAVORO2005.mdb", false},
    {"while the backup's texts are copied beside the club's", nullptr, "/TEXTE/brief.txt", false},
    {"while the texts are put in their places", "file merged", nullptr, false},
    {"with the texts in place, before the database", "restore: texts in place", nullptr, false},
    {"the database renamed into its place, not yet opened", "database renamed into place", nullptr, true},
    {"with the restored database open", "restore: database in place", nullptr, true},
    {"while the club's texts of before are removed", nullptr, ".TEXTE.alt-", true},
};

class RestoreCutShort : public ClubFixture, public ::testing::WithParamInterface<Moment>
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30)));
        texts = folder.filePath(QStringLiteral("TEXTE"));
        application->setPfadTEXTE(texts + QLatin1Char('/'));
        ASSERT_TRUE(writeAll(texts + QStringLiteral("/brief.txt"), "Brief alt"));
        ASSERT_TRUE(writeAll(texts + QStringLiteral("/vorlagen/rechnung.txt"), "Rechnung"));
        execute(QStringLiteral(
            "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1) VALUES (1, 1, 1, 1, 'Vorher')"));
        const QString backups = folder.filePath(QStringLiteral("Sicherungen"));
        ASSERT_TRUE(QDir().mkpath(backups));
        std::shared_ptr<BackupCatalogEntry> entry = std::make_shared<CatalogEntry>();
        application->Datensicherung(backups, entry);
        ASSERT_TRUE(entry) << errorText();
        backup = entry->SPEICHERORT();
        // The club after the backup: a letter changed and one added, the folder of templates gone, a member renamed.
        ASSERT_TRUE(writeAll(texts + QStringLiteral("/brief.txt"), "Brief neu"));
        ASSERT_TRUE(writeAll(texts + QStringLiteral("/nur_im_verein.txt"), "Nur im Verein"));
        ASSERT_TRUE(QDir(texts + QStringLiteral("/vorlagen")).removeRecursively());
        execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
        previousHandler = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            messages << QStringLiteral("%1|%2|%3").arg(title).arg(style).arg(text);
            return int(platform::vbOK);
        });
    }

    void TearDown() override
    {
        platform::setMessageBoxHandler(previousHandler);
        ClubFixture::TearDown();
    }

    // The restore in a program of its own, which stops at the moment and waits there until it is killed.
    void restoreCutShortAt(const Moment &moment)
    {
        db().CloseIt();
        OtherUser restorer;
        ASSERT_TRUE(restorer.start([&](const QString &) {
            // The dictionary opened anew: the restore's program works on the test's files.
            if (!schema->Initialize(QDir(platform::programFolder()).filePath(QStringLiteral("DDC.mdb"))))
                return QStringLiteral("kein Wörterbuch");
            clsDbLayer::setSchemaHook(schema.get());
            if (!db().OpenIt(databasePath))
                return QStringLiteral("nicht geöffnet");
            const auto stop = [&restorer] {
                restorer.tell(QStringLiteral("angehalten"));
                restorer.nextLine(); // until the test ends this program
            };
            platform::setAtWorkPoint([&](const QString &name) {
                if (moment.workPoint && name == QLatin1String(moment.workPoint))
                    stop();
            });
            platform::setAfterEachFile([&](const QString &path) {
                if (moment.afterFile && path.contains(QLatin1String(moment.afterFile)))
                    stop();
            });
            return QStringLiteral("zu Ende %1").arg(application->Datenruecksicherung(backup));
        }));
        ASSERT_EQ(restorer.ask(QStringLiteral("zuruecksichern")), QStringLiteral("angehalten"));
        restorer.kill();
    }

    // What lies in the club folder of the restore's own making: its copies, its record, its folders beside the texts,
    // the temporary files of its writes.
    QStringList leftovers() const
    {
        QStringList left;
        QDirIterator it(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = QFileInfo(it.next()).fileName();
            if (name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String(".neu")) ||
                name.contains(QLatin1String(".alt")) || name.contains(QLatin1String("ruecksicherung")))
                left << QDir(folder.path()).relativeFilePath(it.filePath());
        }
        return left;
    }

    QString name1() { return scalar(QStringLiteral("SELECT NAME1 FROM ADRESSEN WHERE ADR_INR = 1")).toString(); }

    QString texts;
    QString backup;
    QStringList messages;
    platform::MessageBoxHandler previousHandler;
};

TEST_P(RestoreCutShort, TheNextOpeningFinishesOrUndoesItAndSaysWhich)
{
    const Moment &moment = GetParam();
    ASSERT_NO_FATAL_FAILURE(restoreCutShortAt(moment));

    // The club opened as the program opens it.
    application.reset();
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(leftovers().join(QStringLiteral(", ")).toStdString(), "");
    const QString restoredFrom = QStringLiteral("Die Datenrücksicherung aus %1 wurde unterbrochen, ").arg(backup);
    ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Hinweis|%1|").arg(platform::vbInformation) + restoredFrom))
        << messages[0].toStdString();
    // Nothing of the club before and the backup mixed: the database and the texts come from the same side.
    if (moment.restored) {
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Sie ist nun abgeschlossen"))) << messages[0].toStdString();
        EXPECT_EQ(name1(), QStringLiteral("Vorher"));
        EXPECT_EQ(readAll(texts + QStringLiteral("/brief.txt")), "Brief alt");
        EXPECT_EQ(readAll(texts + QStringLiteral("/vorlagen/rechnung.txt")), "Rechnung");
    } else {
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Sie ist nun rückgängig gemacht")))
            << messages[0].toStdString();
        EXPECT_EQ(name1(), QStringLiteral("Nachher"));
        EXPECT_EQ(readAll(texts + QStringLiteral("/brief.txt")), "Brief neu");
        EXPECT_FALSE(QFileInfo::exists(texts + QStringLiteral("/vorlagen"))) << "a folder the restore made stays";
    }
    // A letter of the club's own that the backup does not hold stays either way.
    EXPECT_EQ(readAll(texts + QStringLiteral("/nur_im_verein.txt")), "Nur im Verein");
    EXPECT_TRUE(db().CheckIntegrity(QStringLiteral("Test"), QStringLiteral("restoreCutShort"))) << errorText();

    // Said once: the next opening finds nothing left to do.
    messages.clear();
    application.reset();
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(messages.join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(AtEachMoment, RestoreCutShort, ::testing::ValuesIn(moments),
                         [](const ::testing::TestParamInfo<Moment> &info) { return std::to_string(info.index); });

} // namespace
