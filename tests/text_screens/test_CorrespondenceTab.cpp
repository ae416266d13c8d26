// The record window's correspondence tab, as the program registers it: the address's folder tree without the
// toolbar, and the letters of the chosen folder.

#include "TextScreenFixture.h"

#include "forms/RecordPage.h"
#include "members/addresses/bapiADRDockable.h"
#include "members/LetterHooks.h"
#include "texts/screens/bapiTEXTLVIEW.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"
#include "texts/screens/CorrespondencePage.h"
#include "texts/screens/TextScreens.h"

#include <QApplication>
#include <QToolBar>
#include <QTreeWidget>

namespace {

class CorrespondenceTab : public TextScreenFixture
{
protected:
    // A letter to Bernd Kunz (43) in folder 1, saved as the editor saves it.
    void saveLetter(const QString &title)
    {
        const auto letter = newDocument();
        letter->setTITEL(title);
        letter->setID_ORDNER(1);
        letter->LoadDataSource(addresses(QStringLiteral("43")).get());
        ASSERT_TRUE(letter->ApplyWithBody("Text")) << errorText();
    }

    // The address list's side panel as the program registers it; its letters' list.
    textscreens::bapiTEXTLVIEW *makeSidePanel()
    {
        textscreens::registerScreens();
        panel = std::make_unique<members::addresses::bapiADRDockable>();
        members::setCorrespondencePageFactory(nullptr);
        members::setCorrespondencePanelFactory(nullptr);
        members::setLetterWriter(nullptr);
        return panel->findChild<textscreens::bapiTEXTLVIEW *>();
    }

    // The panel goes before the club it shows.
    void TearDown() override
    {
        panel.reset();
        TextScreenFixture::TearDown();
    }

    std::unique_ptr<members::addresses::bapiADRDockable> panel;
};

TEST_F(CorrespondenceTab, ShowsTheLettersOfTheRecordsAddress)
{
    saveLetter(QStringLiteral("Mahnung"));

    textscreens::registerScreens();
    ASSERT_TRUE(members::correspondencePageFactory());
    std::unique_ptr<forms::RecordPage> page(members::correspondencePageFactory()(nullptr));
    members::setCorrespondencePageFactory(nullptr);
    members::setCorrespondencePanelFactory(nullptr);
    members::setLetterWriter(nullptr);
    auto *tab = dynamic_cast<textscreens::CorrespondencePage *>(page.get());
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->view()->toolbar()->isHidden());

    for (const auto &[adrInr, root, letters] :
         {std::tuple{42, QStringLiteral("Berger, Anna"), 0}, {43, QStringLiteral("Kunz, Bernd"), 1}}) {
        SCOPED_TRACE(adrInr);
        tab->setParentObj(member(adrInr));
        EXPECT_EQ(tab->view()->folderTree()->tree()->topLevelItem(0)->text(0), root);
        tab->view()->folderTree()->SetSelectedFolder(1);
        tab->Refresh();
        EXPECT_EQ(tab->view()->listView()->topLevelItemCount(), letters);
    }
    tab->setParentObj(nullptr);
    EXPECT_EQ(tab->view()->folderTree()->tree()->topLevelItemCount(), 0);
    EXPECT_EQ(tab->view()->listView()->topLevelItemCount(), 0);
}

} // namespace

namespace {

TEST_F(CorrespondenceTab, TheAddressListsSidePanelShowsTheSelectedAddressesLetters)
{
    saveLetter(QStringLiteral("Mahnung"));
    textscreens::bapiTEXTLVIEW *list = makeSidePanel();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->toolbar()->isHidden());
    EXPECT_EQ(list->ListViewPos(), 1);

    panel->setParentObj(member(43));
    list->folderTree()->SetSelectedFolder(1);
    panel->RefreshListViewContent();
    ASSERT_EQ(list->listView()->topLevelItemCount(), 1);
    EXPECT_EQ(list->listView()->topLevelItem(0)->text(0), QStringLiteral("Mahnung"));
}

} // namespace

namespace {

// The address list's QuickBar shows a letter saved while it shows the folder, by the editor or a run, at once: the
// letter listed, the letter chosen before still chosen; nothing needs "Adressen" opened again.
TEST_F(CorrespondenceTab, TheSidePanelListsALetterSavedMeanwhile)
{
    saveLetter(QStringLiteral("Einladung"));
    textscreens::bapiTEXTLVIEW *list = makeSidePanel();
    ASSERT_NE(list, nullptr);
    panel->setParentObj(member(43));
    list->folderTree()->SetSelectedFolder(1);
    panel->RefreshListViewContent();
    ASSERT_EQ(list->listView()->topLevelItemCount(), 1);
    list->listView()->setCurrentItem(list->listView()->topLevelItem(0));

    saveLetter(QStringLiteral("Mahnung"));
    QApplication::processEvents();
    QStringList shown;
    for (int row = 0; row < list->listView()->topLevelItemCount(); ++row)
        shown << list->listView()->topLevelItem(row)->text(0);
    EXPECT_EQ(shown, QStringList({QStringLiteral("Einladung"), QStringLiteral("Mahnung")}));
    ASSERT_NE(list->listView()->currentItem(), nullptr);
    EXPECT_EQ(list->listView()->currentItem()->text(0), QStringLiteral("Einladung"));
}

} // namespace
