// A serial letter from a selection of members: the template chooser offers the templates with a file, the letter
// is saved into a folder, every member's correspondence lists it, another user may not delete it and its author
// deletes it for all.

#include "TextScreenFixture.h"

#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/screens/bapiTEXTLVIEW.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"
#include "texts/screens/fTEXTVorlagen.h"
#include "texts/screens/LetterRecipe.h"

#include <QListWidget>
#include <QTreeWidget>

namespace {

// Follows a letter from the choice of its template to its deletion. The script that chooseTemplate
// installs must be in place before writeLetter or NewDocument runs, since it operates the chooser
// they bring up. The resulting letter arrives in opened, still to be saved; ApplyWithBody then
// stores it with one row for each member. The helper listed reads a member's correspondence back
// and leaves its first row current, which is the row XX_Delete then works on.
class SerialLetterRoad : public TextScreenFixture
{
protected:
    // The letters the member's correspondence lists in the folder "Briefe".
    QStringList listed(qint32 adrInr, textscreens::bapiTEXTLVIEW &view)
    {
        // The address comes first, then its folder, then the refresh, because the list shows the
        // chosen folder of the address set.
        view.setParentObj(member(adrInr));
        view.folderTree()->SetSelectedFolder(1);
        view.RefreshListViewContent();
        QStringList titles;
        for (int i = 0; i < view.listView()->topLevelItemCount(); ++i)
            titles << view.listView()->topLevelItem(i)->text(0);
        // A following XX_Delete needs a current row. An empty list has no item 0 to take.
        if (view.listView()->topLevelItemCount() > 0)
            view.listView()->setCurrentItem(view.listView()->topLevelItem(0));
        return titles;
    }

    // Chooses the template of that title in the chooser and leaves it with that button.
    void chooseTemplate(const QString &title, const char *button = "cmdOK")
    {
        // The script runs after chooseTemplate has returned, so title and button are captured by
        // value. The button is copied as a pointer, so its text must outlive the call, as a
        // literal does.
        formScript = [this, title, button](QDialog &form) {
            if (form.objectName() != QLatin1String("fTEXTVorlagen"))
                return;
            auto *list = form.findChild<QListWidget *>(QStringLiteral("ListView"));
            // A failed assertion leaves only this script, not the test that installed it.
            ASSERT_NE(list, nullptr);
            offered.clear();
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            const auto found = list->findItems(title, Qt::MatchExactly);
            // A title not in the list, such as "(keine)", marks nothing, yet the button is still
            // pressed. That is how the case of OK without a choice is played.
            if (!found.isEmpty()) {
                list->setCurrentItem(found.front());
                // Making an item current does not emit itemClicked, so the click is signalled by
                // hand.
                Q_EMIT list->itemClicked(found.front());
            }
            click(form, button);
        };
    }

    QStringList offered;
};

TEST_F(SerialLetterRoad, WrittenToASelectionListedForEachMemberDeletedOnlyByItsAuthor)
{
    const auto invitation = storedTemplate(QStringLiteral("Einladung"));
    // Stored without a file, so the chooser must leave it out; the list in offered is compared
    // with "Einladung" alone below.
    storedTemplate(QStringLiteral("Ohne Datei"), QStringLiteral("admin"), false);
    const auto selection = addresses(QStringLiteral("42, 43, 44"));
    std::vector<std::shared_ptr<clsADRESSENItem>> chosen;
    // Item counts from 1, so the loop runs up to and including CountAll.
    for (int i = 1; i <= selection->CountAll(); ++i)
        chosen.push_back(selection->Item(i));

    chooseTemplate(QStringLiteral("Einladung"));
    ASSERT_TRUE(textscreens::writeLetter(chosen, docSerienbrief));
    EXPECT_EQ(offered, QStringList{QStringLiteral("Einladung")});
    // No member has a department: the department question is not asked.
    EXPECT_FALSE(formsShown.contains(QStringLiteral("fAbtWaehlen")));
    // The size is asserted before front is called, which is undefined on an empty vector.
    ASSERT_EQ(opened.size(), 1u);
    const auto letter = opened.front();
    EXPECT_EQ(letter->ID_VORLAGE(), invitation->ID());
    EXPECT_EQ(letter->TXDatasource()->CountAll(), 3);

    // What the editor's save does with the choices of the save-as dialog.
    letter->setTITEL(QStringLiteral("Sommerfest"));
    letter->setID_ORDNER(1);
    ASSERT_TRUE(letter->ApplyWithBody("Liebe Mitglieder")) << errorText();
    // One save gives three document rows, one for each of the members 42, 43 and 44, and they
    // share title and folder.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART=1 AND ID_ORDNER=1")), 3);

    textscreens::bapiTEXTLVIEW view;
    for (const qint32 adrInr : {42, 43, 44}) {
        SCOPED_TRACE(adrInr);
        EXPECT_EQ(listed(adrInr, view), QStringList{QStringLiteral("Sommerfest")});
    }

    // Another user is refused and nothing is deleted.
    loginAs(QStringLiteral("kurt"));
    // Listing again after the login also makes the letter current for the deletion attempt.
    ASSERT_EQ(listed(43, view), QStringList{QStringLiteral("Sommerfest")});
    view.XX_Delete();
    EXPECT_EQ(lastMessage(), QStringLiteral("Dieses Dokument kann nicht gelöscht werden. Sie können nur eigene "
                                            "Dokumente löschen."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART=1")), 3);
    EXPECT_EQ(listed(43, view), QStringList{QStringLiteral("Sommerfest")});

    // The author answers both questions, the second naming the three members, and the letter goes for all.
    loginAs(QStringLiteral("admin"));
    ASSERT_EQ(listed(43, view), QStringList{QStringLiteral("Sommerfest")});
    // The earlier refusal is already among the messages, so the two new questions are counted from
    // here.
    const int before = int(messages.size());
    answers = {platform::vbYes, platform::vbYes};
    view.XX_Delete();
    ASSERT_EQ(int(messages.size()), before + 2);
    EXPECT_TRUE(messages.back().text.contains(QStringLiteral("bei allen 3 Mitgliedern")));
    // The deletion was started from the list of member 43, but the rows of 42 and 44 and the merge
    // rows must go with it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART=1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE_DATASOURCE")), 0);
    // Read without a refresh: the deletion itself must have emptied the list on the screen.
    EXPECT_TRUE(view.listView()->topLevelItemCount() == 0);
    for (const qint32 adrInr : {42, 44})
        EXPECT_TRUE(listed(adrInr, view).isEmpty()) << adrInr;
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(SerialLetterRoad, NoLetterWithoutATemplateChosen)
{
    struct Case
    {
        const char *name;
        bool templateStored;
        QString choice;
        const char *button;
        QString message;
    };
    // The order matters, as the cases share one database. The first needs it without templates,
    // the second stores "Einladung", and the third uses that same template, which is why its
    // templateStored is false.
    const Case cases[] = {
        {"no template at all", false, QString(), "cmdOK",
         QStringLiteral("Diese Aktion kann nicht durchgeführt werden, da keine Vorlagen zur Verfügung stehen. Bitte "
                        "pflegen Sie zuerst Briefvorlagen ein.")},
        {"OK without a choice", true, QStringLiteral("(keine)"), "cmdOK",
         QStringLiteral("Bitte wählen Sie eine Vorlage aus auf der Ihr Dokument basieren soll.")},
        // "Abbrechen" after a template was clicked: no letter, and nothing to say.
        {"Abbrechen", false, QStringLiteral("Einladung"), "cmdAbbrechen", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.templateStored)
            storedTemplate(QStringLiteral("Einladung"));
        chooseTemplate(c.choice, c.button);
        // Cleared so that the message of the case before cannot stand in for this one; after
        // "Abbrechen" the last message must be empty.
        messages.clear();
        EXPECT_FALSE(textscreens::writeLetter({member(42)}, docBrief));
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_TRUE(opened.empty());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART=1")), 0);
}

TEST_F(SerialLetterRoad, TheDepartmentIsAskedOnlyOfAnAddressWithDepartments)
{
    storedTemplate(QStringLiteral("Einladung"));
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (1011, 'A', 10, 'Fußball')"));
    // Member 43 is put into department 10 and member 42 into none, so the two rounds differ in
    // this one point.
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG) VALUES (1, 43, 10)"));
    for (const auto &[adrInr, asked] : {std::pair{42, false}, {43, true}}) {
        SCOPED_TRACE(adrInr);
        // The list of forms grows with each form shown, so it is emptied before each letter.
        formsShown.clear();
        chooseTemplate(QStringLiteral("Einladung"));
        ASSERT_TRUE(textscreens::writeLetter({member(adrInr)}, docBrief));
        EXPECT_EQ(formsShown.contains(QStringLiteral("fAbtWaehlen")), asked) << formsShown.join(',').toStdString();
    }
}

} // namespace

namespace {

TEST_F(SerialLetterRoad, ANewLetterFromTheCorrespondenceListGoesIntoTheChosenFolder)
{
    storedTemplate(QStringLiteral("Einladung"));
    textscreens::bapiTEXTLVIEW view;
    view.setParentObj(member(42));
    view.folderTree()->SetSelectedFolder(1);
    view.folderTree()->NewFolder();
    const qint32 own = view.folderTree()->ID_ORDNER();
    // The own folder must have a number other than 1, or the first two cases below would test the
    // same folder.
    ASSERT_GT(own, 1) << errorText();

    struct Case
    {
        const char *name;
        qint32 selected; // 0: the address's root
        qint32 filedIn;
    };
    // The address itself is no folder, so a letter written there is expected in the standard
    // folder 1.
    const Case cases[] = {{"own folder", own, own}, {"standard folder", 1, 1}, {"the address itself", 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // The root has no folder number to select by, so it is made current in the tree widget
        // itself.
        if (c.selected > 0)
            view.folderTree()->SetSelectedFolder(c.selected);
        else
            view.folderTree()->tree()->setCurrentItem(view.folderTree()->tree()->topLevelItem(0));
        chooseTemplate(QStringLiteral("Einladung"));
        view.NewDocument();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front()->ID_ORDNER(), c.filedIn);
        EXPECT_EQ(opened.front()->Dokumententyp(), docBrief);
        // The letter has a single recipient, the address of the correspondence, and Item(1) is the
        // first entry.
        ASSERT_EQ(opened.front()->TXDatasource()->CountAll(), 1);
        EXPECT_EQ(opened.front()->TXDatasource()->Item(1)->NAME1(), QStringLiteral("Berger"));
    }
}

} // namespace
