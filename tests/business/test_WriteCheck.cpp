// The watch over what SQLite is told to write (WriteCheck.h), on a club made from the dictionary: each kind of fault
// it covers, planted, is found and named with its table, row and statement; the program's roads and the rows a unit
// of work leaves sound pass, also when a row was written twice inside the unit. Another program of the test, and a
// program of the build the test starts, report theirs into the file the test reads.

#include "ClubFixture.h"
#include "OtherUser.h"
#include "TimeBounds.h"
#include "WriteCheck.h"

#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "pattern/RunInsertRow.h"
#include "pattern/TableLayout.h"
#include "pattern/UnitOfWork.h"
#include "pattern/WriterStamp.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsKOMMUNIKATIONItem.h"

#include <functional>
#include <QProcess>

namespace {

class WriteCheck : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Anna, stamped as a save of the day before; Otto, as an earlier version left him, without a stamp.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, GEBTAG, "
                               "ZAHLART, KZEHEMALIG, LAENDERUNG, LUSER) VALUES (1, 10, 10, 1, 'Anna', 'Berger', ?, "
                               "'RE', 0, ?, 'admin'), (2, 20, 20, 2, 'Otto', 'Otto', ?, 'RE', 0, NULL, NULL)"),
                {day(1980, 5, 24), day(2026, 12, 12), day(1970, 1, 1)});
        // A note of Anna's, and one of an address an earlier version lost.
        execute(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT, LAENDERUNG, LUSER) VALUES "
                               "(1, 10, 1, '0561 1', ?, 'admin'), (62, 777, 1, '0561 0', ?, 'admin')"),
                {day(2026, 12, 12), day(2026, 12, 12)});
    }

    // The findings of `work` done in one unit of work of the member database, committed.
    QStringList inAUnit(const std::function<void()> &work)
    {
        writecheck::CapturedFindings found;
        {
            pattern::UnitOfWork unit(application->context());
            EXPECT_TRUE(unit.begun());
            work();
            EXPECT_TRUE(unit.commit()) << errorText();
        }
        return found.take();
    }

    // A statement of the test's own, run on the club's connection as the program would run it.
    void run(const QString &sql, const QVariantList &values = {})
    {
        EXPECT_TRUE(db().ExecuteNative(sql, values, QStringLiteral("Test"), QStringLiteral("run"))) << errorText();
    }

    QVariant now() const { return conv::toJetDate(platform::now()); }
};

TEST_F(WriteCheck, EachPlantedFaultIsFoundNamingTableRowAndStatement)
{
    const struct
    {
        const char *what;
        bool inAUnit;
        const char *sql;
        bool stampedNow;   // the statement's one value is the clock's time
        QStringList found; // each finding holds every part
    } cases[] = {
        {"a write outside a unit of work",
         false,
         "UPDATE ADRESSEN SET NAME1 = 'Neu', LAENDERUNG = ?, LUSER = 'admin', ZR_VERSION = ZR_VERSION + 1 WHERE "
         "ADR_INR = 10",
         true,
         {"UPDATE of a row of ADRESSEN (rowid ", ") outside a unit of work", "NAME1 = 'Neu'", "(for Test.run)"}},
        // An exception of the stamp's check lets no other check pass.
        {"a write outside a unit of work into a table whose stamps an exception names",
         false,
         "INSERT INTO ADRESSEN_RECENT (ID, ADR_INR, BENUTZER, LUSER, LAENDERUNG) VALUES (7, 10, 'admin', 'admin', ?)",
         true,
         {"INSERT of a row of ADRESSEN_RECENT (rowid ", ") outside a unit of work", "VALUES (7, 10, 'admin'"}},
        {"an insert without a stamp",
         true,
         "INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT) VALUES (50, 10, 1, '0561 2')",
         false,
         {"a row of KOMMUNIKATION (ID 50) inserted without a stamp", "INSERT INTO KOMMUNIKATION (ID, ADR_INR"}},
        {"an insert with the stamp of another time",
         true,
         "INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR, KOMTEXT, LAENDERUNG, LUSER) VALUES (50, 10, 1, '0561 2', "
         "46000, 'admin')",
         false,
         {"a row of KOMMUNIKATION (ID 50) inserted with a time of change that is not the unit's"}},
        {"an update that keeps the count of updates",
         true,
         "UPDATE ADRESSEN SET NAME1 = 'Neu', LAENDERUNG = ?, LUSER = 'admin' WHERE ADR_INR = 10",
         true,
         {"a row of ADRESSEN (ID 1) updated keeping its count of updates (ZR_VERSION 0)", "SET NAME1 = 'Neu'"}},
        {"an update that keeps the old time of change",
         true,
         "UPDATE ADRESSEN SET NAME1 = 'Neu', ZR_VERSION = ZR_VERSION + 1 WHERE ADR_INR = 10",
         false,
         {"a row of ADRESSEN (ID 1) updated keeping its old time of change"}},
        {"an update that leaves a row without a stamp",
         true,
         "UPDATE ADRESSEN SET NAME1 = 'Neu', ZR_VERSION = ZR_VERSION + 1 WHERE ADR_INR = 20",
         false,
         {"a row of ADRESSEN (ID 2) updated without a stamp (LAENDERUNG is empty)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantList values = c.stampedNow ? QVariantList{now()} : QVariantList{};
        QStringList found;
        if (c.inAUnit) {
            found = inAUnit([&] { run(QString::fromUtf8(c.sql), values); });
        } else {
            writecheck::CapturedFindings captured;
            run(QString::fromUtf8(c.sql), values);
            found = captured.take();
        }
        ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
        for (const QString &part : c.found)
            EXPECT_TRUE(found.first().contains(part))
                << found.first().toStdString() << "\nlacks: " << part.toStdString();
        EXPECT_TRUE(found.first().contains(QStringLiteral("member database"))) << found.first().toStdString();
        // The next case starts from the rows as planted.
        const writecheck::TestWrites planted("the planted rows put back for the next case");
        run(QStringLiteral("DELETE FROM KOMMUNIKATION WHERE ID = 50"));
        run(QStringLiteral("DELETE FROM ADRESSEN_RECENT"));
        run(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Berger', LAENDERUNG = ?, LUSER = 'admin', ZR_VERSION = 0 "
                           "WHERE ADR_INR = 10"),
            {day(2026, 12, 12)});
        run(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Otto', LAENDERUNG = NULL, ZR_VERSION = 0 WHERE ADR_INR = 20"));
    }
}

// What a unit leaves is judged as it commits: the program's roads, a row written twice, work taken back and the
// exceptions' columns pass.
TEST_F(WriteCheck, SoundWritesPass)
{
    const pattern::TableLayout &addresses = clsADRESSENItem::tableLayout();
    const pattern::TableLayout &notes = clsKOMMUNIKATIONItem::tableLayout();
    pattern::DataContext &context = application->context();
    const struct
    {
        const char *what;
        std::function<void()> work;
    } cases[] = {
        {"a stamped update",
         [&] {
             pattern::updateStamped(context, addresses,
                                    {.set = QStringLiteral("NAME1 = ?1"), .where = QStringLiteral("ADR_INR = 10")},
                                    {QStringLiteral("Neu")}, QStringLiteral("Test"), QStringLiteral("sound"));
         }},
        {"a run's new row",
         [&] {
             const pattern::RunInsertRow &row = pattern::RunInsertRow::of<clsKOMMUNIKATIONItem>();
             db().ExecuteNative(row.statement(),
                                row.values(context.writerStamp(), {{clsKOMMUNIKATIONItem::Col_ID, 60},
                                                                   {clsKOMMUNIKATIONItem::Col_ADR_INR, 10},
                                                                   {clsKOMMUNIKATIONItem::Col_NR, 1}}),
                                QStringLiteral("Test"), QStringLiteral("sound"));
         }},
        {"a row inserted bare and stamped later in the unit",
         [&] {
             run(QStringLiteral("INSERT INTO KOMMUNIKATION (ID, ADR_INR, NR) VALUES (61, 10, 1)"));
             pattern::updateStamped(context, notes, {.where = QStringLiteral("ID = 61")}, {}, QStringLiteral("Test"),
                                    QStringLiteral("sound"));
         }},
        {"an unstamped update taken back with its inner unit",
         [&] {
             pattern::UnitOfWork inner(context);
             run(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Weg' WHERE ADR_INR = 10"));
             inner.rollback();
         }},
        {"the open amounts derived from the journal",
         [&] { run(QStringLiteral("UPDATE ADRESSEN SET OFFEN = 5, OFFEN_ZAHLER = 5 WHERE ADR_INR = 10")); }},
        {"an update that changes no value", [&] { run(QStringLiteral("UPDATE ADRESSEN SET NAME1 = NAME1")); }},
        {"a row that named a row gone before the unit, saved without naming it anew",
         [&] {
             pattern::updateStamped(context, notes,
                                    {.set = QStringLiteral("KOMTEXT = 'neu'"), .where = QStringLiteral("ID = 62")}, {},
                                    QStringLiteral("Test"), QStringLiteral("sound"));
         }},
        {"a row deleted with the rows that name it",
         [&] {
             run(QStringLiteral("DELETE FROM KOMMUNIKATION WHERE ADR_INR = 20"));
             run(QStringLiteral("DELETE FROM ADRESSEN WHERE ADR_INR = 20"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(inAUnit(c.work).join(QLatin1Char('\n')).toStdString(), "");
    }

    // An item's save, alone and in a unit; the test's own rows in their scope.
    writecheck::CapturedFindings found;
    clsADRESSEN list;
    list.OpenCollection(QString(), 1);
    ASSERT_EQ(list.CountAll(), 1);
    list.Item(1)->setNAME2(QStringLiteral("geb. Krause"));
    list.Item(1)->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    {
        const writecheck::TestWrites planted("a row written by hand, outside a unit, as the test's own");
        run(QStringLiteral("UPDATE ADRESSEN SET NAME2 = 'x' WHERE ADR_INR = 20"));
    }
    EXPECT_EQ(found.take().join(QLatin1Char('\n')).toStdString(), "");
}

// Every row another row names as its owner or a row it must name (TableLayout::owners, references) is held to it:
// a row written naming one that is not stored fails its unit, also one stored of another kind; a row deleted while
// another names it too.
TEST_F(WriteCheck, EveryDeclaredReferenceOfTheMemberDatabaseIsHeldAtTheCommit)
{
    int cases = 0;
    const auto columnsOf = [this](const QString &table) {
        QStringList names;
        db().ReadRowsNative(QStringLiteral("SELECT upper(name) FROM pragma_table_info(?)"), {table},
                            [&names](const DBRow &row) {
                                names << row.text(0);
                                return true;
                            });
        return names;
    };
    for (const pattern::TableLayout *layout : pattern::registeredLayouts()) {
        if (layout->itemClass.startsWith(QLatin1String("clsFIBU")))
            continue;
        const QStringList columns = columnsOf(layout->table);
        if (columns.isEmpty())
            continue; // a table of the tests' own layouts
        std::vector<std::pair<int, QString>> named;
        for (const pattern::TableLayout::Owner &owner : layout->owners)
            if (!owner.database)
                named.emplace_back(owner.column, owner.table);
        for (const pattern::TableLayout::Reference &reference : layout->references)
            named.emplace_back(reference.column, reference.table);
        for (const auto &[column, table] : named) {
            const QString name = QString::fromLatin1(layout->columns[size_t(column)].column).toUpper();
            SCOPED_TRACE(QString(layout->table + QLatin1Char('.') + name).toStdString());
            ++cases;
            const bool keyed = columns.contains(QStringLiteral("ID"));
            const QString sql = QStringLiteral("INSERT INTO %1 (%2%3, LAENDERUNG, LUSER) VALUES (%4?, ?, 'admin')")
                                    .arg(layout->table, keyed ? QStringLiteral("ID, ") : QString(), name,
                                         keyed ? QStringLiteral("999990, ") : QString());
            const QStringList found = inAUnit([&] { run(sql, {999999, now()}); });
            ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(found.first().contains(
                QStringLiteral("inserted naming %1 = 999999 of a row of %2").arg(name, table.toUpper())))
                << found.first().toStdString();
            const writecheck::TestWrites planted("the planted row taken out for the next case");
            run(QStringLiteral("DELETE FROM %1 WHERE %2 = 999999").arg(layout->table, name));
        }
    }
    EXPECT_GT(cases, 20) << "the declared owners were not found";

    // A department named by a number that only a dues key holds.
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (900, 'B', 7, 'Beitrag')"));
    QStringList found = inAUnit([&] {
        run(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, LAENDERUNG, LUSER) VALUES (900, 10, 7, "
                           "?, 'admin')"),
            {now()});
    });
    ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found.first().contains(QStringLiteral("STAMM1.NR (ART = 'A')"))) << found.first().toStdString();
    execute(QStringLiteral("DELETE FROM ABTEILUNGEN WHERE ID = 900"));

    // The address of a note deleted, the note left.
    found = inAUnit([&] { run(QStringLiteral("DELETE FROM ADRESSEN WHERE ADR_INR = 10")); });
    ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found.first().contains(QStringLiteral("the row of ADRESSEN.ADR_INR that ADR_INR = 10 names is deleted "
                                                      "while a row of KOMMUNIKATION (ID 1) names it")))
        << found.first().toStdString();
    EXPECT_TRUE(found.first().contains(QStringLiteral("DELETE FROM ADRESSEN WHERE ADR_INR = 10")))
        << found.first().toStdString();
}

// A second program of the test writes its findings into the file the test reads at its end: read here, they are the
// test's to judge.
TEST_F(WriteCheck, AnotherProgramOfTheTestReportsIntoTheFileOfFindings)
{
    const QString file = qEnvironmentVariable(writecheck::findingsVariable);
    ASSERT_FALSE(file.isEmpty());
    writecheck::takeFindings(file);
    application.reset();
    OtherUser other;
    ASSERT_TRUE(other.start([this](const QString &) {
        open();
        db().ExecuteSQL(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Anders' WHERE ADR_INR = 10"),
                        QStringLiteral("Test"), QStringLiteral("other"));
        return QStringLiteral("geschrieben");
    }));
    EXPECT_EQ(other.ask(QStringLiteral("schreiben")), QStringLiteral("geschrieben"));
    other.end();
    const QStringList found = writecheck::takeFindings(file);
    ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found.first().contains(QStringLiteral("UPDATE of a row of ADRESSEN (rowid ")) &&
                found.first().contains(QStringLiteral("outside a unit of work")))
        << found.first().toStdString();
}

// A program of the build that links nothing of the watch, started as the converters' tests start the conversion
// tool, has it loaded ahead of its libraries and reports what it was told to write.
TEST_F(WriteCheck, AProgramOfTheBuildTheTestStartsReportsIntoTheFileOfFindings)
{
    const QString file = qEnvironmentVariable(writecheck::findingsVariable);
    ASSERT_FALSE(file.isEmpty());
    writecheck::takeFindings(file);
    application.reset();
    QProcess probe;
    probe.setProcessEnvironment(writecheck::checkedProgramEnvironment());
    probe.start(QStringLiteral(KALVERA_WRITE_CHECK_PROBE), {databasePath});
    ASSERT_TRUE(probe.waitForFinished(testtime::bound(60000)));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAll().toStdString();
    const QStringList found = writecheck::takeFindings(file);
    ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found.first().contains(QStringLiteral("INSERT of a row of KOMMUNIKATION")));
    EXPECT_TRUE(found.first().contains(QStringLiteral("outside a unit of work")));
    EXPECT_TRUE(found.first().contains(QStringLiteral("(for Probe.main)"))) << found.first().toStdString();
}

} // namespace
