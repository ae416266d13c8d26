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

#include <QToolBar>
#include <QTreeWidget>

namespace {

using CorrespondenceTab = TextScreenFixture;

TEST_F(CorrespondenceTab, ShowsTheLettersOfTheRecordsAddress)
{
    const auto letter = newDocument();
    letter->setTITEL(QStringLiteral("Mahnung"));
    letter->setID_ORDNER(1);
    letter->LoadDataSource(addresses(QStringLiteral("43")).get());
    ASSERT_TRUE(letter->ApplyWithBody("Text")) << errorText();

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
    const auto letter = newDocument();
    letter->setTITEL(QStringLiteral("Mahnung"));
    letter->setID_ORDNER(1);
    letter->LoadDataSource(addresses(QStringLiteral("43")).get());
    ASSERT_TRUE(letter->ApplyWithBody("Text")) << errorText();

    textscreens::registerScreens();
    members::addresses::bapiADRDockable panel;
    members::setCorrespondencePageFactory(nullptr);
    members::setCorrespondencePanelFactory(nullptr);
    members::setLetterWriter(nullptr);
    auto *list = panel.findChild<textscreens::bapiTEXTLVIEW *>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->toolbar()->isHidden());
    EXPECT_EQ(list->ListViewPos(), 1);

    panel.setParentObj(member(43));
    list->folderTree()->SetSelectedFolder(1);
    panel.RefreshListViewContent();
    ASSERT_EQ(list->listView()->topLevelItemCount(), 1);
    EXPECT_EQ(list->listView()->topLevelItem(0)->text(0), QStringLiteral("Mahnung"));
}

} // namespace
