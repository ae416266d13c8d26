// The grid over a row source: which column shows which field and what of it, reading on demand, who sorts (the
// source when it can, else the grid over every row), and what stays as it was for the screens: current row,
// grouping, the screen's own cells, Qt's model rules. Also the icon list over a source.

#include "GridFixture.h"
#include "platform/DataGrid.h"
#include "platform/IconList.h"
#include "platform/PlainText.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <optional>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QTreeView>

using namespace platform;

namespace {

// Reads the names in the order the rows stand and passes over group rows, so the result can be
// compared with a list in the source's order.
QStringList names(const DataGridModel &model)
{
    QStringList values;
    for (int row = 1; row <= model.RowCount(); ++row) {
        if (model.RowType(row) == DataGridRowType::DataRow)
            values << model.Value(row, QStringLiteral("Name")).toString();
    }
    return values;
}

// One row of values with the kinds the rules of a column map deal with.
struct Entry
{
    QString name;
    int number = 0;
    // Stays invalid unless a case sets it, which is how a missing date is expressed.
    QDateTime date = {};
    QString code = {};
    // Holds a number that differs from the row's position, so a test can tell which of the two the
    // position column shows.
    int colIndex = 0;

    QString capitals() const { return name.toUpper(); }
};

// Builds a source that looks into the caller's vector instead of copying it. The vector has to
// outlive the source, and changes to it are seen at the next read.
std::shared_ptr<ObjectRowSource<Entry>> entrySource(std::vector<Entry> &entries)
{
    // Both functions go to the vector at the time of the call, so a grown or reallocated vector is
    // followed. The pointer is built by the aliasing constructor from an empty shared_ptr: it has
    // an address but no owner, and releasing it deletes nothing. Rows count from 1, hence row - 1.
    auto source = std::make_shared<ObjectRowSource<Entry>>(
        [&entries] { return int(entries.size()); },
        [&entries](int row) { return std::shared_ptr<Entry>(std::shared_ptr<Entry>(), &entries[size_t(row - 1)]); });
    // A field can come from a data member, a member function or a callable, and addField returns
    // the source so that the calls chain.
    source->addField(QStringLiteral("NAME"), &Entry::name)
        .addField(QStringLiteral("NUMMER"), &Entry::number)
        .addField(QStringLiteral("DATUM"), &Entry::date)
        .addField(QStringLiteral("KENNUNG"), &Entry::code)
        .addField(QStringLiteral("ColIndex"), &Entry::colIndex)
        .addField(QStringLiteral("GROSS"), &Entry::capitals)
        .addField(QStringLiteral("Anzeige"), [](const Entry &e) -> QString {
            return e.name + QStringLiteral(" (") + QString::number(e.number) + u')';
        });
    return source;
}

} // namespace

TEST(DataGridSource, ColumnsShowTheFieldTheMapOrTheirKeyNamesWithTheMapsRule)
{
    // One entry shown in one column: the column's key and format, the map handed over with the
    // source, the entry behind row 1 and the text the cell must show.
    struct Case
    {
        const char *name;
        QString column;
        QString format;
        DataGridColumnMap map;
        Entry entry;
        QString shown;
    };
    const QDateTime day(QDate(2026, 12, 13), QTime(0, 0));
    // A valid date that stands for no date. The rule PositiveOnly blanks it, just as it blanks 0
    // and negative numbers.
    const QDateTime zeroDate(QDate(1899, 12, 30), QTime(0, 0));
    // Builds a map of a single entry with a rule, the form most cases below need.
    const auto rule = [](const QString &column, const QString &field, DataGridCellRule r) {
        return DataGridColumnMap{{column, field, r}};
    };
    // A column without a map entry takes the field of its own key. ColIndex is the exception: it
    // keeps the row's position, 1, although the entry holds 99, until a map entry names the field
    // explicitly. A 0 is an ordinary number and is shown unless PositiveOnly applies, and Trimmed
    // turns the number 42 into text.
    const std::vector<Case> cases = {
        {"a column of the field's key, without regard to case", "name", {}, {}, {"Berger"}, "Berger"},
        {"a column mapped to another field", "Mitglied", {}, {{"Mitglied", "name"}}, {"Berger"}, "Berger"},
        {"a field the source computes", "Anzeige", {}, {}, {"Berger", 7}, "Berger (7)"},
        {"a field of a member function", "GROSS", {}, {}, {"Berger"}, "BERGER"},
        {"a number as it is", "NUMMER", {}, {}, {"", 0}, "0"},
        {"a number above zero", "NUMMER", {}, rule("NUMMER", "NUMMER", DataGridCellRule::PositiveOnly), {"", 7}, "7"},
        {"no number of 0", "NUMMER", {}, rule("NUMMER", "NUMMER", DataGridCellRule::PositiveOnly), {"", 0}, ""},
        {"no negative number", "NUMMER", {}, rule("NUMMER", "NUMMER", DataGridCellRule::PositiveOnly), {"", -3}, ""},
        {"a date in the column's format", "DATUM", "dd.mm.yyyy", {}, {"", 0, day}, "13.12.2026"},
        {"a date after the zero date",
         "DATUM",
         "dd.mm.yyyy",
         rule("DATUM", "DATUM", DataGridCellRule::PositiveOnly),
         {"", 0, day},
         "13.12.2026"},
        {"no zero date",
         "DATUM",
         "dd.mm.yyyy",
         rule("DATUM", "DATUM", DataGridCellRule::PositiveOnly),
         {"", 0, zeroDate},
         ""},
        {"no missing date", "DATUM", "dd.mm.yyyy", rule("DATUM", "DATUM", DataGridCellRule::PositiveOnly), {}, ""},
        {"a number trimmed as text", "Nr", {}, rule("Nr", "NUMMER", DataGridCellRule::Trimmed), {"", 42}, "42"},
        {"a text trimmed",
         "KENNUNG",
         {},
         rule("KENNUNG", "KENNUNG", DataGridCellRule::Trimmed),
         {"", 0, {}, "  A 7  "},
         "A 7"},
        {"the position column keeps the position", "ColIndex", {}, {}, {"", 0, {}, {}, 99}, "1"},
        {"the position column from the field the map names",
         "ColIndex",
         {},
         {{"ColIndex", "ColIndex"}},
         {"", 0, {}, {}, 99},
         "99"},
        {"a column the source does not know stays empty", "Fehlt", {}, {}, {"Berger"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the model, because the source reads the vector through a reference.
        std::vector<Entry> entries{c.entry};
        DataGridModel model;
        model.AddColumn(QStringLiteral("ColIndex"));
        // ColIndex is present already, so the cases about it must not add it a second time.
        if (model.Column(c.column) == nullptr)
            model.AddColumn(c.column).setFormat(c.format);
        // An unmapped column that finds no field is no error, so the case with the unknown column
        // expects true as well and an empty cell.
        EXPECT_TRUE(model.setSource(entrySource(entries), c.map));
        EXPECT_EQ(model.ItemCount(), 1);
        EXPECT_EQ(model.Text(1, c.column), c.shown);
    }
}

TEST(DataGridSource, AMapThatNamesWhatDoesNotExistIsRefusedAndFillsNothing)
{
    std::vector<Entry> entries{{"Berger", 7}};
    DataGridModel model;
    model.AddColumn(QStringLiteral("NAME"));
    model.AddColumn(QStringLiteral("Nr"));
    // The result false reports the bad entry, but the source is still taken: Nr stays empty while
    // NAME, which is not in the map, is filled by its key.
    EXPECT_FALSE(model.setSource(entrySource(entries), {{"Nr", "FEHLT"}}));
    EXPECT_EQ(model.Text(1, QStringLiteral("Nr")), QString());
    EXPECT_EQ(model.Text(1, QStringLiteral("NAME")), QStringLiteral("Berger")) << "the other columns are filled";
    // The map can be wrong on its other side too: here the field exists and the grid lacks the
    // column.
    EXPECT_FALSE(model.setSource(entrySource(entries), {{"Fehlt", "NUMMER"}}));

    // A column added after the source takes its field then.
    EXPECT_TRUE(model.setSource(entrySource(entries)));
    model.AddColumn(QStringLiteral("NUMMER"));
    EXPECT_EQ(model.Text(1, QStringLiteral("NUMMER")), QStringLiteral("7"));

    // Taking the source away also takes its items away; the model does not keep the old count.
    model.setSource(nullptr);
    EXPECT_EQ(model.ItemCount(), 0);
}

// What a map observer records of each entry that fills nothing: the place in the sources that gave the grid its
// source (so that a run over the screens names the line to mend), and what is missing. A column added for an item
// property counts as a promise: a source without that field is recorded too; a column of the screen's own is not.
TEST(DataGridSource, EveryEntryThatFillsNothingIsRecordedWhereTheSourceIsGiven)
{
    // Keeps one call of the observer: where holds the place of the setSource call with the grid's
    // object name, what the German message.
    struct Record
    {
        QString where;
        QString what;
    };
    std::vector<Record> records;
    // The observer is set through a free function, so it hears of grids and icon lists alike, as
    // the last part of this test shows.
    setDataGridMapObserver([&records](const QString &where, const QString &what) { records.push_back({where, what}); });
    std::vector<Entry> entries{{"Berger", 7}};
    constexpr pattern::Property name{"NAME"};
    constexpr pattern::Property number{"NUMMER"};
    constexpr pattern::Property missing{"FEHLT"};

    DataGrid grid;
    // The object name appears in brackets behind the place, so that several grids in one source
    // file can be told apart.
    grid.setObjectName(QStringLiteral("grdListe"));
    // Adding the column by property and adding it by a plain key differ: the first promises that
    // the source has the field, the second leaves the column to the screen. That is why Eigene
    // below is not recorded.
    grid.AddColumn(name, QStringLiteral("Name"));
    grid.AddColumn(QStringLiteral("Nr"));
    grid.AddColumn(QStringLiteral("Eigene"));
    EXPECT_TRUE(grid.setSource(entrySource(entries), {{QStringLiteral("Nr"), number}}));
    EXPECT_TRUE(records.empty()) << "the screen's own column is none of the source's";
    EXPECT_EQ(grid.Model()->Text(1, QStringLiteral("Nr")), QStringLiteral("7"));

    const DataGridColumnMap broken{{QStringLiteral("Nr"), missing}, {QStringLiteral("Weg"), number}};
    // Holds the line number of the first setSource call, which must stay directly below. The
    // second call is expected at line + 2, so nothing may be inserted between here and that call.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(grid.setSource(entrySource(entries), broken));
    grid.AddColumn(missing, QStringLiteral("Fehlt"));
    EXPECT_FALSE(grid.setSource(entrySource(entries)));
    // The broken map accounts for two records, one for an unknown field and one for an unknown
    // column. The third comes from the column added by property, found when the source is given
    // again without a map.
    ASSERT_EQ(records.size(), 3u);
    const QString place = QStringLiteral("tests/platform_widgets/test_DataGridSource.cpp:%1 (grdListe)").arg(line);
    EXPECT_EQ(records[0].where, place);
    // The message names both the column and the field, since either may be the misspelt one.
    EXPECT_EQ(records[0].what, QStringLiteral("die Zuordnung der Spalte \"Nr\" nennt das Feld \"FEHLT\", das die "
                                              "Quelle nicht hat"));
    EXPECT_EQ(records[1].what, QStringLiteral("die Zuordnung nennt die Spalte \"Weg\", die das Raster nicht hat"));
    EXPECT_EQ(records[2].where,
              QStringLiteral("tests/platform_widgets/test_DataGridSource.cpp:%1 (grdListe)").arg(line + 2));
    // This message has no map entry to point to and names the column's property instead.
    EXPECT_EQ(records[2].what, QStringLiteral("die Spalte \"FEHLT\" zeigt eine Eigenschaft, die die Quelle nicht hat"));

    // Without a source nothing is looked up, so nothing is missing.
    records.clear();
    // The column for the missing property is still in the grid, yet the call succeeds.
    EXPECT_TRUE(grid.setSource(nullptr));
    IconList icons;
    // An icon list checks its field names the same way and reports to the same observer. The
    // caption field exists, so the picture field is the one record.
    EXPECT_FALSE(icons.setSource(entrySource(entries), {QStringLiteral("NAME"), QStringLiteral("BILD"), QString()}));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].what, QStringLiteral("die Liste zeigt das Feld \"BILD\", das die Quelle nicht hat"));
    // The observer writes into the local vector, so it is taken out before that vector goes.
    setDataGridMapObserver({});
}

TEST(DataGridSource, ColumnsTheSourceLacksAreLeftToTheScreenAndRowStylesSeeAllCells)
{
    auto source = std::make_shared<MemberSource>(makeMembers(5));
    DataGridModel model;
    addMemberColumns(model);
    model.AddColumn(QStringLiteral("Hinweis"));
    // The request for unbound values is raised for rows of a source as well, which lets a screen
    // fill the columns the source does not know.
    QObject::connect(&model, &DataGridModel::UnboundReadData, [](int row, DataGridRowValues &values) {
        values.setValue(QStringLiteral("Hinweis"), QStringLiteral("Zeile %1").arg(row));
    });
    // The style handler reads a cell that the source filled, so the row's values must be in place
    // before the style is asked for.
    QObject::connect(&model, &DataGridModel::RowFormat, [](const DataGridRowValues &values, QString &style) {
        if (values.Value(QStringLiteral("Zahler")).toBool())
            style = QStringLiteral("Zahler");
    });
    // The style itself is empty; it has to be registered because a name the model does not know
    // would come back as no style.
    model.AddFormatStyle(QStringLiteral("Zahler"), DataGridStyle{});
    model.setSource(source);
    EXPECT_EQ(model.Text(2, QStringLiteral("Hinweis")), QStringLiteral("Zeile 2"));
    EXPECT_EQ(model.Text(2, QStringLiteral("Name")), source->members()[1].name);
    // Rows of payers carry the style and the others an empty name, checked against the source's
    // own members.
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(model.RowStyle(row), source->members()[size_t(row - 1)].payer ? "Zahler" : "") << row;
}

TEST(DataGridSource, RowsAreReadOnDemandOnceAndAGridSortReadsAllInOneGo)
{
    auto source = std::make_shared<MemberSource>(makeMembers(1000));
    DataGridModel model;
    addMemberColumns(model);
    model.setSource(source);
    EXPECT_EQ(model.ItemCount(), 1000);
    // Giving the source costs one question for the number of rows and no row.
    EXPECT_EQ(source->rowsRead, 0);

    EXPECT_EQ(model.Value(500, QStringLiteral("Name")).toString(), source->members()[499].name);
    EXPECT_EQ(model.Value(500, QStringLiteral("Ort")).toString(), source->members()[499].town);
    // Two cells of row 500 cost a single read, as the row is fetched as a whole.
    EXPECT_EQ(source->rowsRead, 1);

    // A source that cannot sort is told the grid needs every row it has not read yet, once.
    model.AddSortKey(QStringLiteral("Name"));
    // Row 500 was read already, so the sort fetches the other 999: 1 + 999 = 1000.
    EXPECT_EQ(source->rowsRead, 1000);
    // The announcement comes once and spans rows 1 to 1000, even though row 500 within it was
    // already known. A source can use it to fetch the whole range together instead of row by row.
    EXPECT_EQ(source->readAheads, (std::vector<std::pair<int, int>>{{1, 1000}}));
    model.SortByHeaderClick(QStringLiteral("Name"));
    // The opposite direction is found from the values already held.
    EXPECT_EQ(source->rowsRead, 1000);
    EXPECT_TRUE(source->sortRequests.empty());

    model.Refetch();
    model.Value(1, QStringLiteral("Name"));
    // A sorted grid cannot place its first row without knowing all of them, so after Refetch a
    // single cell brings the count to 1000 + 1000.
    EXPECT_EQ(source->rowsRead, 2000) << "Refetch of a sorted grid reads every row again";
}

TEST(DataGridSource, ASourceThatSortsItselfIsAskedInsteadOfTheGridReadingEveryRow)
{
    // The second argument makes this source sort by itself.
    auto source = std::make_shared<MemberSource>(makeMembers(1000), true);
    // The source is asked in terms of its own field numbers, not of column keys, so the expected
    // keys are built from these.
    const int name = source->FieldIndex(QStringLiteral("Name"));
    const int town = source->FieldIndex(QStringLiteral("Ort"));
    DataGridModel model;
    addMemberColumns(model);
    model.setSource(source);

    using Keys = std::vector<RowSourceSortKey>;
    // One change to the model, and what it must cost the source in sort requests and row reads.
    struct Step
    {
        const char *name;
        std::function<void()> run;
        // What the source is asked for; nullopt when it is not asked.
        std::optional<Keys> asked;
        // Whether the grid read every row to sort them itself (the rows read before are kept until a reset).
        bool gridSorts;
    };
    // The steps run on one model and build on each other, so their order matters. The two keys set
    // in step three are still in force when the groups are removed; the source already stands in
    // that order and is not asked again. The last step does ask, with an empty list of keys, which
    // differs from nullopt: the source is told to go back to its own order.
    const std::vector<Step> steps = {
        {"a sort key", [&] { model.AddSortKey(QStringLiteral("Name")); }, Keys{{name, Qt::AscendingOrder}}, false},
        {"a header click flips it", [&] { model.SortByHeaderClick(QStringLiteral("Name")); },
         Keys{{name, Qt::DescendingOrder}}, false},
        {"two keys", [&] { model.AddSortKey(QStringLiteral("Ort")); },
         Keys{{name, Qt::DescendingOrder}, {town, Qt::AscendingOrder}}, false},
        {"the same keys again", [&] { model.setSortKeys(model.SortKeys()); }, std::nullopt, false},
        {"grouped rows are sorted by the grid", [&] { model.AddGroup(QStringLiteral("Ort")); }, std::nullopt, true},
        {"ungrouped they stand in the source's order", [&] { model.ClearGroups(); }, std::nullopt, false},
        {"a column the source does not fill is sorted by the grid",
         [&] {
             model.AddColumn(QStringLiteral("Hinweis"));
             model.setSortKeys({{QStringLiteral("Hinweis"), Qt::AscendingOrder}});
         },
         std::nullopt, true},
        {"no keys: the source's own order", [&] { model.ClearSortKeys(); }, Keys{}, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // The number of requests before the step is kept so that exactly one more, or none, can be
        // required after it.
        const size_t asked = source->sortRequests.size();
        // Counts the reads of this step alone.
        source->rowsRead = 0;
        step.run();
        ASSERT_EQ(source->sortRequests.size(), asked + (step.asked ? 1 : 0));
        if (step.asked) {
            EXPECT_EQ(source->sortRequests.back(), *step.asked);
        }
        // The reads show who sorted: 1000 means that the grid fetched the rows to compare them, 0
        // that it left the order to the source or already had it.
        EXPECT_EQ(source->rowsRead, step.gridSorts ? 1000 : 0);
    }
    // After the last step the grid must show the members in the order they were made.
    QStringList expected;
    for (const Member &m : source->members())
        expected << m.name;
    EXPECT_EQ(names(model), expected);

    // Sorted by the source, row i shows the source's row i.
    model.setSortKeys({{QStringLiteral("Name"), Qt::DescendingOrder}, {QStringLiteral("Ort"), Qt::AscendingOrder}});
    // Reads the order from the source itself, row by row, so the comparison holds whatever ties
    // there are between equal names.
    QStringList sorted;
    for (int row = 1; row <= 1000; ++row)
        sorted << source->memberOfRow(row).name;
    EXPECT_EQ(names(model), sorted);
    // Guards the comparison above, which would also pass if neither side had sorted.
    EXPECT_GT(sorted.first(), sorted.last());
}

TEST(DataGridSource, StaysSoundForQtsModelTesterWhileTheSourceSortsAndTheGridGroups)
{
    auto source = std::make_shared<MemberSource>(makeMembers(2000), true);
    DataGridModel model;
    addMemberColumns(model);
    // Fatal mode ends the process at the first broken rule, so this test needs no message
    // collector and no check after each step.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setSource(source);
    model.AddSortKey(QStringLiteral("Name"));
    model.AddGroup(QStringLiteral("Ort"));
    model.SortByHeaderClick(QStringLiteral("Name"));
    model.ClearGroups();
    model.Refetch();
    // Swaps the source for one with 10 rows that does not sort, while the tester is still
    // attached. The removal that follows must announce its changes just as properly.
    model.setSource(std::make_shared<MemberSource>(makeMembers(10)));
    model.setSource(nullptr);
    EXPECT_EQ(model.RowCount(), 0);
}

TEST(DataGridSource, CurrentRowAndSelectionFollowTheirItemsThroughAGridSortAndKeepTheirPlaceThroughASourceSort)
{
    // The same steps run with both kinds of source. A grid sort moves known items, so it can
    // follow them; after a source sort the grid knows only row numbers, because the rows behind
    // them are others.
    for (const bool sortsItself : {false, true}) {
        SCOPED_TRACE(sortsItself ? "the source sorts" : "the grid sorts");
        auto source = std::make_shared<MemberSource>(makeMembers(50), sortsItself);
        DataGrid grid;
        addMemberColumns(*grid.Model());
        grid.setMultiSelect(true);
        grid.resize(700, 400);
        grid.show();
        // The wait has a limit, and the test ends here if the window does not appear in time.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, testtime::bound(5000)));
        grid.setSource(source);
        // Nothing is sorted yet, so row 7 is item 7 and row 9 below is item 9.
        grid.setRow(7);
        // Adds row 9 to the selection without clearing row 7, and selects it across all columns so
        // that it counts as one selected row.
        grid.View()->selectionModel()->select(grid.Model()->indexOfRow(9),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(grid.SelectedItemsCount(), 2);
        // Remembers who is current before the sort, to be compared by name afterwards.
        const QString name = grid.Value(QStringLiteral("Name")).toString();
        grid.AddSortKey(QStringLiteral("Name"), Qt::DescendingOrder);
        if (sortsItself) {
            // The place is kept and the person changes: row 7 now shows whoever the source has
            // sorted to position 7. The selection of row 9 is dropped, since it would mark
            // somebody the user did not choose.
            EXPECT_EQ(grid.Row(), 7) << "the source's rows are others now";
            EXPECT_EQ(grid.Value(QStringLiteral("Name")).toString(), source->memberOfRow(7).name);
            EXPECT_EQ(grid.SelectedItemsCount(), 1) << "the current row alone";
        } else {
            EXPECT_EQ(grid.Value(QStringLiteral("Name")).toString(), name);
            // The current item is still 7, wherever its row stands now.
            EXPECT_EQ(grid.CurrentColIndex(), 7);
            std::vector<int> items;
            for (const DataGridSelectedItem &selected : grid.SelectedItems())
                items.push_back(selected.ItemPosition);
            // The order in which the selected items are listed is not part of the check, so they
            // are sorted before the comparison.
            std::sort(items.begin(), items.end());
            EXPECT_EQ(items, (std::vector<int>{7, 9}));
        }
    }
}

TEST(IconList, ShowsTheSourcesRowsWithCaptionPictureAndToolTip)
{
    // The entry's number serves as the picture number and its code as the tool tip; the date is
    // left out.
    std::vector<Entry> entries{{"Benutzer", 2, {}, "Wer darf was"}, {"Protokoll", 9, {}, "Ereignisse"}};
    IconList list;
    const QIcon picture = QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon);
    // Picture numbers count from 1: number 2 finds the second icon, the real one. An empty icon in
    // first place would expose a count that is off by one. Number 9 lies beyond the two pictures
    // and yields no icon.
    list.setImages({QIcon(), picture});
    EXPECT_TRUE(list.setSource(entrySource(entries),
                               {QStringLiteral("name"), QStringLiteral("NUMMER"), QStringLiteral("KENNUNG")}));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Benutzer"));
    // The expected tool tip goes through the same helper, so the test does not depend on how that
    // helper writes plain text.
    EXPECT_EQ(list.item(0)->toolTip(), platform::plainToolTip(QStringLiteral("Wer darf was")));
    EXPECT_FALSE(list.item(0)->icon().isNull());
    EXPECT_TRUE(list.item(1)->icon().isNull()) << "no picture 9";

    // The list shows what it read until it is read again.
    entries[1].name = QStringLiteral("Ereignisprotokoll");
    entries.push_back({"Neu"});
    // The vector has changed and grown, but the list holds copies of the texts and shows them
    // until Refetch.
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Protokoll"));
    // Asks the source for the count and the rows anew, which brings in both the changed caption
    // and the third entry.
    list.Refetch();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Ereignisprotokoll"));

    // As with the grid, false reports a missing field while the source is taken all the same: the
    // three rows are there, without captions.
    EXPECT_FALSE(list.setSource(entrySource(entries), {QStringLiteral("Fehlt"), {}, {}}));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), QString()) << "the missing field shows nothing";
    // Without a source the list is emptied at once, with no Refetch needed.
    list.setSource(nullptr, {});
    EXPECT_EQ(list.count(), 0);
}
