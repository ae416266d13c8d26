/*
 * Covers what the rest of the accounting leans on: splitting strings, fiscal calendar rules, error
 * reporting, folder removal, the timing log, and how a row is saved. The plain functions are
 * tested without a fixture; the others share its error collection, database and fixed clock.
 * Backup and restore records of a client stand in for rows in general, going from new to unchanged
 * through Apply. Since errors pile up in one collection, a test that provokes one clears it before
 * it counts again.
 */
#include "FibuFixture.h"
#include "platform/MakeFolders.h"
#include "SwappedFolders.h"

#include "fibu/root/clsFIBUDATENSICHERUNG.h"
#include "fibu/root/FiscalCalendar.h"
#include "WriteCheck.h"

TEST(FibuModule, ParseStringSplitsAtEachSeparatorAndDropsOneAtTheEnd)
{
    // The outer blanks go as well, as " 2|3001 " shows. One separator at the end is dropped, yet a
    // lone "|" still yields one empty part, and an empty part in the middle is kept.
    const std::pair<const char *, QStringList> cases[] = {
        {"1|2005|", {"1", "2005"}}, {" 2|3001 ", {"2", "3001"}}, {"|", {""}},
        {"ohne", {"ohne"}},         {"a||b", {"a", "", "b"}},
    };
    for (const auto &[text, parts] : cases)
        EXPECT_EQ(fibu::ParseString(QString::fromUtf8(text), QLatin1Char('|')), parts) << text;
}

TEST(FibuModule, FiscalCalendarKnowsTwelveMonthsAndLeapDays)
{
    struct Span
    {
        const char *von;
        const char *bis;
        bool twelveMonths;
    };
    // A start on 01.03 goes with an end on 28.02 or 29.02, since the length of February depends on
    // the year. Days without a leading zero are accepted, but a day that no year has, a missing
    // dot or empty text is not.
    const Span spans[] = {{"01.01", "31.12", true},  {"01.07", "30.06", true},  {"01.10", "30.09", true},
                          {"01.03", "28.02", true},  {"01.03", "29.02", true},  {"29.02", "28.02", true},
                          {"01.07", "31.12", false}, {"01.01", "30.12", false}, {"31.02", "30.01", false},
                          {"1.7", "30.6", true},     {"0107", "3006", false},   {"", "", false}};
    for (const Span &span : spans)
        EXPECT_EQ(fibu::spansTwelveMonths(QString::fromLatin1(span.von), QString::fromLatin1(span.bis)),
                  span.twelveMonths)
            << span.von << "-" << span.bis;

    EXPECT_TRUE(fibu::dayOfLeapYear(QStringLiteral("29.02")).isValid());
    EXPECT_FALSE(fibu::dayOfLeapYear(QStringLiteral("30.02")).isValid());

    // A year that begins on 29.02 begins on 01.03 where February is short, and ends the day before the next begins.
    EXPECT_EQ(fibu::fiscalYearStart(QStringLiteral("29.02"), 2025), QDate(2025, 3, 1));
    // The year named 2027 starts on 01.03.2027 and the next on 29.02.2028, so it ends on the 28th.
    // With a start on 01.03 the next begins a day later and the leap day still belongs to 2027.
    EXPECT_EQ(fibu::fiscalYearEnd(QStringLiteral("29.02"), 2027), QDate(2028, 2, 28));
    EXPECT_EQ(fibu::fiscalYearEnd(QStringLiteral("01.03"), 2027), QDate(2028, 2, 29));
    EXPECT_EQ(fibu::fiscalYearStart(QStringLiteral("01.07"), 2025), QDate(2025, 7, 1));
    EXPECT_EQ(fibu::fiscalYearEnd(QStringLiteral("01.07"), 2025), QDate(2026, 6, 30));
    EXPECT_EQ(fibu::fiscalYearName(QStringLiteral("01.07"), 2025), QStringLiteral("2025/2026"));
    EXPECT_EQ(fibu::fiscalYearName(QStringLiteral("01.01"), 2025), QStringLiteral("2025"));

    EXPECT_EQ(fibu::monthOf(QDate(2024, 2, 15)), std::make_pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(fibu::quarterOf(QDate(2025, 8, 20)), std::make_pair(QDate(2025, 7, 1), QDate(2025, 9, 30)));
    EXPECT_EQ(fibu::quarterOf(QDate(2025, 12, 31)), std::make_pair(QDate(2025, 10, 1), QDate(2025, 12, 31)));
}

using FibuFrame = FibuFixture;

TEST_F(FibuFrame, ErrorsGoToTheSharedCollectionUnlessTheirDescriptionIsEmpty)
{
    // The number 13 alone does not make an error: without a description the call leaves no trace.
    fibu::ErrorHandling(13, QString(), QStringLiteral("clsFIBUApplication"), QStringLiteral("MyMandant (Get)"));
    EXPECT_EQ(errors.Count(), 0);
    fibu::ErrorHandling(13, QStringLiteral("Typen unverträglich"), QStringLiteral("clsFIBUApplication"),
                        QStringLiteral("MyMandant (Get)"), QStringLiteral("Zusatz"));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsFIBUApplication"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("MyMandant (Get)"));
}

TEST_F(FibuFrame, DelTreeRemovesAFolderWithItsContentAndReportsAMissingOne)
{
    const QString tree = clubPath(QStringLiteral("FIBU/9999"));
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/unter")));
    QFile file(tree + QStringLiteral("/unter/2025.mdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Closed before the removal, because some platforms refuse to delete an open file.
    file.close();
    EXPECT_TRUE(fibu::DelTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(errors.Count(), 0);

    // The folder is gone by now, so the same call must fail and report, not pass as already done.
    EXPECT_FALSE(fibu::DelTree(tree));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("ZR_FIBU - basAllgemein"));
    EXPECT_EQ(errors.Item(1)->Zusatz, QStringLiteral("Löschen der Verzeichnisstruktur: ") + tree);

    // A link at the folder's name, or in it, is never followed: what it points to stays.
    errors.Clear();
    const testfiles::UsersFolder users;
    // The link takes the place of the folder itself, which refuses the whole removal; further down
    // it lies inside a real folder and is removed as an entry without touching its target.
    ASSERT_TRUE(QFile::link(users.path(), tree));
    EXPECT_FALSE(fibu::DelTree(tree));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(platform::folderLinkRefusal(tree)))
        << errors.Item(1)->DescriptionOriginal.toStdString();
    // Removes the link and not the folder behind it, then puts a real folder in its place for the
    // second case.
    ASSERT_TRUE(QFile::remove(tree) && QDir().mkpath(tree));
    ASSERT_TRUE(QFile::link(users.path(), tree + QStringLiteral("/verweis")));
    EXPECT_TRUE(fibu::DelTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(users.changed(), "");
}

TEST_F(FibuFrame, TheTimingLogGetsOneQuotedLinePerCall)
{
    fibu::WriteLogFile(QStringLiteral("clsFIBUBUCHUNGEN"), QStringLiteral("OpenCollection"), QStringLiteral("12 ms"));
    QFile log(clubPath(QStringLiteral("tavoro.log")));
    // Opened without text mode, so the line end is compared as the two characters written.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              QStringLiteral("\"13.12.2026 10:30:00 - clsFIBUBUCHUNGEN: OpenCollection - 12 ms\"\r\n"));
}

// The accounting's rows write their history into what the caller hands in, for updates only, with the change
// stamp and without the row's ID; every Let is announced; a save leaves the item clean.
TEST_F(FibuFrame, AnUpdateWritesItsChangesIntoTheCallersHistoryAndAnInsertNone)
{
    auto client = newClient(3001, QStringLiteral("Verein"));
    client->Apply();
    auto record = client->Backup()->Add(pattern::StatusNew);
    record->setNAME(QStringLiteral("Sicherung 1"));
    record->setART(1);
    record->setDATUM(fibuDay(2026, 12, 1));
    RecordingHistory history;
    // The first save is an insert; the history stays empty although one was handed in.
    record->Apply(&history);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(history.changes.empty());
    EXPECT_EQ(record->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(record->IsDirty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_MANDANT FROM DATENSICHERUNG WHERE ID = ?"), {record->ID()}).toInt(),
              client->ID());

    int announced = 0;
    QObject::connect(record.get(), &pattern::ItemBase::Changed, [&announced] { ++announced; });
    // Moves the clock on from the insert, so that the change stamp gets a new value and shows up
    // as a changed field.
    platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(11, 0, 0)));
    record->setNOTIZ(QStringLiteral("erste"));
    record->setNOTIZ(QStringLiteral("zweite"));
    // Two Lets are announced twice, but the save below records NOTIZ once: announcements follow
    // the calls, history follows the fields that differ at the save.
    EXPECT_EQ(announced, 2);
    record->Apply(&history);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(history.fields(), QStringList({QStringLiteral("LAENDERUNG"), QStringLiteral("NOTIZ")}));
    for (const pattern::HistoryChange &change : history.changes) {
        EXPECT_EQ(change.TABELLE, QStringLiteral("DATENSICHERUNG"));
        EXPECT_EQ(change.DSID, 0);
        EXPECT_EQ(change.USER, QStringLiteral("admin"));
    }

    // Without a history handed in there is none.
    record->setNOTIZ(QStringLiteral("dritte"));
    record->Apply();
    // Still the two changes of the earlier save, while the row itself did get the new text.
    EXPECT_EQ(history.changes.size(), 2u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOTIZ FROM DATENSICHERUNG WHERE ID = ?"), {record->ID()}).toString(),
              QStringLiteral("dritte"));
}

TEST_F(FibuFrame, ARecordOfAClientNotSavedYetIsRefusedAndALoadedOneIsUnchanged)
{
    // Not saved on purpose: the client has no ID yet that its record could refer to.
    auto client = newClient(3002, QStringLiteral("Neu"));
    auto record = client->Restore()->Add(pattern::StatusNew);
    record->setNAME(QStringLiteral("Rücksicherung"));
    record->Apply();
    // The refused record stays new, so the client's save can still insert it.
    EXPECT_EQ(record->Status(), pattern::StatusNew);
    EXPECT_EQ(errors.Count(), 1);
    errors.Clear();

    // Saved with its client, which gives it the client's ID.
    client->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    record->setART(2);
    record->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Lets go of the loaded records, so the counts below come from the database and not from the
    // objects filled here.
    client->TerminateDASI();
    ASSERT_EQ(client->Restore()->CountAll(), 1);
    EXPECT_EQ(client->Restore()->Item(1)->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(client->Restore()->Item(1)->IsDirty());
    // The row saved with ART 2 comes back through Restore alone; Backup must not list it.
    EXPECT_EQ(client->Backup()->CountAll(), 0);
}

TEST_F(FibuFrame, ARecordDeletedByAnotherUserIsDeletedWithoutError)
{
    auto client = newClient(3003, QStringLiteral("Verein"));
    client->Apply();
    auto record = client->Backup()->Add(pattern::StatusNew);
    record->setART(1);
    record->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    {
        // Lives only for this block, so the deletion through the record below runs outside it.
        const writecheck::TestWrites planted("another user's change, made by hand");
        ASSERT_TRUE(master().ExecuteSQL(QStringLiteral("DELETE FROM DATENSICHERUNG"), QStringLiteral("Test"),
                                        QStringLiteral("other")));
    }
    record->setStatus(pattern::StatusDeleted);
    record->Apply();
    // The delete finds no row any more, and that counts as success because the wanted state is
    // reached.
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(record->Status(), pattern::StatusDeleted);
    // An unchanged record is not written at all.
    auto unchanged = client->Backup()->Add(pattern::StatusUnchanged);
    unchanged->Apply();
    // The ID stays 0, which shows that no row was inserted.
    EXPECT_EQ(unchanged->ID(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}
