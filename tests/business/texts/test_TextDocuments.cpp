// Letters and templates with their body files: names that never collide and never leave the text folder, a save
// that writes the body and the rows together or nothing, a group letter's delete, and the moves of letters between
// folders.

#include "TextFixture.h"

#include "tavoro/texts/clsTXORDNER.h"
#include "tavoro/texts/TextFolder.h"

#include <QFileInfo>

namespace {

// Saves, moves and deletes letters and templates, and checks the outcome in three places: the
// objects, the tables and the text folder. A letter takes its recipients from LoadDataSource, and
// ApplyWithBody then writes one body file plus a document row and a merge row for each recipient;
// a template needs no recipients. Failures are forced with a database trigger that refuses one
// chosen statement, so the tests can see whether rows, file and object state go back together. The
// errors collection is shared by the whole test, so expected failures are cleared before the next
// count.
class TextDocuments : public TextFixture
{
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        // These are the members 42, 43 and 44, whom the tests pick as recipients by key. They go
        // into the club that the base SetUp prepares, so the order matters.
        addThreeMembers();
    }

    // A letter to the three members, saved with its body.
    std::shared_ptr<clsTXDOKUMENTEItem> savedGroupLetter(const QByteArray &body = "Liebe Mitglieder")
    {
        // Leaves three rows in each of the two tables and a single body file. The check inside is
        // an EXPECT because an ASSERT can only stand in a function returning void.
        const auto letter = newDocument();
        const auto selection = addresses(QStringLiteral("42, 43, 44"));
        letter->LoadDataSource(selection.get());
        EXPECT_TRUE(letter->ApplyWithBody(body)) << errorText().toStdString();
        return letter;
    }

    QByteArray fileContent(const QString &name)
    {
        QFile file(QDir(textFolder).filePath(name));
        // A file that cannot be opened gives "(fehlt)", which a comparison tells apart from a body
        // that is there but empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
    }

    qint32 count(const QString &table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    void refuse(const QString &what)
    {
        // The argument is the rest of the trigger's head: time, event, table and perhaps a
        // condition. ABORT undoes only the refused statement, so taking back earlier ones is left
        // to the code under test. The trigger's name is fixed, so only one can exist at a time,
        // and DROP TRIGGER refuse lifts it.
        ASSERT_TRUE(
            db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT,'x'); END").arg(what),
                               {}, QStringLiteral("Test"), QStringLiteral("refuse")));
    }
};

TEST_F(TextDocuments, TwoDocumentsOfOneSecondKeepTheirOwnFiles)
{
    // The clock stands still: both are made in the same second, by the same login.
    const auto first = newDocument();
    const auto second = newDocument();
    const auto letterTemplate = newDocument(txBriefvorlage, QStringLiteral("Vorlage"));
    // Two reads give the same name, so it is made once and then kept. The second document gets
    // another one although nothing has been saved yet.
    EXPECT_EQ(first->DATEINAME(), first->DATEINAME());
    EXPECT_NE(first->DATEINAME(), second->DATEINAME());
    EXPECT_TRUE(first->DATEINAME().startsWith(QStringLiteral("admin")));
    EXPECT_TRUE(first->DATEINAME().endsWith(QStringLiteral(".txd")));
    EXPECT_TRUE(letterTemplate->DATEINAME().endsWith(QStringLiteral(".txv")));
    // Reading the name changes nothing of the new document.
    EXPECT_EQ(first->Status(), pattern::StatusNew);

    const auto selection = addresses(QStringLiteral("42"));
    first->LoadDataSource(selection.get());
    second->LoadDataSource(selection.get());
    // Saved in the opposite order to their creation, so a name that depended on the order of
    // saving would show up as swapped bodies.
    ASSERT_TRUE(second->ApplyWithBody("zweiter Brief")) << errorText();
    ASSERT_TRUE(first->ApplyWithBody("erster Brief")) << errorText();
    ASSERT_TRUE(letterTemplate->ApplyWithBody("Vorlage")) << errorText();
    EXPECT_EQ(fileContent(first->DATEINAME()), "erster Brief");
    EXPECT_EQ(fileContent(second->DATEINAME()), "zweiter Brief");
    EXPECT_EQ(fileContent(letterTemplate->DATEINAME()), "Vorlage");
    EXPECT_EQ(filesInTextFolder(), 3);

    // A file someone else wrote under the next name meanwhile is not overwritten: the new letter takes another.
    const auto third = newDocument();
    // Reading the name settles it for now; the foreign file is then placed under exactly this name
    // before the letter is saved.
    const QString planned = third->DATEINAME();
    QFile other(QDir(textFolder).filePath(planned));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("fremd");
    other.close();
    third->LoadDataSource(selection.get());
    ASSERT_TRUE(third->ApplyWithBody("dritter Brief")) << errorText();
    // The name read before the first save is only a plan. Code that needs the file has to ask for
    // DATEINAME again after ApplyWithBody.
    EXPECT_NE(third->DATEINAME(), planned);
    EXPECT_EQ(fileContent(planned), "fremd");
    EXPECT_EQ(fileContent(third->DATEINAME()), "dritter Brief");
    // Starts as false, so the true checked below must have been set by ReadBody.
    bool read = false;
    EXPECT_EQ(third->ReadBody(&read), "dritter Brief");
    EXPECT_TRUE(read);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(TextDocuments, ALoginOrAStoredNameCannotLeaveTheTextFolder)
{
    // The login is the beginning of a new file name, so one with slashes and dots tries to lead
    // the body out of the folder.
    application->setLOGIN(QStringLiteral("../../ausserhalb/x"));
    const auto letter = newDocument();
    const QString name = letter->DATEINAME();
    EXPECT_FALSE(name.contains(QLatin1Char('/')));
    EXPECT_FALSE(name.contains(QLatin1String("..")));
    letter->LoadDataSource(addresses(QStringLiteral("42")).get());
    ASSERT_TRUE(letter->ApplyWithBody("Text")) << errorText();
    // The parent of the full path is compared, which catches a step out of the folder however the
    // name spells it.
    EXPECT_EQ(QFileInfo(letter->BodyPath()).absolutePath(), QDir(textFolder).absolutePath());
    EXPECT_EQ(filesInTextFolder(), 1);
    EXPECT_FALSE(QDir(folder.path()).exists(QStringLiteral("ausserhalb")));

    // A row whose name points elsewhere is neither read, nor written, nor its file deleted.
    const QString outside = folder.filePath(QStringLiteral("geheim.txt"));
    QFile secret(outside);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("geheim");
    secret.close();
    // Another letter's file, which a name cut at its NUL by the system's calls would name.
    QFile other(QDir(textFolder).filePath(QStringLiteral("fremd.txd")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("fremd");
    other.close();
    const QString cut = QStringLiteral("fremd.txd") + QChar(0) + QStringLiteral("eigen.txd");
    // Four ways out: a step up, an absolute path, the parent folder itself and a name with a NUL
    // inside. For each of them pathInFolder answers with an empty path.
    for (const QString &bad : {QStringLiteral("../geheim.txt"), outside, QStringLiteral(".."), cut}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(textlib::pathInFolder(textFolder, bad).isEmpty());
        // Written straight into the table, past the class. No WHERE is needed, as the letter to
        // one member is the only row.
        execute(QStringLiteral("UPDATE TXDOKUMENTE SET DATEINAME=?"), {bad});
        // A new list is read because the letter object still carries its good name; only a fresh
        // item holds the one from the table.
        auto list = std::make_shared<clsTXDOKUMENTE>();
        list->OpenCollection(QString(), letter->ID());
        const auto stored = list->Item(1);
        ASSERT_TRUE(stored);
        // Starts as true, the reverse of a successful read, so the false below must come from
        // ReadBody.
        bool read = true;
        EXPECT_TRUE(stored->ReadBody(&read).isEmpty());
        EXPECT_FALSE(read);
        EXPECT_GT(errors.Count(), 0);
        // Reading has reported its refusal. Cleared here and again after the save, so the next
        // round's check for an error starts from zero.
        errors.Clear();
        EXPECT_FALSE(stored->ApplyWithBody("überschrieben"));
        errors.Clear();
    }
    auto list = std::make_shared<clsTXDOKUMENTE>();
    list->OpenCollection(QString(), letter->ID());
    // The row still holds the last name of the loop, the one with the NUL. Deleting it must remove
    // the row without an error and leave both geheim.txt and fremd.txd in place.
    list->Item(1)->setStatus(pattern::StatusDeleted);
    list->Item(1)->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("TXDOKUMENTE")), 0);
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(other.exists());
}

TEST_F(TextDocuments, AGroupLetterGoesWholeAlsoWithoutItsBodyFile)
{
    struct Case
    {
        const char *name;
        bool bodyMissing;
        bool copyNamesTheFile;
    };
    // The cases differ in what may happen to the file: it goes with the group, it is already gone,
    // or it stays because another row still names it.
    const Case cases[] = {{"body there", false, false}, {"body missing", true, false}, {"copy keeps it", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the copy's row, which outlives the delete in the last case, so the counts
        // below start from an empty table.
        execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
        const auto letter = savedGroupLetter();
        const QString path = letter->BodyPath();
        ASSERT_TRUE(QFileInfo::exists(path));
        ASSERT_EQ(count(QStringLiteral("TXDOKUMENTE")), 3);
        ASSERT_EQ(count(QStringLiteral("TXDOKUMENTE_DATASOURCE")), 3);
        if (c.bodyMissing) {
            ASSERT_TRUE(QFile::remove(path));
        }
        // Stays 0 when no copy is made; the check after the delete uses that to tell the cases
        // apart.
        qint32 copyId = 0;
        if (c.copyNamesTheFile) {
            const auto copies = std::make_shared<clsTXDOKUMENTE>();
            const auto copy =
                std::static_pointer_cast<clsTXDOKUMENTEItem>(letter->ParentCollection()->CreateCopy(copies.get(), 1));
            // As a template the copy is saved without a recipient and does not belong to the
            // letter's group, so its row must survive the group's delete.
            copy->setART(txBriefvorlage);
            copy->Apply();
            ASSERT_EQ(errors.Count(), 0) << errorText();
            copyId = copy->ID();
        }

        // The second row of the group, read from its folder list as a screen does.
        auto rows = std::make_shared<clsTXDOKUMENTE>();
        // Picks the row of member 43 and not the letter that was saved, to show that the delete
        // works from whichever row a user has in hand.
        rows->OpenCollection(QStringLiteral("SELECT * FROM TXDOKUMENTE WHERE ADR_INR=43"));
        ASSERT_EQ(rows->CountAll(), 1);
        rows->Item(1)->setStatus(pattern::StatusDeleted);
        rows->Item(1)->Apply();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        // One row was marked as deleted, but all three of the group go. What is left is 0 rows, or
        // 1 where the copy exists.
        EXPECT_EQ(documentRows().size(), c.copyNamesTheFile ? 1 : 0);
        if (copyId) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM TXDOKUMENTE")).toInt(), copyId);
        }
        EXPECT_EQ(count(QStringLiteral("TXDOKUMENTE_DATASOURCE")), 0);
        // The body file may go only when no row names it any more; removing it with the group
        // would leave the copy without its text.
        EXPECT_EQ(QFileInfo::exists(path), c.copyNamesTheFile);
        EXPECT_EQ(QDir(textFolder).entryList(QDir::Files).size(), c.copyNamesTheFile ? 1 : 0);
        // Needed after the copy's case, where the file is still there. In the others it is gone
        // already, so the result is not checked.
        QFile::remove(path);
    }
}

TEST_F(TextDocuments, ADeleteThatFailsLeavesRowsAndBody)
{
    const auto letter = savedGroupLetter();
    // Refuses only the row of member 44, so rows of the group deleted before it have to come back.
    // A delete without a common transaction would leave fewer than 3.
    refuse(QStringLiteral("BEFORE DELETE ON TXDOKUMENTE WHEN OLD.ADR_INR = 44"));
    letter->setStatus(pattern::StatusDeleted);
    letter->Apply();
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(count(QStringLiteral("TXDOKUMENTE")), 3);
    EXPECT_EQ(count(QStringLiteral("TXDOKUMENTE_DATASOURCE")), 3);
    // The body must still be there, so the file may not be removed for good before the rows'
    // delete has succeeded.
    EXPECT_EQ(fileContent(letter->DATEINAME()), "Liebe Mitglieder");
    EXPECT_EQ(filesInTextFolder(), 1);
}

TEST_F(TextDocuments, AFailedSaveLeavesNeitherRowsNorFileNorAStaleKey)
{
    const auto letter = newDocument();
    letter->LoadDataSource(addresses(QStringLiteral("42, 43")).get());
    // The first recipient's merge row passes and the second one's is refused, so the save fails
    // when part of it is already written.
    refuse(QStringLiteral("BEFORE INSERT ON TXDOKUMENTE_DATASOURCE WHEN NEW.ADR_INR = 43"));
    EXPECT_FALSE(letter->ApplyWithBody("Text"));
    EXPECT_GT(errors.Count(), 0);
    // A key handed out during the failed save must be taken back. With an ID left over, the object
    // would point to a row that does not exist, and the repeated save below could not insert it.
    EXPECT_EQ(letter->ID(), 0);
    EXPECT_EQ(letter->Status(), pattern::StatusNew);
    for (const pattern::ItemPtr &row : letter->TXDatasource()->items()) {
        EXPECT_EQ(row->ID(), 0);
        EXPECT_EQ(row->Status(), pattern::StatusNew);
    }
    EXPECT_EQ(count(QStringLiteral("TXDOKUMENTE")), 0);
    EXPECT_EQ(count(QStringLiteral("TXDOKUMENTE_DATASOURCE")), 0);
    // The body written for the failed save must be gone too, under its final name or another one.
    EXPECT_EQ(filesInTextFolder(), 0);

    // Once the cause is gone the same letter saves whole.
    errors.Clear();
    execute(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_TRUE(letter->ApplyWithBody("Text")) << errorText();
    EXPECT_EQ(count(QStringLiteral("TXDOKUMENTE")), 2);
    // Both merge rows hang on the key of the one letter object, not one on each document row: two
    // recipients give a count of 2 here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE_DATASOURCE WHERE ID_DOKUMENT=?"), {letter->ID()})
                  .toInt(),
              2);
    EXPECT_EQ(filesInTextFolder(), 1);

    // A new body for the stored letter replaces the old one only when its rows are written.
    letter->setTITEL(QStringLiteral("Neuer Titel"));
    // Without a condition the trigger stops the first update of a document row, so the new body
    // must not have replaced the old one by then.
    refuse(QStringLiteral("BEFORE UPDATE ON TXDOKUMENTE"));
    EXPECT_FALSE(letter->ApplyWithBody("neuer Text"));
    EXPECT_EQ(fileContent(letter->DATEINAME()), "Text");
    // The object keeps the edit and its changed status although the table went back, so the user
    // can simply save again.
    EXPECT_EQ(letter->TITEL(), QStringLiteral("Neuer Titel"));
    EXPECT_EQ(letter->Status(), pattern::StatusChanged);
    EXPECT_EQ(filesInTextFolder(), 1);
    errors.Clear();
    execute(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_TRUE(letter->ApplyWithBody("neuer Text")) << errorText();
    EXPECT_EQ(fileContent(letter->DATEINAME()), "neuer Text");
    // Only the letter's own row gets the title; the second recipient's row keeps the old one, as
    // the change was not meant for the whole group.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE TITEL='Neuer Titel'")).toInt(), 1);
    EXPECT_EQ(filesInTextFolder(), 1);

    // A merge row edited on the stored letter is saved with it.
    ASSERT_EQ(letter->Status(), pattern::StatusUnchanged);
    // The merge rows follow the order of the selection, so the second one belongs to member 43, as
    // the query below confirms.
    letter->TXDatasource()->Item(2)->setNAME1(QStringLiteral("Kunz-Berger"));
    letter->Apply();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME1 FROM TXDOKUMENTE_DATASOURCE WHERE ADR_INR=43")).toString(),
              QStringLiteral("Kunz-Berger"));

    // A letter without a recipient is refused, not silently left unsaved.
    const auto empty = newDocument();
    empty->Apply();
    // One entry is expected, and the status stays new, so the letter can still be given a
    // recipient and saved.
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(empty->Status(), pattern::StatusNew);
}

TEST_F(TextDocuments, LettersMoveBetweenFoldersAsAGroupOrAlone)
{
    // The standard folders of a new club: "Briefe" and "Vorlagen".
    const auto folders = application->TXOrdner();
    ASSERT_EQ(folders->CountAll(), 1);
    EXPECT_EQ(application->TXVorlagenOrdner()->Item(1)->NAME(), QStringLiteral("Vorlagen"));
    const auto standard = folders->Item(1);

    // Two folders of the club below the standard folder.
    std::vector<std::shared_ptr<clsTXORDNERItem>> own;
    for (const QString &name : {QStringLiteral("Rundschreiben"), QStringLiteral("Archiv")}) {
        const auto folder = standard->TXOrdner()->Add(pattern::StatusNew);
        folder->setID_ID(standard->ID());
        // The next key is built from the parent's key and the folders already stored below it.
        // Each folder has to be saved before the next key is asked for; otherwise 1.1 would come
        // out twice.
        folder->setKEY(standard->GetNextKey(standard->KEY(), standard->ID()));
        folder->setNAME(name);
        folder->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        own.push_back(folder);
    }
    EXPECT_EQ(own[0]->KEY(), QStringLiteral("1.1"));
    EXPECT_EQ(own[1]->KEY(), QStringLiteral("1.2"));

    const auto letter = newDocument();
    letter->setID_ORDNER(own[0]->ID());
    letter->LoadDataSource(addresses(QStringLiteral("42, 43, 44")).get());
    ASSERT_TRUE(letter->ApplyWithBody("Text")) << errorText();
    // A template without a member in the same folder as the letter: it belongs to the club itself
    // and shows which rows a list leaves out.
    const auto note = newDocument(txBriefvorlage, QStringLiteral("Notiz des Vereins"));
    note->setID_ORDNER(own[0]->ID());
    note->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Each owner sees its own rows in the folder; every read is a new list.
    const auto titlesIn = [](clsTXDOKUMENTE &list) {
        // The member's key behind the title tells the rows of a group apart, which all carry the
        // same title; 0 stands for no member.
        QStringList titles;
        for (const pattern::ItemPtr &item : list.items())
            titles << static_cast<clsTXDOKUMENTEItem &>(*item).TITEL() + QLatin1Char('@') +
                          QString::number(static_cast<clsTXDOKUMENTEItem &>(*item).ADR_INR());
        return titles;
    };
    // The folder now holds four rows, three of the letter and the note. Read for the club, it
    // lists only the row without a member.
    EXPECT_EQ(titlesIn(*own[0]->TXDokumente()), QStringList{QStringLiteral("Notiz des Vereins@0")});
    EXPECT_NE(own[0]->TXDokumente(), own[0]->TXDokumente());
    auto annasFolders = std::make_shared<clsTXORDNER>();
    // The owner has to be set before the folders are read. It carries over to the letters of the
    // folder, so of the three rows of the group only the one of 43 is listed.
    annasFolders->setADR_INROwner(43);
    annasFolders->OpenCollection(QString(), own[0]->ID());
    EXPECT_EQ(titlesIn(*annasFolders->Item(1)->TXDokumente()), QStringList{QStringLiteral("Brief@43")});

    // Moved alone, only the row itself changes folder; with the group every row follows.
    struct Case
    {
        bool toAll;
        qint32 target;
        QList<qint32> expected; // the folders of the rows of 42, 43, 44
    };
    // The cases build on each other. All rows start in the first folder; alone, only the row of 42
    // moves, then the whole group is gathered in the first folder, and then it moves to the
    // second.
    const Case cases[] = {{false, own[1]->ID(), {own[1]->ID(), own[0]->ID(), own[0]->ID()}},
                          {true, own[0]->ID(), {own[0]->ID(), own[0]->ID(), own[0]->ID()}},
                          {true, own[1]->ID(), {own[1]->ID(), own[1]->ID(), own[1]->ID()}}};
    for (const Case &c : cases) {
        letter->ApplyChangesToAll = c.toAll;
        letter->setID_ORDNER(c.target);
        // The title changes along with the folder, so the count after the loop can show that a
        // group save carries other fields to the three rows too.
        letter->setTITEL(QStringLiteral("Brief %1").arg(c.target));
        letter->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        QList<qint32> found;
        for (qint32 key : {42, 43, 44})
            found << scalar(QStringLiteral("SELECT ID_ORDNER FROM TXDOKUMENTE WHERE ADR_INR=?"), {key}).toInt();
        EXPECT_EQ(found, c.expected) << (c.toAll ? "group" : "alone");
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE TITEL=?"),
                     {QStringLiteral("Brief %1").arg(own[1]->ID())})
                  .toInt(),
              3);
    // The note was not part of the group.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_ORDNER FROM TXDOKUMENTE WHERE ID=?"), {note->ID()}).toInt(),
              own[0]->ID());

    // A renamed folder keeps its letters; recently opened letters are noted.
    own[1]->TXOrdnerNameSetzen(QStringLiteral("Archiv 2026"));
    // The three moved rows belong to members, while this folder was read for the club itself, so
    // its list is empty although the rows are stored there.
    EXPECT_EQ(own[1]->TXDokumente()->CountAll(), 0);
    letter->AddToRecent();
    // The second call adds a row of its own instead of renewing the first, which is why the count
    // is 2 for one letter.
    letter->AddToRecent();
    EXPECT_EQ(count(QStringLiteral("TXDOKUMENTE_RECENT")), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(TextDocuments, ALetterFindsTheTemplateItWasMadeFrom)
{
    const auto letterTemplate = newDocument(txBriefvorlage, QStringLiteral("Einladung"));
    ASSERT_TRUE(letterTemplate->ApplyWithBody("Vorlage")) << errorText();
    // A template is its own master document, so the field holds the template's own key once it is
    // saved.
    EXPECT_EQ(letterTemplate->ID_MASTERDOC(), letterTemplate->ID());
    // The missing member is stored as NULL and not as 0, although the object reads it back as 0. A
    // query for templates by member key has to allow for that.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADR_INR FROM TXDOKUMENTE WHERE ID=?"), {letterTemplate->ID()}), QVariant());
    EXPECT_EQ(application->TXVorlagenBriefe()->CountAll(), 1);
    // Templates for letters and for lists are kept in separate collections, so the new one may
    // count in the first only.
    EXPECT_EQ(application->TXVorlagenListen()->CountAll(), 0);

    const auto letter = newDocument();
    // Without a template's key the answer is null and no error is recorded, as the final count
    // confirms.
    EXPECT_FALSE(letter->Vorlage());
    letter->setID_VORLAGE(letterTemplate->ID());
    // The key alone is enough: the letter has not been saved, yet its template is found from the
    // value just set.
    ASSERT_TRUE(letter->Vorlage());
    EXPECT_EQ(letter->Vorlage()->TITEL(), QStringLiteral("Einladung"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
