// The backup and restore catalogues in their files: what a line holds, that every text comes back as written, that a
// line nobody can read stays, and that two programs writing at once lose no entry.

#include "BackupFixture.h"

#include "dasi/clsDASIBACKUP.h"
#include "platform/BasicConversions.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::shared_ptr<clsDASIBACKUPItem> addEntry(clsDASIBACKUP &catalogue, const QString &name, const QString &grund)
{
    const std::shared_ptr<clsDASIBACKUPItem> entry = catalogue.Add(pattern::StatusNew, 0);
    entry->setNAME(name);
    entry->setTyp(catalogue.Typ());
    entry->setBENUTZER(QStringLiteral("admin"));
    entry->setDATUM(QDateTime(QDate(2005, 3, 4), QTime(10, 11, 12)));
    entry->setGRUND(grund);
    entry->setSPEICHERORT(QStringLiteral("C:\\Sicherung\\Kalvera_Dasi_04_03_2005_1011\\"));
    return entry;
}

} // namespace

using BackupCatalog = BackupFixture;

TEST_F(BackupCatalog, TextsWithQuotesAndLineBreaksComeBackAsWritten)
{
    const std::shared_ptr<clsDASIBACKUP> catalogue = root->Backup();
    EXPECT_EQ(catalogue->CountAll(), 0);
    EXPECT_EQ(catalogue->Item(1), nullptr);
    const QString names[] = {QStringLiteral("Vor dem \"großen\" Umbau"), QStringLiteral("Jahresende, Teil 2"),
                             QStringLiteral("\"")};
    const QString reasons[] = {QStringLiteral("Erste Zeile\r\nzweite Zeile mit \"Zitat\"\nund dritte"),
                               QStringLiteral("Komma, Semikolon; und #Raute#"), QString()};
    for (int i = 0; i < 3; ++i)
        addEntry(*catalogue, names[i], reasons[i]);
    ASSERT_TRUE(catalogue->Apply()) << errorLines(errors).toStdString();

    // The line of the first entry as the file holds it.
    const QByteArray bytes = fileBytes(folder.filePath(QStringLiteral("BACKUP.dat")));
    EXPECT_TRUE(bytes.startsWith(QStringLiteral("\"Vor dem \"\"großen\"\" Umbau\",1,\"admin\",#2005-03-04 10:11:12#,"
                                                "\"\",#00:00:00#,\"Erste Zeile\r\nzweite Zeile mit \"\"Zitat\"\"\nund "
                                                "dritte\",\"C:\\Sicherung\\Kalvera_Dasi_04_03_2005_1011\\\"\r\n")
                                     .toUtf8()))
        << bytes.toStdString();

    // Another root of the same club reads every text back unchanged.
    const std::unique_ptr<clsDASIApplication> reader = newRoot();
    const std::shared_ptr<clsDASIBACKUP> read = reader->Backup();
    ASSERT_EQ(read->CountAll(), 3);
    for (int i = 0; i < 3; ++i) {
        const std::shared_ptr<clsDASIBACKUPItem> entry = read->Item(i + 1);
        EXPECT_EQ(entry->NAME(), names[i]);
        EXPECT_EQ(entry->GRUND(), reasons[i]);
        EXPECT_EQ(entry->DATUM(), conv::dateTime(QDate(2005, 3, 4), QTime(10, 11, 12)));
        EXPECT_TRUE(conv::isZeroDate(entry->LAENDERUNG()));
        EXPECT_EQ(entry->ID(), 0);
        EXPECT_EQ(entry->Status(), pattern::StatusUnchanged);
    }
    EXPECT_EQ(errors.Count(), 0) << errorLines(errors).toStdString();
}

TEST_F(BackupCatalog, DeletedEntriesLeaveTheFileAndTheRestoreCatalogueHasItsOwn)
{
    const std::shared_ptr<clsDASIBACKUP> catalogue = root->Backup();
    for (const char *name : {"eins", "zwei", "drei"})
        addEntry(*catalogue, QString::fromLatin1(name), QString());
    catalogue->Item(2)->setStatus(pattern::StatusDeleted);
    ASSERT_TRUE(catalogue->Apply());
    EXPECT_EQ(catalogue->CountAll(), 3);
    EXPECT_EQ(newRoot()->Backup()->CountAll(), 2);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("RESTORE.dat"))));

    addEntry(*root->Restore(), QStringLiteral("Rücksicherung von eins"), QString());
    ASSERT_TRUE(root->Restore()->Apply());
    EXPECT_EQ(newRoot()->Restore()->Item(1)->NAME(), QStringLiteral("Rücksicherung von eins"));
    // A catalogue whose kind was never set is the restore catalogue.
    clsDASIBACKUP unset;
    unset.setFolder(clubFolder());
    EXPECT_TRUE(unset.FileName().endsWith(QLatin1String("RESTORE.dat")));
}

TEST_F(BackupCatalog, ALineNobodyCanReadStaysInTheFile)
{
    const QString path = folder.filePath(QStringLiteral("BACKUP.dat"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An older program's line, an unreadable one and a line in the Windows code page.
    file.write("\"Alt\",1,\"admin\",#2004-01-02#,\"\",#00:00:00#,\"\",\"D:\\\\A\\\\\"\r\n"
               "kaputt,,#nodate#\r\n"
               "\"Gr\xFC\xDF"
               "e\",1,\"admin\",#2004-01-03 08:00:00#,\"\",#00:00:00#,\"\",\"D:\\\\B\\\\\"\r\n");
    file.close();
    const std::shared_ptr<clsDASIBACKUP> catalogue = root->Backup();
    ASSERT_EQ(catalogue->CountAll(), 2);
    EXPECT_EQ(catalogue->Item(2)->NAME(), QStringLiteral("Grüße"));
    EXPECT_EQ(errors.Count(), 1) << errorLines(errors).toStdString();
    errors.Clear();

    addEntry(*catalogue, QStringLiteral("Neu"), QString());
    ASSERT_TRUE(catalogue->Apply());
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.contains("\r\nkaputt,,#nodate#\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\"Neu\""));
}

TEST_F(BackupCatalog, TwoProgramsWritingAtOnceLoseNoEntry)
{
    // Both read the same catalogue, each adds its own entry and deletes nothing of the other's.
    addEntry(*root->Backup(), QStringLiteral("gemeinsam"), QString());
    ASSERT_TRUE(root->Backup()->Apply());
    const std::unique_ptr<clsDASIApplication> first = newRoot();
    const std::unique_ptr<clsDASIApplication> second = newRoot();
    ASSERT_EQ(first->Backup()->CountAll(), 1);
    ASSERT_EQ(second->Backup()->CountAll(), 1);
    addEntry(*first->Backup(), QStringLiteral("vom ersten"), QString());
    addEntry(*second->Backup(), QStringLiteral("vom zweiten"), QString());
    ASSERT_TRUE(first->Backup()->Apply());
    ASSERT_TRUE(second->Backup()->Apply());
    // The first program deletes the shared entry, the second one has changed it meanwhile: the change stays.
    second->Backup()->Item(1)->setGRUND(QStringLiteral("vom zweiten geändert"));
    ASSERT_TRUE(second->Backup()->Apply());
    first->Backup()->Item(1)->setStatus(pattern::StatusDeleted);
    ASSERT_TRUE(first->Backup()->Apply());

    const std::shared_ptr<clsDASIBACKUP> read = newRoot()->Backup();
    QStringList names;
    for (qint32 i = 1; i <= read->CountAll(); ++i)
        names << read->Item(i)->NAME() + QLatin1Char('/') + read->Item(i)->GRUND();
    EXPECT_EQ(names, (QStringList{QStringLiteral("gemeinsam/vom zweiten geändert"), QStringLiteral("vom ersten/"),
                                  QStringLiteral("vom zweiten/")}));

    // Without a change in between, a delete takes the entry out of the file.
    const std::unique_ptr<clsDASIApplication> third = newRoot();
    third->Backup()->Item(2)->setStatus(pattern::StatusDeleted);
    ASSERT_TRUE(third->Backup()->Apply());
    EXPECT_EQ(newRoot()->Backup()->CountAll(), 2);
}

TEST_F(BackupCatalog, AFailedBackupTakesItsEntryOutAgain)
{
    const std::shared_ptr<clsDASIBACKUP> catalogue = root->Backup();
    std::shared_ptr<BackupCatalogEntry> entry = addEntry(*catalogue, QStringLiteral("nirgendwo"), QString());
    application->Datensicherung(folder.filePath(QStringLiteral("fehlt/auch")), entry);
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(catalogue->CountAll(), 0);
    EXPECT_GT(errors.Count(), 0);
}
