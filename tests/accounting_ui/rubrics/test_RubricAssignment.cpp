// Accounts linked to rubrics by dragging them from the account list onto the rubric tree, and unlinked from the
// list's menu, in one evaluation or in all of them at once; the folder tree the accounts are chosen from.

#include "RubricScreensFixture.h"

#include "accounting/rubrics/bapiFIBUAuswertungsrubriken.h"
#include "accounting/rubrics/fFIBUZuordnungAuswertungen.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPENItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "TimeBounds.h"
#include "WriteCheck.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTest>

namespace {

using namespace accounting::rubrics;
using Area = fFIBUZuordnungAuswertungen::Area;

// Drops accounts on rubrics with hand-made drag events, unlinks them through the menu's handler,
// and checks the link columns in KONTEN and, after drops, the mark in the account list. SetUp
// creates the twin rubrics, keeps the common part of their keys, hands the account groups to the
// dialog and shows it, because a drop finds its rubric by position. A test chooses the area first,
// then selects accounts, then drops or unlinks; the area decides which link columns change. The
// last test leaves the rubrics aside and exercises the folder tree that fills the account list.
class RubricAssignment : public RubricScreensFixture
{
protected:
    void SetUp() override
    {
        RubricScreensFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The twins' keys differ only in the first character, which names the tree. If the income
        // key were "1.2", the rest ".2" would give "3.2" in the budget and "4.2" in the
        // plan/actual tree.
        incomeKeyRest = incomeInEveryTree().mid(1);
        dialog.setParentObj(previous->Kontengruppen(true));
        // Drops land where the tree shows its nodes.
        dialog.show();
        // Until the window is exposed the item positions need not be final, and dropOn computes
        // its target point from them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, testtime::bound(5000)));
    }

    // Shows the accounts in no group and selects those of the numbers.
    void selectAccounts(std::initializer_list<qint32> numbers)
    {
        QTreeWidget &groups = *dialog.Groups();
        // Choosing this folder fills the list, so the numbers passed in must belong to accounts
        // without a group; otherwise node finds nothing to select.
        groups.setCurrentItem(node(groups, QStringLiteral("nicht zugewiesen")));
        QTreeWidget &list = *dialog.Accounts();
        list.clearSelection();
        for (const qint32 nr : numbers)
            node(list, QString::number(nr))->setSelected(true);
    }

    // Drags the selected accounts out of the list and drops them on the rubric node with that text.
    void dropOn(const QString &rubric)
    {
        QTreeWidget &list = *dialog.Accounts();
        // The list's own model packs the selection, so the payload is the one a real drag would
        // carry. mimeData hands ownership to the caller, hence the unique_ptr.
        std::unique_ptr<QMimeData> dragged(list.model()->mimeData(list.selectionModel()->selectedIndexes()));
        QTreeWidget &tree = *dialog.Rubrics();
        QTreeWidgetItem *target = node(tree, rubric);
        ASSERT_NE(target, nullptr) << rubric.toStdString();
        // visualItemRect is in viewport coordinates, the same ones the events in drag use.
        drag(tree.visualItemRect(target).center(), dragged.get());
    }

    // A drag that enters the rubric tree at the point and is dropped there, as the window system delivers it.
    void drag(const QPoint &point, const QMimeData *data)
    {
        // Item views receive drag and drop events on their viewport, not on the outer widget.
        QWidget *viewport = dialog.Rubrics()->viewport();
        QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // The enter event goes first, as in a real drag, where a drop follows only after the drag
        // has entered. sendEvent delivers at once, so the data has to live no longer than this
        // call.
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent drop(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
    }

    // A column name cannot be a bound parameter, so it goes into the text while the account number
    // is bound. NULL becomes 0, so 0 reads as not linked.
    qint32 link(qint32 nr, const char *column)
    {
        return yearValue(QStringLiteral("SELECT %1 FROM KONTEN WHERE NR = ?").arg(QLatin1String(column)), {nr}).toInt();
    }

    // Column 2 of the account's row. The account must be in the list as currently shown, so select
    // its folder first.
    QString mark(qint32 nr) { return node(*dialog.Accounts(), QString::number(nr))->text(2); }

    fFIBUZuordnungAuswertungen dialog;
    QString incomeKeyRest;
};

TEST_F(RubricAssignment, DroppedAccountsAreLinkedToTheRubricAndMarkedInTheList)
{
    ASSERT_EQ(dialog.area(), Area::GuV);
    selectAccounts({4900, 8400});
    dropOn(QStringLiteral("Erlöse"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const qint32 income = previous->AuswertungsrubrikIDbyKEY(QLatin1Char('1') + incomeKeyRest);
    EXPECT_EQ(link(4900, "ID_GUV"), income);
    EXPECT_EQ(link(8400, "ID_GUV"), income);
    // Account 1000 was not dragged and ID_HAUSHALT belongs to another evaluation, so both must
    // still be 0.
    EXPECT_EQ(link(1000, "ID_GUV"), 0);
    EXPECT_EQ(link(8400, "ID_HAUSHALT"), 0);
    EXPECT_EQ(mark(8400), QStringLiteral("X"));
    EXPECT_EQ(mark(1000), QString());

    // Dropping on empty space of the tree changes nothing.
    selectAccounts({1000});
    std::unique_ptr<QMimeData> dragged(
        dialog.Accounts()->model()->mimeData(dialog.Accounts()->selectionModel()->selectedIndexes()));
    // Two pixels above the lower edge lies below the last node of this short tree, so no rubric is
    // under the point.
    drag(QPoint(5, dialog.Rubrics()->viewport()->height() - 2), dragged.get());
    EXPECT_EQ(link(1000, "ID_GUV"), 0);
}

TEST_F(RubricAssignment, InAllEvaluationsARubricLinksItsTwinsAndTheListMarksOnlyFullyLinkedAccounts)
{
    dialog.chooseArea(Area::Alle);
    selectAccounts({8400});
    dropOn(QStringLiteral("Erlöse"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // One drop on a single node fills three columns, each with the ID of the rubric from its own
    // tree: keys starting with 1, 3 and 4 and the same rest.
    EXPECT_EQ(link(8400, "ID_GUV"), previous->AuswertungsrubrikIDbyKEY(QLatin1Char('1') + incomeKeyRest));
    EXPECT_EQ(link(8400, "ID_HAUSHALT"), previous->AuswertungsrubrikIDbyKEY(QLatin1Char('3') + incomeKeyRest));
    EXPECT_EQ(link(8400, "ID_PLANIST"), previous->AuswertungsrubrikIDbyKEY(QLatin1Char('4') + incomeKeyRest));
    EXPECT_EQ(mark(8400), QStringLiteral("X"));

    // Linked in the profit and loss alone is not linked in all of them.
    dialog.chooseArea(Area::GuV);
    selectAccounts({4900});
    dropOn(QStringLiteral("Erlöse"));
    dialog.chooseArea(Area::Alle);
    // Selected again after the change of area, so the mark is read for all evaluations. Account
    // 4900 has just its profit-and-loss link, so the mark must be empty.
    selectAccounts({4900});
    EXPECT_EQ(mark(4900), QString());
}

TEST_F(RubricAssignment, UnlinkingClearsTheChosenEvaluationOrAllFourLinks)
{
    dialog.chooseArea(Area::Alle);
    selectAccounts({4900, 8400});
    dropOn(QStringLiteral("Erlöse"));
    ASSERT_NE(link(4900, "ID_GUV"), 0);
    for (const qint32 nr : {4900, 8400}) {
        const writecheck::TestWrites planted("an account linked to a rubric by hand");
        // The 7 is just a non-zero value that makes a cleared ID_BWA visible; the expectations
        // below compare with it.
        ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(QStringLiteral("UPDATE KONTEN SET ID_BWA = 7 WHERE NR = ?"), {nr},
                                                      QStringLiteral("Test"), QStringLiteral("bwa")));
    }

    dialog.chooseArea(Area::Haushalt);
    selectAccounts({4900});
    answers = {platform::vbYes};
    dialog.mnuPopUpZuordnungLoeschen_Click();
    // With one area chosen, only that area's column is cleared: the profit-and-loss link and the
    // planted 7 survive.
    EXPECT_EQ(link(4900, "ID_HAUSHALT"), 0);
    EXPECT_NE(link(4900, "ID_GUV"), 0);
    EXPECT_EQ(link(4900, "ID_BWA"), 7);

    dialog.chooseArea(Area::Alle);
    selectAccounts({8400});
    answers = {platform::vbNo};
    dialog.mnuPopUpZuordnungLoeschen_Click();
    EXPECT_NE(link(8400, "ID_GUV"), 0);
    // The declined call left the selection in place, so the same account is unlinked without
    // selecting it again.
    answers = {platform::vbYes};
    dialog.mnuPopUpZuordnungLoeschen_Click();
    for (const char *column : {"ID_GUV", "ID_HAUSHALT", "ID_PLANIST", "ID_BWA"})
        EXPECT_EQ(link(8400, column), 0) << column;
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(RubricAssignment, BackspaceFoldsAFolderUpAndShowsItsAccountsAndAFolderThatCannotBeReadSaysSo)
{
    // Without a parent the folder goes to the top level with the given key and ID_ID 0. With a
    // parent the key comes from GetNextKey and the key argument is ignored.
    const auto folder = [this](clsFIBUKONTENGRUPPENItem *parent, const QString &key, const QString &name) {
        auto group = (parent ? parent->Kontengruppen() : previous->Kontengruppen())->Add(pattern::StatusNew);
        group->setKey(parent ? parent->GetNextKey(parent->Key(), parent->ID()) : key);
        group->setID_ID(parent ? parent->ID() : 0);
        group->setNAME(name);
        group->Apply();
        return group;
    };
    const auto aktiva = folder(nullptr, QStringLiteral("2"), QStringLiteral("Aktiva"));
    const auto bank = folder(aktiva.get(), QString(), QStringLiteral("Kasse und Bank"));
    folder(nullptr, QStringLiteral("8"), QStringLiteral("Erfolg"));
    {
        const writecheck::TestWrites planted("an account placed into its group by hand");
        ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(
            QStringLiteral("UPDATE KONTEN SET ID_KONTENGRUPPE = ?, KEY_KONTENGRUPPE = ? WHERE NR = 1200"),
            {bank->ID(), bank->Key()}, QStringLiteral("Test"), QStringLiteral("place")));
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // SetUp handed over the groups before these folders existed, so the dialog is given them anew.
    dialog.setParentObj(previous->Kontengruppen(true));

    QTreeWidget &groups = *dialog.Groups();
    QTreeWidgetItem *top = node(groups, QStringLiteral("Aktiva"));
    ASSERT_NE(top, nullptr);
    top->setExpanded(true);
    EXPECT_NE(node(groups, QStringLiteral("Kasse und Bank")), nullptr);
    groups.setCurrentItem(top);
    // Account 1200 sits in "Kasse und Bank", yet choosing "Aktiva" lists it: a folder shows the
    // accounts of its sub-folders too.
    ASSERT_NE(node(*dialog.Accounts(), QStringLiteral("1200")), nullptr);
    // Emptied by hand, so that finding 1200 again below can only be the work of the Backspace key.
    dialog.Accounts()->clear();
    groups.setFocus();
    QTest::keyClick(&groups, Qt::Key_Backspace);
    EXPECT_FALSE(top->isExpanded());
    EXPECT_NE(node(*dialog.Accounts(), QStringLiteral("1200")), nullptr) << "the folder's accounts are shown again";

    // Sub-folders that cannot be read give the notice, and the folder stays without children.
    ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(QStringLiteral("ALTER TABLE KONTENGRUPPEN RENAME TO GRUPPEN_WEG"), {},
                                                  QStringLiteral("Test"), QStringLiteral("unreadable")));
    // This node was already in the tree before the table was renamed and has not been opened yet,
    // so expanding it is what runs into the missing table.
    QTreeWidgetItem *erfolg = node(groups, QStringLiteral("Erfolg"));
    ASSERT_NE(erfolg, nullptr);
    erfolg->setExpanded(true);
    EXPECT_EQ(lastMessage(), QStringLiteral("Fehler beim Einlesen der Daten"));
    EXPECT_EQ(erfolg->childCount(), 0);
    ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(QStringLiteral("ALTER TABLE GRUPPEN_WEG RENAME TO KONTENGRUPPEN"), {},
                                                  QStringLiteral("Test"), QStringLiteral("readable")));
    // The failed read was provoked, so its errors are removed before the test ends.
    errors.Clear();
}

} // namespace
