// The grid over a collection of the pattern: the values of the items' properties and of fields the screen adds, the
// columns' formats and the map's rules, the grid's sorting and grouping of them, reading only the rows shown, and a
// collection that changed after the grid showed it.

#include "ListFixture.h"

#include "lists/CollectionSource.h"

namespace {

class CollectionSource : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        insert(fivePeople());
        list = loaded();
        ASSERT_EQ(list->CountAll(), 5);
        QObject::connect(list.get(), &pattern::CollectionBase::GetItem, [this](pattern::ItemPtr &) { ++itemsRead; });
    }

    std::shared_ptr<clsLISTE> list;
    int itemsRead = 0;
};

} // namespace

TEST_F(CollectionSource, ColumnsShowTheItemsPropertiesAndTheScreensFieldsWithFormatsAndRules)
{
    using Rule = platform::DataGridCellRule;
    const std::vector<ColumnCase> cases = {
        {"a property by the column's key", "NAME", {}, {}, {"Müller", "Adler"}},
        {"the key without regard to case", "vorname", {}, {}, {"Anna", "Eva"}},
        {"a property whose column has another name, by either",
         "Zahler",
         {},
         {{"Zahler", "ZAHLER"}},
         {"Wahr", "Falsch"}},
        {"the same property by its own name", "KZZAHLER", {}, {}, {"Wahr", "Falsch"}},
        {"an amount in the column's format", "BEITRAG", "#,##0.00", {}, {"1.234,50", "0,00"}},
        {"a date in the column's format; a missing one loads as the zero date",
         "EINTRITT",
         "dd.mm.yyyy",
         {},
         {"13.12.2026", "30.12.1899"}},
        {"a date only after the zero date",
         "EINTRITT",
         "dd.mm.yyyy",
         {{"EINTRITT", "EINTRITT", Rule::PositiveOnly}},
         {"13.12.2026", ""}},
        {"a number only above zero", "Nr", {}, {{"Nr", "NUMMER", Rule::PositiveOnly}}, {"12", ""}},
        {"a number as it is", "NUMMER", {}, {}, {"12", "0"}},
        {"a text trimmed", "KENNUNG", {}, {{"KENNUNG", "Kennung", Rule::Trimmed}}, {"A7", "B"}},
        {"a field the screen computes", "Anzeige", {}, {}, {"Müller, Anna", "Adler, Eva"}},
        {"a column mapped to a field the screen computes", "NUMMER", {}, {{"NUMMER", "Nummer2"}}, {"24", "0"}},
        {"a field of the item's own getter", "Rufname", {}, {}, {"Anna", "Eva"}},
        {"a column the items lack stays empty", "ORT", {}, {}, {"", ""}},
    };
    expectColumns(cases, [this] {
        auto source = std::make_shared<lists::CollectionSource>(list);
        source->addField<clsLISTEItem>(QStringLiteral("Anzeige"), [](const clsLISTEItem &p) -> QString {
            return p.NAME() + QStringLiteral(", ") + p.VORNAME();
        });
        source->addField<clsLISTEItem>(QStringLiteral("Nummer2"), [](const clsLISTEItem &p) { return 2 * p.NUMMER(); });
        source->addField<clsLISTEItem>(QStringLiteral("Rufname"), &clsLISTEItem::VORNAME);
        return source;
    });
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(CollectionSource, TheGridSortsAndGroupsTheItemsByItsColumnsSortTypes)
{
    auto grid = shownGrid();
    grid->AddColumn(QStringLiteral("ZAHLER"), QStringLiteral("Zahler"));
    grid->setSource(std::make_shared<lists::CollectionSource>(list));

    struct Case
    {
        std::vector<platform::DataGridSortKey> keys;
        QStringList names;
    };
    const std::vector<Case> cases = {
        {{{"NAME", Qt::AscendingOrder}}, {"Adler", "Bäcker", "bauer", "Müller", "Öztürk"}},
        {{{"NAME", Qt::DescendingOrder}}, {"Öztürk", "Müller", "bauer", "Bäcker", "Adler"}},
        {{{"NUMMER", Qt::AscendingOrder}}, {"Adler", "Öztürk", "bauer", "Müller", "Bäcker"}},
        {{{"BEITRAG", Qt::DescendingOrder}}, {"Müller", "Öztürk", "bauer", "Bäcker", "Adler"}},
        {{{"EINTRITT", Qt::AscendingOrder}}, {"Adler", "bauer", "Öztürk", "Bäcker", "Müller"}},
        {{}, {"Müller", "Adler", "Öztürk", "bauer", "Bäcker"}},
    };
    for (const Case &c : cases) {
        grid->setSortKeys(c.keys);
        EXPECT_EQ(column(*grid, QStringLiteral("NAME")), c.names)
            << (c.keys.empty() ? "" : c.keys[0].key.toStdString());
    }

    grid->AddSortKey(QStringLiteral("NAME"));
    grid->AddGroup(QStringLiteral("ZAHLER"), Qt::DescendingOrder);
    ASSERT_EQ(grid->RowCount(), 7);
    EXPECT_EQ(grid->Model()->GroupText(1), QStringLiteral("Zahler: Wahr (3)"));
    EXPECT_EQ(grid->Model()->GroupText(5), QStringLiteral("Zahler: Falsch (2)"));
    EXPECT_EQ(column(*grid, QStringLiteral("NAME")), QStringList({"Bäcker", "Müller", "Öztürk", "Adler", "bauer"}));

    // A stored layout brings its sort and groups to a grid over the same collection.
    auto other = shownGrid();
    other->AddColumn(QStringLiteral("ZAHLER"), QStringLiteral("Zahler"));
    other->setSource(std::make_shared<lists::CollectionSource>(list));
    ASSERT_TRUE(other->LoadLayout(grid->SaveLayout()));
    EXPECT_EQ(column(*other, QStringLiteral("NAME")), column(*grid, QStringLiteral("NAME")));
    EXPECT_EQ(other->RowCount(), 7);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(CollectionSource, AGridOfManyItemsReadsOnlyTheItemsItShows)
{
    insertMany(10000);
    list = loaded();
    int read = 0;
    QObject::connect(list.get(), &pattern::CollectionBase::GetItem, [&read](pattern::ItemPtr &) { ++read; });
    auto grid = shownGrid();
    grid->setSource(std::make_shared<lists::CollectionSource>(list));
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->ItemCount(), 10005);
    EXPECT_GT(read, 0) << "the rows in view are shown";
    EXPECT_LT(read, 60) << "only the rows in view";

    const int shown = read;
    grid->setRow(9000);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->CellText(9000, QStringLiteral("NUMMER")), QStringLiteral("8995"));
    EXPECT_LT(read - shown, 60) << "the rows around the current one";

    // Sorting by the grid needs every item once, and no item twice.
    grid->AddSortKey(QStringLiteral("NAME"));
    EXPECT_LE(read, 10005 + 120);
    EXPECT_GE(read, 10005);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(CollectionSource, ACollectionChangedAfterTheGridShowedItShowsWhenTheGridReadsAgain)
{
    struct Case
    {
        const char *name;
        std::function<void(clsLISTE &)> change;
        QStringList before; // what the grid shows until it reads again
        QStringList after;
    };
    const std::vector<Case> cases = {
        {"a value changed",
         [](clsLISTE &l) { l.Item(2)->setNAME(QStringLiteral("Adler-Berg")); },
         {"Müller", "Adler", "Öztürk", "bauer", "Bäcker"},
         {"Müller", "Adler-Berg", "Öztürk", "bauer", "Bäcker"}},
        {"an item added",
         [](clsLISTE &l) { l.Add(pattern::StatusNew)->setNAME(QStringLiteral("Zander")); },
         {"Müller", "Adler", "Öztürk", "bauer", "Bäcker"},
         {"Müller", "Adler", "Öztürk", "bauer", "Bäcker", "Zander"}},
        {"an item removed",
         [](clsLISTE &l) {
             l.Remove(2);
             l.RefreshColIndex();
         },
         // The row the grid had not read yet is gone.
         {"Müller", "Adler", "Öztürk", "bauer", ""},
         {"Müller", "Öztürk", "bauer", "Bäcker"}},
        {"the collection read again with fewer items",
         [](clsLISTE &l) { l.Refresh(QStringLiteral("SELECT * FROM LISTE WHERE NUMMER > 5 ORDER BY NAME")); },
         {"Müller", "Adler", "Öztürk", "bauer", ""},
         {"Bäcker", "bauer", "Müller"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list = loaded();
        platform::DataGrid grid;
        grid.AddColumn(clsLISTEItem::Prop::NAME);
        grid.setSource(std::make_shared<lists::CollectionSource>(list));
        // The grid has read the first four rows.
        for (int row = 1; row <= 4; ++row)
            grid.CellText(row, QStringLiteral("NAME"));
        c.change(*list);
        EXPECT_EQ(column(grid, QStringLiteral("NAME")), c.before);
        grid.Refetch();
        EXPECT_EQ(column(grid, QStringLiteral("NAME")), c.after);
    }

    // The current row stays on its item when the grid reads again, sorted or not.
    list = loaded();
    auto grid = shownGrid();
    grid->setSource(std::make_shared<lists::CollectionSource>(list));
    grid->AddSortKey(QStringLiteral("NAME"));
    grid->setRow(grid->RowOfItem(3));
    list->Item(3)->setNAME(QStringLiteral("Aachen"));
    list->Add(pattern::StatusNew)->setNAME(QStringLiteral("Abel"));
    grid->Refetch();
    EXPECT_EQ(grid->CurrentColIndex(), 3);
    EXPECT_EQ(grid->Row(), 1) << "sorted anew";
    EXPECT_EQ(grid->Value(QStringLiteral("NAME")).toString(), QStringLiteral("Aachen"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// However the collection is read anew (another order, other rows, a new source over it), the grid keeps the item the
// user chose, by its ID, wherever it stands now; only when it is gone does the cursor stay at its place, on the last
// row when it was the last.
TEST_F(CollectionSource, AReadingAnewKeepsTheChosenItemWhereverItStandsNow)
{
    const struct
    {
        const char *name;
        const char *chosen;
        const char *readAnew; // the statement the collection is read by again
        bool newSource;       // the grid is given a new source over it, not told to read again
        const char *current;
    } cases[] = {
        {"another order", "Adler", "SELECT * FROM LISTE ORDER BY NUMMER DESC", false, "Adler"},
        {"fewer rows, the chosen one among them", "Bäcker", "SELECT * FROM LISTE WHERE NUMMER > 5 ORDER BY NUMMER DESC",
         false, "Bäcker"},
        {"a new source over the list read anew", "bauer", "SELECT * FROM LISTE ORDER BY NAME", true, "bauer"},
        {"the chosen one gone", "Adler", "SELECT * FROM LISTE WHERE NAME <> 'Adler'", false, "Öztürk"},
        {"the last one gone", "Bäcker", "SELECT * FROM LISTE WHERE NAME <> 'Bäcker'", false, "bauer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list = loaded();
        const auto grid = shownGrid();
        grid->setSource(std::make_shared<lists::CollectionSource>(list));
        const int chosen = int(column(*grid, QStringLiteral("NAME")).indexOf(QString::fromUtf8(c.chosen))) + 1;
        ASSERT_GT(chosen, 0);
        grid->setRow(chosen);
        list->Refresh(QString::fromUtf8(c.readAnew));
        if (c.newSource)
            grid->setSource(std::make_shared<lists::CollectionSource>(list));
        else
            grid->Refetch();
        EXPECT_EQ(grid->Value(QStringLiteral("NAME")).toString().toStdString(), c.current);
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}
