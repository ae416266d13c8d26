// What a row held before the open write transaction first changed it (clsDbLayer::rowBeforeOwnWrites): its count of
// updates and its stamp as they were when the work began, so that a later step of the same work tells the work's own
// writes from another user's.

#include "DbFixture.h"

#include "dblayer/DBTransaction.h"

namespace {

class OwnWritesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        TableDef stamped;
        stamped.name = QStringLiteral("ABTEILUNGEN");
        stamped.fields = {{QStringLiteral("NAME"), jetText, 30},
                          {QStringLiteral("ID"), jetLong, 4},
                          {QStringLiteral("LAENDERUNG"), jetDate, 8}};
        ASSERT_TRUE(m_db.tableDefs().createTable(stamped, dbtest::kObjekt, dbtest::kRoutine));
        for (const int id : {1, 2})
            ASSERT_TRUE(insertMember(id, QStringLiteral("Mitglied %1").arg(id)));
        ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, NAME, LAENDERUNG) VALUES (7, "
                                                      "'Fußball', 46000.5), (8, 'Tennis', NULL)"),
                                       {}, dbtest::kObjekt, dbtest::kRoutine));
    }

    // A save of the row as the pattern's statements write it: one more in its count of updates.
    void save(clsDbLayer &db, const QString &table, int id)
    {
        ASSERT_TRUE(db.ExecuteNative(
            QStringLiteral("UPDATE %1 SET NAME = NAME || '+', ZR_VERSION = ZR_VERSION + 1 WHERE ID = ?").arg(table),
            {id}, dbtest::kObjekt, dbtest::kRoutine))
            << dbtest::describe(m_errors);
    }

    // "version/stamp" of what the row held before the open transaction changed it; "-" when it did not.
    std::string before(const QString &table, int id)
    {
        const std::optional<clsDbLayer::RowBefore> row = m_db.rowBeforeOwnWrites(table, id);
        if (!row)
            return "-";
        return std::to_string(row->version) + '/' + (row->stamp ? QString::number(*row->stamp).toStdString() : "");
    }
};

TEST_F(OwnWritesTest, TheFirstChangeOfARowInTheTransactionIsRememberedUntilItEnds)
{
    save(m_db, QStringLiteral("MITGLIEDER"), 1);
    EXPECT_EQ(before(QStringLiteral("MITGLIEDER"), 1), "-") << "outside a transaction nothing is the work's";
    // The first transaction is committed, the second rolled back: each remembers what its rows held as it began.
    const struct
    {
        bool commit;
        int inserted;
        const char *member, *football, *tennis;
    } cases[] = {{true, 3, "1/", "0/46000.5", "0/"}, {false, 4, "3/", "1/46000.5", "1/"}};
    for (const auto &c : cases) {
        DBTransaction transaction(&m_db);
        save(m_db, QStringLiteral("MITGLIEDER"), 1);
        {
            DBTransaction inner(&m_db);
            save(m_db, QStringLiteral("MITGLIEDER"), 1);
            save(m_db, QStringLiteral("ABTEILUNGEN"), 7);
            save(m_db, QStringLiteral("ABTEILUNGEN"), 8);
            ASSERT_TRUE(inner.commit());
        }
        // Deleted and inserted rows are no rows a later step finds changed.
        ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("DELETE FROM MITGLIEDER WHERE ID = 2"), {}, dbtest::kObjekt,
                                       dbtest::kRoutine));
        ASSERT_TRUE(insertMember(c.inserted, QStringLiteral("Neu")));
        EXPECT_EQ(before(QStringLiteral("MITGLIEDER"), 1), c.member) << c.commit;
        EXPECT_EQ(before(QStringLiteral("mitglieder"), 1), c.member) << "the table named in any case";
        EXPECT_EQ(before(QStringLiteral("ABTEILUNGEN"), 7), c.football);
        EXPECT_EQ(before(QStringLiteral("ABTEILUNGEN"), 8), c.tennis);
        EXPECT_EQ(before(QStringLiteral("MITGLIEDER"), 2), "-");
        EXPECT_EQ(before(QStringLiteral("MITGLIEDER"), c.inserted), "-");
        if (c.commit)
            ASSERT_TRUE(transaction.commit());
        else
            transaction.rollback();
        EXPECT_EQ(before(QStringLiteral("MITGLIEDER"), 1), "-") << c.commit;
        // The next transaction remembers only its own changes.
        DBTransaction next(&m_db);
        EXPECT_EQ(before(QStringLiteral("MITGLIEDER"), 1), "-") << c.commit;
        EXPECT_EQ(before(QStringLiteral("ABTEILUNGEN"), 7), "-") << c.commit;
    }
    EXPECT_TRUE(dbtest::hasNoError(m_errors));
}

TEST_F(OwnWritesTest, AnotherConnectionsChangeBeforeTheTransactionIsNotTheWorksOwn)
{
    clsDbLayer other;
    other.setErrors(&m_errors);
    ASSERT_TRUE(other.OpenIt(m_path, false, true));
    save(other, QStringLiteral("MITGLIEDER"), 1);
    // A table another connection makes is known to the next transaction.
    ASSERT_TRUE(other.ExecuteNative(QStringLiteral("CREATE TABLE KASSE (ID INTEGER, ZR_VERSION INTEGER NOT NULL "
                                                   "DEFAULT 0, NAME TEXT)"),
                                    {}, dbtest::kObjekt, dbtest::kRoutine));
    ASSERT_TRUE(other.ExecuteNative(QStringLiteral("INSERT INTO KASSE (ID, NAME) VALUES (5, 'Bar')"), {},
                                    dbtest::kObjekt, dbtest::kRoutine));
    other.CloseIt();

    DBTransaction transaction(&m_db);
    save(m_db, QStringLiteral("MITGLIEDER"), 1);
    save(m_db, QStringLiteral("KASSE"), 5);
    EXPECT_EQ(before(QStringLiteral("MITGLIEDER"), 1), "1/");
    EXPECT_EQ(before(QStringLiteral("KASSE"), 5), "0/");
    EXPECT_TRUE(dbtest::hasNoError(m_errors));
}

TEST_F(OwnWritesTest, ATableWithoutACountOrWhoseStructureChangesHoldsNothing)
{
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("CREATE TABLE PARAMETER (ID INTEGER, NAME TEXT)"), {},
                                   dbtest::kObjekt, dbtest::kRoutine));
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("INSERT INTO PARAMETER VALUES (1, 'VERSION')"), {}, dbtest::kObjekt,
                                   dbtest::kRoutine));
    DBTransaction transaction(&m_db);
    ASSERT_TRUE(
        m_db.ExecuteNative(QStringLiteral("UPDATE PARAMETER SET NAME = 'X'"), {}, dbtest::kObjekt, dbtest::kRoutine));
    EXPECT_EQ(before(QStringLiteral("PARAMETER"), 1), "-");
    // A column added inside the transaction: the places read as it began no longer hold.
    ASSERT_TRUE(m_db.tableDefs().addField(QStringLiteral("MITGLIEDER"), {QStringLiteral("ORT"), jetText, 30},
                                          dbtest::kObjekt, dbtest::kRoutine));
    save(m_db, QStringLiteral("MITGLIEDER"), 1);
    EXPECT_EQ(before(QStringLiteral("MITGLIEDER"), 1), "-");
    EXPECT_TRUE(dbtest::hasNoError(m_errors));
}

} // namespace
