// Two desktops saving the same member over and over, as two processes on one club file: every save either lands
// or is refused with the message about the other user's change; none overwrites the other's, also when both save
// within one second, and the change stamp stays the clock's time however many saves fall into a second.

#include "ClubFixture.h"
#include "OtherUser.h"

#include "dblayer/DBTransaction.h"
#include "platform/BasicConversions.h"
#include "tavoro/members/clsADRESSEN.h"

#include <iostream>

namespace {

constexpr int rounds = 60;
constexpr int lockstep = 40;
const QString changedByOther = QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert.");

struct Tally
{
    int saved = 0;
    int refused = 0; // the save found the row changed and wrote nothing
    int asked = 0;   // the screen's question came up before the save (answered No: load again)
    int otherErrors = 0;

    QString toLine() const { return QStringLiteral("%1 %2 %3 %4").arg(saved).arg(refused).arg(asked).arg(otherErrors); }
    static Tally fromLine(const QString &line)
    {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() != 4)
            return {0, 0, 0, 1};
        return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
    }
};

struct Scenario
{
    const char *name;
    // The text column each process counts up in; the same column for both is the hardest case.
    const char *firstColumn;
    const char *secondColumn;
    // Whether the saving code asks IsChanged first, as the screens do, or saves straight away, as the runs do.
    bool screenCheck;
};

// A member saved once, and the desks that load and save it.
class TwoDesks : public ClubFixture
{
protected:
    void SetUp() override
    {
        openClub = false;
        ClubFixture::SetUp();
        // The real clock: many saves fall into one second, which the saves must tell apart.
        platform::setFixedNow(QDateTime());
        open();
        clsADRESSEN list;
        const auto member = list.Add(pattern::StatusNew);
        member->setANREDE(QStringLiteral("Frau"));
        member->setVORNAME(QStringLiteral("Anna"));
        member->setNAME1(QStringLiteral("Berger"));
        member->setNAME2(QStringLiteral("0"));
        member->setNAME3(QStringLiteral("0"));
        member->setSTRASSE(QStringLiteral("Lindenweg 3"));
        member->setLAND(QStringLiteral("D"));
        member->setPLZ(QStringLiteral("12345"));
        member->setOrt(QStringLiteral("Musterstadt"));
        member->setGEBTAG(QDateTime(QDate(1980, 5, 24), QTime()));
        member->setZAHLART(QStringLiteral("RE"));
        member->setMITGL_NR(7);
        member->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        memberId = member->ID();
        // Each program opens the club on its own connection after the other program's start.
        application.reset();
    }

    int memberId = 0;

    // One desktop counting its column up by one, loading again after every refusal.
    class Desk
    {
    public:
        Desk(TwoDesks &test, const char *column, bool screenCheck)
            : m_test(test), m_column(QString::fromLatin1(column)), m_screenCheck(screenCheck)
        {}

        bool load()
        {
            m_list = std::make_unique<clsADRESSEN>();
            m_list->OpenCollection(QString(), m_test.memberId);
            m_member = m_list->CountAll() == 1 ? m_list->Item(1) : nullptr;
            if (!m_member)
                ++tally.otherErrors;
            return m_member != nullptr;
        }

        void save()
        {
            const int value = m_member->valueByName(m_column).toInt();
            m_member->letByName(m_column, QString::number(value + 1));
            if (m_screenCheck && m_member->IsChanged()) {
                ++tally.asked; // answered No: load again
                return;
            }
            if (!m_member->Validate()->isEmpty()) {
                ++tally.otherErrors; // a save that does not start would count as landed
                return;
            }
            clsErrors &errors = m_test.errors;
            errors.Clear();
            m_member->Apply();
            if (errors.Count() == 0)
                ++tally.saved;
            else if (errors.Item(1)->DescriptionOriginal.startsWith(changedByOther))
                ++tally.refused;
            else
                ++tally.otherErrors;
        }

        // Until `rounds` saves landed, at the same time as the other desk.
        void runFree()
        {
            while (tally.saved < rounds && tally.otherErrors == 0 && load())
                save();
        }

        Tally tally;
        std::shared_ptr<clsADRESSENItem> member() const { return m_member; }

    private:
        TwoDesks &m_test;
        QString m_column;
        bool m_screenCheck;
        std::unique_ptr<clsADRESSEN> m_list;
        std::shared_ptr<clsADRESSENItem> m_member;
    };

    int columnValue(const char *column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE ID=?").arg(QLatin1String(column)), {memberId})
            .toInt();
    }
};

class ConcurrentSaves : public TwoDesks, public ::testing::WithParamInterface<Scenario>
{
};

TEST_P(ConcurrentSaves, NoSaveIsLostAndEveryConflictIsReported)
{
    const Scenario scenario = GetParam();
    // The other desktop: it loads, saves or runs freely when told, each at the same time as this one.
    Desk theirs(*this, scenario.secondColumn, scenario.screenCheck);
    bool opened = false;
    OtherUser other;
    ASSERT_TRUE(other.start([&](const QString &command) {
        if (!opened) {
            open();
            opened = true;
        }
        if (command == QLatin1String("laden"))
            return theirs.load() ? QStringLiteral("geladen") : QStringLiteral("fehlt");
        if (command == QLatin1String("speichern"))
            theirs.save();
        else if (command == QLatin1String("weiter"))
            theirs.runFree();
        return theirs.tally.toLine();
    }));
    open();
    Desk mine(*this, scenario.firstColumn, scenario.screenCheck);
    // In lockstep both hold the same version when they save: one save lands, the other is refused or asked.
    for (int attempt = 0; attempt < lockstep; ++attempt) {
        other.tell(QStringLiteral("laden"));
        ASSERT_TRUE(mine.load());
        ASSERT_EQ(other.nextLine(), QStringLiteral("geladen"));
        other.tell(QStringLiteral("speichern"));
        mine.save();
        ASSERT_FALSE(other.nextLine().isEmpty());
    }
    other.tell(QStringLiteral("weiter"));
    mine.runFree();
    const Tally childTally = Tally::fromLine(other.nextLine());
    other.end();

    EXPECT_EQ(mine.tally.otherErrors + childTally.otherErrors, 0) << errorText();
    EXPECT_EQ(mine.tally.saved, rounds);
    EXPECT_EQ(childTally.saved, rounds);
    const int refused = mine.tally.refused + childTally.refused;
    const int asked = mine.tally.asked + childTally.asked;
    EXPECT_GE(refused + asked, lockstep);
    // Every save that landed is in the row: a lost one would leave a count short.
    const bool sameColumn = QLatin1String(scenario.firstColumn) == QLatin1String(scenario.secondColumn);
    const int stored = sameColumn ? columnValue(scenario.firstColumn)
                                  : columnValue(scenario.firstColumn) + columnValue(scenario.secondColumn);
    EXPECT_EQ(stored, 2 * rounds);
    // One change row per landed save: a refused save leaves none behind.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY WHERE TABELLE='ADRESSEN' AND DATENSATZ_ID=? AND FELD IN "
                              "(?, ?)"),
               {memberId, QString::fromLatin1(scenario.firstColumn), QString::fromLatin1(scenario.secondColumn)})
            .toInt(),
        2 * rounds);
    std::cout << "[ figures  ] " << lockstep << " rounds in lockstep, then free, until each of two users saved "
              << rounds << " times (" << scenario.name << "): " << refused + asked << " conflicts reported (" << refused
              << " refused, " << asked << " asked), " << 2 * rounds - stored << " lost updates\n";
}

INSTANTIATE_TEST_SUITE_P(TwoProcesses, ConcurrentSaves,
                         ::testing::Values(Scenario{"same field, saved straight away", "NAME2", "NAME2", false},
                                           Scenario{"same field, asked first", "NAME2", "NAME2", true},
                                           Scenario{"different fields, saved straight away", "NAME2", "NAME3", false}),
                         [](const auto &info) { return std::to_string(info.index); });

// Many quick saves fall into one second: each leaves the clock's time as its stamp, never a time still to come.
TEST_F(TwoDesks, QuickSavesLeaveTheStampAtTheClocksTime)
{
    constexpr int saves = 2000;
    open();
    Desk mine(*this, "NAME2", false);
    ASSERT_TRUE(mine.load());
    const QDateTime before = platform::now();
    {
        // One transaction around them, so that the test does not wait for the disk two thousand times; each save is
        // stamped as on its own.
        DBTransaction quickly(&db());
        for (int save = 0; save < saves; ++save) {
            mine.save();
            ASSERT_EQ(mine.tally.saved, save + 1) << errorText();
        }
        ASSERT_TRUE(quickly.commit());
    }
    const QDateTime after = platform::now();
    const QDateTime stored =
        scalar(QStringLiteral("SELECT LAENDERUNG FROM ADRESSEN WHERE ID=?"), {memberId}).toDateTime();
    EXPECT_GE(stored, before);
    EXPECT_LE(stored, after);
    EXPECT_EQ(mine.member()->LAENDERUNG(), stored);
    EXPECT_EQ(columnValue("NAME2"), saves);
    std::cout << "[ figures  ] " << saves << " saves of one member in " << before.secsTo(after) + 1
              << " seconds of the clock\n";
}

// The clock stands still, so that every save of both users falls into the same second and leaves the same stamp:
// the other user's save is still caught, by the screen's question and by the save itself.
TEST_F(TwoDesks, TwoUsersSavingWithinOneSecondAreToldApart)
{
    const QDateTime second(QDate(2026, 12, 14), QTime(9, 30));
    platform::setFixedNow(second);
    Desk theirs(*this, "NAME3", false);
    OtherUser other;
    ASSERT_TRUE(other.start([&](const QString &command) {
        if (!application)
            open();
        if (command == QLatin1String("laden"))
            return theirs.load() ? QStringLiteral("geladen") : QStringLiteral("fehlt");
        theirs.save();
        return theirs.tally.toLine();
    }));
    open();
    Desk mine(*this, "NAME2", false);
    // Their tally after the save: saved, refused, asked, other errors.
    const auto refusedAfterTheirSave = [&](const char *what, const char *theirTally) {
        SCOPED_TRACE(what);
        ASSERT_EQ(other.ask(QStringLiteral("speichern")), QLatin1String(theirTally)) << "their save lands";
        EXPECT_TRUE(mine.member()->IsChanged());
        mine.save();
        EXPECT_EQ(mine.tally.refused, 1);
        mine.tally.refused = 0;
    };
    // Both hold the row as stored; theirs is saved first.
    ASSERT_TRUE(mine.load());
    ASSERT_EQ(other.ask(QStringLiteral("laden")), QStringLiteral("geladen"));
    refusedAfterTheirSave("loaded together", "1 0 0 0");
    // Loaded after their save, in the same second, and saved after their next one.
    ASSERT_TRUE(mine.load());
    EXPECT_FALSE(mine.member()->IsChanged());
    refusedAfterTheirSave("loaded between their saves", "2 0 0 0");
    // Loaded afresh, the save lands.
    ASSERT_TRUE(mine.load());
    mine.save();
    EXPECT_EQ(mine.tally.saved, 1) << errorText();
    other.end();

    EXPECT_EQ(mine.tally.otherErrors, 0) << errorText();
    EXPECT_EQ(columnValue("NAME2"), 1);
    EXPECT_EQ(columnValue("NAME3"), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LAENDERUNG FROM ADRESSEN WHERE ID=?"), {memberId}).toDateTime(),
              conv::wallClock(second));
}

} // namespace
