// The root's bulk operations over members: moving former members into the archive, deleting them with every row
// that belongs to them, removing ended department memberships, and the mass data maintenance.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"

#include <functional>
#include <QMap>

namespace {

class Maintenance : public ClubFixture
{
protected:
    // An address; a member when MITGL_NR is above 0. payer 0: pays for himself.
    void addAddress(double adrInr, const QString &name, double payer = 0, double open = 0, bool former = false)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, MITGLIED, NAME1, VORNAME, "
                               "OFFEN, KZEHEMALIG) VALUES (?, ?, ?, ?, True, ?, 'Vorname', ?, ?)"),
                {qint32(adrInr), adrInr, payer > 0 ? payer : adrInr, adrInr, name, open, former});
    }

    // A membership of a department (0: the main club); an invalid exit date leaves AUSTRITT empty.
    void addMembership(double adrInr, qint32 department, const QDateTime &exit = QDateTime(), qint32 id = 0)
    {
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV) "
                               "VALUES (?, ?, ?, ?, ?, 'A')"),
                {id > 0 ? id : nextId++, adrInr, department, day(2000, 1, 1),
                 exit.isValid() ? QVariant(exit) : QVariant()});
    }

    void addDuesKey(qint32 id, double adrInr, qint32 department, qint32 key)
    {
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) "
                               "VALUES (?, 'B', ?, ?, ?)"),
                {id, adrInr, department, key});
    }

    bool isFormer(double adrInr)
    {
        return scalar(QStringLiteral("SELECT KZEHEMALIG FROM ADRESSEN WHERE ADR_INR = ?"), {adrInr}).toBool();
    }

    qint64 count(const QString &table, const QString &condition, const QVariantList &values)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition, values)
            .toLongLong();
    }

    qint32 nextId = 50000;
};

// ---------------------------------------------------------------------------------------------------------------
// DoEhemalige
// ---------------------------------------------------------------------------------------------------------------

class DoEhemalige : public Maintenance
{
protected:
    void SetUp() override
    {
        Maintenance::SetUp();
        const QDateTime june = day(2026, 6, 30);
        // 1 left; 2 leaves the main club after the key date, only department 3 ended; 3 has no main-club row.
        addAddress(1, QStringLiteral("Ausgetreten"));
        addMembership(1, 0, june);
        addAddress(2, QStringLiteral("Später"));
        addMembership(2, 0, day(2026, 12, 31));
        addMembership(2, 3, day(2026, 1, 1));
        addAddress(3, QStringLiteral("OhneHauptverein"));
        addMembership(3, 3, june);
        // Payer 10 left but pays for 11, who has not; payer 20 stays and pays for 21, who left.
        addAddress(10, QStringLiteral("ZahlerWeg"));
        addMembership(10, 0, june);
        addAddress(11, QStringLiteral("BezahltBleibt"), 10);
        addMembership(11, 0);
        addAddress(20, QStringLiteral("ZahlerBleibt"));
        addMembership(20, 0);
        addAddress(21, QStringLiteral("BezahltWeg"), 20);
        addMembership(21, 0, june);
        // Both left: 30 with an open balance, 31 with none.
        addAddress(30, QStringLiteral("Offen"), 0, 5.0);
        addMembership(30, 0, june);
        addAddress(31, QStringLiteral("Ausgeglichen"), 0, -2.0);
        addMembership(31, 0, june);
        // Left after the key date 1.12.2026 but before now (13.12.2026).
        addAddress(40, QStringLiteral("Dezember"));
        addMembership(40, 0, day(2026, 12, 10));
        // A payer and the member he pays for, both left.
        addAddress(50, QStringLiteral("ZahlerAuch"));
        addMembership(50, 0, june);
        addAddress(51, QStringLiteral("BezahltAuch"), 50);
        addMembership(51, 0, june);
    }

    QMap<int, bool> formerByAddress()
    {
        QMap<int, bool> result;
        for (int adrInr : {1, 2, 3, 10, 11, 20, 21, 30, 31, 40, 50, 51})
            result.insert(adrInr, isFormer(adrInr));
        return result;
    }
};

TEST_F(DoEhemalige, MarksWhoLeftByTheKeyDateAndKeepsPayersOfRemainingMembers)
{
    EXPECT_EQ(application->DoEhemalige(platform::vbNo, day(2026, 12, 1)), 5);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    const QMap<int, bool> expected{{1, true},  {2, false},  {3, false}, {10, false}, {11, false}, {20, false},
                                   {21, true}, {30, false}, {31, true}, {40, false}, {50, true},  {51, true}};
    EXPECT_EQ(formerByAddress(), expected);
}

TEST_F(DoEhemalige, WithoutKeyDateUsesNowAndAnswerYesIncludesOpenBalances)
{
    application->DoEhemalige(platform::vbYes, QDateTime());
    const QMap<int, bool> expected{{1, true},  {2, false}, {3, false}, {10, false}, {11, false}, {20, false},
                                   {21, true}, {30, true}, {31, true}, {40, true},  {50, true},  {51, true}};
    EXPECT_EQ(formerByAddress(), expected);
}

TEST_F(DoEhemalige, StampsTheMemberAndChangesNothingElseOfHim)
{
    const QStringList written{QStringLiteral("KZEHEMALIG"), QStringLiteral("LUSER"), QStringLiteral("LAENDERUNG"),
                              QStringLiteral("ZR_VERSION")};
    const auto row = [this, &written] {
        const DBRecordsetPtr rows = db().OpenRecordset(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = 30"),
                                                       QStringLiteral("Test"), QStringLiteral("row"));
        QVariantList values;
        for (int i = 0; rows && !rows->Eof() && i < rows->FieldCount(); ++i) {
            if (!written.contains(rows->FieldName(i).toUpper()))
                values << rows->Value(i);
        }
        return values;
    };
    const QVariantList before = row();
    application->DoEhemalige(6, day(2026, 12, 1));
    EXPECT_TRUE(isFormer(30));
    EXPECT_EQ(row(), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUSER FROM ADRESSEN WHERE ADR_INR = 30")).toString(),
              application->DBUsername());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT LAENDERUNG FROM ADRESSEN WHERE ADR_INR = 30")).toDateTime().isValid());
    // Counted as a save: a member record that held him before is refused on its save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZR_VERSION FROM ADRESSEN WHERE ADR_INR = 30")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR = ?"), {30}), 1);
}

// Each clean-up run tells its progress, step by step up to the count it has to look at.
TEST_F(DoEhemalige, EachCleanUpRunReportsItsProgressToTheEnd)
{
    const std::function<qint32(const clsApplication::BulkProgress &)> runs[] = {
        [this](const auto &progress) { return application->DoEhemalige(platform::vbNo, day(2026, 12, 1), progress); },
        [this](const auto &progress) { return application->DeleteAbteilungen(day(2026, 12, 1), progress); },
        [this](const auto &progress) {
            return application->DeleteEhemalige(platform::vbYes, day(2026, 12, 1), progress);
        },
    };
    for (const auto &run : runs) {
        QList<QPair<qint32, qint32>> steps;
        run([&steps](qint32 done, qint32 total) { steps.append({done, total}); });
        ASSERT_FALSE(steps.isEmpty());
        for (qsizetype i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i].first, i + 1);
        EXPECT_EQ(steps.last().first, steps.last().second);
    }
}

// Each clean-up run writes one history entry that names the run and what it did, whatever it changed.
TEST_F(DoEhemalige, EachCleanUpRunWritesOneHistoryEntryWithItsCount)
{
    struct Case
    {
        std::function<qint32()> run;
        const char *table;
        const char *field;
        const char *result;
    };
    const Case cases[] = {
        {[this] { return application->DoEhemalige(platform::vbNo, day(2026, 12, 1)); }, "ADRESSEN", "KZEHEMALIG",
         "Ehemalige: 5 Adressen"},
        {[this] { return application->DoEhemalige(platform::vbNo, day(2026, 12, 1)); }, "ADRESSEN", "KZEHEMALIG",
         "Ehemalige: 0 Adressen"},
        {[this] { return application->DeleteAbteilungen(day(2026, 12, 1)); }, "ABTEILUNGEN", "AUSTRITT",
         "Gelöscht: 2 Abteilungszugehörigkeiten"},
        {[this] { return application->DeleteEhemalige(platform::vbYes, day(2026, 12, 1)); }, "ADRESSEN", "ADR_INR",
         "Gelöscht: 1 Adressen"},
    };
    for (const Case &c : cases) {
        execute(QStringLiteral("DELETE FROM HISTORY"));
        c.run();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT TABELLE, FELD, WERTALT, WERTNEU FROM HISTORY"),
                               QStringLiteral("Test"), QStringLiteral("history"));
        ASSERT_TRUE(rows && !rows->Eof()) << c.result;
        EXPECT_EQ(rows->Value(0).toString(), QLatin1String(c.table));
        EXPECT_EQ(rows->Value(1).toString(), QLatin1String(c.field));
        EXPECT_EQ(rows->Value(2).toString(), QStringLiteral("Austritte bis 01.12.2026"));
        EXPECT_EQ(rows->Value(3).toString(), QString::fromUtf8(c.result));
        rows->MoveNext();
        EXPECT_TRUE(rows->Eof()) << "one entry per run";
    }
}

// ---------------------------------------------------------------------------------------------------------------
// DeleteEhemalige
// ---------------------------------------------------------------------------------------------------------------

// Tables of later parts of the system that a club's database may already hold; the tests give them the columns
// by which their rows belong to a member.
const char *const laterTables[][2] = {
    {"SOLLSTELLUNG_LOG", "ID LONG, FEHLER_ADRINR LONG, ID_BJOURNAL LONG"},
    {"BEITRAGSEINZUEGE_LOG", "ID LONG, ADRINR LONG, ADRINR_ZAHLUNGFUER LONG, ID_BJOURNAL LONG"},
    {"RECHNUNGEN", "ID LONG, ADR_INR LONG"},
    {"RECHNUNGEN_POS", "ID LONG, ID_RECHNUNG LONG"},
    {"RECHNUNGEN_MAHNUNGEN", "ID LONG, ID_RECHNUNG LONG"},
    {"RECHNUNGEN_ZAHLUNGEN", "ID LONG, ID_RECHNUNG LONG"},
    {"SELEKTIONEN_MANUELL", "ID LONG, ID_SELEKTION LONG, ID_ADRESSE LONG"},
    {"MANUELLE_LST", "ID LONG, ART LONG, ADR_INR LONG"},
    {"TXDOKUMENTE_DATASOURCE", "ID LONG, ID_DOKUMENT LONG, ADR_INR LONG"},
};

const QStringList memberTables{
    QStringLiteral("ADRESSEN"),
    QStringLiteral("KOMMUNIKATION"),
    QStringLiteral("ARBEITSDIENST"),
    QStringLiteral("ABTEILUNGEN"),
    QStringLiteral("ZAEHLERSTAENDE"),
    QStringLiteral("BEITRAGSSCHLUESSEL"),
    QStringLiteral("BJOURNAL"),
    QStringLiteral("SOLLSTELLUNG_LOG"),
    QStringLiteral("BEITRAGSEINZUEGE_LOG"),
    QStringLiteral("RECHNUNGEN"),
    QStringLiteral("RECHNUNGEN_POS"),
    QStringLiteral("RECHNUNGEN_MAHNUNGEN"),
    QStringLiteral("RECHNUNGEN_ZAHLUNGEN"),
    QStringLiteral("EHRUNGEN"),
    QStringLiteral("FUNKTIONEN"),
    QStringLiteral("MERKMALE"),
    QStringLiteral("HISTORY"),
    QStringLiteral("ADRESSEN_RECENT"),
    QStringLiteral("SELEKTIONEN_MANUELL"),
    QStringLiteral("MANUELLE_LST"),
    QStringLiteral("TXDOKUMENTE_DATASOURCE"),
};

class DeleteEhemalige : public Maintenance
{
protected:
    void SetUp() override
    {
        Maintenance::SetUp();
        for (const auto &table : laterTables) {
            const QString name = QString::fromLatin1(table[0]);
            if (db().TableExists(name))
                continue;
            ASSERT_TRUE(
                db().ExecuteNative(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, QString::fromLatin1(table[1])), {},
                                   QStringLiteral("Test"), QStringLiteral("SetUp")))
                << errorText();
        }
    }

    // A member with a row of every kind; all rows carry IDs from base to base + 99.
    void addMemberWithEveryRow(double adrInr, qint32 base, const QDateTime &exit, double open = 0)
    {
        const auto id = [base](int k) { return base + k; };
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, MITGLIED, NAME1, OFFEN, "
                               "KZEHEMALIG) VALUES (?, ?, ?, ?, True, 'Mitglied', ?, False)"),
                {id(0), adrInr, adrInr, adrInr, open});
        addMembership(adrInr, 0, exit, id(1));
        addMembership(adrInr, 3, exit, id(2));
        execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (?, ?, 5, 'a@b.de')"),
                {id(3), adrInr});
        execute(QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN) VALUES (?, 3, ?, 2)"),
                {id(4), adrInr});
        addDuesKey(id(5), adrInr, 3, 12);
        execute(QStringLiteral("INSERT INTO ZAEHLERSTAENDE (ID, ID_BEITRAGSSCHLUESSEL, ZAEHLERNEU) VALUES (?, ?, 7)"),
                {id(6), id(5)});
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN) VALUES (?, ?, '1', 10, 0)"),
                {id(7), adrInr});
        execute(QStringLiteral("INSERT INTO SOLLSTELLUNG_LOG (ID, FEHLER_ADRINR, ID_BJOURNAL) VALUES (?, ?, 0)"),
                {id(8), adrInr});
        execute(QStringLiteral("INSERT INTO SOLLSTELLUNG_LOG (ID, FEHLER_ADRINR, ID_BJOURNAL) VALUES (?, 0, ?)"),
                {id(9), id(7)});
        execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ADRINR) VALUES (?, ?)"), {id(10), adrInr});
        execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ADRINR_ZAHLUNGFUER) VALUES (?, ?)"),
                {id(11), adrInr});
        execute(QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ID_BJOURNAL) VALUES (?, ?)"), {id(12), id(7)});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR) VALUES (?, ?)"), {id(13), adrInr});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG) VALUES (?, ?)"), {id(14), id(13)});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_MAHNUNGEN (ID, ID_RECHNUNG) VALUES (?, ?)"), {id(15), id(13)});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_ZAHLUNGEN (ID, ID_RECHNUNG) VALUES (?, ?)"), {id(16), id(13)});
        execute(QStringLiteral("INSERT INTO EHRUNGEN (ID, ADR_INR, NR_EH) VALUES (?, ?, 1)"), {id(17), adrInr});
        execute(QStringLiteral("INSERT INTO FUNKTIONEN (ID, ADR_INR, NR_FU) VALUES (?, ?, 1)"), {id(18), adrInr});
        execute(QStringLiteral("INSERT INTO MERKMALE (ID, ADR_INR, NR) VALUES (?, ?, 1)"), {id(19), adrInr});
        execute(QStringLiteral("INSERT INTO HISTORY (ID, TABELLE, ADR_INR) VALUES (?, 'ADRESSEN', ?)"),
                {id(20), adrInr});
        execute(QStringLiteral("INSERT INTO ADRESSEN_RECENT (ID, ADR_INR, BENUTZER) VALUES (?, ?, 'admin')"),
                {id(21), adrInr});
        execute(QStringLiteral("INSERT INTO SELEKTIONEN_MANUELL (ID, ID_SELEKTION, ID_ADRESSE) VALUES (?, 1, ?)"),
                {id(22), adrInr});
        execute(QStringLiteral("INSERT INTO MANUELLE_LST (ID, ART, ADR_INR) VALUES (?, 0, ?)"), {id(23), adrInr});
        execute(QStringLiteral("INSERT INTO TXDOKUMENTE_DATASOURCE (ID, ID_DOKUMENT, ADR_INR) VALUES (?, 1, ?)"),
                {id(24), adrInr});
    }

    // Rows per table whose IDs lie in the member's range.
    QMap<QString, qint64> rowsOf(qint32 base)
    {
        QMap<QString, qint64> rows;
        // The runs' own history entries belong to no member.
        for (const QString &table : memberTables)
            rows.insert(table,
                        count(table,
                              table == QLatin1String("HISTORY") ? QStringLiteral("ID BETWEEN ? AND ? AND ADR_INR > 0")
                                                                : QStringLiteral("ID BETWEEN ? AND ?"),
                              {base, base + 99}));
        return rows;
    }

    bool exists(double adrInr)
    {
        return count(QStringLiteral("ADRESSEN"), QStringLiteral("ADR_INR = ?"), {adrInr}) > 0;
    }
};

TEST_F(DeleteEhemalige, DeletesEveryRowOfTheFormerMemberAndNothingOfOthers)
{
    addMemberWithEveryRow(100, 1000, day(2026, 6, 30));
    addMemberWithEveryRow(200, 2000, QDateTime());      // current member
    addMemberWithEveryRow(300, 3000, day(2026, 12, 5)); // leaves after the key date
    const QMap<QString, qint64> current = rowsOf(2000);
    const QMap<QString, qint64> later = rowsOf(3000);
    for (auto it = current.cbegin(); it != current.cend(); ++it)
        ASSERT_GT(it.value(), 0) << qPrintable(it.key());

    application->DeleteEhemalige(platform::vbNo, day(2026, 12, 1));
    EXPECT_EQ(errors.Count(), 0) << errorText();

    QMap<QString, qint64> none;
    for (const QString &table : memberTables)
        none.insert(table, 0);
    EXPECT_EQ(rowsOf(1000), none);
    EXPECT_EQ(rowsOf(2000), current);
    EXPECT_EQ(rowsOf(3000), later);
}

TEST_F(DeleteEhemalige, OpenBalanceOnlyWithAnswerYes)
{
    const QDateTime june = day(2026, 6, 30);
    for (const qint16 answer : {qint16(7), qint16(0), qint16(1)}) {
        addAddress(1, QStringLiteral("Offen"), 0, 5.0);
        addMembership(1, 0, june);
        application->DeleteEhemalige(answer, day(2026, 12, 1));
        EXPECT_TRUE(exists(1)) << "answer " << answer;
        execute(QStringLiteral("DELETE FROM ADRESSEN"));
        execute(QStringLiteral("DELETE FROM ABTEILUNGEN"));
    }
    addAddress(1, QStringLiteral("Offen"), 0, 5.0);
    addMembership(1, 0, june);
    application->DeleteEhemalige(platform::vbYes, day(2026, 12, 1));
    EXPECT_FALSE(exists(1));
}

TEST_F(DeleteEhemalige, KeepsPayersArchivedMembersAndMembersWhoJoinedAgain)
{
    const QDateTime june = day(2026, 6, 30);
    // 1 left but pays for 2, who left too and is deleted in the same run after him.
    addAddress(1, QStringLiteral("Zahler"));
    addMembership(1, 0, june);
    addAddress(2, QStringLiteral("Bezahlt"), 1);
    addMembership(2, 0, june);
    // 3 is in the archive already; 4 has no main-club row; 5 left and joined again.
    addAddress(3, QStringLiteral("Archiv"), 0, 0, true);
    addMembership(3, 0, june);
    addAddress(4, QStringLiteral("Abteilung"));
    addMembership(4, 3, june);
    addAddress(5, QStringLiteral("Wieder"));
    addMembership(5, 0, day(2020, 3, 31));
    addMembership(5, 0);

    application->DeleteEhemalige(platform::vbNo, day(2026, 12, 1));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(exists(1));
    EXPECT_FALSE(exists(2));
    EXPECT_TRUE(exists(3));
    EXPECT_TRUE(exists(4));
    EXPECT_TRUE(exists(5));
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR = 5"), {}), 2);
}

TEST_F(DeleteEhemalige, AFailedDeleteStopsTheRunAndRollsEveryMemberBack)
{
    addMemberWithEveryRow(100, 1000, day(2026, 6, 30));
    addMemberWithEveryRow(200, 2000, day(2026, 6, 30));
    const QMap<QString, qint64> first = rowsOf(1000);
    const QMap<QString, qint64> second = rowsOf(2000);
    // The database refuses to delete the second member's characteristic, after the first member is gone.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER MERKMAL_GESPERRT BEFORE DELETE ON MERKMALE "
                                                  "WHEN OLD.ADR_INR = 200 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    EXPECT_EQ(application->DeleteEhemalige(platform::vbNo, day(2026, 12, 1)), 0);
    EXPECT_EQ(errors.Count(), 1) << errorText();
    EXPECT_EQ(rowsOf(1000), first);
    EXPECT_EQ(rowsOf(2000), second);
    EXPECT_EQ(count(QStringLiteral("HISTORY"), QStringLiteral("ADR_INR = 0"), {}), 0) << "no entry for a failed run";
    EXPECT_EQ(db().TransactionLevel(), 0);

    execute(QStringLiteral("DROP TRIGGER MERKMAL_GESPERRT"));
    EXPECT_EQ(application->DeleteEhemalige(platform::vbNo, day(2026, 12, 1)), 2);
    EXPECT_FALSE(exists(100));
    EXPECT_FALSE(exists(200));
}

// ---------------------------------------------------------------------------------------------------------------
// DeleteAbteilungen
// ---------------------------------------------------------------------------------------------------------------

TEST_F(Maintenance, DeleteAbteilungenRemovesEndedMembershipsWithTheirDuesKeys)
{
    const QDateTime june = day(2026, 6, 30);
    addAddress(1, QStringLiteral("Abteilungswechsel"));
    addMembership(1, 0, june, 10); // the main club stays, ended or not
    addMembership(1, 3, june, 11);
    addMembership(1, 5, QDateTime(), 12);
    addDuesKey(101, 1, 3, 12);
    addDuesKey(102, 1, 5, 13);
    addDuesKey(103, 1, 0, 14);
    execute(QStringLiteral("INSERT INTO ZAEHLERSTAENDE (ID, ID_BEITRAGSSCHLUESSEL) VALUES (1, 101)"));
    execute(QStringLiteral("INSERT INTO ZAEHLERSTAENDE (ID, ID_BEITRAGSSCHLUESSEL) VALUES (2, 102)"));
    execute(QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN) VALUES (1, 3, 1, 2)"));
    execute(QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN) VALUES (2, 5, 1, 2)"));
    // 2 left department 3 and joined it again; 3 has an open balance; 4 is in the archive; 5 leaves after the key date.
    addAddress(2, QStringLiteral("Wieder"));
    addMembership(2, 3, june, 21);
    addMembership(2, 3, QDateTime(), 22);
    addDuesKey(201, 2, 3, 12);
    addAddress(3, QStringLiteral("Offen"), 0, 5.0);
    addMembership(3, 3, june, 31);
    addAddress(4, QStringLiteral("Archiv"), 0, 0, true);
    addMembership(4, 3, june, 41);
    addAddress(5, QStringLiteral("Später"));
    addMembership(5, 3, day(2026, 12, 5), 51);

    EXPECT_EQ(application->DeleteAbteilungen(day(2026, 12, 1)), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUSER FROM ADRESSEN WHERE ADR_INR = 1")).toString(),
              application->DBUsername());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT LUSER FROM ADRESSEN WHERE ADR_INR = 5")).toString().isEmpty());

    const auto ids = [this](const QString &table) {
        QList<qint64> result;
        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" ORDER BY ID"),
                               QStringLiteral("Test"), QStringLiteral("ids"));
        for (; rows && !rows->Eof(); rows->MoveNext())
            result << rows->Value(0).toLongLong();
        return result;
    };
    EXPECT_EQ(ids(QStringLiteral("ABTEILUNGEN")), (QList<qint64>{10, 12, 22, 31, 41, 51}));
    EXPECT_EQ(ids(QStringLiteral("BEITRAGSSCHLUESSEL")), (QList<qint64>{102, 103, 201}));
    EXPECT_EQ(ids(QStringLiteral("ZAEHLERSTAENDE")), (QList<qint64>{2}));
    EXPECT_EQ(ids(QStringLiteral("ARBEITSDIENST")), (QList<qint64>{2}));
}

// ---------------------------------------------------------------------------------------------------------------
// Massendatenpflege
// ---------------------------------------------------------------------------------------------------------------

class Massendatenpflege : public Maintenance
{
protected:
    enum Feld { Ort = 1, Arbeitsstunden = 2, DritterTermin = 3, Geburtstag = 4, KeineSpalte = 5, JaNein = 6 };

    void SetUp() override
    {
        Maintenance::SetUp();
        // The test's own dictionary in place of the club's.
        execute(QStringLiteral("DELETE FROM FELDER"));
        const auto field = [this](qint32 id, const QString &table, const QString &column, qint32 type) {
            execute(
                QStringLiteral("INSERT INTO FELDER (ID, TABELLE, DBFELD, CAPTION, DATENTYP) VALUES (?, ?, ?, ?, ?)"),
                {id, table, column, column, type});
        };
        field(Ort, QStringLiteral("ADRESSEN"), QStringLiteral("ORT"), 0);
        field(Arbeitsstunden, QStringLiteral("ADRESSEN"), QStringLiteral("ARBD_SOLL"), 2);
        field(DritterTermin, QStringLiteral("beitragsschluesselalleadressen as beitragsschluessel"),
              QStringLiteral("beitragsschluessel.datum3 as bs_datum3"), 3);
        field(Geburtstag, QStringLiteral("ADRESSEN"), QStringLiteral("GEBTAG"), 3);
        field(KeineSpalte, QStringLiteral("ADRESSEN"), QStringLiteral("ORT = 'x', NAME1"), 0);
        field(JaNein, QStringLiteral("ADRESSEN"), QStringLiteral("KZMAHNSPERRE"), 5);
        const QStringList places{QStringLiteral("Aachen"), QStringLiteral("Köln"), QStringLiteral("Mainz"),
                                 QStringLiteral("Zell")};
        for (int i = 0; i < places.size(); ++i) {
            addAddress(i + 1, QStringLiteral("Mitglied"));
            execute(QStringLiteral("UPDATE ADRESSEN SET ORT = ? WHERE ADR_INR = ?"), {places[i], i + 1});
        }
        // Department 3: members 1 and 3; department 5: member 4.
        addMembership(1, 3);
        addMembership(3, 3);
        addMembership(4, 5);
    }

    QStringList places()
    {
        QStringList result;
        const DBRecordsetPtr rows = db().OpenRecordset(QStringLiteral("SELECT ORT FROM ADRESSEN ORDER BY ADR_INR"),
                                                       QStringLiteral("Test"), QStringLiteral("places"));
        for (; rows && !rows->Eof(); rows->MoveNext())
            result << (rows->IsNull(0) ? QStringLiteral("<NULL>") : rows->Value(0).toString());
        return result;
    }
};

TEST_F(Massendatenpflege, SetsTheFieldWhereTheRangeAndTheRestrictionsHold)
{
    struct Case
    {
        const char *name;
        const char *selection; // nullptr: no selection
        const char *von;
        const char *bis;
        const char *neu;
        const char *abteilung;
        qint32 changed;
        QStringList places;
    };
    const QString a = QStringLiteral("Aachen"), k = QStringLiteral("Köln"), m = QStringLiteral("Mainz"),
                  z = QStringLiteral("Zell"), x = QStringLiteral("X"), null = QStringLiteral("<NULL>");
    const Case cases[] = {
        {"range A to M, in any case", nullptr, "a", "M", "X", "", 2, {x, x, m, z}},
        {"from K on", nullptr, "K", "", "X", "", 3, {a, x, x, x}},
        {"up to K", nullptr, "", "K", "X", "", 1, {x, k, m, z}},
        {"empty new value", nullptr, "", "", "", "", 4, {null, null, null, null}},
        {"departments without selection", nullptr, "", "", "X", "3, 5", 3, {x, k, x, x}},
        {"selection", "2,3,99", "", "", "X", "", 2, {a, x, x, z}},
        {"selection and department", "1,2,3", "", "", "X", "3", 2, {x, k, x, z}},
        {"selection that finds nobody", "", "", "", "X", "", 0, {a, k, m, z}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList original = places();
        FixedSelection selection{QString::fromUtf8(c.selection ? c.selection : "")};
        const qint32 changed = application->Massendatenpflege(c.selection ? &selection : nullptr, Ort,
                                                              QString::fromUtf8(c.von), QString::fromUtf8(c.bis),
                                                              QString::fromUtf8(c.neu), QString::fromUtf8(c.abteilung));
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(places(), c.places);
        for (int i = 0; i < original.size(); ++i)
            execute(QStringLiteral("UPDATE ADRESSEN SET ORT = ? WHERE ADR_INR = ?"), {original[i], i + 1});
    }
}

TEST_F(Massendatenpflege, ValuesAndListsStayData)
{
    const QString attack = QStringLiteral("x' WHERE 1=1; DROP TABLE ADRESSEN; --");
    FixedSelection one{QStringLiteral("2")};
    EXPECT_EQ(application->Massendatenpflege(&one, Ort, QString(), QString(), attack, QString()), 1);
    EXPECT_EQ(places(),
              (QStringList{QStringLiteral("Aachen"), attack, QStringLiteral("Mainz"), QStringLiteral("Zell")}));
    EXPECT_EQ(application->Massendatenpflege(nullptr, Ort, attack, attack, QStringLiteral("Y"), QString()), 1);
    EXPECT_EQ(places()[1], QStringLiteral("Y"));

    // A list that is not made of numbers changes nothing and is reported.
    const QStringList before = places();
    EXPECT_EQ(application->Massendatenpflege(nullptr, Ort, QString(), QString(), QStringLiteral("Z"),
                                             QStringLiteral("3) OR (1=1")),
              0);
    EXPECT_EQ(errors.Count(), 1) << errorText();
    errors.Clear();
    FixedSelection injected{QStringLiteral("1) OR (1=1")};
    EXPECT_EQ(application->Massendatenpflege(&injected, Ort, QString(), QString(), QStringLiteral("Z"), QString()), 0);
    EXPECT_EQ(errors.Count(), 1) << errorText();
    errors.Clear();
    // A field whose DBFELD is no column of the table, and a field of a type without input form, change nothing.
    EXPECT_EQ(
        application->Massendatenpflege(nullptr, KeineSpalte, QString(), QString(), QStringLiteral("Z"), QString()), 0);
    EXPECT_EQ(errors.Count(), 1) << errorText();
    errors.Clear();
    EXPECT_EQ(application->Massendatenpflege(nullptr, JaNein, QString(), QString(), QStringLiteral("J"), QString()), 0);
    EXPECT_EQ(errors.Count(), 1) << errorText();
    EXPECT_EQ(places(), before);
    EXPECT_TRUE(db().TableExists(QStringLiteral("ADRESSEN")));
}

TEST_F(Massendatenpflege, AllMembersLeaveContactsAndEachRunIsStampedAndLoggedOnce)
{
    addAddress(9, QStringLiteral("Kontakt"));
    execute(QStringLiteral("UPDATE ADRESSEN SET MITGL_NR = 0, ORT = 'Ulm' WHERE ADR_INR = 9"));
    const qint32 historyBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt();
    EXPECT_EQ(application->Massendatenpflege(nullptr, Ort, QString(), QString(), QStringLiteral("X"), QString()), 4);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORT FROM ADRESSEN WHERE ADR_INR = 9")).toString(), QStringLiteral("Ulm"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUSER FROM ADRESSEN WHERE ADR_INR = 1")).toString(),
              application->DBUsername());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT LUSER FROM ADRESSEN WHERE ADR_INR = 9")).toString().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt(), historyBefore + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERTNEU FROM HISTORY WHERE FELD = 'ORT'")).toString(),
              QStringLiteral("X (4 Zeilen)"));
}

TEST_F(Massendatenpflege, NumbersAndDatesInRegionalFormat)
{
    EXPECT_EQ(application->Massendatenpflege(nullptr, Arbeitsstunden, QString(), QString(), QStringLiteral("12,5"),
                                             QStringLiteral("5")),
              1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ARBD_SOLL FROM ADRESSEN WHERE ADR_INR = 4")).toDouble(), 12.5);
    EXPECT_EQ(application->Massendatenpflege(nullptr, Geburtstag, QString(), QString(), QStringLiteral("1.3.1990"),
                                             QString()),
              4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEBTAG FROM ADRESSEN WHERE ADR_INR = 1")).toDateTime(), day(1990, 3, 1));
    EXPECT_EQ(application->Massendatenpflege(nullptr, Geburtstag, QStringLiteral("31.2.1990"), QString(),
                                             QStringLiteral("1.1.2000"), QString()),
              0);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, QStringLiteral("Typen unverträglich"));
}

TEST_F(Massendatenpflege, ThirdDateOfDuesKeysCarriesPaidUntilOnlyWithAStart)
{
    addDuesKey(1, 1, 3, 12);
    addDuesKey(2, 3, 5, 12);
    execute(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET DATUM3 = ?, BEZAHLT_BIS = ?"),
            {day(2025, 12, 31), day(2025, 12, 31)});
    const auto dates = [this](qint32 id) -> QString {
        const QVariantList key{id};
        return conv::Format(scalar(QStringLiteral("SELECT DATUM3 FROM BEITRAGSSCHLUESSEL WHERE ID = ?"), key),
                            QStringLiteral("dd.mm.yyyy")) +
               QLatin1Char('|') +
               conv::Format(scalar(QStringLiteral("SELECT BEZAHLT_BIS FROM BEITRAGSSCHLUESSEL WHERE ID = ?"), key),
                            QStringLiteral("dd.mm.yyyy"));
    };
    EXPECT_EQ(application->Massendatenpflege(nullptr, DritterTermin, QString(), QStringLiteral("31.12.2025"),
                                             QStringLiteral("30.6.2026"), QString()),
              2);
    EXPECT_EQ(dates(1), QStringLiteral("30.06.2026|31.12.2025"));
    EXPECT_EQ(application->Massendatenpflege(nullptr, DritterTermin, QStringLiteral("1.1.2026"), QString(),
                                             QStringLiteral("31.12.2026"), QStringLiteral("3")),
              1);
    EXPECT_EQ(dates(1), QStringLiteral("31.12.2026|31.12.2026"));
    EXPECT_EQ(dates(2), QStringLiteral("30.06.2026|31.12.2025"));
    FixedSelection member3{QStringLiteral("3")};
    EXPECT_EQ(application->Massendatenpflege(&member3, DritterTermin, QStringLiteral("1.1.2026"), QString(),
                                             QStringLiteral("1.1.2027"), QString()),
              1);
    EXPECT_EQ(dates(2), QStringLiteral("01.01.2027|01.01.2027"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Massendatenpflege, LargeSelections)
{
    // More keys than one statement binds: members 1 to 4 lie at both ends and in the middle of the list.
    QStringList keys;
    for (int i = 5; i <= 1300; ++i)
        keys << QString::number(i);
    keys.insert(0, QStringLiteral("1"));
    keys.insert(500, QStringLiteral("2"));
    keys.insert(501, QStringLiteral("3"));
    keys << QStringLiteral("4");
    FixedSelection many{keys.join(QLatin1Char(','))};
    EXPECT_EQ(application->Massendatenpflege(&many, Ort, QString(), QString(), QStringLiteral("X"), QString()), 4);
    EXPECT_EQ(places(), QStringList(4, QStringLiteral("X")));
}

} // namespace
