// The grid over a statement: the values of its result columns with the columns' formats and the map's rules, sorting
// by running the statement in another order, reading a page at a time only what is shown, rows changed after the
// grid showed them, and a statement that fails.

#include "ListFixture.h"

#include "lists/StatementSource.h"

namespace {

// Runs lists::StatementSource against a real table and checks what a platform::DataGrid shows of
// it. SetUp fills the table, statement() wraps an SQL text and its bound values in a source, and a
// test hands that source to a grid, then compares cell texts, row counts or reported errors.
// RowsRead() of the source serves as the meter for how much was fetched, so those tests keep a
// pointer to the source the grid also holds. Rows the grid has read stay as they were until
// Refetch(), a new order or a new source makes it read again.
class StatementSource : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        // The rows go in as Müller, Adler, Öztürk, bauer, Bäcker with rising IDs, and the expected
        // lists below rest on that order.
        insert(fivePeople());
    }

    // The values fill the ? marks of the statement in their order. The two fixed names come back
    // as Objekt and Routine of a reported error, which the failing statement's test checks.
    std::shared_ptr<lists::StatementSource> statement(const QString &sql, const QVariantList &values = {})
    {
        return std::make_shared<lists::StatementSource>(&db(), sql, values, QStringLiteral("Test"),
                                                        QStringLiteral("Liste"));
    }
};

} // namespace

TEST_F(StatementSource, ColumnsShowTheResultColumnsWithFormatsAndRules)
{
    using Rule = platform::DataGridCellRule;
    // In a map entry the grid's column stands first and the result column second: Mitglied shows
    // VORNAME. PositiveOnly leaves Müller's 12 and turns Adler's 0 into an empty text.
    const std::vector<ColumnCase> cases = {
        {"a column by the grid column's key", "NAME", {}, {}, {"Müller", "Adler"}},
        {"the key without regard to case", "name", {}, {}, {"Müller", "Adler"}},
        {"a computed column by its name", "Anzeige", {}, {}, {"Müller, Anna", "Adler, Eva"}},
        {"a column mapped to another one", "Mitglied", {}, {{"Mitglied", "VORNAME"}}, {"Anna", "Eva"}},
        {"an amount in the column's format", "BEITRAG", "#,##0.00", {}, {"1.234,50", "0,00"}},
        {"a date in the column's format; a missing one stays empty", "EINTRITT", "dd.mm.yyyy", {}, {"13.12.2026", ""}},
        {"a truth value", "ZAHLER", {}, {}, {"Wahr", "Falsch"}},
        {"a number only above zero", "NUMMER", {}, {{"NUMMER", "NUMMER", Rule::PositiveOnly}}, {"12", ""}},
        {"a text trimmed", "KENNUNG", {}, {{"KENNUNG", "KENNUNG", Rule::Trimmed}}, {"A7", "B"}},
    };
    expectColumns(cases, [this] {
        // The bound 2 keeps just Müller and Adler, and ORDER BY ID puts them in the order of the
        // two expected texts.
        return statement(QStringLiteral("SELECT NAME, VORNAME, NAME & ', ' & VORNAME AS Anzeige, BEITRAG, EINTRITT, "
                                        "ZAHLER, NUMMER, KENNUNG FROM LISTE WHERE ID <= ? ORDER BY ID"),
                         {2});
    });
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(StatementSource, SortingRunsTheStatementInTheGridsOrder)
{
    auto source = statement(QStringLiteral("SELECT * FROM LISTE ORDER BY ID DESC"));
    auto grid = shownGrid();
    grid->setSource(source);

    struct Case
    {
        const char *name;
        std::function<void()> sort;
        QStringList names;
    };
    // The cases run in sequence on one grid and build on the keys left before: the click on NAME
    // gives descending order because the case above it had already sorted NAME ascending. In
    // German order Bäcker comes before bauer and Öztürk last; by character codes bauer would
    // follow Müller.
    const std::vector<Case> cases = {
        {"the statement's own order", [] {}, {"Bäcker", "bauer", "Öztürk", "Adler", "Müller"}},
        {"texts in German order without regard to case",
         [&] { grid->AddSortKey(QStringLiteral("NAME")); },
         {"Adler", "Bäcker", "bauer", "Müller", "Öztürk"}},
        {"a second click turns it",
         [&] { grid->Model()->SortByHeaderClick(QStringLiteral("NAME")); },
         {"Öztürk", "Müller", "bauer", "Bäcker", "Adler"}},
        {"numbers by value",
         [&] { grid->Model()->SortByHeaderClick(QStringLiteral("NUMMER")); },
         {"Adler", "Öztürk", "bauer", "Müller", "Bäcker"}},
        {"amounts by value, descending",
         [&] {
             grid->setSortKeys({{QStringLiteral("BEITRAG"), Qt::DescendingOrder}});
         },
         {"Müller", "Öztürk", "bauer", "Bäcker", "Adler"}},
        {"dates by date, a missing one first",
         [&] {
             grid->setSortKeys({{QStringLiteral("EINTRITT"), Qt::AscendingOrder}});
         },
         {"Adler", "bauer", "Öztürk", "Bäcker", "Müller"}},
        {"no keys: the statement's own order again",
         [&] { grid->ClearSortKeys(); },
         {"Bäcker", "bauer", "Öztürk", "Adler", "Müller"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the sort, so that rows fetched by the sort itself count as well as those
        // fetched by reading the column. The table has five rows, so a second reading of them
        // would break the limit.
        const qint64 before = source->RowsRead();
        c.sort();
        EXPECT_EQ(column(*grid, QStringLiteral("NAME")), c.names);
        EXPECT_LE(source->RowsRead() - before, 5) << "one page for each order";
    }

    // A statement with TOP keeps its own rows and sorts them.
    auto top = statement(QStringLiteral("SELECT TOP 3 * FROM LISTE ORDER BY BEITRAG DESC"));
    grid->setSource(top);
    EXPECT_EQ(column(*grid, QStringLiteral("NAME")), QStringList({"Müller", "Öztürk", "bauer"}));
    // TOP must pick its rows by BEITRAG before the grid's order applies. Were the statement's
    // ORDER BY merely replaced, the three rows would be Adler, Bäcker and bauer.
    grid->AddSortKey(QStringLiteral("NAME"));
    EXPECT_EQ(column(*grid, QStringLiteral("NAME")), QStringList({"bauer", "Müller", "Öztürk"}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(StatementSource, AGridOfManyRowsReadsThePagesItShows)
{
    insertMany(10000);
    auto source = statement(QStringLiteral("SELECT * FROM LISTE ORDER BY ID"));
    // The limits in the steps are multiples of this size: 50 is one page, 100 two, 150 three.
    source->setPageSize(50);
    auto grid = shownGrid();
    grid->setSource(source);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->ItemCount(), 10005);

    struct Step
    {
        const char *name;
        std::function<void()> run;
        qint64 readAtMost;
    };
    const std::vector<Step> steps = {
        {"showing the first rows", [] {}, 50},
        {"going to a row far below", [&] { grid->setRow(9000); }, 100},
        {"a cell of the last row", [&] { grid->CellText(10005, QStringLiteral("NAME")); }, 50},
        // The current row keeps its place: the rows around it and those first in view.
        {"sorting by the statement", [&] { grid->AddSortKey(QStringLiteral("NUMMER"), Qt::DescendingOrder); }, 150},
        {"grouping needs every row, in one go", [&] { grid->AddGroup(QStringLiteral("BEITRAG")); }, 10005},
    };
    // Starting at zero charges the first step with what setSource and the first display have read.
    qint64 before = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // Reads made while events are processed must count for this step and not for the next one.
        QCoreApplication::processEvents();
        // A step that reads nothing fails too, so each one has to reach rows not yet held.
        EXPECT_GT(source->RowsRead(), before);
        EXPECT_LE(source->RowsRead() - before, step.readAtMost);
        before = source->RowsRead();
    }
    EXPECT_EQ(grid->CellText(1, QStringLiteral("BEITRAG")), QString()) << "a group row";
    // RowCount includes the group rows, here 10005 + 14 = 10019, whereas ItemCount above counts
    // items alone.
    EXPECT_EQ(grid->RowCount(), 10005 + 14) << "ten amounts of the many rows, four more of the first five";

    grid->ClearGroups();
    // Clearing the groups leaves the descending sort by NUMMER in place: 10000 comes first and
    // Adler, with number 0, last.
    EXPECT_EQ(grid->CellText(1, QStringLiteral("NUMMER")), QStringLiteral("10000"));
    EXPECT_EQ(grid->CellText(10005, QStringLiteral("NAME")), QStringLiteral("Adler"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(StatementSource, RowsChangedAfterTheGridShowedThemShowWhenTheGridReadsAgain)
{
    auto grid = shownGrid();
    grid->setSource(statement(QStringLiteral("SELECT * FROM LISTE WHERE NUMMER > ? ORDER BY NAME"), {5}));
    EXPECT_EQ(column(*grid, QStringLiteral("NAME")), QStringList({"Bäcker", "bauer", "Müller"}));
    grid->setRow(3);

    // Number 9 passes the bound limit of 5, so Abel belongs to the result as soon as the statement
    // runs again, and comes first by name.
    insert({{"Abel", "Karl", 9}});
    ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("UPDATE LISTE SET VORNAME = 'Hanna' WHERE NAME = 'Müller'"),
                                QStringLiteral("Test"), QStringLiteral("update")));
    // Reading the names above has already loaded all three rows, so the count and Müller's old
    // first name still come from what the grid holds.
    EXPECT_EQ(grid->ItemCount(), 3);
    EXPECT_EQ(grid->CellText(3, QStringLiteral("VORNAME")), QStringLiteral("Anna"));

    grid->Refetch();
    EXPECT_EQ(column(*grid, QStringLiteral("NAME")), QStringList({"Abel", "Bäcker", "bauer", "Müller"}));
    // Abel's arrival moves Müller from row 3 to row 4.
    EXPECT_EQ(grid->CellText(4, QStringLiteral("VORNAME")), QStringLiteral("Hanna"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(StatementSource, AFailingStatementIsReportedOnceAndShowsNoRows)
{
    auto grid = shownGrid();
    // setSource itself returns false when the statement can't be run, before any cell is asked
    // for.
    EXPECT_FALSE(grid->setSource(statement(QStringLiteral("SELECT * FROM FEHLT")), {{"NAME", "NAME"}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->ItemCount(), 0);
    // Has to stop the test when nothing was reported, since Item(1), the first error, is read
    // below.
    ASSERT_GE(errors.Count(), 1);
    EXPECT_LE(errors.Count(), 2) << "the names and the count; no report per row";
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("Test"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Liste"));
}
