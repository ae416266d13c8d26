// The watch over what SQLite is told to write (WriteCheck.h) in the accounting's databases: a row of the master
// database or of a fiscal year's that a unit of work commits naming an owner its layout declares, which is not stored,
// fails the unit, as a row written outside a unit does.

#include "FibuFixture.h"
#include "WriteCheck.h"

#include "dblayer/DBRow.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "pattern/TableLayout.h"
#include "pattern/UnitOfWork.h"

namespace {

// Goes through the registered layouts of the accounting tables and, for each owner column they
// declare, commits one row naming an owner 999999. Each such commit has to leave one finding that
// names the column, the owner's table and the database. The same test ends with writes made
// outside a unit of work.
class WriteCheckAccounting : public FibuFixture
{
protected:
    // Names come back in upper case because QStringList::contains compares case. A table the file
    // does not have yields an empty list, so the result also tells in which database a table lies.
    QStringList columnsOf(clsDbLayer &layer, const QString &table)
    {
        QStringList names;
        layer.ReadRowsNative(QStringLiteral("SELECT upper(name) FROM pragma_table_info(?)"), {table},
                             [&names](const DBRow &row) {
                                 names << row.text(0);
                                 return true;
                             });
        return names;
    }
};

TEST_F(WriteCheckAccounting, EveryDeclaredOwnerOfTheAccountingIsHeldAtTheCommit)
{
    auto client = clientWithYears(3001, {2026});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    clsDbLayer &year = *client->Buchungsjahre()->Item(1)->myDbLayer();
    const QVariant now = conv::toJetDate(platform::now());
    int cases = 0;
    for (const pattern::TableLayout *layout : pattern::registeredLayouts()) {
        if (!layout->itemClass.startsWith(QLatin1String("clsFIBU")))
            continue;
        for (const pattern::TableLayout::Owner &owner : layout->owners) {
            if (owner.database)
                continue; // looked up in another file, under that file's lock
            // owner.column is an index into the layout's own columns. The name is raised to upper
            // case to match what columnsOf returns.
            const QString name = QString::fromLatin1(layout->columns[size_t(owner.column)].column).toUpper();
            // The year's tables lie in its file, the master's in the master database.
            clsDbLayer &layer = columnsOf(year, layout->table).contains(name) ? year : master();
            // The master is also the fallback when the year's file lacks the column, so the column
            // is looked for again here and the owner is skipped if neither database has it.
            const QStringList columns = columnsOf(layer, layout->table);
            if (!columns.contains(name))
                continue;
            SCOPED_TRACE(QString(layout->table + QLatin1Char('.') + name).toStdString());
            ++cases;
            // With an ID column the statement gets the fixed key 999990 and reads VALUES (999990,
            // ?, ?, 'admin'); without one both the column and the value are left out.
            const bool keyed = columns.contains(QStringLiteral("ID"));
            const QString sql = QStringLiteral("INSERT INTO %1 (%2%3, LAENDERUNG, LUSER) VALUES (%4?, ?, 'admin')")
                                    .arg(layout->table, keyed ? QStringLiteral("ID, ") : QString(), name,
                                         keyed ? QStringLiteral("999990, ") : QString());
            // Capturing starts before the unit opens and is read after the inner block has ended
            // it, so a finding made at the commit is included.
            writecheck::CapturedFindings found;
            {
                pattern::UnitOfWork unit(members->context(), &layer);
                ASSERT_TRUE(unit.begun());
                EXPECT_TRUE(layer.ExecuteNative(sql, {999999, now}, QStringLiteral("Test"), QStringLiteral("owner")))
                    << errorText();
                // The commit is expected to succeed: the missing owner shows up as a finding and
                // not as a failed commit.
                EXPECT_TRUE(unit.commit()) << errorText();
            }
            const QStringList findings = found.take();
            ASSERT_EQ(findings.size(), 1) << findings.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(findings.first().contains(
                QStringLiteral("inserted naming %1 = 999999 of a row of %2").arg(name, owner.table.toUpper())))
                << findings.first().toStdString();
            EXPECT_TRUE(findings.first().contains(&layer == &year ? QStringLiteral("fiscal year's database")
                                                                  : QStringLiteral("accounting's master database")))
                << findings.first().toStdString();
            // A table with two declared owners comes up twice with the same key 999990, so the
            // planted row must be gone before the next pass.
            const writecheck::TestWrites planted("the planted row taken out for the next case");
            ASSERT_TRUE(layer.ExecuteNative(QStringLiteral("DELETE FROM %1 WHERE %2 = 999999").arg(layout->table, name),
                                            {}, QStringLiteral("Test"), QStringLiteral("owner")));
        }
    }
    // Without this lower bound the test would pass with nothing checked if the name filter or the
    // column lookup skipped all layouts.
    EXPECT_GE(cases, 5) << "the accounting's declared owners were not found";

    // Outside a unit the year's file is written by nobody.
    writecheck::CapturedFindings found;
    // One finding is expected for the two statements together, and it names the INSERT; this
    // UPDATE is to leave none.
    ASSERT_TRUE(year.ExecuteNative(QStringLiteral("UPDATE STAPEL SET NAME = 'x'"), {}, QStringLiteral("Test"),
                                   QStringLiteral("outside")));
    ASSERT_TRUE(year.ExecuteNative(QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME) VALUES (77, 77, 'x')"), {},
                                   QStringLiteral("Test"), QStringLiteral("outside")));
    const QStringList findings = found.take();
    ASSERT_EQ(findings.size(), 1) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(findings.first().contains(QStringLiteral("INSERT of a row of STAPEL")) &&
                findings.first().contains(QStringLiteral("outside a unit of work, in the fiscal year's database")))
        << findings.first().toStdString();
}

} // namespace
