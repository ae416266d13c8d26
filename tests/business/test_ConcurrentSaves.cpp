// Two desktops saving the same member over and over, as two processes on one club file: every save either lands
// or is refused with the message about the other user's change; none overwrites the other's.

#include "ClubFixture.h"
#include "OtherUser.h"

#include "tavoro/members/clsADRESSEN.h"

#include <iostream>

namespace {

constexpr int rounds = 60;
constexpr int lockstep = 40;
const QString changedByOther = QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert.");

struct Tally
{
    int saved = 0;
    int refused = 0;   // the save found the row changed and wrote nothing
    int asked = 0;     // the screen's question came up before the save (answered No: load again)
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

class ConcurrentSaves : public ClubFixture, public ::testing::WithParamInterface<Scenario>
{
protected:
    void SetUp() override
    {
        openClub = false;
        ClubFixture::SetUp();
        // The real clock: many saves fall into one second, which the change stamp must tell apart.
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
        // Each process opens the club on its own connection after the fork.
        application.reset();
    }

    int memberId = 0;

    // One desktop counting its column up by one, loading again after every refusal.
    class Desk
    {
    public:
        Desk(ConcurrentSaves &test, const char *column, bool screenCheck)
            : m_test(test), m_column(QString::fromLatin1(column)), m_screenCheck(screenCheck)
        {
        }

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

    private:
        ConcurrentSaves &m_test;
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
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY WHERE TABELLE='ADRESSEN' AND DATENSATZ_ID=? AND FELD IN "
                                    "(?, ?)"),
                     {memberId, QString::fromLatin1(scenario.firstColumn), QString::fromLatin1(scenario.secondColumn)})
                  .toInt(),
              2 * rounds);
    std::cout << "[ figures  ] " << lockstep << " rounds in lockstep, then free, until each of two users saved "
              << rounds << " times (" << scenario.name << "): " << refused + asked << " conflicts reported ("
              << refused << " refused, " << asked << " asked), " << 2 * rounds - stored << " lost updates\n";
}

INSTANTIATE_TEST_SUITE_P(TwoProcesses, ConcurrentSaves,
                         ::testing::Values(Scenario{"same field, saved straight away", "NAME2", "NAME2", false},
                                           Scenario{"same field, asked first", "NAME2", "NAME2", true},
                                           Scenario{"different fields, saved straight away", "NAME2", "NAME3", false}),
                         [](const auto &info) { return std::to_string(info.index); });

} // namespace
