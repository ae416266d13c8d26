// The repairs each opening of the club runs: one transaction for all of them, each repair its own unit inside it, so
// that one the database refuses is reported and undone alone while the others stand.

#include "ClubFixture.h"
#include "SqliteDatabase.h"
#include "StatementRecorder.h"

#include "platform/Clock.h"
#include "tavoro/core/Housekeeping.h"

namespace {

// Prepares one row or more for several repairs, makes the database refuse one of them, and runs
// clubHousekeeping once. The checks then read each table to see which repairs stood, while a
// recorder on the connection counts the transactions.
class ClubHousekeeping : public ClubFixture
{
};

TEST_F(ClubHousekeeping, RunsEveryRepairInOneTransactionAndARefusedOneLeavesTheOthers)
{
    execute(QStringLiteral("INSERT INTO HISTORY (ID, TABELLE, ZEITSTEMPEL) VALUES (1, 'ADRESSEN', ?), "
                           "(2, 'ADRESSEN', ?)"),
            {platform::now().addDays(-400), platform::now()});
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BEITR_ART) VALUES (9901, 'B', 99, 'Alt', 9)"));
    // A row trigger fires only for rows an UPDATE touches, so this booking must exist for its
    // repair to be refused.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (9901, 1, '7', 0, 0)"));
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, ANREDE) VALUES (9901, 9901, 9901, 'Frau'), "
                           "(9902, 9902, 9902, 'Herr')"));
    // ABORT undoes the failing statement but leaves the surrounding transaction open, so the other
    // repairs can still be committed. ROLLBACK in its place would end the transaction for all of
    // them.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse_kind BEFORE UPDATE ON BJOURNAL BEGIN "
                                                  "SELECT RAISE(ABORT, 'gesperrt'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    {
        StatementRecorder recorder(db().database()->handle());
        members::clubHousekeeping(*application);
        // SQLite accepts no BEGIN inside an open transaction, so a second one here would mean that
        // the repairs no longer share theirs.
        EXPECT_EQ(recorder.started(QStringLiteral("BEGIN")), 1);
        EXPECT_EQ(recorder.started(QStringLiteral("COMMIT")), 1);
    }
    EXPECT_EQ(errors.Count(), 1) << "the refused repair is reported";
    errors.Clear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART FROM BJOURNAL WHERE ID = 9901")).toString(), QStringLiteral("7"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt(), 1) << "only the old history goes";
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEITR_ART FROM STAMM1 WHERE ID = 9901")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GESCHLECHT FROM ADRESSEN WHERE ID = 9901")).toString(),
              QStringLiteral("W"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GESCHLECHT FROM ADRESSEN WHERE ID = 9902")).toString(),
              QStringLiteral("M"));
}

} // namespace
