// The chart-of-accounts explorer: the tree of account groups read a level at a time, the accounts of a folder, and
// every change saved at once: new and renamed folders, accounts moved by a drop onto a folder, deletions that
// leave no folder behind without its parent and that need their right.
#include "ChartFixture.h"
#include "SqliteShell.h"

#include "accounting/chart/bapiFIBUKontenrahmenLVIEW.h"
#include "accounting/chart/fFIBUKontenrahmenDetails.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "WriteCheck.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

using accounting::chart::bapiFIBUKontenrahmenLVIEW;

// Drives the explorer as a user would, by selecting nodes, editing labels, dropping drag texts and
// calling its commands, and reads the results from the tree, the list and the database. SetUp
// shows the window, since drops need laid-out rows to aim at. The helpers select and drop let
// pending events run before they return, so the list can be read right after them. A folder is
// found by its group id, with 0 for "nicht zugewiesen". Message boxes take their replies from
// answers, which a test fills before the call.
class ChartExplorer : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        if (HasFatalFailure())
            return;
        explorer = std::make_unique<bapiFIBUKontenrahmenLVIEW>();
        explorer->resize(900, 500);
        explorer->setParentObj(previous->Kontengruppen(true));
        explorer->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The explorer works on the fixture's groups, so it goes before the fixture is taken down.
        explorer.reset();
        ChartFixture::TearDown();
    }

    QTreeWidget &tree() { return *explorer->TreeView(); }
    QTreeWidget &list() { return *explorer->ListView(); }
    QStringList texts(QTreeWidgetItem *node)
    {
        QStringList result;
        for (int i = 0; i < node->childCount(); ++i)
            result << node->child(i)->text(0);
        return result;
    }
    QStringList topTexts()
    {
        QStringList result;
        for (int i = 0; i < tree().topLevelItemCount(); ++i)
            result << tree().topLevelItem(i)->text(0);
        return result;
    }
    // Column 0 holds the account number and column 3 the path of the folder the account lies in.
    QStringList listed(int column = 0)
    {
        QStringList result;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            result << list().topLevelItem(i)->text(column);
        return result;
    }
    // Gives null when the tree has no node for the group, as after its deletion.
    QTreeWidgetItem *node(qint32 groupId) { return explorer->nodeOfGroup(groupId); }
    void select(QTreeWidgetItem *target)
    {
        tree().setCurrentItem(target);
        QApplication::processEvents();
    }
    void selectAccounts(const QStringList &numbers)
    {
        // The old selection is cleared first, because the list takes several selected rows at
        // once. Numbers that are not listed are passed over.
        list().clearSelection();
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            if (numbers.contains(list().topLevelItem(i)->text(0)))
                list().topLevelItem(i)->setSelected(true);
        }
    }
    // A drop as the user makes it: the drag text enters the view, moves to the point and is let go there.
    void drop(QAbstractItemView &view, const QPoint &at, const QString &text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The data may live on the stack because sendEvent delivers before it returns. The point
        // is in viewport coordinates, as the events go to the viewport.
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view.viewport(), &move);
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view.viewport(), &event);
        QApplication::processEvents();
    }
    // visualItemRect gives viewport coordinates, the ones drop expects. The node has to be
    // visible, so the folders above it must be open.
    QPoint centreOf(QTreeWidgetItem *target) { return tree().visualItemRect(target).center(); }
    qint32 groupOfAccount(qint32 nr)
    {
        // 0 is the group of an account without a folder.
        return stored(QStringLiteral("SELECT ID_KONTENGRUPPE FROM KONTEN WHERE NR = ?"), {nr}).toInt();
    }
    qint32 storedGroups(const QString &key)
    {
        // Counts the folder with that key and those below it. The dot keeps 2 from matching a key
        // such as 20; on the fixture's groups 2 gives two, the folder and its one subfolder.
        return stored(QStringLiteral("SELECT COUNT(*) FROM KONTENGRUPPEN WHERE KEY = ? OR KEY LIKE ?"),
                      {key, QString(key + QStringLiteral(".*"))})
            .toInt();
    }

    std::unique_ptr<bapiFIBUKontenrahmenLVIEW> explorer;
};

TEST_F(ChartExplorer, OpensWithTheTopFoldersAndReadsAFoldersChildrenOnceWhenItIsFirstOpened)
{
    EXPECT_EQ(topTexts(),
              (QStringList{QStringLiteral("Aktiva"), QStringLiteral("Erfolg"), QStringLiteral("nicht zugewiesen")}));
    // The DUMMY child makes a folder openable before its real children are read, since a node
    // without children shows no arrow.
    for (int i = 0; i < tree().topLevelItemCount(); ++i)
        EXPECT_EQ(texts(tree().topLevelItem(i)), QStringList{QStringLiteral("DUMMY")});

    // A folder stored after the tree was built is there at the first opening: the children are read then.
    childGroup(*aktiva, QStringLiteral("Forderungen"));
    node(aktiva->ID())->setExpanded(true);
    EXPECT_EQ(texts(node(aktiva->ID())),
              (QStringList{QStringLiteral("Forderungen"), QStringLiteral("Kasse und Bank")}));
    // One stored later is not: a second opening reads nothing again.
    childGroup(*aktiva, QStringLiteral("Anlagen"));
    // It must be folded up first, since opening an open folder does nothing. Three subfolders are
    // stored by now, and still two are shown.
    node(aktiva->ID())->setExpanded(false);
    node(aktiva->ID())->setExpanded(true);
    EXPECT_EQ(texts(node(aktiva->ID())).size(), 2);
    // "nicht zugewiesen" has no folders below it.
    QTreeWidgetItem *unassigned = node(0);
    unassigned->setExpanded(true);
    // Opening took the DUMMY away and put nothing in its place.
    EXPECT_EQ(unassigned->childCount(), 0);
}

TEST_F(ChartExplorer, AFolderListsItsAccountsAndThoseOfItsSubfolders)
{
    select(node(aktiva->ID()));
    // 1576 lies in the folder itself, 1000 and 1200 in its subfolder, as the path in column 3
    // shows for the first of them.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1000"), QStringLiteral("1200"), QStringLiteral("1576")}));
    EXPECT_EQ(listed(3).first(), QStringLiteral("Aktiva - Kasse und Bank"));
    select(node(0));
    // Without a folder the numbers show as they are, with the folder's name "nicht zugewiesen".
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1776"), QStringLiteral("4900"), QStringLiteral("9000")}));
    EXPECT_EQ(listed(3).first(), QStringLiteral("nicht zugewiesen"));
}

TEST_F(ChartExplorer, RenamingAFolderSavesItAtOnceAndAnEmptyNameKeepsTheOld)
{
    QTreeWidgetItem *target = node(erfolg->ID());
    // Setting the text stands for the end of an edit: it raises the tree's itemChanged signal, and
    // the name must be stored without a further save.
    target->setText(0, QStringLiteral("Erträge"));
    EXPECT_EQ(stored(QStringLiteral("SELECT NAME FROM KONTENGRUPPEN WHERE ID = ?"), {erfolg->ID()}).toString(),
              QStringLiteral("Erträge"));
    // Two blanks count as empty. The node gets its old text back, so that tree and database agree.
    target->setText(0, QStringLiteral("  "));
    EXPECT_EQ(target->text(0), QStringLiteral("Erträge"));
    EXPECT_EQ(stored(QStringLiteral("SELECT NAME FROM KONTENGRUPPEN WHERE ID = ?"), {erfolg->ID()}).toString(),
              QStringLiteral("Erträge"));
    // "nicht zugewiesen" is no folder to rename.
    EXPECT_FALSE(node(0)->flags().testFlag(Qt::ItemIsEditable));
}

TEST_F(ChartExplorer, DroppedAccountsMoveIntoTheFolderTheyAreDroppedOn)
{
    select(node(aktiva->ID()));
    selectAccounts({QStringLiteral("1000"), QStringLiteral("1576")});
    const QString dragged = explorer->dragText();
    // Each account in the drag text ends with a semicolon, so two accounts give two.
    ASSERT_EQ(dragged.count(QLatin1Char(';')), 2);

    drop(tree(), centreOf(node(erfolg->ID())), dragged);
    // Account 1000 came from the subfolder and 1576 from the folder itself. KONTEN keeps the
    // group's id and its key in two columns, which must change together, here to the id of Erfolg
    // and its key 8.
    EXPECT_EQ(groupOfAccount(1000), erfolg->ID());
    EXPECT_EQ(groupOfAccount(1576), erfolg->ID());
    EXPECT_EQ(stored(QStringLiteral("SELECT KEY_KONTENGRUPPE FROM KONTEN WHERE NR = 1000")).toString(),
              QStringLiteral("8"));
    // The target becomes the current folder, so the list shows 8400, which was there before, with
    // the two that were moved.
    EXPECT_EQ(tree().currentItem(), node(erfolg->ID()));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1000"), QStringLiteral("1576"), QStringLiteral("8400")}));

    // Onto "nicht zugewiesen": no folder, key "0".
    drop(tree(), centreOf(node(0)),
         QStringLiteral("%1;").arg(stored(QStringLiteral("SELECT ID FROM KONTEN WHERE NR = "
                                                         "8400"))
                                       .toInt()));
    // The drag text names an account by its ID in KONTEN and not by its number, which is why the
    // ID was looked up for the drop.
    EXPECT_EQ(groupOfAccount(8400), 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT KEY_KONTENGRUPPE FROM KONTEN WHERE NR = 8400")).toString(),
              QStringLiteral("0"));
    EXPECT_TRUE(listed().contains(QStringLiteral("8400")));

    // Below the last node nothing is hit, and nothing moves.
    drop(tree(), QPoint(5, tree().viewport()->height() - 3), dragged);
    // The text still names 1000 and 1576, so a drop taken for the last node would have put them
    // into "nicht zugewiesen".
    EXPECT_EQ(groupOfAccount(1000), erfolg->ID());
    EXPECT_TRUE(messages.empty());
}

// The accounts of one drop move as one unit of work: when one of them cannot be saved, none of them moves, and the
// refusal is said once.
TEST_F(ChartExplorer, AccountsDroppedTogetherMoveTogetherOrNotAtAll)
{
    select(node(aktiva->ID()));
    selectAccounts({QStringLiteral("1000"), QStringLiteral("1576")});
    const QString dragged = explorer->dragText();
    // The sorted inner SELECT fixes the order, so both placements compare as one text. It is read
    // by the database's name and not through year(), so that what counts is what the database
    // holds.
    const QString groups = QStringLiteral("SELECT GROUP_CONCAT(NR || ':' || ID_KONTENGRUPPE) FROM (SELECT NR, "
                                          "ID_KONTENGRUPPE FROM KONTEN WHERE NR IN (1000, 1576) ORDER BY NR)");
    const QString before = sqliteshell::value(year().DBName(), groups);
    ASSERT_EQ(before, QStringLiteral("1000:%1,1576:%2").arg(bank->ID()).arg(aktiva->ID()));
    // The second account's save is refused by the database.
    ASSERT_TRUE(year().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse_move BEFORE UPDATE OF ID_KONTENGRUPPE ON "
                                                    "KONTEN WHEN NEW.NR = 1576 BEGIN SELECT RAISE(ABORT, 'refused'); "
                                                    "END"),
                                     {}, QStringLiteral("Test"), QStringLiteral("refuse")));

    drop(tree(), centreOf(node(erfolg->ID())), dragged);
    // The trigger refuses 1576 alone. Had the accounts been saved one by one, 1000 would now lie
    // in Erfolg; the unchanged text shows that its move did not stay.
    EXPECT_EQ(sqliteshell::value(year().DBName(), groups), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, QStringLiteral("Dieses Konto konnte nicht hinzugefügt werden"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("8400")})) << "the folder shows none of them";
    // This refusal was wanted, so the errors it recorded are cleared before the second drop.
    errors.Clear();

    // Once the database takes them, both move with one drop.
    ASSERT_TRUE(year().ExecuteNative(QStringLiteral("DROP TRIGGER refuse_move"), {}, QStringLiteral("Test"),
                                     QStringLiteral("allow")));
    drop(tree(), centreOf(node(erfolg->ID())), dragged);
    // arg fills both %1 with the same id, so the two accounts must lie in one folder. The message
    // count after it stays at the one from the refused drop.
    EXPECT_EQ(sqliteshell::value(year().DBName(), groups), QStringLiteral("1000:%1,1576:%1").arg(erfolg->ID()));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ChartExplorer, ADropOnTheListCopiesTheFirstAccountOnlyWithShiftOnFreeSpace)
{
    select(node(0));
    // Two accounts are dragged, but one dialog opens, with a copy of the first, 1776.
    selectAccounts({QStringLiteral("1776"), QStringLiteral("4900")});
    const QString dragged = explorer->dragText();
    QString shownName;
    // The name is taken inside the script, while the dialog is still open. The cancel then has to
    // take the copy out of the chart.
    formScript = [&shownName](QDialog &form) {
        auto &dialog = static_cast<accounting::chart::fFIBUKontenrahmenDetails &>(form);
        shownName = dialog.ParentObj()->NAME();
        dialog.XX_Abbrechen();
    };
    // Three pixels above the lower edge is below the three listed accounts, so the drop hits no
    // row.
    const QPoint freeSpace(5, list().viewport()->height() - 3);
    drop(list(), freeSpace, dragged);
    EXPECT_TRUE(formsShown.isEmpty()) << "ohne Umschalttaste";
    const qint32 before = previous->Kontenrahmen()->CountAll();
    drop(list(), freeSpace, dragged, Qt::ShiftModifier);
    ASSERT_EQ(formsShown, QStringList{QStringLiteral("fFIBUKontenrahmenDetails")});
    EXPECT_EQ(shownName, QStringLiteral("Umsatzsteuer 19 % (KOPIE)"));
    // Cancelled: the copy leaves the chart again.
    EXPECT_EQ(previous->Kontenrahmen()->CountAll(), before);
}

TEST_F(ChartExplorer, DeletingAFolderTakesItsEmptySubfoldersAlongAndRefusesOneWithAccounts)
{
    const auto forderungen = childGroup(*erfolg, QStringLiteral("Forderungen"));
    childGroup(*forderungen, QStringLiteral("Mitglieder"));
    // The account now lies one level below Erfolg, which holds none itself, so the refusal has to
    // come from looking into the subfolders.
    place(8400, *forderungen);
    select(node(erfolg->ID()));

    answers = {platform::vbYes};
    explorer->XX_Loeschen();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Dieser Ordner kann nicht gelöscht werden, da er zugeordnete "
                                                        "Konten hat.")));
    // Erfolg, Forderungen and Mitglieder are all still there: a refused deletion must not take the
    // empty Mitglieder along.
    EXPECT_EQ(storedGroups(QStringLiteral("8")), 3);

    {
        const writecheck::TestWrites planted("the accounts taken out of their groups by hand");
        ASSERT_TRUE(year().ExecuteSQL(QStringLiteral("UPDATE KONTEN SET ID_KONTENGRUPPE = 0, KEY_KONTENGRUPPE = '0'"),
                                      {}, QStringLiteral("Test"), QStringLiteral("unplace")));
    }
    // Cleared so that the first message is the question of the second attempt. The explorer is not
    // reloaded after the UPDATE, so the deletion must go by the accounts as they are stored now.
    messages.clear();
    answers = {platform::vbYes};
    explorer->XX_Loeschen();
    EXPECT_EQ(messages.front().text, QStringLiteral("Wollen Sie den aktuellen Ordner wirklich löschen?"));
    EXPECT_EQ(storedGroups(QStringLiteral("8")), 0) << "keine Unterordner ohne Eltern";
    EXPECT_EQ(node(erfolg->ID()), nullptr);
    // The other branch, Aktiva with its subfolder, stays untouched.
    EXPECT_EQ(storedGroups(QStringLiteral("2")), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // "nicht zugewiesen" is a node without a row in KONTENGRUPPEN, so there is nothing to delete.
    select(node(0));
    messages.clear();
    explorer->XX_Loeschen();
    EXPECT_EQ(lastMessage(), QStringLiteral("Dieser Ordner kann nicht gelöscht werden."));
}

TEST_F(ChartExplorer, DeletingFoldersAndAccountsNeedsItsRightAndABookedAccountStays)
{
    // Right 210 covers both deletions tried here, that of a folder and that of an account.
    revoke(210);
    select(node(aktiva->ID()));
    explorer->XX_Loeschen();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
    list().setCurrentItem(list().topLevelItem(2)); // 1576, never booked
    // A yes stands ready although no question should come: if one did, the account would be
    // deleted and the count below would show it.
    answers = {platform::vbYes};
    explorer->XX_ListViewLoeschen();
    EXPECT_EQ(messages.size(), 2u) << "keine Frage ohne Recht";
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE NR = 1576")).toInt(), 1);

    grant(210);
    // The year is booked here and not in SetUp, because the first half relies on an account
    // without bookings. 1300 is added afterwards as one that no booking touches.
    bookTheYear();
    account(*previous, 1300, QStringLiteral("Forderungen"), 1);
    place(1300, *aktiva);
    // The new account was stored past the explorer, so the list is read again before rows are
    // picked by position. Positions count from 0: 1 is 1200 and 2 is 1300.
    explorer->XX_LoadListView();
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("1000"), QStringLiteral("1200"), QStringLiteral("1300"),
                                     QStringLiteral("1576")}));
    messages.clear();
    list().setCurrentItem(list().topLevelItem(1)); // 1200, booked
    answers = {platform::vbYes};
    explorer->XX_ListViewLoeschen();
    EXPECT_EQ(lastMessage(), QStringLiteral("Bebuchte Konten können nicht mehr gelöscht werden."));
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE NR = 1200")).toInt(), 1);
    list().setCurrentItem(list().topLevelItem(2)); // 1300, never booked
    answers = {platform::vbYes};
    explorer->XX_ListViewLoeschen();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM KONTEN WHERE NR = 1300")).toInt(), 0);
    // The deleted account leaves the list without a reload from here.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1000"), QStringLiteral("1200"), QStringLiteral("1576")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ChartExplorer, ANewFolderIsSavedBelowTheSelectedOneWithTheNextKeyAndTakesItsNameAtOnce)
{
    // Right 208 guards new folders: without it the count stays at 2, with it the next call makes
    // 3.
    revoke(208);
    select(node(aktiva->ID()));
    explorer->XX_NeueKontengruppe();
    EXPECT_EQ(storedGroups(QStringLiteral("2")), 2);
    grant(208);
    explorer->XX_NeueKontengruppe();
    ASSERT_EQ(storedGroups(QStringLiteral("2")), 3);
    // The one subfolder there already comes before it, so the new key is 2.2. toInt gives 0 when
    // no row is found, which the next check turns into a failure.
    const qint32 id = stored(QStringLiteral("SELECT ID FROM KONTENGRUPPEN WHERE KEY = '2.2'")).toInt();
    ASSERT_GT(id, 0);
    QTreeWidgetItem *created = tree().currentItem();
    // The node's data is the letter C followed by the group id.
    EXPECT_EQ(created->data(0, Qt::UserRole).toString(), QStringLiteral("C%1").arg(id));
    EXPECT_EQ(created->parent(), node(aktiva->ID()));
    // A folder just made has no children to read, so it gets no DUMMY.
    EXPECT_EQ(created->childCount(), 0);
    // The folder's children were read before: the new one stands once.
    EXPECT_EQ(texts(node(aktiva->ID())),
              (QStringList{QStringLiteral("Kasse und Bank"), QStringLiteral("Neue Kontengruppe")}));
    // The label is being edited: the typed name is saved.
    created->setText(0, QStringLiteral("Forderungen"));
    EXPECT_EQ(stored(QStringLiteral("SELECT NAME FROM KONTENGRUPPEN WHERE ID = ?"), {id}).toString(),
              QStringLiteral("Forderungen"));
    // "nicht zugewiesen" holds no folders.
    select(node(0));
    explorer->XX_NeueKontengruppe();
    // Three folders come from the fixture and one was made above, so the call on "nicht
    // zugewiesen" added none.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM KONTENGRUPPEN")).toInt(), 4);
}

TEST_F(ChartExplorer, OneLevelUpAndBackspaceShowTheParentFolderAndFoldItUp)
{
    // The subfolder has no node until its parent is first opened, so this must come before the
    // selection.
    node(aktiva->ID())->setExpanded(true);
    select(node(bank->ID()));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1000"), QStringLiteral("1200")}));
    explorer->XX_FolderUp();
    EXPECT_EQ(tree().currentItem(), node(aktiva->ID()));
    // The parent lists 1576 in addition to the two accounts of its subfolder.
    EXPECT_EQ(listed().size(), 3);
    explorer->XX_FolderUp();
    EXPECT_EQ(tree().currentItem(), node(aktiva->ID())) << "oben geht es nicht höher";

    // The explorer acts on the release of the key, so no press is sent. At a top folder there is
    // no parent to go to; the folder is folded up and its accounts stay listed.
    QTest::keyRelease(&tree(), Qt::Key_Backspace);
    EXPECT_FALSE(node(aktiva->ID())->isExpanded());
    EXPECT_EQ(listed().size(), 3);
}
