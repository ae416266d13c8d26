// "Austritte löschen" on the record window's small club: the options' states, flagging and deleting members who
// left with the counts, the one history entry per step, the rights and the question, and a failing step that rolls
// back and stops the run.

#include "RecordFixture.h"

#include "members/addresses/fAustritteLoeschen.h"
#include "platform/Clock.h"
#include "tavoro/core/clsApplication.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

using members::addresses::fAustritteLoeschen;

// Checks the clean-up of people who left, which works in two steps: first the members who left the
// club are flagged as former or deleted, then ended department memberships are deleted. The set-up
// gives each step one case, Anna for the club and Jonas for a department, both dated before the
// cut-off the dialog proposes. It then builds the dialog and notes how many history entries
// without an address exist, so that a run's own entries can be counted. Tests choose the options,
// queue the answer to the question, call the OK handler and compare database, counts and messages.
class RemovingFormerMembers : public RecordFixture
{
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        // All dates hang on the platform's clock, because the dialog proposes the end of last year
        // as its cut-off. The 30th of June of that year falls before it in whatever year the test
        // runs.
        lastYear = platform::today().year() - 1;
        // Anna left the club in the summer of last year; Jonas left his department 3 then, and stays in the club.
        leave(anna, 0);
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV) "
                               "VALUES (90001, ?, 3, ?, ?, 'A')"),
                {adrInr(jonas), day(2000, 1, 1), day(lastYear, 6, 30)});
        dialog = std::make_unique<fAustritteLoeschen>(application.get());
        // Read after the set-up's own statements, so that the difference later holds nothing but
        // what the test caused.
        historyBefore = historyWithoutAddress();
    }

    void TearDown() override
    {
        dialog.reset();
        RecordFixture::TearDown();
    }

    qint32 adrInr(qint32 id) { return stored(id, "ADR_INR").toInt(); }
    // Ends an existing membership and adds none, so the address needs a row for that department
    // already. Department 0 stands for the club itself. The row is found by ADR_INR, which is
    // looked up from the address ID.
    void leave(qint32 id, qint32 department)
    {
        execute(QStringLiteral("UPDATE ABTEILUNGEN SET AUSTRITT = ? WHERE ADR_INR = ? AND NR_ABTEILUNG = ?"),
                {day(lastYear, 6, 30), adrInr(id), department});
    }
    template <class Control> Control *control(const char *name)
    {
        auto *found = dialog->findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool exists(qint32 id)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ID = ?"), {id}).toInt() > 0;
    }
    // History entries written since the set-up that belong to no address: the runs' entries.
    qint32 historyRuns() { return historyWithoutAddress() - historyBefore; }
    // An entry without an address may hold 0 or NULL, and both are counted.
    qint32 historyWithoutAddress()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY WHERE ADR_INR = 0 OR ADR_INR IS NULL")).toInt();
    }
    // Looks only at Jonas's added row, so the result is 1 while it exists and 0 once it is
    // deleted.
    qint32 departmentRows()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN WHERE ID = 90001")).toInt();
    }

    int lastYear = 0;
    qint32 historyBefore = 0;
    std::unique_ptr<fAustritteLoeschen> dialog;
};

TEST_F(RemovingFormerMembers, OpensOnLastYearsEndAndOffersOKOnlyWithSomethingToDo)
{
    EXPECT_EQ(control<basisTextbox>("txtAustrittsdatum")->Text(), QStringLiteral("31.12.%1").arg(lastYear));
    auto *members = control<QCheckBox>("chkAusgetreteneMitglieder");
    auto *departments = control<QCheckBox>("chkAbteilungenLoeschen");
    auto *ok = control<QPushButton>("cmdOK");
    EXPECT_TRUE(members->isChecked());
    EXPECT_TRUE(control<QCheckBox>("chkEhemalige")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optBeitragskontoNull")->isChecked());
    EXPECT_FALSE(departments->isChecked());

    // With the departments' option off as well, nothing is left to do. The options that say what
    // happens to members are locked together with OK.
    members->setChecked(false);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("chkEhemalige")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>("optAlleLoeschen")->isEnabled());
    // The second step alone is enough to offer OK again.
    departments->setChecked(true);
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(RemovingFormerMembers, FlagsWhoLeftAndDeletesEndedMembershipsWithCountsAndHistory)
{
    control<QCheckBox>("chkAbteilungenLoeschen")->setChecked(true);
    answers = {platform::vbYes};
    dialog->cmdOK_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(dialog->Cancel());
    EXPECT_TRUE(stored(anna, "KZEHEMALIG").toBool());
    // Jonas ended only department 3. Leaving a department does not make him a former member of the
    // club.
    EXPECT_FALSE(stored(jonas, "KZEHEMALIG").toBool());
    EXPECT_EQ(stored(anna, "LUSER").toString(), application->DBUsername());
    EXPECT_EQ(departmentRows(), 0);
    EXPECT_EQ(dialog->ChangedAddresses(), 1);
    // Anna's row for department 0 has ended too, but the count stays at 1: the club membership is
    // not among the deleted departments.
    EXPECT_EQ(dialog->DeletedMemberships(), 1);
    EXPECT_EQ(historyRuns(), 2) << "one entry per step";
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Es wurden 1 Mitglieder ins Ehemaligen-Archiv verlagert und 1 "
                                               "Abteilungszugehörigkeiten gelöscht."));
}

TEST_F(RemovingFormerMembers, OnlyEndedMembershipsLeaveEveryMemberInPlace)
{
    // Anna left before the cut-off, so with this option off she shows that the first step is
    // really skipped.
    control<QCheckBox>("chkAusgetreteneMitglieder")->setChecked(false);
    control<QCheckBox>("chkAbteilungenLoeschen")->setChecked(true);
    answers = {platform::vbYes};
    dialog->cmdOK_Click();
    EXPECT_FALSE(stored(anna, "KZEHEMALIG").toBool());
    EXPECT_TRUE(exists(anna));
    EXPECT_EQ(departmentRows(), 0);
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Es wurden 1 Abteilungszugehörigkeiten gelöscht."));
}

TEST_F(RemovingFormerMembers, AFailingDeleteRollsBackAndStopsBeforeTheDepartments)
{
    // Deniz left too; the database refuses to delete his history, after Anna's rows are gone.
    leave(deniz, 0);
    execute(QStringLiteral("INSERT INTO HISTORY (ID, TABELLE, ADR_INR) VALUES (90002, 'ADRESSEN', ?)"),
            {adrInr(deniz)});
    // The trigger refuses only Deniz's history row, so the step can begin and then break. Without
    // it the run would simply succeed, hence the ASSERT.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER HISTORY_GESPERRT BEFORE DELETE ON HISTORY WHEN "
                                                  "OLD.ID = 90002 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    // Turns the first step from flagging into deleting; as the dialog opens, it would only flag.
    control<QCheckBox>("chkEhemalige")->setChecked(false);
    control<QRadioButton>("optAlleLoeschen")->setChecked(true);
    control<QCheckBox>("chkAbteilungenLoeschen")->setChecked(true);
    answers = {platform::vbYes};
    dialog->cmdOK_Click();
    EXPECT_EQ(errors.Count(), 1) << errorText();
    EXPECT_TRUE(exists(anna)) << "the whole step rolled back";
    EXPECT_TRUE(exists(deniz));
    EXPECT_EQ(departmentRows(), 1) << "the departments' step did not run";
    // The history row added for Deniz carries his ADR_INR, so it does not count as an entry of a
    // run.
    EXPECT_EQ(historyRuns(), 0);
    EXPECT_EQ(dialog->ChangedAddresses(), 0);
    EXPECT_FALSE(lastMessage().startsWith(QStringLiteral("Es wurden"))) << lastMessage().toStdString();
    // The failed step must close its transaction, or the second run below would start inside it.
    EXPECT_EQ(db().TransactionLevel(), 0);

    execute(QStringLiteral("DROP TRIGGER HISTORY_GESPERRT"));
    // The same dialog runs again once the obstacle is gone. The earlier error is cleared first,
    // because the list would otherwise still hold it.
    errors.Clear();
    answers = {platform::vbYes};
    dialog->cmdOK_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(exists(anna));
    EXPECT_FALSE(exists(deniz));
    EXPECT_EQ(dialog->ChangedAddresses(), 2);
}

TEST_F(RemovingFormerMembers, RefusesWithoutTheRightAfterNoAndOnABadDate)
{
    struct Case
    {
        const char *what;
        std::function<void()> prepare;
        QString message;
    };
    // The order matters: the first case removes right 103 from the database for good. The later
    // cases keep the option to flag, which does not run into that right. Its expected message is
    // fetched while the list is built, before the right is gone. In the second case the last
    // message is the question itself, so nothing may be reported after the No.
    const Case cases[] = {
        {"no right to delete",
         [this] {
             control<QCheckBox>("chkEhemalige")->setChecked(false);
             execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 103"));
         },
         application->GetRightError(103)},
        {"the question answered No", [this] { answers = {platform::vbNo}; },
         QString::fromUtf8("Achtung! Sie führen eine LÖSCHABFRAGE aus. Sind Sie sicher, dass Sie fortfahren möchten?")},
        {"no date", [this] { control<basisTextbox>("txtAustrittsdatum")->setText(QStringLiteral("31.13.")); },
         QString::fromUtf8("Bitte geben Sie ein gültiges Austrittsdatum ein.")},
    };
    for (const Case &c : cases) {
        // Each case gets a new dialog with its opening options. The prepare functions reach it
        // through the fixture when they are called, so they have to run after this line.
        dialog = std::make_unique<fAustritteLoeschen>(application.get());
        messages.clear();
        c.prepare();
        dialog->cmdOK_Click();
        EXPECT_EQ(lastMessage(), c.message) << c.what;
        EXPECT_TRUE(dialog->Cancel()) << c.what;
        EXPECT_TRUE(exists(anna)) << c.what;
        EXPECT_FALSE(stored(anna, "KZEHEMALIG").toBool()) << c.what;
    }
}

} // namespace
