// The backup library's root: its catalogues are read once per root, and everything it reports goes into the error
// collection the program gave this root, whatever became of an earlier root.

#include "BackupFixture.h"

#include "dasi/clsDASIBACKUP.h"
#include "dasi/clsDASIIMEX.h"

#include "TableLayoutCheck.h"

using BackupRoot = BackupFixture;

TEST_F(BackupRoot, CataloguesAreReadOncePerRootAndAgainAfterReload)
{
    const std::shared_ptr<clsDASIBACKUP> first = root->Backup();
    EXPECT_EQ(root->Backup(), first);
    EXPECT_EQ(first->Typ(), 1);
    EXPECT_EQ(root->Restore()->Typ(), 2);
    root->Reload();
    EXPECT_NE(root->Backup(), first);
    EXPECT_EQ(root->DATENIMPORT(), root->DATENIMPORT());
}

TEST_F(BackupRoot, AReleasedRootNeverSilencesTheNextOnesErrors)
{
    clsErrors later;
    std::unique_ptr<clsDASIApplication> released = newRoot();
    std::unique_ptr<clsDASIApplication> next = newRoot(&later);
    released.reset();
    // The next root still reports into its own collection.
    next->Backup()->setFolder(folder.filePath(QStringLiteral("gibt/es/nicht")));
    next->Backup()->Add(pattern::StatusNew, 0);
    EXPECT_FALSE(next->Backup()->Apply());
    EXPECT_EQ(later.Count(), 1);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(BackupRoot, AMissingDatabaseIsReportedAndTheCataloguesStillWork)
{
    clsErrors own;
    clsDASIApplication lone;
    lone.setErrors(&own);
    lone.setPfadVEREIN(clubFolder());
    EXPECT_FALSE(lone.Initialize(folder.filePath(QStringLiteral("fehlt.mdb")), QStringLiteral("admin"),
                                 QStringLiteral("geheim")));
    EXPECT_EQ(own.Count(), 1);
    EXPECT_NE(lone.Backup(), nullptr);
    EXPECT_NE(lone.Restore(), nullptr);
    EXPECT_EQ(lone.DBUsername(), QStringLiteral("admin"));
    // Named as the program names itself: major, minor and revision of the file version.
    const QString fileVersion = platform::GetDateiVersion(QStringLiteral("zr_dasi.dll"));
    ASSERT_EQ(fileVersion.count(QLatin1Char('.')), 3) << fileVersion.toStdString();
    EXPECT_EQ(lone.Version(), fileVersion.section(QLatin1Char('.'), 0, 2));

    // Without a club folder nothing is written into the folder the program runs in.
    clsDASIApplication unplaced;
    unplaced.setErrors(&own);
    unplaced.Backup()->Add(pattern::StatusNew, 0);
    EXPECT_FALSE(unplaced.Backup()->Apply());
    EXPECT_FALSE(QFile::exists(QStringLiteral("BACKUP.dat")));
}

TEST_F(BackupRoot, EveryColumnIsAFieldOfItsTableWithAFittingType)
{
    const layoutcheck::Dictionary dictionary = layoutcheck::builtDictionary();
    ASSERT_FALSE(dictionary.tables.empty());
    QStringList found;
    QStringList checked;
    for (const pattern::TableLayout *layout : pattern::registeredLayouts()) {
        if (!layout->itemClass.startsWith(QLatin1String("clsDASI")))
            continue;
        checked << layout->itemClass;
        found << layoutcheck::mismatches(*layout, dictionary, {QStringLiteral("MITGLIEDER")});
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    QStringList declared;
    for (const char *folderName : {"/include/dasi", "/backup"})
        declared << layoutcheck::classesDeclaringLayouts(QStringLiteral(KALVERA_SOURCE_DIR) +
                                                         QLatin1String(folderName));
    // The catalogue keeps its entries in a file; its layout names no table.
    declared.removeAll(QStringLiteral("clsDASIBACKUPItem"));
    checked.sort();
    declared.sort();
    EXPECT_EQ(checked, declared);
}
