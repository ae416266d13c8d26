// The tables committed work wrote, announced to the layer's listeners: after the outermost commit, after a
// statement outside a transaction, never after a rollback.

#include "DbFixture.h"

#include "dblayer/DBTransaction.h"

namespace {

// The watch starts after the base set-up, so what that set-up writes is not heard. Each
// announcement adds one set of table names to heard, in the order it came, so the size of heard
// counts announcements and not tables.
class TableChangesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_listening = m_db.watchTables([this](const QSet<QString> &tables) { heard.push_back(tables); });
    }

    std::vector<QSet<QString>> heard;
    // The watch lasts as long as this handle. It is declared after heard and so is destroyed
    // before it, which keeps the callback from writing into a vector that is gone.
    std::shared_ptr<void> m_listening;
};

TEST_F(TableChangesTest, CommittedWorkIsAnnouncedOnceWithEveryTableItWrote)
{
    {
        DBTransaction outer(&m_db);
        ASSERT_TRUE(insertMember(1, QStringLiteral("Becker")));
        {
            DBTransaction inner(&m_db);
            ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO SATZZAEHLER (ID, TABELLE, FELD, WERT) "
                                                       "VALUES (1, 'MITGLIEDER', 'ID', 1)")));
            ASSERT_TRUE(inner.commit());
        }
        EXPECT_TRUE(heard.empty()) << "a savepoint released inside the transaction is not committed yet";
        ASSERT_TRUE(insertMember(2, QStringLiteral("Schulz")));
        ASSERT_TRUE(outer.commit());
    }
    ASSERT_EQ(heard.size(), 1u);
    // Two inserts into MITGLIEDER and one into SATZZAEHLER give one set of two names.
    EXPECT_EQ(heard[0], (QSet<QString>{QStringLiteral("MITGLIEDER"), QStringLiteral("SATZZAEHLER")}));
}

TEST_F(TableChangesTest, RolledBackWorkAndReadsAreNotAnnounced)
{
    {
        // The block ends without a commit, so the destructor rolls the insert back, as the count
        // of 0 below confirms.
        DBTransaction transaction(&m_db);
        ASSERT_TRUE(insertMember(1, QStringLiteral("Becker")));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MITGLIEDER")).toInt(), 0);
    {
        // A commit that wrote nothing announces nothing, not even an empty set.
        DBTransaction transaction(&m_db);
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_TRUE(heard.empty());

    // A later commit does not carry what was rolled back.
    {
        DBTransaction transaction(&m_db);
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO SATZZAEHLER (ID, TABELLE, FELD, WERT) "
                                                   "VALUES (1, 'X', 'ID', 1)")));
        ASSERT_TRUE(transaction.commit());
    }
    // MITGLIEDER would turn up here if the rollback had left its name collected.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], QSet<QString>{QStringLiteral("SATZZAEHLER")});
}

TEST_F(TableChangesTest, AStatementOutsideATransactionIsAnnouncedAtOnceAndAnEndedWatchHearsNothing)
{
    ASSERT_TRUE(insertMember(1, QStringLiteral("Becker")));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], QSet<QString>{QStringLiteral("MITGLIEDER")});

    m_listening.reset();
    ASSERT_TRUE(insertMember(2, QStringLiteral("Schulz")));
    EXPECT_EQ(heard.size(), 1u);

    // A handle may outlive its layer.
    auto layer = std::make_unique<clsDbLayer>();
    auto handle = layer->watchTables([](const QSet<QString> &) {});
    // The layer goes first here, so ending the watch must not reach into it.
    layer.reset();
    handle.reset();
}

} // namespace
