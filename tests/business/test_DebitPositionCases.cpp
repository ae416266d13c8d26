// The debit-position run over the cases of its rules: every case is charged for real and the bookings are held
// against what the rules give, and every case also has to keep the run's promises: the protocol names exactly the
// run's bookings, a second run on the same date charges nothing, a test run leaves the file as it was, and the
// undo brings every table back to what it held before the run (a member who was not charged but holds the same key
// and charged-until date included).

#include "DebitPositionFixture.h"

#include "tavoro/dues/clsBJOURNALItem.h"

#include <functional>

using namespace debitposition;

namespace {

// The club of the cases: the fixture's statements, which a case's lambda cannot reach while they are protected; the
// cases' test fixture derives from it.
class CaseClub : public DebitPositionFixture
{
public:
    using DebitPositionFixture::addKey;
    using DebitPositionFixture::addMember;
    using DebitPositionFixture::assign;
    using DebitPositionFixture::execute;
};

// One row of the table: what the club holds, when it is charged and what must come out. The test
// fixture calls setUp before each test; the test then takes debitDate and fyBegin for its runs and
// compares their results with bookings and errors. Leaving bookings empty also selects a shorter
// path through the test, for a run that is not kept.
struct RunCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters and digits
    // only.
    const char *name;
    QDateTime debitDate;
    QDateTime fyBegin; // invalid: the calendar year
    std::function<void(CaseClub &)> setUp;
    QStringList bookings; // "account|debit cents|credit cents|text"
    QStringList errors;
};

// Sets up one key, one member and one assignment, the assignment last because it refers to the
// other two. The key decides the rhythm: callers also pass half-yearly, quarterly, monthly and
// one-off keys.
void oneYearly(CaseClub &club, const DuesKey &key, const Member &member, const Assignment &assignment)
{
    club.addKey(key);
    club.addMember(member);
    club.assign(assignment);
}

// Builds the expected rows of a monthly key, one per month, with the month in two digits and the
// year fixed at 2026. A lastCents of 0 or more replaces the amount of month 12 only; the default
// of -1 leaves all months alike. For example, monthly(1, {2}, 1000) gives "1|1000|0|Beitrag
// 02.2026".
QStringList monthly(int adrInr, const QList<int> &months, qint64 cents, qint64 lastCents = -1)
{
    QStringList rows;
    for (int month : months)
        rows << QStringLiteral("%1|%2|0|Beitrag %3.2026")
                    .arg(adrInr)
                    .arg(month == 12 && lastCents >= 0 ? lastCents : cents)
                    .arg(month, 2, 10, QLatin1Char('0'));
    return rows;
}

const std::vector<RunCase> &runCases()
{
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<RunCase> cases = {
        {"Yearly",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             oneYearly(c, {1, 1, 120}, {1, "Albrecht", "Anna"}, {10, 1, 1});
         },
         {"1|12000|0|Beitrag 2026"},
         {}},
        {"HalfYearlyInJanuary",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // Half of 100 euros is 5000 cents; the second half has not begun on 15 January and
             // stays uncharged.
             oneYearly(c, {1, 2, 100}, {1, "Albrecht"}, {10, 1, 1});
         },
         {"1|5000|0|Beitrag 01.26-06.26"},
         {}},
        {"HalfYearlyInJulyAfterTheFirstHalf",
         day(2026, 7, 15),
         {},
         [](CaseClub &c) {
             // The last two dates mark the first half as charged on 15 January up to 30 June, so
             // only the second half is left.
             oneYearly(c, {1, 2, 100}, {1, "Albrecht"}, {10, 1, 1, 1, {}, {}, day(2026, 1, 15), day(2026, 6, 30)});
         },
         {"1|5000|0|Beitrag 07.26-12.26"},
         {}},
        {"QuarterlyUpToTheDebitDate",
         day(2026, 7, 15),
         {},
         [](CaseClub &c) {
             // Nothing was charged before, so the run catches up on each quarter begun by 15 July:
             // three times 2500 cents. The quarter from October is left out.
             oneYearly(c, {1, 3, 100}, {1, "Albrecht"}, {10, 1, 1});
         },
         {"1|2500|0|Beitrag 01.26-03.26", "1|2500|0|Beitrag 04.26-06.26", "1|2500|0|Beitrag 07.26-09.26"},
         {}},
        {"MonthlyTheLastMonthTakesTheRemainder",
         day(2026, 12, 15),
         {},
         [](CaseClub &c) {
             // 10000 cents over twelve months give 833 each, rounded down. Eleven of them make
             // 9163, so December takes the remaining 837 and the year adds up exactly.
             oneYearly(c, {1, 4, 100}, {1, "Albrecht"}, {10, 1, 1});
         },
         monthly(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 833, 837),
         {}},
        {"FiscalYearFromJuly",
         day(2026, 7, 15),
         day(2026, 7, 1),
         [](CaseClub &c) {
             // With the year beginning on 1 July, the text names both calendar years.
             oneYearly(c, {1, 1, 120}, {1, "Albrecht"}, {10, 1, 1});
         },
         {"1|12000|0|Beitrag 2026/2027"},
         {}},
        {"OneOffOnlyWhileNeverCharged",
         day(2026, 3, 1),
         {},
         [](CaseClub &c) {
             // Albrecht has no earlier debit date and pays the 25 euros; Berger, added below with
             // one from 2025, does not pay again.
             oneYearly(c, {1, 5, 25, "Aufnahme"}, {1, "Albrecht"}, {10, 1, 1});
             c.addMember({.adrInr = 2, .name1 = "Berger"});
             c.assign({.id = 11, .adrInr = 2, .nrBs = 1, .datum3 = day(2025, 3, 1)});
         },
         {"1|2500|0|Aufnahme Einmalig"},
         {}},
        {"EntryOnThePeriodsLastDayStartsNextMonth",
         day(2026, 2, 15),
         {},
         [](CaseClub &c) {
             // Entry on 31 January leaves January free although the member belonged to the club
             // for its last day. February is the first month charged, at 12000 / 12 = 1000 cents.
             oneYearly(c, {1, 4, 120}, {1, "Albrecht", "", day(1980, 1, 1), 0, 0, 1, day(2026, 1, 31)}, {10, 1, 1});
         },
         monthly(1, {2}, 1000),
         {}},
        {"EntryTheDayAfterThePeriodsStartCounts",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // The counterpart to the case above: entry on 2 January still costs the whole month,
             // with no share taken off for the missing day.
             oneYearly(c, {1, 4, 120}, {1, "Albrecht", "", day(1980, 1, 1), 0, 0, 1, day(2026, 1, 2)}, {10, 1, 1});
         },
         monthly(1, {1}, 1000),
         {}},
        {"ExitOnThePeriodsStartEndsTheDues",
         day(2026, 3, 15),
         {},
         [](CaseClub &c) {
             // An exit on 1 February leaves no day of February to pay for, so January alone is
             // charged although the debit date lies in March.
             oneYearly(c, {1, 4, 120}, {1, "Albrecht", "", day(1980, 1, 1), 0, 0, 1, {}, day(2026, 2, 1)}, {10, 1, 1});
         },
         monthly(1, {1}, 1000),
         {}},
        {"ExitFromTheMainClubEndsEveryDepartment",
         day(2026, 3, 15),
         {},
         [](CaseClub &c) {
             // The member's own record has no exit here. The exit stands in the row for department
             // 0 and must have the same effect as in the case before.
             oneYearly(c, {1, 4, 120}, {1, "Albrecht"}, {10, 1, 1});
             c.execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AUSTRITT) VALUES (500, "
                                      "1, 0, ?)"),
                       {day(2026, 2, 1)});
         },
         monthly(1, {1}, 1000),
         {}},
        {"SuspendedFromBeforeWithoutEnd",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // The suspension began before the period and has no end, so nothing is booked, and no
             // error is reported either.
             oneYearly(c, {1, 1, 120}, {1, "Albrecht", "", day(1980, 1, 1), 0, 0, 1, {}, {}, day(2025, 6, 1)},
                       {10, 1, 1});
         },
         {},
         {}},
        {"SuspensionBeginningInsideThePeriod",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // What counts is the state at the period's start: a suspension from 1 March does not
             // reduce the year that began on 1 January.
             oneYearly(c, {1, 1, 120}, {1, "Albrecht", "", day(1980, 1, 1), 0, 0, 1, {}, {}, day(2026, 3, 1)},
                       {10, 1, 1});
         },
         {"1|12000|0|Beitrag 2026"},
         {}},
        {"ValidFromInsideThePeriod",
         day(2026, 12, 1),
         {},
         [](CaseClub &c) {
             // The assignment becomes valid on 1 March, inside the first half, so that half is
             // skipped entirely rather than charged in part. The half from July is the first one
             // charged.
             oneYearly(c, {1, 2, 100}, {1, "Albrecht"}, {10, 1, 1, 1, day(2026, 3, 1)});
         },
         {"1|5000|0|Beitrag 07.26-12.26"},
         {}},
        {"AgeLimitWithoutSuccessor",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // Born in 2000, the member is 26 at the period's start and past the limit of 18.
             // Without a following key the run reports an error instead of a booking.
             oneYearly(c, {1, 1, 60, "Jugend", "1", 18}, {1, "Albrecht", "", day(2000, 1, 1)}, {10, 1, 1});
         },
         {},
         {"Beitragsschlüssel gilt bis zum Alter von 18 Jahren."}},
        {"AgeLimitReachedOnThePeriodsFirstDay",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // The member turns 18 on 1 January 2026 itself; the limit is inclusive, so the youth
             // key still applies for this year.
             oneYearly(c, {1, 1, 60, "Jugend", "1", 18}, {1, "Albrecht", "", day(2008, 1, 1)}, {10, 1, 1});
         },
         {"1|6000|0|Jugend 2026"},
         {}},
        {"AgeLimitWithSuccessor",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // Same member and limit as in the case without a successor, but the row in
             // BSFORTSCHREIBUNG leads from key 1 to key 2. The run charges key 2's 120 euros and
             // also reports the change in the error list, so an entry there does not mean that
             // nothing was booked.
             oneYearly(c, {1, 1, 60, "Jugend", "1", 18}, {1, "Albrecht", "", day(2000, 1, 1)}, {10, 1, 1});
             c.execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (3001, 'A', 1, 'Fußball')"));
             c.addKey({.nr = 2, .jb = 120, .text = "Erwachsene"});
             c.execute(QStringLiteral("INSERT INTO BSFORTSCHREIBUNG (ID, BSNR_VON, BSNR_BIS) VALUES (1, 1, 2)"));
         },
         {"1|12000|0|Erwachsene 2026"},
         {"Beitragsschlüssel wurde von 1 auf 2 geändert!"}},
        {"FamilyTiers",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // Three tiers by family size: 50 euros for one person, 80 for two, 100 for three. The
             // three members sharing famNr 7 reach the third tier, and only the one with an
             // assignment is booked, with 10000 cents for the whole family.
             c.addKey({.nr = 1,
                       .jb = 50,
                       .text = "Familie",
                       .berechArt = "4",
                       .jb2 = 80,
                       .jb3 = 100,
                       .pers1 = 1,
                       .pers2 = 2,
                       .pers3 = 3});
             c.addMember({.adrInr = 1, .name1 = "Albrecht", .famNr = 7});
             c.addMember({.adrInr = 2, .name1 = "Albrecht", .vorname = "Bea", .gebtag = day(1982, 1, 1), .famNr = 7});
             c.addMember({.adrInr = 3, .name1 = "Albrecht", .vorname = "Carl", .gebtag = day(2010, 1, 1), .famNr = 7});
             c.assign({.id = 10, .adrInr = 1, .nrBs = 1});
         },
         {"1|10000|0|Familie 2026"},
         {}},
        {"FamilyWithoutATierForItsSizeIsNotCharged",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // The tiers end at two persons but the family has three. The largest tier is not used
             // in its place, and no error line is written.
             c.addKey({.nr = 1, .jb = 50, .text = "Familie", .berechArt = "4", .jb2 = 80, .pers1 = 1, .pers2 = 2});
             for (int adr = 1; adr <= 3; ++adr)
                 c.addMember({.adrInr = adr, .name1 = "Albrecht", .gebtag = day(1980, 1, adr), .famNr = 7});
             c.assign({.id = 10, .adrInr = 1, .nrBs = 1});
         },
         {},
         {}},
        {"ReductionOfTheFirstContribution",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // The reduction is a booking of its own on the credit side, 3000 cents against the
             // 5000 charged; the debit row keeps the full amount.
             oneYearly(c, {1, 2, 100}, {1, "Albrecht"}, {10, 1, 1, 1, {}, {}, {}, {}, {}, 30});
         },
         {"1|5000|0|Beitrag 01.26-06.26", "1|0|3000|Kürzung 1. Beitrag"},
         {}},
        {"ReductionAboveTheFirstContributionCoversIt",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // The reduction of 80 euros exceeds the first contribution of 50, so the credit is
             // capped at 5000 cents and the account does not go below zero.
             oneYearly(c, {1, 2, 100}, {1, "Albrecht"}, {10, 1, 1, 1, {}, {}, {}, {}, {}, 80});
         },
         {"1|5000|0|Beitrag 01.26-06.26", "1|0|5000|Kürzung 1. Beitrag"},
         {}},
        {"NoReductionOnceCharged",
         day(2026, 7, 15),
         {},
         [](CaseClub &c) {
             // The first half was charged before, so the 30 euros no longer apply to the second.
             oneYearly(c, {1, 2, 100}, {1, "Albrecht"},
                       {10, 1, 1, 1, {}, {}, day(2026, 1, 15), day(2026, 6, 30), {}, 30});
         },
         {"1|5000|0|Beitrag 07.26-12.26"},
         {}},
        {"PayerWithMembers",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             // Each member's dues are debited to the member, credited there again and debited to
             // the payer. Accounts 2 and 3 end at zero, while account 1 carries three times 12000
             // cents, its own dues and those of both members.
             c.addKey({.nr = 1, .jb = 120});
             c.addMember({.adrInr = 1, .name1 = "Zahler", .vorname = "Paul"});
             c.addMember({.adrInr = 2, .name1 = "Albrecht", .vorname = "Anna", .gebtag = day(2010, 1, 1), .payer = 1});
             c.addMember({.adrInr = 3, .name1 = "Berger", .vorname = "Bea", .gebtag = day(2012, 1, 1), .payer = 1});
             // The payer's own dues are charged as well, although his name comes after his members'.
             c.assign({.id = 10, .adrInr = 1, .nrBs = 1});
             c.assign({.id = 11, .adrInr = 2, .nrBs = 1});
             c.assign({.id = 12, .adrInr = 3, .nrBs = 1});
         },
         {"1|12000|0|Beitrag 2026", "2|12000|0|Beitrag 2026", "2|0|12000|Umbuchung auf Zahler, Paul",
          "1|12000|0|Beitrag 2026", "3|12000|0|Beitrag 2026", "3|0|12000|Umbuchung auf Zahler, Paul",
          "1|12000|0|Beitrag 2026"},
         {}},
        {"KeyWithoutBookingText",
         day(2026, 1, 15),
         {},
         [](CaseClub &c) {
             oneYearly(c, {1, 1, 120, ""}, {1, "Albrecht"}, {10, 1, 1});
         },
         {},
         {"Für den Beitragsschlüssel 1 ist kein Buchungstext hinterlegt."}},
    };
    return cases;
}

class DebitPositionCases : public CaseClub, public ::testing::WithParamInterface<RunCase>
{
protected:
    void SetUp() override
    {
        // The order matters: the fixture opens the club, the case fills it, and the bystander
        // comes last because she needs key 1 and must not add it a second time.
        CaseClub::SetUp();
        const RunCase &c = GetParam();
        c.setUp(*this);
        // Holds the key and the charged-until date of the run without being charged by it.
        addMember({.adrInr = 90, .name1 = "Zeller", .vorname = "Zora"});
        // Only for a case that does not define key 1 itself.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='B' AND NR=1")).toInt() == 0)
            addKey({.nr = 1, .jb = 120});
        // Charged on the run's own date and paid beyond every period in the table, so no case
        // finds anything to charge her for. An undo that picked its rows by key and date instead
        // of by booking would catch her, and the 2020 date set below would then show up in her
        // row.
        assign({.id = 90, .adrInr = 90, .nrBs = 1, .datum3 = c.debitDate, .bezahltBis = day(2027, 12, 31)});
        execute(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET DATUM3_ALT = ? WHERE ID = 90"), {day(2020, 1, 1)});
    }

    // Each call gives a fresh run object with the case's dates, so the test run, the real run and
    // the repeat share no state in memory.
    std::shared_ptr<clsSOLLSTELLUNGENItem> run() { return newRun(GetParam().debitDate, GetParam().fyBegin); }

    static QStringList errorTexts(clsSOLLSTELLUNG_LOG &lines)
    {
        QStringList texts;
        for (const pattern::ItemPtr &item : lines.items())
            texts << static_cast<clsSOLLSTELLUNG_LOGItem *>(item.get())->FEHLERTEXT();
        return texts;
    }

    // Writes the protocol's bookings in the format of RunCase::bookings, reading each through its
    // protocol line, which also works for a test run that stored nothing. The rows are sorted, so
    // the caller must sort the expected ones as well; duplicates stay and are compared by number.
    static QStringList bookingsOf(clsSOLLSTELLUNG_LOG &protocol)
    {
        QStringList rows;
        for (const pattern::ItemPtr &item : protocol.items()) {
            const auto booking = static_cast<clsSOLLSTELLUNG_LOGItem *>(item.get())->objBJournal();
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(booking->ADR_INR())
                        .arg(booking->debit().cents())
                        .arg(booking->credit().cents())
                        .arg(booking->Buch_Text());
        }
        rows.sort();
        return rows;
    }
};

// Goes through one life of a run: test run, real run, repeat, undo. The steps build on each other,
// since the dump and the file's bytes taken at the start are the yardstick for the later ones.
TEST_P(DebitPositionCases, ChargesWhatTheRulesGiveAndKeepsTheRunsPromises)
{
    const RunCase &c = GetParam();
    // The run and its undo stamp the assignments and addresses they change as a save of each would.
    const QStringList restamped{QStringLiteral("ADRESSEN"), QStringLiteral("BEITRAGSSCHLUESSEL")};
    const QString before = dump(restamped);
    const QByteArray fileBefore = fileBytes();

    // A test run writes nothing and shows what the real run books.
    const auto trial = run();
    trial->Execute(nullptr, true);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(fileBytes(), fileBefore) << "a test run changed the file";
    QStringList expected = c.bookings;
    expected.sort();
    EXPECT_EQ(bookingsOf(*trial->Protokoll()), expected);
    // Kept for the case without bookings, where the real run is not stored and its errors are
    // compared through these.
    const QStringList shownByTheTrial = errorTexts(*trial->Fehler());
    trial->Protokoll()->Clear();
    trial->Fehler()->Clear();

    const auto real = run();
    real->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    if (c.bookings.isEmpty()) {
        // A run that charges nobody is not kept: what it found is what the test run showed.
        EXPECT_EQ(real->Status(), pattern::StatusNew);
        EXPECT_EQ(shownByTheTrial, c.errors);
        EXPECT_EQ(dump(restamped), before);
        return;
    }
    ASSERT_GT(real->ID(), 0);
    // Unlike the test run's rows these are not sorted, so the order of the expected bookings
    // counts here.
    EXPECT_EQ(journalOf(real->ID()), c.bookings);
    EXPECT_EQ(errorTexts(*real->Fehler()), c.errors);
    // The protocol names the run's bookings, each once.
    EXPECT_EQ(real->Protokoll()->CountAll(), c.bookings.size());
    // Both sides are net amounts in cents: with a reduction of 3000 on 5000 they must both be
    // 2000.
    EXPECT_EQ(real->Protokoll()->SummeSollstellung().cents(), journalNet(real->ID()));
    // The left join keeps protocol lines whose booking does not exist, so the count finds those as
    // well as lines that point to another run's booking. Error lines are left out by KZFEHLER.
    EXPECT_EQ(nativeScalar(QStringLiteral("SELECT COUNT(*) FROM SOLLSTELLUNG_LOG AS L LEFT JOIN BJOURNAL AS J ON "
                                          "J.ID = L.ID_BJOURNAL WHERE L.KZFEHLER = FALSE AND L.ID_SOLLSTELLUNG = ? AND "
                                          "(J.ID IS NULL OR J.ID_SOLLSTELLUNG <> L.ID_SOLLSTELLUNG)"),
                           {real->ID()})
                  .toInt(),
              0);
    // The open balance is the account's balance to the cent.
    EXPECT_EQ(
        nativeScalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ABS(OFFEN - (SELECT TOTAL(SOLL) - "
                                    "TOTAL(HABEN) FROM BJOURNAL WHERE BJOURNAL.ADR_INR = ADRESSEN.ADR_INR)) > 0.001"))
            .toInt(),
        0);

    // A second run on the same date finds nothing more to charge.
    const auto again = run();
    again->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(journalOf(again->ID()).isEmpty()) << journalOf(again->ID()).join(QLatin1Char('\n')).toStdString();
    // A repeat that was stored although it booked nothing is undone first; its row would otherwise
    // show in the last dump.
    if (again->ID() > 0) {
        again->setKZGESPERRT(false);
        again->Undo();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // Undone, every table holds what it held before the run.
    execute(QStringLiteral("UPDATE SOLLSTELLUNGEN SET KZGESPERRT = FALSE WHERE ID = ?"), {real->ID()});
    // The statement above changed the row behind the object's back. The object gets the same
    // value, takes it as its old one and counts as unchanged, so that Undo starts from what is
    // stored.
    real->setKZGESPERRT(false);
    real->SetOldValues();
    real->setStatus(pattern::StatusUnchanged);
    real->Undo();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(dump(restamped), before);
    // Zora, whom no run charged, keeps her rows as they were, stamp and count included.
    EXPECT_EQ(nativeScalar(QStringLiteral("SELECT ZR_VERSION FROM BEITRAGSSCHLUESSEL WHERE ID = 90")).toInt(), 0);
    // The dump makes allowance for the stamps of these two tables, so a needless save of her rows
    // could pass it; the version count would give it away.
    EXPECT_EQ(nativeScalar(QStringLiteral("SELECT ZR_VERSION FROM ADRESSEN WHERE ADR_INR = 90")).toInt(), 0);
}

// The whole table is run through the one test, so a new case needs only a new entry there.
INSTANTIATE_TEST_SUITE_P(Rules, DebitPositionCases, ::testing::ValuesIn(runCases()),
                         [](const ::testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

} // namespace
