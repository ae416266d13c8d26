// A save that fails inside its transaction while the error window is in use: the window must not empty the
// collection before the save has decided, or the save would commit what it had written up to the failure.

#include "ClubFixture.h"

#include "pattern/HistoryWriter.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "shell/fError.h"
#include "tavoro/members/clsADRESSEN.h"
#include "TimeBounds.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Takes each change and does nothing with it, so that the saves in these tests write no history
// and a failure comes from the tables the test prepares.
class NoHistory : public pattern::HistoryWriter
{
public:
    void AddChange(const pattern::HistoryChange &) override {}
};

// Works with a real club database, so transactions, rollbacks and error messages are those of the
// program. The error collection comes from the base fixture; this class only joins it to the sink
// and closes each window with "cmdOK".
class ErrorWindowSave : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        basAllgemein::setHistoryFactory([] { return std::make_shared<NoHistory>(); });
        sink.setErrors(&errors);
        previousForms = platform::setFormHandler([this](QDialog &form) {
            ++windows;
            // Both numbers are taken before the click, since leaving the window empties the
            // collection. Comparing them later shows that the window listed all the errors.
            countWhileShown = errors.Count();
            const auto *list = form.findChild<QListWidget *>(QStringLiteral("lstErrors"));
            lines = list->count();
            QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        previousBoxes =
            platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
    }

    void TearDown() override
    {
        // The collection is the base fixture's, so the sink is separated from it before the base
        // class takes its own things down.
        sink.setErrors(nullptr);
        platform::setFormHandler(previousForms);
        platform::setMessageBoxHandler(previousBoxes);
        ClubFixture::TearDown();
    }

    // Fills in a complete new member and saves it. Apply() is not asked for a result: a failed
    // save shows up in the error collection, so the caller has to check that it is empty before
    // relying on the row.
    std::shared_ptr<clsADRESSENItem> savedMember(clsADRESSEN &list)
    {
        const auto item = list.Add(pattern::StatusNew);
        item->setANREDE(QStringLiteral("Frau"));
        item->setVORNAME(QStringLiteral("Anna"));
        item->setNAME1(QStringLiteral("Berger"));
        item->setSTRASSE(QStringLiteral("Lindenweg 3"));
        item->setLAND(QStringLiteral("D"));
        item->setPLZ(QStringLiteral("12345"));
        item->setOrt(QStringLiteral("Musterstadt"));
        item->setGEBTAG(conv::dateTime(QDate(1980, 5, 24)));
        item->setZAHLART(QStringLiteral("RE"));
        item->setMITGL_NR(-1);
        item->Apply();
        return item;
    }

    // Reads the name from the table instead of the object, so a test can compare what was really
    // stored with what the item in memory says.
    QString storedName(double adrInr)
    {
        return scalar(QStringLiteral("SELECT NAME1 FROM ADRESSEN WHERE ADR_INR=?"), {adrInr}).toString();
    }

    shell::ErrorSink &sink = shell::ErrorSink::instance();
    int windows = 0;
    int countWhileShown = -1;
    int lines = 0;
    platform::FormHandler previousForms;
    platform::MessageBoxHandler previousBoxes;
};

TEST_F(ErrorWindowSave, AFailingSaveRollsBackFullyAndTheWindowShowsWhyAfterwards)
{
    clsADRESSEN list;
    const auto member = savedMember(list);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(windows, 0);
    // Taken before the failing save, so the row can be looked up afterwards whatever the save does
    // to the item.
    const double key = member->ADR_INR();

    // The member's row is written first; the communication entries after it fail.
    execute(QStringLiteral("DROP TABLE KOMMUNIKATION"));
    member->setNAME1(QStringLiteral("Anders"));
    member->Apply();

    EXPECT_EQ(storedName(key), QStringLiteral("Berger")) << "the row written before the failure went back";
    EXPECT_EQ(member->NAME1(), QStringLiteral("Berger"));
    EXPECT_EQ(db().TransactionLevel(), 0);
    // Checked before events are processed: the save has ended and rolled back, but the window has
    // not yet appeared and emptied the collection.
    EXPECT_GT(errors.Count(), 0) << "the caller still finds the failure";

    QCoreApplication::processEvents();
    EXPECT_EQ(windows, 1);
    EXPECT_GT(countWhileShown, 0);
    EXPECT_EQ(lines, countWhileShown);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ErrorWindowSave, TheWindowWaitsForTheClubsOpenTransaction)
{
    ASSERT_TRUE(db().BeginTrans());
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1) VALUES (901, 901, 'Halb')"));
    // The table does not exist, so this statement fails after the insert before it went through.
    // The transaction now holds half of the work and the collection the reason to undo it.
    EXPECT_FALSE(db().ExecuteSQL(QStringLiteral("INSERT INTO GIBTESNICHT (X) VALUES (1)"), {}, QStringLiteral("Test"),
                                 QStringLiteral("Schritt2")));
    // A nested event loop in the middle of the work (a question, a progress window) does not show the window.
    QTest::qWait(150);
    EXPECT_EQ(windows, 0);
    ASSERT_GT(errors.Count(), 0);
    // Decides as a save does, by asking whether errors were collected. Had a window emptied the
    // collection during the wait, the count would be 0, the commit would run and row 901 would
    // stay.
    if (errors.Count() > 0)
        db().RollbackTrans();
    else
        db().CommitTrans();
    EXPECT_FALSE(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ADR_INR=901")).toInt());
    QTRY_COMPARE_WITH_TIMEOUT(windows, 1, testtime::bound(2000));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ErrorWindowSave, AnOperationEndingInsideATransactionLeavesTheWindowToTheEventLoop)
{
    ASSERT_TRUE(db().BeginTrans());
    {
        shell::ErrorOperation step;
        EXPECT_FALSE(db().ExecuteSQL(QStringLiteral("DELETE FROM GIBTESNICHT"), {}, QStringLiteral("Test"),
                                     QStringLiteral("Schritt")));
    }
    // The inner operation has ended, and without the open transaction its end would have shown the
    // window. The error must remain, because the caller still has to decide between commit and
    // rollback.
    EXPECT_EQ(windows, 0) << "the caller's transaction is still open";
    EXPECT_GT(errors.Count(), 0);
    db().RollbackTrans();
    // The rollback does not need to show the window itself; the event loop brings it once no
    // transaction is open any more.
    QTRY_COMPARE_WITH_TIMEOUT(windows, 1, testtime::bound(2000));
    EXPECT_EQ(errors.Count(), 0);
}

} // namespace
