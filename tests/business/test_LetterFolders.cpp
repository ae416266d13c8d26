// Letter folders: the standard folders shared by every owner with each owner's own sub-folders, the keys of new
// sub-folders, and a folder's save, rename and delete.

#include "ClubFixture.h"

#include "tavoro/texts/clsTXORDNER.h"

namespace {

const QString letterFolders =
    QStringLiteral("SELECT * FROM TXORDNER WHERE KZSTANDARD=TRUE AND KZVORLAGENORDNER=FALSE ORDER BY ID ASC");

class LetterFolders : public ClubFixture
{
protected:
    void folderRow(qint32 id, qint32 parent, qint32 owner, const QString &name, bool standard = false,
                   bool templates = false, const QVariant &counter = 0)
    {
        execute(QStringLiteral("INSERT INTO TXORDNER (ID, ID_ID, ADR_INR, NAME, KEY, KEYZAEHLER, KZSTANDARD, "
                               "KZVORLAGENORDNER) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, parent, owner, name, QStringLiteral("K%1").arg(id), counter, standard, templates});
    }

    std::shared_ptr<clsTXORDNER> foldersOf(qint32 owner)
    {
        auto list = std::make_shared<clsTXORDNER>();
        list->setADR_INROwner(owner);
        list->OpenCollection(letterFolders);
        return list;
    }

    static QStringList names(clsTXORDNER &list)
    {
        QStringList result;
        for (const pattern::ItemPtr &item : list.items())
            result << static_cast<clsTXORDNERItem &>(*item).NAME();
        return result;
    }
};

TEST_F(LetterFolders, EveryOwnerSeesTheStandardFoldersWithItsOwnSubFolders)
{
    // A new club starts with "Briefe" (1) and "Vorlagen" (2).
    folderRow(3, 0, 0, QStringLiteral("Rundschreiben"), true);
    folderRow(10, 1, 0, QStringLiteral("Verein"));
    folderRow(11, 1, 42, QStringLiteral("Zahlungen"));
    folderRow(12, 1, 42, QStringLiteral("Anträge"));
    folderRow(13, 1, 43, QStringLiteral("Ben"));
    folderRow(14, 11, 42, QStringLiteral("2026"));

    struct Case
    {
        qint32 owner;
        QStringList subFolders;
    };
    const Case cases[] = {{0, {QStringLiteral("Verein")}},
                          {42, {QStringLiteral("Anträge"), QStringLiteral("Zahlungen")}},
                          {43, {QStringLiteral("Ben")}},
                          {44, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.owner);
        const auto folders = foldersOf(c.owner);
        EXPECT_EQ(names(*folders), (QStringList{QStringLiteral("Briefe"), QStringLiteral("Rundschreiben")}));
        const auto subFolders = folders->Item(1)->TXOrdner();
        EXPECT_EQ(subFolders->ADR_INROwner(), c.owner);
        EXPECT_EQ(names(*subFolders), c.subFolders);
        EXPECT_EQ(folders->Item(1)->TXOrdner(), subFolders);
    }

    // Deeper folders keep the owner of the list they were opened from.
    const auto folders = foldersOf(42);
    const auto payments = folders->Item(1)->TXOrdner()->Item("11");
    ASSERT_TRUE(payments);
    EXPECT_EQ(payments->TXOrdner()->ADR_INROwner(), 42);
    EXPECT_EQ(names(*payments->TXOrdner()), QStringList{QStringLiteral("2026")});
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(LetterFolders, EachChildNumberIsIssuedOnce)
{
    struct Case
    {
        const char *name;
        QVariant counter;
        QString key;
    };
    const Case cases[] = {{"no counter", QVariant(), QStringLiteral("K.1")},
                          {"counter 0", 0, QStringLiteral("K.1")},
                          {"counter 7", 7, QStringLiteral("K.8")}};
    qint32 id = 100; // above the standard folders
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folderRow(++id, 0, 0, QStringLiteral("Briefe"), true, false, c.counter);
        const auto folder = foldersOf(0)->Item(QString::number(id));
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->GetNextKey(QStringLiteral("K"), id), c.key);
        EXPECT_EQ(scalar(QStringLiteral("SELECT KEYZAEHLER FROM TXORDNER WHERE ID=?"), {id}).toString(), c.key.mid(2));
        // The folder in memory keeps its counter; the next number is still a new one.
        EXPECT_EQ(folder->KEYZAEHLER(), c.counter.toInt());
        const QString next = folder->GetNextKey(QStringLiteral("K"), id);
        EXPECT_EQ(next, QStringLiteral("K.") + QString::number(c.key.mid(2).toInt() + 1));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(LetterFolders, AFolderIsSavedRenamedAndDeletedAlone)
{
    // The member whose folders these are.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, VORNAME, NAME1) VALUES (1, 42, 42, 'Anna', "
                           "'Berger')"));
    const auto folders = foldersOf(42);
    const auto standard = folders->Item(1);
    const auto subFolders = standard->TXOrdner();

    const auto folder = subFolders->Add(pattern::StatusNew);
    folder->setID_ID(standard->ID());
    folder->setADR_INR(subFolders->ADR_INROwner());
    folder->setKEY(standard->GetNextKey(standard->KEY(), standard->ID()));
    folder->setNAME(QStringLiteral("Annas Briefe 'privat'"));
    folder->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_GT(folder->ID(), 1);
    EXPECT_EQ(folder->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM TXORDNER WHERE ID_ID=1 AND ADR_INR=42 AND KEY='1.1'")).toString(),
              QStringLiteral("Annas Briefe 'privat'"));

    folder->TXOrdnerNameSetzen(QStringLiteral("Korrespondenz"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(folder->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(folder->IsDirty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM TXORDNER WHERE ID=?"), {folder->ID()}).toString(),
              QStringLiteral("Korrespondenz"));

    subFolders->Search(QStringLiteral("Korr"));
    EXPECT_EQ(names(*subFolders), QStringList{QStringLiteral("Korrespondenz")});

    // A folder that holds a folder is not deleted, also where the holder read it empty: the sub-folder is found
    // inside the delete's own transaction, and nothing goes.
    folderRow(20, folder->ID(), 42, QStringLiteral("Unterordner"));
    const auto toDelete = subFolders->Item(1);
    toDelete->setStatus(pattern::StatusDeleted);
    toDelete->Apply();
    ASSERT_EQ(errors.Count(), 1) << errorText();
    EXPECT_EQ(errors.Item(1)->DescriptionFrontend, clsTXORDNERItem::notEmptyNotice());
    EXPECT_TRUE(errors.Item(1)->KZHinweis);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXORDNER WHERE KZSTANDARD=0")).toInt(), 2);

    // Without it the folder's own row goes.
    errors.Clear();
    execute(QStringLiteral("DELETE FROM TXORDNER WHERE ID = 20"));
    toDelete->setStatus(pattern::StatusDeleted);
    toDelete->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(toDelete->Status(), pattern::StatusDeleted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXORDNER WHERE KZSTANDARD=0")).toInt(), 0);
}

// A club starts with the standard folders; an upgrade adds those it lacks and leaves the club's own as they are:
// their counters, their sub-folders, and a second upgrade adds nothing.
TEST_F(LetterFolders, EveryClubHasTheStandardFoldersOnce)
{
    // Each standard folder as "name:template folder:counter".
    const auto standardFolders = [this] {
        QStringList rows;
        db().ReadRowsNative(QStringLiteral("SELECT NAME || ':' || (KZVORLAGENORDNER <> 0) || ':' || IFNULL(KEYZAEHLER, "
                                           "'-') FROM TXORDNER WHERE KZSTANDARD <> 0 ORDER BY ID"),
                            {}, QStringLiteral("Test"), QStringLiteral("standardFolders"), [&rows](const DBRow &row) {
                                rows << row.text(0);
                                return true;
                            });
        return rows;
    };
    EXPECT_EQ(standardFolders(), (QStringList{QStringLiteral("Briefe:0:-"), QStringLiteral("Vorlagen:1:-")}));
    EXPECT_EQ(names(*foldersOf(0)), QStringList{QStringLiteral("Briefe")});

    // A club from before: the template folder missing, the letter folder in use.
    execute(QStringLiteral("DELETE FROM TXORDNER WHERE KZVORLAGENORDNER <> 0"));
    execute(QStringLiteral("UPDATE TXORDNER SET KEYZAEHLER = 3"));
    folderRow(50, 1, 42, QStringLiteral("Annas Briefe"));
    for (int upgrade = 1; upgrade <= 2; ++upgrade) {
        SCOPED_TRACE(upgrade);
        execute(QStringLiteral("UPDATE PARAMETER SET WERT = '1' WHERE FELD = 'VERSION'"));
        application.reset();
        open();
        EXPECT_TRUE(db().DDCAusfuehren());
        EXPECT_EQ(standardFolders(), (QStringList{QStringLiteral("Briefe:0:3"), QStringLiteral("Vorlagen:1:-")}));
        EXPECT_EQ(names(*foldersOf(42)->Item(1)->TXOrdner()), QStringList{QStringLiteral("Annas Briefe")});
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
