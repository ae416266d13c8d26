// The upgrade's safety copy while someone of the club's group plants links at its temporary name again and again
// (he set the club's version back, so that the next user to open it upgrades it): the copy is never written through a
// link. The database of the user's own that the links point to keeps every byte and its mode; an upgrade whose copy
// met a link (or lost its file under it) is refused with the copy named, and the club stays as it was.

#include "SchemaFixture.h"

#include "FileBytes.h"
#include "LinkRace.h"

#include <QElapsedTimer>

using namespace schematest;

namespace {

class UpgradeSafetyCopy : public SchemaTest
{
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        writeBaseDictionary("1");
        ASSERT_TRUE(buildDictionary());
        ASSERT_TRUE(makeDatabase(memberPath()));
        ASSERT_TRUE(m_private.isValid());
        m_victim = QDir(m_private.path()).filePath(QStringLiteral("privat.mdb"));
        ASSERT_TRUE(makeDatabase(m_victim));
        ASSERT_EQ(::chmod(QFile::encodeName(m_victim).constData(), 0600), 0);
        ASSERT_EQ(m_errors.Count(), 0) << str(errorText());
    }

    QTemporaryDir m_private;
    QString m_victim;
};

} // namespace

TEST_F(UpgradeSafetyCopy, ALinkPlantedAtTheCopysNameIsNeverWrittenThrough)
{
    const QByteArray victim = bytesOf(m_victim);
    const QString temporary = safetyCopyOf(memberPath()) + QStringLiteral(".tmp");
    int upgraded = 0;
    int refused = 0;
    {
        testfiles::LinkRace race({temporary}, m_victim);
        QElapsedTimer time;
        time.start();
        // Until a link met an upgrade's copy (or some seconds have passed, on a machine too busy to let the two meet).
        for (int round = 0; round < 8 || (round < 200 && refused == 0 && time.elapsed() < 4000); ++round) {
            setVersion(memberPath(), QStringLiteral("0"));
            m_errors.Clear();
            std::unique_ptr<clsDbLayer> db = open(memberPath());
            if (db && db->DDCAusfuehren()) {
                ++upgraded;
                continue;
            }
            ++refused;
            EXPECT_FALSE(db);
            EXPECT_TRUE(errorText().contains(safetyCopyOf(memberPath()))) << str(errorText());
            auto raw = openRaw(memberPath());
            ASSERT_TRUE(raw);
            EXPECT_EQ(raw->DatabaseVersion(), QStringLiteral("0")) << "a refused upgrade changes nothing";
        }
        race.end();
        EXPECT_GT(race.planted(), 0);
    }
    EXPECT_EQ(bytesOf(m_victim), victim);
    EXPECT_EQ(testfiles::mode(m_victim), mode_t(0600));
    std::cout << "[ figures  ] upgrades with links planted at the safety copy's name: " << upgraded << " done, "
              << refused << " refused\n";
}
