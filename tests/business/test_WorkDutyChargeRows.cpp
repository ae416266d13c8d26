// Every row the work duty charge writes on a small club of several kinds of members, pinned to a stored text: the
// bookings, the changed columns of addresses and memberships with their row versions and stamps, the history, the
// keys it assigns and creates, the numbers it draws and the run's protocol line; also after a charge that fails
// midway. How a difference from the stored text shows: PinnedRows.h.

#include "ClubFixture.h"
#include "PinnedRows.h"
#include "SqliteDatabase.h"
#include "StatementRecorder.h"

#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

namespace {

// A charge on the club as it was set up, after a change made before it.
struct ChargeCase
{
    QString heading;
    QString prepare; // empty: none
};

class WorkDutyChargeRows : public ClubFixture
{
protected:
    // A membership charged as the work duty run charges it alone: in a unit of work of its own.
    void chargeAlone(qint32 address, qint32 department)
    {
        pattern::runAsUnit(application->context(), [&](pattern::UnitOfWork &) {
            application->Beitragseinzug()->BelasteArbeitsdienst(address, department);
            return true;
        });
    }

    void SetUp() override
    {
        ClubFixture::SetUp();
        execute(
            QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ABTEILUNG_NR, ZW, BEITR_ART, JB, JB2, "
                           "JB3, JB4, JB5) VALUES (901, 'A', 1, 'Fußball', NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0), "
                           "(902, 'A', 2, 'Tennis', NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0), "
                           "(950, 'B', 1, 'Beitrag', '1', NULL, 1, 1, 0, 0, 0, 0, 0), "
                           "(940, 'B', 40, 'Arbeitsstunden', '5', 1, 1, 1, 0, 0, 0, 0, 0)"));
        // Anna pays for herself and has her department's work duty key; Bernd and Emil are paid for by Clara, who
        // owes hours in two departments; Dora has done enough. Tennis has no work duty key of its own yet.
        addAddress(1, 1, QStringLiteral("Adler"), QStringLiteral("Anna"));
        addAddress(2, 3, QStringLiteral("Berg"), QStringLiteral("Bernd"));
        addAddress(3, 3, QStringLiteral("Christ"), QStringLiteral("Clara"));
        addAddress(4, 4, QStringLiteral("Dorn"), QStringLiteral("Dora"));
        addAddress(5, 3, QStringLiteral("Ernst"), QStringLiteral("Emil"));
        execute(QStringLiteral("UPDATE ADRESSEN SET FAM_NR = 7 WHERE ADR_INR IN (3, 5)"));
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, ARBD_SOLL, ARBD_IST, "
                               "ARBD_GELDWERT) VALUES (1, 1, 1, 'A', 10, 4, 5), (2, 2, 1, 'A', 10, 4, 5), "
                               "(3, 3, 1, 'A', 6, 0, 7.5), (4, 3, 2, 'P', 4, 1, 10), (5, 4, 1, 'A', 8, 8, 10), "
                               "(6, 4, 2, 'A', 0, 0, 0), (7, 5, 2, 'A', 3, 0, 5), (8, 1, 0, 'A', 0, 0, 0)"));
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                               "(50, 'B', 1, 1, 40), (51, 'B', 1, 1, 1), (52, 'B', 3, 2, 1)"));
        execute(QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN, DATUM) VALUES "
                               "(1, 1, 1, 4, 46000), (2, 0, 1, 2, 46000), (3, 2, 3, 1, 46000), (4, 1, 4, 8, 46000)"));
        execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (1, 1, 5, "
                               "'anna@example.org'), (2, 3, 1, '0561 123')"));
        execute(QStringLiteral("UPDATE ADRESSEN SET ARBD_JN = 'J'"));
    }

    void addAddress(qint32 key, qint32 payer, const QString &name, const QString &firstName)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, GEBTAG, "
                               "ZAHLART, WKZ, KZEHEMALIG, PLZ, ORT) VALUES (?, ?, ?, ?, ?, ?, ?, 'RE', 1, 0, '34117', "
                               "'Kassel')"),
                {key, key, payer, key, name, firstName, conv::dateTime(QDate(1980, 1, key))});
    }

    // Members 10, 11, ... ("Name10, Vorname", ...) who pay for themselves and owe 6 hours of department 1, the
    // only ones of the club besides member 1 with a membership: charged by statements for many at once.
    void plainMembers(int count)
    {
        execute(QStringLiteral("DELETE FROM ABTEILUNGEN WHERE ADR_INR <> 1"));
        for (int key = 10; key < 10 + count; ++key) {
            execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, GEBTAG, "
                                   "ZAHLART, WKZ, KZEHEMALIG, ARBD_JN) VALUES (?, ?, ?, ?, ?, 'Vorname', ?, 'RE', 1, "
                                   "0, 'J')"),
                    {key, key, key, key, QStringLiteral("Name%1").arg(key),
                     conv::dateTime(QDate(1980, 1, 1).addDays(key))});
            execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, ARBD_SOLL, ARBD_IST, "
                                   "ARBD_GELDWERT) VALUES (?, ?, 1, 'A', 10, 4, 5)"),
                    {key + 100, key});
        }
    }

    // Every row of the club as text, with the counters and the numbers drawn (without the time a number stays
    // reserved, which is the system's clock and not the club's).
    QStringList rows()
    {
        QStringList all;
        QString table;
        for (const QString &line : dump().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("== ")))
                table = line.mid(3);
            else
                all << table + QLatin1Char('|') + line;
        }
        db().ReadRows(QStringLiteral("SELECT TABELLE, FELD, WERT FROM SATZZAEHLER"), {}, QStringLiteral("Test"),
                      QStringLiteral("rows"), [&all](const DBRow &row) {
                          all << QStringLiteral("SATZZAEHLER|%1|%2|%3").arg(row.text(0), row.text(1), row.text(2));
                          return true;
                      });
        // The table of drawn numbers is made by the first number drawn.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'zr_vergeben'")).toInt() == 0)
            return all;
        db().ReadRows(QStringLiteral("SELECT TABELLE, FELD, NR FROM zr_vergeben"), {}, QStringLiteral("Test"),
                      QStringLiteral("rows"), [&all](const DBRow &row) {
                          all << QStringLiteral("zr_vergeben|%1|%2|%3").arg(row.text(0), row.text(1), row.text(2));
                          return true;
                      });
        return all;
    }

    // The charge over the whole club: what it returned, its errors and the rows it changed, under a heading.
    QStringList charge(const QString &heading)
    {
        const QStringList before = rows();
        const auto run = application->ARBEITSDIENST_SETZEN();
        run->SELEKTIONSTYP = 1;
        const qint32 charged = run->Execute(nullptr, 2);
        QStringList text{QStringLiteral("## %1: %2 charged, %3 errors").arg(heading).arg(charged).arg(errors.Count())};
        text << pinnedrows::changes(before, rows());
        return text;
    }

    // Charges the club once per case, each time as it was set up, and compares the rows with the stored text.
    template <size_t N> void chargeEach(const ChargeCase (&cases)[N], bool failing)
    {
        const QString before = folder.filePath(QStringLiteral("before.mdb"));
        ASSERT_TRUE(db().BackupTo(before, QStringLiteral("Test"), QStringLiteral("copy")));
        for (const ChargeCase &c : cases) {
            SCOPED_TRACE(c.heading.toStdString());
            application.reset();
            errors.Clear();
            ASSERT_TRUE(QFile::remove(databasePath));
            ASSERT_TRUE(QFile::copy(before, databasePath));
            open();
            if (!c.prepare.isEmpty())
                execute(c.prepare);
            const QStringList written = charge(c.heading);
            if (failing)
                EXPECT_GE(errors.Count(), 1);
            else
                EXPECT_EQ(errors.Count(), 0) << errorText();
            pinnedrows::expectPinned(written,
                                     QStringLiteral(KALVERA_SOURCE_DIR "/tests/business/expected/work_duty_charge.txt"),
                                     QStringLiteral("work_duty_charge.%1.actual").arg(c.heading));
        }
    }
};

TEST_F(WorkDutyChargeRows, TheChargeWritesThePinnedRows)
{
    const ChargeCase cases[] = {
        {QStringLiteral("whole club"), QString()},
        // Clara's address fails its check (another current member of her name and birthday): her address is not
        // saved, which the save does not report; her charges and settled memberships stand.
        {QStringLiteral("address check fails"),
         QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, GEBTAG, ZAHLART, "
                        "WKZ, KZEHEMALIG) SELECT 6, 6, 6, 6, NAME1, VORNAME, GEBTAG, 'RE', 1, 0 FROM ADRESSEN WHERE "
                        "ADR_INR = 3")},
    };
    chargeEach(cases, false);
}

// A charge that fails stops no other: its own rows are not written, it is named among the errors, the charges before
// and after it stand, and the protocol line counts what stands. The keys drawn for rows that were rolled back stay
// unused.
TEST_F(WorkDutyChargeRows, AFailingChargeKeepsThePinnedRowsOfTheChargesBeforeIt)
{
    const ChargeCase cases[] = {
        // Bernd's booking on Clara's account, after his own two.
        {QStringLiteral("booking refused"),
         QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON BJOURNAL WHEN NEW.ADR_INR = 3 AND NEW.NAME = 'Berg, "
                        "Bernd' BEGIN SELECT RAISE(ABORT, 'refused'); END")},
        // Emil's membership cannot be written.
        {QStringLiteral("membership refused"),
         QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON ABTEILUNGEN WHEN NEW.ADR_INR = 5 BEGIN SELECT "
                        "RAISE(ABORT, 'refused'); END")},
        // Dora's address row cannot be saved (her open balance is written before, and goes with it).
        {QStringLiteral("address refused"),
         QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF ARBD_JN ON ADRESSEN WHEN NEW.ADR_INR = 4 BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END")},
    };
    chargeEach(cases, true);
}

// Members who pay for themselves and hold their department's key are charged by statements for many at once: the
// rows of each are those charging each alone writes (above), in a few statements per group instead of dozens per
// membership.
TEST_F(WorkDutyChargeRows, ManyPlainChargesTakeAFewStatementsEach)
{
    constexpr int members = 40;
    plainMembers(members);
    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 1;
    StatementRecorder recorder(db().database()->handle());
    EXPECT_EQ(run->Execute(nullptr, 2), members + 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN WHERE ARBD_SOLL > 0")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(), members + 1);
    // One statement settles the memberships of a group, one saves its addresses.
    EXPECT_EQ(recorder.started(QStringLiteral("UPDATE ABTEILUNGEN")), 1);
    EXPECT_EQ(recorder.started(QStringLiteral("UPDATE ADRESSEN SET ARBD_JN")), 1);
    EXPECT_LT(recorder.started(QString()), 18 * (members + 1));
}

// A group whose bookings are refused at a row in the middle of their statement goes back whole, the rows the same
// statement wrote before that one with it; its memberships are then charged one by one, all but the refused one. A
// row of the group left behind would be a second charge of its member.
TEST_F(WorkDutyChargeRows, AGroupRefusedInTheMiddleOfAStatementLeavesNoRowOfIt)
{
    plainMembers(40);
    // A booking of another account under the name of the group's 21st member, whose charge the index then refuses.
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN, BS_NR, NAME) VALUES (900, 1, '1', 1, "
                           "NULL, 1, 'Name30, Vorname')"));
    execute(QStringLiteral("CREATE UNIQUE INDEX refuse ON BJOURNAL (NAME) WHERE NAME = 'Name30, Vorname'"));
    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 1;
    run->Execute(nullptr, 2);
    EXPECT_GT(errors.Count(), 0);
    const auto charges = [this](const QString &condition) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID <> 900 AND ") + condition).toInt();
    };
    EXPECT_EQ(charges(QStringLiteral("ADR_INR BETWEEN 10 AND 29")), 20);
    EXPECT_EQ(charges(QStringLiteral("ADR_INR BETWEEN 30 AND 49")), 19);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADR_INR FROM ABTEILUNGEN WHERE ADR_INR BETWEEN 30 AND 49 AND ARBD_SOLL = "
                                    "10"))
                  .toInt(),
              30);
}

// An error still in the club's collection from before (shown or not yet) does not keep the run from charging.
TEST_F(WorkDutyChargeRows, AnEarlierErrorDoesNotStopTheCharge)
{
    errors.Add(1, QStringLiteral("vorher"), QStringLiteral("vorher"), QStringLiteral("Test"), QStringLiteral("vorher"));
    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 1;
    EXPECT_EQ(run->Execute(nullptr, 2), 6);
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN WHERE ARBD_SOLL > 0")).toInt(), 0);
}

// A family charged in one group writes what charging each of its memberships alone writes: the payer's account
// takes the charges of the members he pays for, before and after his own, and each save writes the balances of
// its own and its payer's account as they stood then. The head's account starts with a booking whose credit is
// empty, so that its open balance reads 0 before the charge and the booked amount after it.
TEST_F(WorkDutyChargeRows, AFamilyChargedTogetherWritesWhatChargingEachAloneWrites)
{
    execute(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_SOLL = 0"));
    // By name: Anton before his payer Hanna, Zoe after her.
    const struct
    {
        qint32 key;
        QString firstName;
        double target;
    } family[] = {{21, QStringLiteral("Anton"), 3}, {20, QStringLiteral("Hanna"), 6}, {22, QStringLiteral("Zoe"), 2}};
    for (const auto &member : family) {
        addAddress(member.key, 20, QStringLiteral("Fuchs"), member.firstName);
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, ARBD_SOLL, ARBD_IST, "
                               "ARBD_GELDWERT) VALUES (?, ?, 1, 'A', ?, 1, 12.5)"),
                {member.key + 100, member.key, member.target});
    }
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN, BS_NR) VALUES (900, 20, '1', 12.5, "
                           "NULL, 1)"));
    const QString before = folder.filePath(QStringLiteral("family.mdb"));
    ASSERT_TRUE(db().BackupTo(before, QStringLiteral("Test"), QStringLiteral("copy")));

    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 1;
    {
        StatementRecorder recorder(db().database()->handle());
        EXPECT_EQ(run->Execute(nullptr, 2), 3);
        // The three addresses were saved together.
        EXPECT_EQ(recorder.started(QStringLiteral("UPDATE ADRESSEN SET ARBD_JN")), 1);
    }
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Besides the charges the run writes its own entry in the change history, with the number it drew.
    execute(QStringLiteral("DELETE FROM HISTORY WHERE WERTALT = 'Belastung Arbeitsdienst'"));
    execute(QStringLiteral("UPDATE SATZZAEHLER SET WERT = WERT - 1 WHERE TABELLE = 'HISTORY' AND FELD = 'ID'"));
    const QStringList byRun = rows();
    EXPECT_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = 20")).toDouble(),
              12.5 + 62.5 + 25 + 12.5);

    application.reset();
    ASSERT_TRUE(QFile::remove(databasePath));
    ASSERT_TRUE(QFile::copy(before, databasePath));
    open();
    for (const auto &member : family)
        chargeAlone(member.key, 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(pinnedrows::changes(rows(), byRun), QStringList());
}

} // namespace
