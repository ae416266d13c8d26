// A debit-position run as a whole: who takes part, the right to run, all or nothing when a statement fails, the
// lock of earlier runs, the progress, the test run's lines, and what a run does to quantities and meter readings.

#include "DebitPositionFixture.h"

#include "SqliteDatabase.h"
#include "StatementRecorder.h"

#include "tavoro/dues/clsBJOURNALItem.h"

using namespace debitposition;

namespace {

class DebitPositionRuns : public DebitPositionFixture
{
protected:
    void SetUp() override
    {
        DebitPositionFixture::SetUp();
        addThreeMembersOwingOneKey();
    }

    QStringList accountsCharged(qint32 runId)
    {
        QStringList accounts;
        for (const QString &row : journalOf(runId))
            accounts << row.section(QLatin1Char('|'), 0, 0);
        return accounts;
    }
};

// The undo writes assignments back from the run's copies: the copy table must hold every column of the assignments,
// in their order and with their types.
TEST_F(DebitPositionRuns, TheCopyTableMirrorsTheAssignments)
{
    const auto columns = [this](const QString &table) {
        QStringList names;
        db().ReadRows(QStringLiteral("SELECT name, type FROM pragma_table_info('%1') ORDER BY cid").arg(table), {},
                      QStringLiteral("Test"), QStringLiteral("columns"), [&names](const DBRow &row) {
                          names << row.text(0) + QLatin1Char(' ') + row.text(1);
                          return true;
                      });
        return names;
    };
    QStringList copy = columns(QStringLiteral("SOLLSTELLUNG_BS"));
    ASSERT_GT(copy.size(), 4);
    EXPECT_EQ(copy.mid(0, 3), (QStringList{"ID LONG", "ID_SOLLSTELLUNG LONG", "AENDERUNG TEXT(1)"}));
    copy = copy.mid(3);
    copy[0].replace(QStringLiteral("ID_BEITRAGSSCHLUESSEL"), QStringLiteral("ID"));
    EXPECT_EQ(copy, columns(QStringLiteral("BEITRAGSSCHLUESSEL")));
}

// The second member's booking is refused in the middle of the statement that writes the first three: by a trigger,
// or by a unique index, where the statement has written the first booking already and takes back none of its
// own rows. Either way the run leaves nothing behind.
TEST_F(DebitPositionRuns, AFailingStatementInTheMiddleLeavesNothingBehind)
{
    const struct
    {
        const char *refusal;
        const char *refuse;
        const char *allow;
    } cases[] = {
        {"trigger",
         "CREATE TRIGGER refuse_second BEFORE INSERT ON BJOURNAL WHEN NEW.ADR_INR = 2 BEGIN SELECT RAISE(ABORT, "
         "'refused'); END",
         "DROP TRIGGER refuse_second"},
        {"unique index",
         "CREATE UNIQUE INDEX refuse_second ON BJOURNAL (ADR_INR) WHERE ADR_INR = 2 AND ID_SOLLSTELLUNG <> 0",
         "DROP INDEX refuse_second"},
    };
    // A booking of an earlier run on the second member's account, which the index lets stand alone.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN, BS_NR, ID_SOLLSTELLUNG) VALUES "
                           "(900, 2, '1', 1, 0, 0, 999)"));
    const QString before = dump();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        ASSERT_TRUE(
            db().ExecuteNative(QString::fromLatin1(c.refuse), {}, QStringLiteral("Test"), QStringLiteral("refuse")));
        const auto run = newRun(day(2026, 1, 15));
        run->Execute(nullptr, false);
        EXPECT_GT(errors.Count(), 0);
        errors.Clear();
        ASSERT_TRUE(
            db().ExecuteNative(QString::fromLatin1(c.allow), {}, QStringLiteral("Test"), QStringLiteral("allow")));
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(run->Status(), pattern::StatusNew) << "the run shows that it was not saved";
        EXPECT_EQ(run->ID(), 0);
    }

    // The same run goes through once the database takes the bookings.
    const auto run = newRun(day(2026, 1, 15));
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(accountsCharged(run->ID()), (QStringList{"1", "2", "3"}));
}

// A run over many members writes its bookings and lines many to a statement, and the stamps of the charged keys and
// the open balances of the accounts each in one statement over all of them: a club of thousands waits for a few
// statements, not for several per member.
TEST_F(DebitPositionRuns, TheRunWritesItsRowsStampsAndBalancesInFewStatements)
{
    constexpr int members = 150;
    for (int adrInr = 4; adrInr <= members; ++adrInr) {
        addMember({.adrInr = adrInr, .name1 = "Mitglied"});
        assign({.id = 100 + adrInr, .adrInr = adrInr, .nrBs = 1});
    }
    const auto run = newRun(day(2026, 1, 15));
    StatementRecorder recorder(db().database()->handle());
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_EQ(journalOf(run->ID()).size(), members);
    for (const char *table : {"BJOURNAL", "SOLLSTELLUNG_LOG"}) {
        const int inserts = recorder.started(QStringLiteral("INTO \"%1\"").arg(QLatin1String(table)));
        EXPECT_GE(inserts, 1) << table;
        EXPECT_LE(inserts, 4) << table;
    }
    EXPECT_EQ(recorder.started(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL")), 1);
    EXPECT_EQ(recorder.started(QStringLiteral("UPDATE ADRESSEN")), 1);
    EXPECT_EQ(nativeScalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE OFFEN = 120")).toInt(), members);
    EXPECT_EQ(
        nativeScalar(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL WHERE DATUM3 = ?"), {day(2026, 1, 15)})
            .toInt(),
        members);
}

// The members are charged in the order of their names as the German text order has it (case aside, an umlaut with
// its base letter), members of one name in the order their addresses were stored, whatever the order of the
// addresses and their keys: the bookings' numbers follow it. The copies the undo needs are numbered in the order of
// the assignments' keys, wherever the assignments are stored.
TEST_F(DebitPositionRuns, MembersAreChargedInTheOrderOfTheirNames)
{
    addMember({.adrInr = 4, .name1 = "Zeller", .vorname = "Zora"});
    addMember({.adrInr = 7, .name1 = "Müller", .vorname = "Hans"});
    addMember({.adrInr = 6, .name1 = "Adler", .vorname = "Ute"});
    addMember({.adrInr = 5, .name1 = "müller", .vorname = "Hans"});
    addMember({.adrInr = 8, .name1 = "Äbi", .vorname = "Xaver"});
    addMember({.adrInr = 9, .name1 = "Müller", .vorname = "Anton"});
    for (const int adrInr : {9, 8, 7, 6, 5, 4})
        assign({.id = 100 + adrInr, .adrInr = adrInr, .nrBs = 1});
    const auto run = newRun(day(2026, 1, 15));
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(accountsCharged(run->ID()), (QStringList{"8", "6", "1", "2", "3", "9", "7", "5", "4"}));
    EXPECT_EQ(nativeScalar(QStringLiteral("SELECT group_concat(ID_BEITRAGSSCHLUESSEL, ',') FROM (SELECT "
                                          "ID_BEITRAGSSCHLUESSEL FROM SOLLSTELLUNG_BS WHERE ID_SOLLSTELLUNG = ? "
                                          "ORDER BY ID)"),
                           {run->ID()})
                  .toString(),
              QStringLiteral("10,11,12,104,105,106,107,108,109"));
    const QString stamped = QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL WHERE DATUM3 = ?");
    EXPECT_EQ(nativeScalar(stamped, {day(2026, 1, 15)}).toInt(), 9);
    run->Undo();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(nativeScalar(stamped, {day(2026, 1, 15)}).toInt(), 0);
}

// Each assignment a run charges is kept once, under keys that go on above those of the runs before it, and comes
// back with the run's undo. The copies of many assignments are written as SQLite reads them: a statement that read
// the copy table it writes would gather every copy in a temporary table first.
TEST_F(DebitPositionRuns, EachChargedAssignmentIsKeptOnceUnderKeysAboveTheEarlierRuns)
{
    constexpr int members = 40;
    for (int adrInr = 4; adrInr <= members; ++adrInr) {
        addMember({.adrInr = adrInr, .name1 = "Mitglied"});
        assign({.id = 100 + adrInr, .adrInr = adrInr, .nrBs = 1});
    }
    // The undo puts the assignments back stamped anew, as a save of each would be.
    const auto assignments = [this] {
        const QString all = dump({QStringLiteral("BEITRAGSSCHLUESSEL")});
        const qsizetype from = all.indexOf(QStringLiteral("== BEITRAGSSCHLUESSEL\n"));
        return all.mid(from, all.indexOf(QStringLiteral("\n=="), from + 1) - from);
    };
    const auto first = newRun(day(2026, 1, 15));
    first->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QString chargedOnce = assignments();
    const auto second = newRun(day(2027, 1, 15));
    StatementRecorder recorder(db().database()->handle());
    second->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    const QString copies = QStringLiteral("SELECT %1 FROM SOLLSTELLUNG_BS WHERE ID_SOLLSTELLUNG = ?");
    for (const qint32 run : {first->ID(), second->ID()}) {
        EXPECT_EQ(nativeScalar(copies.arg(QStringLiteral("COUNT(DISTINCT ID_BEITRAGSSCHLUESSEL)")), {run}).toInt(),
                  members);
        EXPECT_EQ(nativeScalar(copies.arg(QStringLiteral("COUNT(DISTINCT ID)")), {run}).toInt(), members);
        EXPECT_EQ(nativeScalar(copies.arg(QStringLiteral("MAX(ID) - MIN(ID) + 1")), {run}).toInt(), members);
    }
    EXPECT_LT(nativeScalar(copies.arg(QStringLiteral("MAX(ID)")), {first->ID()}).toInt(),
              nativeScalar(copies.arg(QStringLiteral("MIN(ID)")), {second->ID()}).toInt());

    int written = 0;
    for (const QString &sql : recorder.statements()) {
        if (!sql.startsWith(QStringLiteral("INSERT INTO SOLLSTELLUNG_BS")) ||
            !sql.contains(QStringLiteral("json_each")))
            continue;
        ++written;
        sqlite3_stmt *program = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db().database()->handle(), ("EXPLAIN " + sql).toUtf8().constData(), -1, &program,
                                     nullptr),
                  SQLITE_OK);
        while (sqlite3_step(program) == SQLITE_ROW)
            EXPECT_STRNE(reinterpret_cast<const char *>(sqlite3_column_text(program, 1)), "OpenEphemeral")
                << sql.toStdString();
        sqlite3_finalize(program);
    }
    EXPECT_EQ(written, 1);

    second->Undo();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(assignments(), chargedOnce);
}

TEST_F(DebitPositionRuns, ASelectionRunChargesOnlyWhomTheSelectionFinds)
{
    const QString before = dump();
    const auto run = newRun(day(2026, 1, 15));
    run->setSELEKTIONSTYP(2);

    // Nobody found: nobody charged, and a run that charges nobody is not kept: nothing is written.
    FixedSelection nobody{QString()};
    run->Execute(&nobody, false);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(run->Status(), pattern::StatusNew);
    EXPECT_EQ(dump(), before);
    const QString kept = dump();

    // No selection at all is an error, not a run over every member.
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, QStringLiteral("Für die Sollstellung ist keine Auswahl angegeben."));
    errors.Clear();
    EXPECT_EQ(dump(), kept);

    // Two members found, of whom only the one in department 2 is wanted.
    FixedSelection two{QStringLiteral("1,3")};
    run->SelektionsAbteilungen = QStringLiteral("2");
    run->Execute(&two, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(accountsCharged(run->ID()), QStringList{"3"});
    // The open balance of the one account booked on is written, the others are left as they were.
    EXPECT_GT(nativeScalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = 3")).toDouble(), 0);
    EXPECT_EQ(nativeScalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = 3")),
              nativeScalar(QStringLiteral("SELECT SUM(SOLL) - SUM(HABEN) FROM BJOURNAL WHERE ADR_INR = 3")));
    EXPECT_EQ(nativeScalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE OFFEN <> 0")).toInt(), 1);
}

TEST_F(DebitPositionRuns, RangesOfDepartmentsAndKeysChooseTheRows)
{
    const auto departments = newRun(day(2026, 1, 15));
    departments->setSELEKTIONSTYP(3);
    // A reversed range is read the right way round.
    departments->setSELKRITERIUM1(QStringLiteral("2"));
    departments->setSELKRITERIUM2(QStringLiteral("1"));
    departments->setSELKRITERIUM3(QStringLiteral("-1"));
    departments->setSELKRITERIUM4(QStringLiteral("-1"));
    departments->Execute(nullptr, true);
    EXPECT_EQ(departments->Protokoll()->CountAll(), 3);

    const auto keys = newRun(day(2026, 1, 15));
    keys->setSELEKTIONSTYP(4);
    keys->setSELKRITERIUM3(QStringLiteral("2"));
    keys->Execute(nullptr, true);
    EXPECT_EQ(keys->Protokoll()->CountAll(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(DebitPositionRuns, ExecuteAndUndoNeedTheRight)
{
    const auto run = newRun(day(2026, 1, 15));
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    const QString executed = dump();

    run->Undo();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Sie besitzen kein Recht, eine Sollstellung oder einen Beitragseinzug durchzuführen."));
    errors.Clear();
    EXPECT_EQ(dump(), executed);

    const auto second = newRun(day(2026, 7, 15));
    second->Execute(nullptr, true);
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(second->Protokoll()->CountAll(), 0);
    errors.Clear();
}

TEST_F(DebitPositionRuns, ALaterRunLocksTheEarlierOnesWhichThenCannotBeUndone)
{
    const auto first = newRun(day(2026, 1, 15));
    first->Execute(nullptr, false);
    // The next year's dues: a run that charges nothing would not be kept, and would lock nothing.
    const auto second = newRun(day(2027, 1, 15));
    second->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(first->KZGESPERRT());
    EXPECT_FALSE(second->KZGESPERRT());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KZGESPERRT FROM SOLLSTELLUNGEN WHERE ID = ?"), {first->ID()}).toBool(),
              true);

    const QString locked = dump();
    first->Undo();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(dump(), locked);
    EXPECT_EQ(journalOf(first->ID()).size(), 3);
}

TEST_F(DebitPositionRuns, TheLogSumsTheRunPerDepartment)
{
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (3001, 'A', 1, 'Fußball'), (3002, 'A', 2, "
                           "'Tennis')"));
    const auto run = newRun(day(2026, 1, 15));
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const auto expect = [](const std::vector<clsSOLLSTELLUNG_SUM_ABT> &sums) {
        ASSERT_EQ(sums.size(), 2u);
        EXPECT_EQ(sums[0].Abteilung, QStringLiteral("Fußball"));
        EXPECT_EQ(sums[0].BETRAG, money::Amount::fromCents(24000));
        EXPECT_EQ(sums[1].Abteilung, QStringLiteral("Tennis"));
        EXPECT_EQ(sums[1].BETRAG, money::Amount::fromCents(12000));
    };
    // Read back from the table, whichever of the run's lists is asked.
    expect(run->Protokoll()->SummeAbteilungen());
    expect(run->Fehler()->SummeAbteilungen());
    EXPECT_EQ(run->Protokoll()->SummeSollstellung(), money::Amount::fromCents(36000));
    EXPECT_EQ(run->Protokoll()->Item(1)->ID_SOLLSTELLUNG(), run->ID());
    EXPECT_EQ(run->Protokoll()->Item(1)->objBJournal()->ID_SOLLSTELLUNG(), run->ID());
    EXPECT_EQ(run->Protokoll()->Item(3)->AbteilungText(), QStringLiteral("Tennis"));
}

TEST_F(DebitPositionRuns, TheRunReportsItsProgress)
{
    const auto run = newRun(day(2026, 1, 15));
    std::vector<std::pair<qint32, qint32>> reported;
    run->setProgress([&reported](qint32 done, qint32 total) { reported.emplace_back(done, total); });
    run->Execute(nullptr, false);
    ASSERT_GE(reported.size(), 2u);
    EXPECT_EQ(reported.front(), std::make_pair(0, 3));
    EXPECT_EQ(reported.back(), std::make_pair(3, 3));
}

TEST_F(DebitPositionRuns, ATestRunKeepsItsLinesWithUnsavedBookingsAndSaysWhatWouldChange)
{
    addKey({.nr = 2, .jb = 60, .text = "Jugend", .bisAlter = 18});
    addKey({.nr = 3, .jb = 120, .text = "Erwachsene"});
    execute(QStringLiteral("INSERT INTO BSFORTSCHREIBUNG (ID, BSNR_VON, BSNR_BIS) VALUES (1, 2, 3)"));
    assign({.id = 13, .adrInr = 2, .nrBs = 2});
    const auto run = newRun(day(2026, 1, 15));
    run->Execute(nullptr, true);
    run->Execute(nullptr, true);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Two test runs without clearing: the second adds its lines to the first's.
    EXPECT_EQ(run->Protokoll()->CountAll(), 8);
    const auto line = run->Protokoll()->Item(1);
    EXPECT_EQ(line->ID(), 0);
    EXPECT_EQ(line->ID_BJOURNAL(), 0);
    EXPECT_EQ(run->Protokoll()->SummeSollstellung(), money::Amount::fromCents(2 * 48000));
    ASSERT_EQ(run->Fehler()->CountAll(), 2);
    EXPECT_EQ(run->Fehler()->Item(1)->FEHLERTEXT(),
              QStringLiteral("Beitragsschlüssel würde von 2 auf 3 geändert werden!"));
    EXPECT_EQ(run->Fehler()->CountWithoutErrors(), 0);
    EXPECT_EQ(run->Protokoll()->CountWithoutErrors(), 8);
}

TEST_F(DebitPositionRuns, ThePayersOwnAssignmentIsStampedOnlyWhenItIsCharged)
{
    // The payer's own key starts in July; his member's dues of the same key must not mark it charged.
    execute(QStringLiteral("UPDATE STAMM1 SET ZW = 2 WHERE ART = 'B' AND NR = 1"));
    addMember({.adrInr = 4, .name1 = "Zahler", .vorname = "Paul"});
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHL_ADINR = 4 WHERE ADR_INR = 1"));
    assign({.id = 14, .adrInr = 4, .nrBs = 1, .datum1 = day(2026, 7, 1)});
    const auto run = newRun(day(2026, 1, 15));
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATUM3 FROM BEITRAGSSCHLUESSEL WHERE ID = 14")).isNull());
    EXPECT_EQ(conv::CDate(scalar(QStringLiteral("SELECT DATUM3 FROM BEITRAGSSCHLUESSEL WHERE ID = 10"))),
              day(2026, 1, 15));

    // In July the payer's own dues are due and charged.
    const auto july = newRun(day(2026, 7, 15));
    july->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(journalOf(july->ID()).contains(QStringLiteral("4|6000|0|Beitrag 07.26-12.26")));
}

// A reduction of the first contribution is no payment: it leaves the last payment date alone, and settles the debit
// it covers (Anna's 150,00 against 120,00) with itself, but not one it covers in part (Bea's 30,00).
TEST_F(DebitPositionRuns, AReductionOfTheFirstContributionSettlesTheDebitItCoversAndIsNoPayment)
{
    execute(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET BEI_KUE_1J = 150 WHERE ID = 10"));
    execute(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET BEI_KUE_1J = 30 WHERE ID = 11"));
    const auto run = newRun(day(2026, 1, 15));
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(journalOf(run->ID()),
              (QStringList{QStringLiteral("1|12000|0|Beitrag 2026"), QStringLiteral("1|0|12000|Kürzung 1. Beitrag"),
                           QStringLiteral("2|12000|0|Beitrag 2026"), QStringLiteral("2|0|3000|Kürzung 1. Beitrag"),
                           QStringLiteral("3|12000|0|Beitrag 2026")}));
    QStringList processed;
    db().ReadRows(QStringLiteral("SELECT ADR_INR, BUCH_TEXT, IFNULL(BJOKZVERARBEITET, 0) <> 0 FROM BJOURNAL WHERE "
                                 "ID_SOLLSTELLUNG = ? ORDER BY ID"),
                  {run->ID()}, QStringLiteral("Test"), QStringLiteral("processed"), [&processed](const DBRow &row) {
                      processed << QStringLiteral("%1|%2|%3").arg(row.integer(0)).arg(row.text(1)).arg(row.integer(2));
                      return true;
                  });
    EXPECT_EQ(processed, (QStringList{QStringLiteral("1|Beitrag 2026|1"), QStringLiteral("1|Kürzung 1. Beitrag|1"),
                                      QStringLiteral("2|Beitrag 2026|0"), QStringLiteral("2|Kürzung 1. Beitrag|0"),
                                      QStringLiteral("3|Beitrag 2026|0")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE LZT_ZAHL IS NOT NULL")).toInt(), 0);
}

TEST_F(DebitPositionRuns, QuantitiesAndMeterReadingsAreChargedOnceAndComeBackWithTheUndo)
{
    addKey({.nr = 2, .jb = 2.5, .text = "Wasser", .berechArt = "3", .me = "m³"});
    addKey({.nr = 3, .jb = 10, .text = "Stunden", .berechArt = "2", .me = "h"});
    assign({.id = 13, .adrInr = 2, .nrBs = 2, .datum4 = day(2026, 1, 10), .zahl2 = 100, .zahl3 = 140});
    assign({.id = 14, .adrInr = 2, .nrBs = 3, .zahl2 = 3});
    // The run and its undo stamp what they change in an assignment and an address as a save of the row would.
    const QStringList restamped{QStringLiteral("ADRESSEN"), QStringLiteral("BEITRAGSSCHLUESSEL")};
    const QString before = dump(restamped);
    const auto run = newRun(day(2026, 1, 15));
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QStringList rows = journalOf(run->ID());
    EXPECT_TRUE(rows.contains(QStringLiteral("2|10000|0|10.01.2026 40,00 m³")))
        << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("2|3000|0|2026 3,00 h"))) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZAHL2 FROM BEITRAGSSCHLUESSEL WHERE ID = 13")).toDouble(), 140);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZAHL3 FROM BEITRAGSSCHLUESSEL WHERE ID = 13")).toDouble(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZAHL2 FROM BEITRAGSSCHLUESSEL WHERE ID = 14")).toDouble(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZAEHLERSTAENDE WHERE ID_BEITRAGSSCHLUESSEL = 13 AND "
                                    "ZAEHLERALT = 100 AND ZAEHLERNEU = 140 AND BETRAG = 100"))
                  .toInt(),
              1);
    // Charged once: the next run finds no quantity and no new reading.
    const auto again = newRun(day(2026, 1, 15));
    again->Execute(nullptr, true);
    EXPECT_EQ(again->Protokoll()->CountAll(), 0);

    const QString stamps = QStringLiteral("SELECT GROUP_CONCAT(ZR_VERSION || ':' || LUSER) FROM (SELECT ZR_VERSION, "
                                          "LUSER FROM BEITRAGSSCHLUESSEL WHERE ID IN (13, 14) ORDER BY ID)");
    EXPECT_EQ(nativeScalar(stamps).toString(), QStringLiteral("1:admin,1:admin"));

    run->Undo();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(dump(restamped), before);
    EXPECT_EQ(nativeScalar(stamps).toString(), QStringLiteral("2:admin,2:admin"));
}

} // namespace
