// Two desktops saving the same member over and over, as two processes on one club file: every save either lands
// or is refused with the message about the other user's change; none overwrites the other's.

#include "ClubFixture.h"

#include "tavoro/members/clsADRESSEN.h"

#include <sys/wait.h>
#include <unistd.h>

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

    std::shared_ptr<clsADRESSENItem> loadMember(clsADRESSEN &list)
    {
        list.OpenCollection(QString(), memberId);
        return list.CountAll() == 1 ? list.Item(1) : nullptr;
    }

    // Counts the column up by one until `rounds` saves landed, loading again after every refusal. The first
    // `lockstep` attempts meet the other process between load and save, so that both save the same version.
    Tally countUp(const QString &column, bool screenCheck, int meetOther, int fromOther)
    {
        Tally tally;
        for (int attempt = 0; tally.saved < rounds && tally.otherErrors == 0; ++attempt) {
            clsADRESSEN list;
            const auto member = loadMember(list);
            char token = 'x';
            if (attempt < lockstep &&
                (write(meetOther, &token, 1) != 1 || read(fromOther, &token, 1) != 1 || !member)) {
                ++tally.otherErrors;
                break;
            }
            if (!member) {
                ++tally.otherErrors;
                break;
            }
            const int value = member->valueByName(column).toInt();
            member->letByName(column, QString::number(value + 1));
            if (screenCheck && member->IsChanged()) {
                ++tally.asked; // answered No: load again
                continue;
            }
            if (!member->Validate()->isEmpty()) {
                ++tally.otherErrors; // a save that does not start would count as landed
                break;
            }
            errors.Clear();
            member->Apply();
            if (errors.Count() == 0)
                ++tally.saved;
            else if (errors.Item(1)->DescriptionOriginal.startsWith(changedByOther))
                ++tally.refused;
            else
                ++tally.otherErrors;
        }
        return tally;
    }

    int columnValue(const char *column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE ID=?").arg(QLatin1String(column)), {memberId})
            .toInt();
    }
};

TEST_P(ConcurrentSaves, NoSaveIsLostAndEveryConflictIsReported)
{
    const Scenario scenario = GetParam();
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        open();
        const Tally tally = countUp(QString::fromLatin1(scenario.secondColumn), scenario.screenCheck, toParent[1],
                                    toChild[0]);
        const ssize_t written = write(toParent[1], &tally, sizeof tally);
        application.reset();
        _exit(written == sizeof tally ? 0 : 3);
    }
    open();
    const Tally mine =
        countUp(QString::fromLatin1(scenario.firstColumn), scenario.screenCheck, toChild[1], toParent[0]);
    Tally theirs;
    ASSERT_EQ(read(toParent[0], &theirs, sizeof theirs), ssize_t(sizeof theirs));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(mine.otherErrors + theirs.otherErrors, 0) << errorText();
    EXPECT_EQ(mine.saved, rounds);
    EXPECT_EQ(theirs.saved, rounds);
    // In every lockstep attempt both held the same version: one save landed, the other was refused or asked.
    const int turnedAway = mine.refused + theirs.refused + mine.asked + theirs.asked;
    EXPECT_GE(turnedAway, lockstep);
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
    std::printf("[ %s ] %d saves per process, %d in lockstep; refused %d, asked %d, lost %d\n", scenario.name,
                rounds, lockstep, mine.refused + theirs.refused, mine.asked + theirs.asked, 2 * rounds - stored);
}

INSTANTIATE_TEST_SUITE_P(TwoProcesses, ConcurrentSaves,
                         ::testing::Values(Scenario{"same field, saved straight away", "NAME2", "NAME2", false},
                                           Scenario{"same field, asked first", "NAME2", "NAME2", true},
                                           Scenario{"different fields, saved straight away", "NAME2", "NAME3", false}),
                         [](const auto &info) { return std::to_string(info.index); });

} // namespace
