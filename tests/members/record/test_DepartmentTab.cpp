// The department tab of the member record: memberships added and deleted at once (for a member not saved yet only
// with his save), the main club's exit carried to the departments, the free fields under the department's names.

#include "MemberPagesFixture.h"

#include "controls/basisTextbox.h"
#include "members/PageToolbar.h"
#include "members/record/bapiABT.h"
#include "members/record/bapiFREI.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "platform/BasicConversions.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

namespace {

using members::record::bapiTABSTRIP_ABT;

// Drives the tab without a record window: openTab hands over the memberships, the test moves with
// setPos, and the sub-pages abt() and frei() show the membership at that position. Adding and
// deleting write by themselves for a stored member; edited fields need DataToBapi and then the
// member's Apply.
class DepartmentTab : public MemberPagesFixture
{
protected:
    std::unique_ptr<bapiTABSTRIP_ABT> openTab(const std::shared_ptr<clsADRESSENItem> &member)
    {
        auto tab = std::make_unique<bapiTABSTRIP_ABT>();
        tab->setParentObj(member->Abteilungen());
        tab->setReadOnly(false);
        return tab;
    }

    // The keys are the object names of the entries, an "A" followed by the department number, in
    // menu order; ButtonMenuClick takes the same keys.
    static QStringList menuKeys(const bapiTABSTRIP_ABT &tab)
    {
        QStringList keys;
        for (const QAction *entry : tab.departmentMenu()->actions())
            keys << entry->objectName();
        return keys;
    }

    // The control must exist under this name, as the result of the search is used unchecked; the
    // same holds for label.
    static QString text(const QWidget &page, const char *control)
    {
        return page.findChild<basisTextbox *>(QLatin1String(control))->Text();
    }

    static QString label(const QWidget &page, const char *name)
    {
        return page.findChild<QLabel *>(QLatin1String(name))->text();
    }
};

TEST_F(DepartmentTab, AddsAndDeletesAMembershipAtOnce)
{
    const auto member = storedMember();
    auto tab = openTab(member);
    // The member is in the main club (0) and in tennis (2), so of the three departments only 1 and
    // 3 are still offered.
    EXPECT_EQ(menuKeys(*tab), (QStringList{QStringLiteral("A1"), QStringLiteral("A3"), QStringLiteral("A-1")}));
    EXPECT_EQ(tab->departmentMenu()->actions().first()->text(), QStringLiteral("(0001) Fußball"));

    // Must listen before the click, as the signal is sent while the click is handled.
    QSignalSpy added(tab.get(), &forms::RecordPage::AddNew);
    tab->ButtonMenuClick(QStringLiteral("A1"));
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=42 AND NR_ABTEILUNG=1 AND AKTIV='A'")), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT EINTRITT FROM ABTEILUNGEN WHERE ADR_INR=42 AND NR_ABTEILUNG=1")).toDateTime(),
        day(2026, 12, 1));
    ASSERT_EQ(added.count(), 1);
    // The signal carries the position of the new membership: two were there, so it is the third,
    // and the tab moves to it.
    EXPECT_EQ(added.at(0).at(0).toInt(), 3);
    EXPECT_EQ(tab->Pos(), 3);
    EXPECT_EQ(label(*tab->abt(), "lblAbteilung"), QStringLiteral("001 / Fußball"));
    EXPECT_EQ(label(*tab->abt(), "lblAbteilungAnz"), QStringLiteral("Abteilung 3 / 3"));
    // A department already joined leaves the menu, so it cannot be joined twice from there.
    EXPECT_EQ(menuKeys(*tab), (QStringList{QStringLiteral("A3"), QStringLiteral("A-1")}));

    answers = {platform::vbYes};
    members::toolbarButton(tab->toolbar(), QStringLiteral("DEL"))->click();
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=42 AND NR_ABTEILUNG=1")), 0);
    // The history names the deleted membership in the old value.
    EXPECT_EQ(
        count(QStringLiteral("HISTORY"), QStringLiteral("ADR_INR=42 AND WERTALT=?"), {QStringLiteral("Abteilung 1")}),
        1);
    // Position 3 is gone with the membership, and the tab goes back to the main club.
    EXPECT_EQ(tab->Pos(), 1);
    EXPECT_EQ(member->Abteilungen()->CountAll(), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(DepartmentTab, KeepsTheMainClubAndAMembershipTheUserKeeps)
{
    const auto member = storedMember();
    auto tab = openTab(member);
    tab->setPos(1);
    // The main club is refused before any question, so no answer is laid ready for it.
    tab->XX_Delete();
    EXPECT_EQ(lastMessage(), QStringLiteral("Der Hauptverein kann nicht gelöscht werden."));
    tab->setPos(2);
    answers = {platform::vbNo};
    tab->XX_Delete();
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=42")), 2);

    // The same click that adds a membership in edit state may now only bring the message.
    tab->setReadOnly(true);
    messages.clear();
    tab->ButtonMenuClick(QStringLiteral("A3"));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Sie sind im Lesemodus, bitte wechseln Sie erst in den Bearbeitungsmodus."));
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=42")), 2);
}

TEST_F(DepartmentTab, MainClubExitIsCarriedToTheDepartments)
{
    // A third membership that already has an exit date of its own. It shows the difference between
    // setting the main club's exit, which overwrites it, and clearing it, which spares it.
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, AUSTRITT) "
                           "VALUES (3, 42, 3, 'A', ?)"),
            {day(2025, 6, 30)});
    const auto member = storedMember();
    auto tab = openTab(member);
    const auto memberships = member->Abteilungen();
    tab->setPos(1);
    // The field belongs to the one sub-page that serves all positions, so the pointer stays usable
    // after a later setPos.
    auto *exit = tab->abt()->findChild<basisTextbox *>(QStringLiteral("txtAustritt"));

    // Unchanged: no question.
    tab->abt()->txtAustritt_LostFocus();
    EXPECT_TRUE(messages.empty());

    exit->setText(QStringLiteral("31.12.2026"));
    answers = {platform::vbYes};
    tab->abt()->txtAustritt_LostFocus();
    // Position 3 loses its 30.06.2025 as well: a newly set exit goes to every membership, whatever
    // date it had.
    for (int position = 1; position <= 3; ++position)
        EXPECT_EQ(memberships->Item(position)->AUSTRITT(), day(2026, 12, 31)) << position;
    // Brings what is typed in the sub-pages into the items; Apply saves the items, not the fields.
    tab->DataToBapi();
    member->Apply(nullptr);
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=42 AND AUSTRITT=?"), {day(2026, 12, 31)}),
              3);

    // Cleared again: only the memberships of the same exit date follow.
    memberships->Item(3)->setAUSTRITT(day(2025, 6, 30));
    // Shows the main club again, so the field holds the saved 31.12.2026 and emptying it counts as
    // a change.
    tab->setPos(1);
    exit->setText(QString());
    answers = {platform::vbYes};
    tab->abt()->txtAustritt_LostFocus();
    EXPECT_EQ(messages.back().text, QStringLiteral("Sie haben das Austrittsdatum vom Hauptverein geleert. Sollen alle "
                                                   "anderen Abteilungen mit gleichem Austrittsdatum darauf angepasst "
                                                   "werden?"));
    // Memberships 1 and 2 shared 31.12.2026 and are both emptied; 3 was set back to 30.06.2025 and
    // keeps it.
    EXPECT_TRUE(conv::isZeroDate(memberships->Item(1)->AUSTRITT()));
    EXPECT_TRUE(conv::isZeroDate(memberships->Item(2)->AUSTRITT()));
    EXPECT_EQ(memberships->Item(3)->AUSTRITT(), day(2025, 6, 30));
}

TEST_F(DepartmentTab, AMemberNotSavedYetGetsHisMembershipWithHisSave)
{
    const auto member = newMember();
    auto tab = openTab(member);
    tab->ButtonMenuClick(QStringLiteral("A2"));
    // The two rows are those of the fixture's stored member.
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN")), 2) << "nothing written under a key the member does not have";
    ASSERT_EQ(member->Abteilungen()->CountAll(), 1);

    member->Apply(nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The key exists only after the save, and the membership has to be written under it.
    const qint32 key = member->ADR_INR();
    EXPECT_GT(key, 0);
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=? AND NR_ABTEILUNG=2"), {key}), 1);
    // A membership written before its member had a key would be left here, belonging to nobody.
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR IS NULL OR ADR_INR=0")), 0);
}

TEST_F(DepartmentTab, FreeFieldsTakeTheDepartmentsNames)
{
    const auto member = storedMember();
    auto tab = openTab(member);
    members::record::bapiFREI *free = tab->frei();
    EXPECT_EQ(label(*free, "lblAbteilungAnz"), QStringLiteral("Abteilung 1 / 2"));
    // There are only two memberships, so 5 is brought back to the last one.
    tab->setPos(5);
    EXPECT_EQ(label(*free, "lblAbteilungAnz"), QStringLiteral("Abteilung 2 / 2"));
    EXPECT_EQ(free->findChild<basisTextbox *>(QStringLiteral("txtZEICHEN1"))->Caption(),
              QStringLiteral("Schlägermarke"));
    EXPECT_EQ(text(*free, "txtZEICHEN1"), QStringLiteral("Wilson"));
    EXPECT_EQ(text(*free, "txtZAHL1"), QString()) << "a number 0 shows empty";
    // Filling the fields while moving between memberships must not count as an edit.
    EXPECT_FALSE(tab->IsDirty());

    free->findChild<basisTextbox *>(QStringLiteral("txtZAHL1"))->setText(QStringLiteral("14"));
    free->findChild<basisTextbox *>(QStringLiteral("txtDATUM1"))->setText(QStringLiteral("15.03.2019"));
    EXPECT_TRUE(tab->IsDirty());
    tab->DataToBapi();
    member->Apply(nullptr);
    // ID 2 is the tennis membership, so the values went to the one shown and not to the main club.
    EXPECT_EQ(
        count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ID=2 AND ZAHL1=14 AND DATUM1=?"), {day(2019, 3, 15)}), 1);

    // Below the range the first membership is taken.
    tab->setPos(-3);
    EXPECT_EQ(label(*free, "lblAbteilungAnz"), QStringLiteral("Abteilung 1 / 2"));
    EXPECT_EQ(text(*free, "txtZEICHEN1"), QString());
}

} // namespace
