// The folder tree of an address: a new folder is saved at once and belongs to the address, a rename keeps the old
// name when nothing was typed, and only an empty user folder is deleted.

#include "TextScreenFixture.h"

#include "tavoro/texts/clsTXORDNER.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

// Drives the folder tree of an address and checks one state from several sides: the rows the tree
// shows, the rows of TXORDNER and the messages and errors the fixture collects. A test first gives
// the tree its address with setParentObj, then selects a folder by its number, and then acts,
// because rename, delete and going up work on the current selection. Folder 1 is "Briefe", which
// the trees of both addresses show. Where a test writes documents past the tree by SQL, it sets
// the address again before the next action.
class FolderTree : public TextScreenFixture
{
protected:
    // The iterator walks parents before their children. A child gets two spaces however deep it
    // lies, so the list tells the root from the folders below it but does not show the depth.
    static QStringList nodes(textscreens::bapiTXOrdnerTreeView &tree)
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(tree.tree()); *it; ++it)
            texts << QString((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
        return texts;
    }
};

TEST_F(FolderTree, AnAddressesOwnFoldersAreMadeRenamedAndDeleted)
{
    textscreens::bapiTXOrdnerTreeView tree;
    tree.setParentObj(member(42));
    EXPECT_EQ(nodes(tree), (QStringList{QStringLiteral("Berger, Anna"), QStringLiteral("  Briefe")}));

    // The selection decides where the new folder goes: with folder 1 selected, the new row is
    // expected with the key 1.1.
    tree.SetSelectedFolder(1);
    tree.NewFolder();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXORDNER WHERE ID_ID=1 AND ADR_INR=42 AND NAME='Neuer Ordner' "
                                   "AND KEY='1.1'")),
              1);
    // Another member does not see it.
    textscreens::bapiTXOrdnerTreeView other;
    other.setParentObj(member(43));
    EXPECT_EQ(nodes(other), (QStringList{QStringLiteral("Kunz, Bernd"), QStringLiteral("  Briefe")}));

    struct Rename
    {
        QString typed;
        bool renamed;
        QString stored;
    };
    // The rows build on each other. The first types a plain apostrophe and expects the acute
    // accent in its place; the second types nothing, so the name left by the first must still be
    // there.
    const Rename renames[] = {{QStringLiteral("Max's Briefe"), true, QString::fromUtf8("Max´s Briefe")},
                              {QString(), false, QString::fromUtf8("Max´s Briefe")}};
    for (const Rename &r : renames) {
        SCOPED_TRACE(r.typed.toStdString());
        // No folder is selected in this loop: it relies on NewFolder having left the new folder
        // selected.
        EXPECT_EQ(tree.RenameSelected(r.typed), r.renamed);
        EXPECT_EQ(tree.SelectedTreeViewItem()->text(0), r.stored);
        EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM TXORDNER WHERE ADR_INR=42")).toString(), r.stored);
    }

    // A standard folder cannot be renamed or deleted; a folder with a letter is not deleted.
    const qint32 own = tree.ID_ORDNER();
    // The number of the own folder had to be read before this line, because ID_ORDNER follows the
    // selection.
    tree.SetSelectedFolder(1);
    // The state of the rename action is read after the context call for this item.
    tree.contextOn(tree.SelectedTreeViewItem(), QPoint());
    EXPECT_FALSE(tree.renameAction()->isEnabled());
    tree.DelFolder();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Dies ist ein Standardordner")));
    execute(QStringLiteral("INSERT INTO TXDOKUMENTE (ID, ART, ADR_INR, ID_ORDNER, TITEL) VALUES (900, 1, 42, ?, 'B')"),
            {own});
    tree.setParentObj(member(42));
    tree.SetSelectedFolder(own);
    tree.DelFolder();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Dieser Ordner kann nicht gelöscht werden")));

    // Without its letter the folder is empty again, so the deletion now gets as far as its
    // question, which the queued Yes answers.
    execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
    tree.setParentObj(member(42));
    tree.SetSelectedFolder(own);
    answers = {platform::vbYes};
    tree.DelFolder();
    // Zero rows are expected although the tree still shows "Briefe": the standard folder is not
    // stored under the address.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXORDNER WHERE ADR_INR=42")), 0);
    EXPECT_EQ(nodes(tree), (QStringList{QStringLiteral("Berger, Anna"), QStringLiteral("  Briefe")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// The chosen folder is named by its whole number, also past 32767.
TEST_F(FolderTree, TheChosenFolderIsNamedByItsWholeNumber)
{
    execute(QStringLiteral("INSERT INTO TXORDNER (ID, ID_ID, ADR_INR, NAME, KEY, KZSTANDARD, KZVORLAGENORDNER) VALUES "
                           "(40000, 1, 42, 'Archiv', '1.1', FALSE, FALSE)"));
    textscreens::bapiTXOrdnerTreeView tree;
    tree.setParentObj(member(42));
    // Cut to a signed 16-bit number, 40000 would become 40000 - 65536 = -25536 and name no folder
    // of this tree.
    tree.SetSelectedFolder(40000);
    EXPECT_EQ(tree.ID_ORDNER(), 40000);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace

namespace {

TEST_F(FolderTree, GoingUpAndBackspaceMoveOnlyWhereThereIsAFolderAbove)
{
    textscreens::bapiTXOrdnerTreeView tree;
    tree.setParentObj(member(42));
    int listed = 0;
    // Connected after setParentObj, so refreshes during loading are not counted.
    QObject::connect(&tree, &textscreens::bapiTXOrdnerTreeView::RefreshListView, [&listed] { ++listed; });
    QTreeWidgetItem *root = tree.SelectedTreeViewItem();
    ASSERT_NE(root, nullptr);
    tree.FolderUp();
    EXPECT_EQ(listed, 0) << "the root has nothing above it";

    tree.SetSelectedFolder(1);
    tree.FolderUp();
    EXPECT_EQ(tree.SelectedTreeViewItem(), root);
    EXPECT_EQ(listed, 1);
    // Backspace on the root is expected to collapse it, which shows only if it was expanded
    // before.
    ASSERT_TRUE(root->isExpanded());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.tree(), &release);
    EXPECT_FALSE(root->isExpanded());
    EXPECT_EQ(listed, 2);
}

} // namespace
