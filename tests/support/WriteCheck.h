#pragma once
// The tests' watch over what SQLite is told to write (library KalveraWriteCheck, every test program and the programs
// the tests start): in the member database, the accounting's master database and a fiscal year's database
//  - every row is written inside a transaction of the database layer, which the units of work open
//    (pattern::UnitOfWork, UnitBatch, JoinedUnitOfWork);
//  - every row a unit inserts into a table that keeps a stamp (LAENDERUNG, LUSER) carries one of the unit's time,
//    and every row it changes carries a new one (one more in ZR_VERSION, a time of change of the unit's);
//  - no unit commits a row that names a row the dictionary's layouts declare it must name (TableLayout::owners,
//    TableLayout::references) while that row is not stored, nor deletes such a row while another one names it.
// What a unit leaves is judged as it commits, so that a row written twice inside it is judged by what it holds at
// the end. Each finding names the database, the table, the row, the operation and the statement that wrote it; the
// cases that are right by design stand in one table with their reasons (WriteCheckExceptions.cpp).

#include <functional>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <utility>

namespace writecheck {

// Where findings go: the test start reports them as failures of the running test.
using Report = std::function<void(const QString &finding)>;

// Installs the watch for the rest of the program: every database the layer opens for writing from now on is watched.
void watchWrites(Report report);

// The variable that names the file into which the other programs a test starts (a second program, the conversion
// tool) write their findings, one line each; the test start reads it at the end of each test.
constexpr const char *findingsVariable = "KALVERA_WRITE_FINDINGS";
// The findings written into that file since it was last read; the file is emptied.
QStringList takeFindings(const QString &file);
// The test's environment with what makes a program of the build that the test starts (the conversion tool) load
// the watch ahead of its own libraries and report into the file of findingsVariable.
QProcessEnvironment checkedProgramEnvironment();

// A test's own rows written by statement on purpose (a row planted damaged, another user's change made by hand): for as
// long as the scope lasts, no row written is judged. It covers only the test's own statements, never an operation of
// the program: keep it around those statements alone, and name why they are written by hand.
class TestWrites
{
public:
    explicit TestWrites(const char *reason);
    ~TestWrites();
    TestWrites(const TestWrites &) = delete;
    TestWrites &operator=(const TestWrites &) = delete;
};

// The findings made while it lasts, kept here instead of reported (the tests of the watch itself).
class CapturedFindings
{
public:
    CapturedFindings();
    ~CapturedFindings();
    CapturedFindings(const CapturedFindings &) = delete;
    CapturedFindings &operator=(const CapturedFindings &) = delete;

    const QStringList &findings() const { return m_findings; }
    QStringList take() { return std::exchange(m_findings, {}); }

private:
    QStringList m_findings;
    Report m_previous;
};

} // namespace writecheck
