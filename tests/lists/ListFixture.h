/*
 * Creates a database with the table LISTE for each test, fills it with rows and reads them back
 * through a collection or a grid. One column list generates the item's enum, properties, layout
 * and accessors, but SetUp spells the columns out again for createTable, so a new column belongs
 * in both places. Everything that touches the database goes through the context SetUp makes. Both
 * ways of inserting share lastId, so they can be mixed in one test without repeating an ID.
 */
#pragma once
// A database of the tests' own with one table of members, a table class of the pattern over it, and a grid shown
// offscreen: the sources are tested as a list screen uses them, through the grid.

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"
#include "platform/clsErrors.h"
#include "platform/DataGrid.h"

#include "QtPrinters.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <memory>
#include <QTemporaryDir>
#include <QTest>

// The first entry is an identifier in C++, the second the column's name as SetUp creates it. They
// may differ: KZZAHLER stands for ZAHLER, Kennung for KENNUNG.
#define LISTE_COLUMNS(X)                                                                                               \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(VORNAME, "VORNAME", Text, Std)                                                                                   \
    X(NUMMER, "NUMMER", Int32, Std)                                                                                    \
    X(BEITRAG, "BEITRAG", Double, Std)                                                                                 \
    X(EINTRITT, "EINTRITT", Date, Std)                                                                                 \
    X(KZZAHLER, "ZAHLER", Bool, Std)                                                                                   \
    X(Kennung, "KENNUNG", Text, Std)                                                                                   \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

class clsLISTEItem : public pattern::ItemBase
{
public:
    // ColumnCount stays last so that it follows however many columns the list holds.
    enum Column { LISTE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        LISTE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout()
    {
        // Built at the first call and kept until the program ends, so all items can share one
        // layout by reference. The class names are given as texts and don't follow a renamed
        // class.
        static const pattern::TableLayout layout =
            pattern::makeLayout("LISTE", "clsLISTE", "clsLISTEItem", {LISTE_COLUMNS(PATTERN_COLUMN_LAYOUT)});
        return layout;
    }
    clsLISTEItem() : ItemBase(tableLayout()) {}
    LISTE_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};

class clsLISTE : public pattern::Collection<clsLISTEItem>
{
};

// One row of the table.
struct Person
{
    QString name;
    QString vorname;
    qint32 nummer = 0;
    double beitrag = 0;
    // The default is an invalid date, which insert turns into NULL.
    QDate eintritt = {};
    bool zahler = false;
    QString kennung = {};
};

// Five people whose names sort differently in German order than by their bytes, and whose numbers, amounts and dates
// sort differently from their names; the second one lacks a number, an amount and a date.
inline const std::vector<Person> &fivePeople()
{
    // By bytes the order is Adler, Bäcker, Müller, bauer, Öztürk; in German order bauer comes
    // before Müller. Inserted into the empty table, the people get the IDs 1 to 5 in the order
    // written here.
    static const std::vector<Person> people = {
        {"Müller", "Anna", 12, 1234.5, QDate(2026, 12, 13), true, "  A7 "},
        {"Adler", "Eva", 0, 0, QDate(), false, "B"},
        {"Öztürk", "Can", 3, 99.9, QDate(2001, 2, 3), true, ""},
        {"bauer", "Max", 7, 10, QDate(1999, 5, 1), false, "C"},
        {"Bäcker", "Ute", 25, 5.25, QDate(2010, 1, 1), true, "D"},
    };
    return people;
}

// One column of a list over the five people and what its first two rows show.
struct ColumnCase
{
    const char *name;
    QString column;
    QString format;
    platform::DataGridColumnMap map;
    QStringList shown;
};

// GoogleTest makes a new object for each test, so the folder, the error list and lastId start
// afresh every time.
class ListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test's body from running, so a test can rely on the
        // context and the table.
        ASSERT_TRUE(folder.isValid());
        auto layer = std::make_unique<clsDbLayer>();
        layer->setErrors(&errors);
        const QString file = folder.filePath(QStringLiteral("liste.mdb"));
        ASSERT_TRUE(layer->CreateDatabase(file, QStringLiteral("Test"), QStringLiteral("SetUp")));
        ASSERT_TRUE(layer->OpenIt(file, false, true));
        // The layer's ownership passes to the context here; from now on it is reached through
        // db().
        context = std::make_unique<pattern::DatabaseContext>(std::move(layer), QStringLiteral("test"));
        context->setErrors(&errors);
        const TableDef table{QStringLiteral("LISTE"),
                             {{QStringLiteral("ID"), jetLong, 4},
                              {QStringLiteral("NAME"), jetText, 50},
                              {QStringLiteral("VORNAME"), jetText, 50},
                              {QStringLiteral("NUMMER"), jetLong, 4},
                              {QStringLiteral("BEITRAG"), jetDouble, 8},
                              {QStringLiteral("EINTRITT"), jetDate, 8},
                              {QStringLiteral("ZAHLER"), jetBoolean, 1},
                              {QStringLiteral("KENNUNG"), jetText, 50},
                              {QStringLiteral("LAENDERUNG"), jetDate, 8},
                              {QStringLiteral("LUSER"), jetText, 50}},
                             {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}}}};
        ASSERT_TRUE(db().tableDefs().createTable(table, QStringLiteral("Test"), QStringLiteral("SetUp")))
            << errorText();
    }

    clsDbLayer &db() { return *context->DBLayer(); }

    void insert(const std::vector<Person> &people)
    {
        // A failed ASSERT leaves only this function, and the calling test goes on.
        ASSERT_TRUE(db().BeginTrans());
        for (const Person &p : people) {
            ++lastId;
            // Only a missing date is passed as NULL. A missing number or amount goes in as 0, as
            // with Adler.
            ASSERT_TRUE(db().ExecuteSQL(
                QStringLiteral("INSERT INTO LISTE (ID, NAME, VORNAME, NUMMER, BEITRAG, EINTRITT, ZAHLER, KENNUNG) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {lastId, p.name, p.vorname, p.nummer, p.beitrag,
                 p.eintritt.isValid() ? QVariant(QDateTime(p.eintritt, QTime(0, 0))) : QVariant(), p.zahler, p.kennung},
                QStringLiteral("Test"), QStringLiteral("insert")))
                << errorText();
        }
        ASSERT_TRUE(db().CommitTrans());
    }

    // Many rows at once, numbered from 1: names that do not follow their numbers, ten towns' worth of contributions.
    void insertMany(int count)
    {
        // With a count of 10, row 1 is called "Name 9" (7919 % 10) and pays 1.5, row 2 "Name 8"
        // and pays 3. The count must be at least 1, because the recursion yields its first row
        // before it tests the bound. IDs continue after lastId, while NUMMER starts at 1 in each
        // call.
        ASSERT_TRUE(db().ExecuteNative(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO LISTE (ID, NAME, VORNAME, NUMMER, BEITRAG, ZAHLER) "
                           "SELECT ? + i, 'Name ' || ((i * 7919) % ?), 'Vorname', i, (i % 10) * 1.5, i % 2 FROM n"),
            {count, lastId, count}, QStringLiteral("Test"), QStringLiteral("insertMany")))
            << errorText();
        lastId += count;
    }

    std::shared_ptr<clsLISTE> loaded(const QString &sql = QStringLiteral("SELECT * FROM LISTE ORDER BY ID"))
    {
        auto collection = std::make_shared<clsLISTE>();
        // OpenCollection gets nothing but the SQL, so the context must be set first. It is passed
        // as a plain pointer, and the collection should not be used after the fixture is gone.
        collection->setContext(context.get());
        collection->OpenCollection(sql);
        return collection;
    }

    // A grid with the columns of the table's own names, shown offscreen as a list screen shows it.
    std::unique_ptr<platform::DataGrid> shownGrid()
    {
        auto grid = std::make_unique<platform::DataGrid>();
        grid->AddColumn(QStringLiteral("ColIndex")).setVisible(false);
        grid->AddColumn(clsLISTEItem::Prop::NAME, QStringLiteral("Name"));
        grid->AddColumn(clsLISTEItem::Prop::VORNAME, QStringLiteral("Vorname"));
        // Read as text, 12 and 25 would come before 3 and 7.
        grid->AddColumn(clsLISTEItem::Prop::NUMMER, QStringLiteral("Nr."))
            .setSortType(platform::DataGridSortType::Numeric);
        grid->AddColumn(clsLISTEItem::Prop::BEITRAG, QStringLiteral("Beitrag"))
            .setSortType(platform::DataGridSortType::Numeric);
        grid->AddColumn(clsLISTEItem::Prop::EINTRITT, QStringLiteral("Eintritt"))
            .setSortType(platform::DataGridSortType::Date);
        grid->resize(700, 400);
        grid->show();
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(grid.get(), testtime::bound(5000)));
        return grid;
    }

    // Each case in a grid of its own, with the position column and the case's column, over a source of its own.
    static void expectColumns(const std::vector<ColumnCase> &cases,
                              const std::function<std::shared_ptr<platform::RowSource>()> &makeSource)
    {
        for (const ColumnCase &c : cases) {
            SCOPED_TRACE(c.name);
            platform::DataGrid grid;
            grid.AddColumn(QStringLiteral("ColIndex"));
            grid.AddColumn(c.column).setFormat(c.format);
            EXPECT_TRUE(grid.setSource(makeSource(), c.map));
            // Rows count from 1, and shown must hold exactly two texts. For NAME over the five
            // people by ID these are Müller and Adler.
            EXPECT_EQ(QStringList({grid.CellText(1, c.column), grid.CellText(2, c.column)}), c.shown);
            EXPECT_EQ(grid.CellValue(2, QStringLiteral("ColIndex")).toInt(), 2);
        }
    }

    static QStringList column(const platform::DataGrid &grid, const QString &key)
    {
        QStringList texts;
        for (int row = 1; row <= grid.RowCount(); ++row) {
            // Rows of other types are skipped, so the list can be shorter than RowCount.
            if (grid.RowType(row) == platform::DataGridRowType::DataRow)
                texts << grid.CellText(row, key);
        }
        return texts;
    }

    QString errorText() const
    {
        QString text;
        // Errors count from 1 as well. Without errors the text is empty.
        for (qint32 i = 1; i <= errors.Count(); ++i)
            text += errors.Item(i)->Routine + QStringLiteral(": ") + errors.Item(i)->DescriptionOriginal + u'\n';
        return text;
    }

    // Members are destroyed in reverse order: the context goes first, while the error list it
    // points to and the folder with its file still exist.
    QTemporaryDir folder;
    clsErrors errors;
    std::unique_ptr<pattern::DatabaseContext> context;
    // The last ID given out; it is raised before use, so the first row gets 1.
    qint32 lastId = 0;
};
