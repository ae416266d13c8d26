/*
 * Drives DataGridModel without a window and checks what it reports about rows, cells, groups, sort
 * keys, styles and stored layouts. Most tests follow one path: add columns, connect a handler that
 * supplies a row's values on request, set the item count, change sorting or grouping, then read
 * the result back. Rows and item positions count from 1 throughout, so handlers and checks
 * subtract 1 to reach their vectors, while QModelIndex counts from 0. The data handed to a handler
 * is held by reference and therefore declared before the model. The helpers above the tests read
 * the model from top to bottom, and two globals carry the messages of Qt's model tester from a
 * message handler, which cannot hold state of its own.
 */
#include "GridFixture.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QCollator>
#include <QLoggingCategory>

using namespace platform;

namespace {

// Every complaint of Qt's model tester, so that a test can require none.
QStringList g_modelComplaints;
// Receives what the collector does not keep. It is null until qInstallMessageHandler has returned,
// so a message arriving in between finds no handler here and is dropped.
QtMessageHandler g_previousHandler = nullptr;

// Sorts messages by their logging category: those of qt.modeltest above debug level are kept, the
// rest go on to the handler that was installed before. The category pointer may be null, so it is
// tested before it is wrapped, and the QByteArray makes the comparison one of contents, not of
// pointers.
void collectComplaints(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category) == "qt.modeltest" && type != QtDebugMsg)
        g_modelComplaints << message;
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Collects one column's values in the order the rows stand, leaving out group rows. After a sort
// the list can thus be compared directly with the expected order.
QStringList column(const DataGridModel &model, const QString &key)
{
    QStringList values;
    for (int row = 1; row <= model.RowCount(); ++row) {
        if (model.RowType(row) == DataGridRowType::DataRow)
            values << model.Value(row, key).toString();
    }
    return values;
}

// Collects the texts of the group rows from top to bottom. With nested groups, outer and inner
// headers come out mixed in the order they are shown.
QStringList groupTexts(const DataGridModel &model)
{
    QStringList texts;
    for (int row = 1; row <= model.RowCount(); ++row) {
        if (model.RowType(row) == DataGridRowType::GroupHeader)
            texts << model.GroupText(row);
    }
    return texts;
}

// Every data row shows the item its position column names, and the item maps back to that row.
void expectRowsKnowTheirItems(const DataGridModel &model, const std::vector<Member> &members)
{
    // A failing ASSERT leaves this helper but not the test that called it, so later steps of that
    // test still run.
    int dataRows = 0;
    for (int row = 1; row <= model.RowCount(); ++row) {
        // Item positions start at 1, which leaves 0 free to mark a group row that stands for no
        // item.
        const int item = model.ItemPosition(row);
        if (model.RowType(row) == DataGridRowType::GroupHeader) {
            ASSERT_EQ(item, 0) << "row " << row;
            continue;
        }
        ++dataRows;
        ASSERT_EQ(model.Value(row, QStringLiteral("ColIndex")).toInt(), item) << "row " << row;
        ASSERT_EQ(model.Value(row, QStringLiteral("Name")).toString(), members[size_t(item - 1)].name);
        // Two rows cannot show the same item, because RowOfItem can name just one of them.
        // Together with the count at the end this proves that no item is missing or doubled: 2000
        // distinct data rows for 2000 items leave no gap.
        ASSERT_EQ(model.RowOfItem(item), row);
    }
    EXPECT_EQ(dataRows, model.ItemCount());
}

} // namespace

TEST(DataGridModel, StaysSoundForQtsModelTesterWhileFillingSortingAndGrouping)
{
    const std::vector<Member> members = makeMembers(50000);
    DataGridModel model;
    addMemberColumns(model);
    showMembers(model, members);

    // The list is a global and would otherwise carry over complaints when the test is repeated in
    // one process.
    g_modelComplaints.clear();
    g_previousHandler = qInstallMessageHandler(collectComplaints);
    {
        // In Warning mode the tester logs what it finds and goes on, which is what lets the
        // collector see several complaints in one run. It is attached before the item count is
        // set, so it also watches the model fill. The inner block destroys it before the message
        // handler is put back.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.setItemCount(int(members.size()));
        model.AddSortKey(QStringLiteral("Name"));
        model.AddGroup(QStringLiteral("Ort"));
        model.SortByHeaderClick(QStringLiteral("Name"));
        // The second group nests under the first, so the row structure is rebuilt two levels deep
        // with a sort key still set. The steps below then read again, flatten the groups, sort by
        // another column and empty the model.
        model.AddGroup(QStringLiteral("Zahler"), Qt::DescendingOrder);
        model.Refetch();
        model.ClearGroups();
        model.SortByHeaderClick(QStringLiteral("Betrag"));
        model.Refetch();
        model.setItemCount(0);
    }
    // The old handler returns before the check, so output of the check and of later tests takes
    // its usual way.
    qInstallMessageHandler(g_previousHandler);
    EXPECT_TRUE(g_modelComplaints.isEmpty()) << g_modelComplaints.join(u'\n').toStdString();
}

TEST(DataGridModel, RowsAreReadOnDemandOnceUntilReadAgain)
{
    const std::vector<Member> members = makeMembers(1000);
    DataGridModel model;
    addMemberColumns(model);
    int requests = 0;
    // The counter goes up by one for each row the model asks for, which makes reading on demand
    // visible to the test.
    showMembers(model, members, &requests);
    model.setItemCount(1000);
    // Setting the count announces the rows but reads none of them.
    EXPECT_EQ(requests, 0);

    // One request fills the whole row. The name causes it, and the town of the same row is then
    // answered from what was kept, so the counter stands at 1.
    EXPECT_EQ(model.Value(500, QStringLiteral("Name")).toString(), members[499].name);
    EXPECT_EQ(model.Value(500, QStringLiteral("Ort")).toString(), members[499].town);
    EXPECT_EQ(requests, 1);

    model.Refetch();
    // Refetch forgets the kept rows but reads nothing by itself while no sort or group needs the
    // values. The next access to row 500 makes the second request.
    EXPECT_EQ(requests, 1);
    model.Value(500, QStringLiteral("Name"));
    EXPECT_EQ(requests, 2);

    // A sort needs every row once; the rows stay read afterwards.
    model.AddSortKey(QStringLiteral("Name"));
    // Row 500 was read just before, so the sort asks for the other 999 rows: 2 + 999 = 1001.
    EXPECT_EQ(requests, 1001);
    // Flipping the direction works on the values already kept, so the counter must not move.
    model.SortByHeaderClick(QStringLiteral("Name"));
    EXPECT_EQ(requests, 1001);
}

TEST(DataGridModel, RowsKnowTheirItemsAfterSortingAndGrouping)
{
    const std::vector<Member> members = makeMembers(2000);
    DataGridModel model;
    addMemberColumns(model);
    showMembers(model, members);
    model.setItemCount(2000);

    // The model is checked after each change, since every one of them reorders the rows and the
    // mapping between row and item has to be rebuilt in both directions.
    model.AddSortKey(QStringLiteral("Name"), Qt::DescendingOrder);
    expectRowsKnowTheirItems(model, members);
    model.AddGroup(QStringLiteral("Ort"));
    expectRowsKnowTheirItems(model, members);
    model.AddGroup(QStringLiteral("Zahler"));
    expectRowsKnowTheirItems(model, members);
    // Replaces the sort key while both groups stay, so the rows move within their groups and the
    // headers remain in between.
    model.setSortKeys({{QStringLiteral("Eintritt"), Qt::AscendingOrder}});
    expectRowsKnowTheirItems(model, members);
    model.ClearGroups();
    expectRowsKnowTheirItems(model, members);
}

TEST(DataGridModel, HeaderClicksFollowTheSortRule)
{
    // Starts with the keys in before, applies the clicks in order and expects the keys in after.
    // The name is printed on failure, since all cases share one check.
    struct Case
    {
        const char *name;
        std::vector<DataGridSortKey> before;
        std::vector<const char *> clicks;
        std::vector<DataGridSortKey> after;
    };
    const QString a = QStringLiteral("Name");
    const QString b = QStringLiteral("Ort");
    // A click on the first key flips it; a click on another known column, even one that is a later
    // key, makes that column the sole key, ascending. Name, Name, Ort therefore goes from Name
    // ascending to Name descending to Ort ascending.
    const std::vector<Case> cases = {
        {"first click sorts ascending", {}, {"Name"}, {{a, Qt::AscendingOrder}}},
        {"same column flips", {}, {"Name", "Name"}, {{a, Qt::DescendingOrder}}},
        {"three clicks are ascending again", {}, {"Name", "Name", "Name"}, {{a, Qt::AscendingOrder}}},
        {"new column starts ascending", {}, {"Name", "Name", "Ort"}, {{b, Qt::AscendingOrder}}},
        {"key found without regard to case", {}, {"NAME", "name"}, {{a, Qt::DescendingOrder}}},
        {"first key flips, the others stay",
         {{a, Qt::AscendingOrder}, {b, Qt::DescendingOrder}},
         {"Name"},
         {{a, Qt::DescendingOrder}, {b, Qt::DescendingOrder}}},
        {"a later key replaces all keys",
         {{a, Qt::DescendingOrder}, {b, Qt::DescendingOrder}},
         {"Ort"},
         {{b, Qt::AscendingOrder}}},
        {"unknown column changes nothing", {{a, Qt::DescendingOrder}}, {"Fehlt"}, {{a, Qt::DescendingOrder}}},
    };
    for (const Case &c : cases) {
        // A fresh model for each case keeps keys from leaking into the next one. It has no items,
        // because the rule concerns the keys alone.
        DataGridModel model;
        addMemberColumns(model);
        model.setSortKeys(c.before);
        for (const char *click : c.clicks)
            model.SortByHeaderClick(QString::fromUtf8(click));
        EXPECT_EQ(model.SortKeys(), c.after) << c.name;
    }
}

TEST(DataGridModel, SortsTextsInGermanOrderWithoutRegardToCase)
{
    // Bar is item 5 and bar is item 8, so as equal texts they must come out in that order. The
    // word bär is item 2, yet it has to follow both, because the umlaut decides once the base
    // letters are equal.
    const QStringList names = {"Zander", "bär", "Baum", "Äpfel", "Bar", "apfel", "Ähre", "bar"};
    DataGridModel model;
    model.AddColumn(QStringLiteral("Name"));
    QObject::connect(&model, &DataGridModel::UnboundReadData, [&](int row, DataGridRowValues &values) {
        values.setValue(QStringLiteral("Name"), names[row - 1]);
    });
    model.setItemCount(int(names.size()));
    model.AddSortKey(QStringLiteral("Name"));
    // Umlauts sort with their base letter and after it when all else is equal; equal texts keep their order.
    EXPECT_EQ(column(model, QStringLiteral("Name")),
              QStringList({"Ähre", "apfel", "Äpfel", "Bar", "bar", "bär", "Baum", "Zander"}));
}

// Texts of every kind a list holds, many of them equal or equal but for case, umlauts, ß or blanks, and some with
// punctuation and accents, in an order of their own: the grid puts them in the German collator's order, texts the
// collator holds equal in the order of their items.
TEST(DataGridModel, SortsTextsAsTheGermanCollatorOrdersThem)
{
    // The order matters: the last four characters, 9, é, - and (, are the ones left out when a
    // text draws from the shortened alphabet. Of 23 characters that leaves the indexes 0 to 18.
    const QString alphabet = QStringLiteral("aAbBesSzZäÄöÖüÜß 019é-(");
    QStringList texts;
    // A fixed start value gives the same texts in every run, so a failure can be repeated.
    quint32 state = 12345;
    const auto next = [&state](quint32 below) {
        // The unsigned arithmetic wraps at 32 bits, which the generator relies on. The low bits of
        // such a sequence repeat after few steps, so eight of them are shifted out before the
        // remainder is taken. The first call next(10) shifts the state to 342300 and returns 0, so
        // the first text uses the shortened alphabet.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    for (int i = 0; i < 1500; ++i) {
        QString text;
        // Most texts without punctuation or accents, as most names and towns are.
        const quint32 letters = next(10) < 8 ? quint32(alphabet.size()) - 4 : quint32(alphabet.size());
        // The length is 0 to 5. Empty texts and repeated short ones are wanted, since they produce
        // the ties checked below.
        for (quint32 length = next(6); length > 0; --length)
            text += alphabet.at(qsizetype(next(letters)));
        texts << text;
    }
    DataGridModel model;
    model.AddColumn(QStringLiteral("ColIndex"));
    model.AddColumn(QStringLiteral("Name"));
    QObject::connect(&model, &DataGridModel::UnboundReadData, [&](int row, DataGridRowValues &values) {
        values.setValue(QStringLiteral("Name"), texts[row - 1]);
    });
    model.setItemCount(int(texts.size()));
    model.AddSortKey(QStringLiteral("Name"));
    // The expectation comes from a collator of the test's own, set to German and to ignoring case,
    // instead of from a fixed list.
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Comparing neighbours is enough, because the collator's order is transitive. The loop starts
    // at row 2 so that row - 1 exists.
    for (int row = 2; row <= model.RowCount(); ++row) {
        const QString before = model.Value(row - 1, QStringLiteral("Name")).toString();
        const QString after = model.Value(row, QStringLiteral("Name")).toString();
        const int order = collator.compare(before, after);
        ASSERT_LE(order, 0) << before.toStdString() << " vor " << after.toStdString();
        // For a tie the lower item position must come first, which shows that the sort is stable.
        if (order == 0) {
            ASSERT_LT(model.ItemPosition(row - 1), model.ItemPosition(row))
                << before.toStdString() << " und " << after.toStdString();
        }
    }
}

TEST(DataGridModel, SortsNumbersAndDatesByValue)
{
    // The values are given in item order; ascending lists the texts the cells show from top to
    // bottom after the sort.
    struct Case
    {
        DataGridSortType type;
        QVariantList values;
        QStringList ascending;
    };
    // Empty cells come first; shown amounts sort by their leading number.
    const std::vector<Case> cases = {
        {DataGridSortType::Numeric,
         {QStringLiteral("1.234,50 €"), QString(), 5, QStringLiteral("99,00 €"), 10.25, QStringLiteral("-3")},
         {"", "-3", "5", "10,25", "99,00 €", "1.234,50 €"}},
        {DataGridSortType::Date,
         {QStringLiteral("01.03.2024"), QDate(2023, 12, 31), QString(), QStringLiteral("15.02.2024")},
         {"", "31.12.2023", "15.02.2024", "01.03.2024"}},
        {DataGridSortType::Text,
         {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")},
         {"10", "100", "9"}},
    };
    // The same kind of value sorts differently by type. As a number, "1.234,50 €" counts as 1234.5
    // and follows 99, with the dot read as a thousands separator. As text, "100" comes before "9",
    // because the first characters decide.
    for (const Case &c : cases) {
        DataGridModel model;
        model.AddColumn(QStringLiteral("Wert")).setSortType(c.type);
        QObject::connect(&model, &DataGridModel::UnboundReadData, [&](int row, DataGridRowValues &values) {
            values.setValue(QStringLiteral("Wert"), c.values[row - 1]);
        });
        model.setItemCount(int(c.values.size()));
        model.AddSortKey(QStringLiteral("Wert"));
        // The displayed text is compared, not the stored value, so the German display without a
        // column format is covered too: 10.25 appears as 10,25 and the QDate as 31.12.2023.
        QStringList shown;
        for (int row = 1; row <= model.RowCount(); ++row)
            shown << model.Text(row, QStringLiteral("Wert"));
        EXPECT_EQ(shown, c.ascending) << int(c.type);
    }
}

TEST(DataGridModel, GroupsRowsUnderGroupRowsWithCaptionValueAndCount)
{
    const std::vector<Member> members = makeMembers(10);
    DataGridModel model;
    addMemberColumns(model);
    showMembers(model, members);
    model.setItemCount(10);
    model.AddSortKey(QStringLiteral("Name"));
    model.AddGroup(QStringLiteral("Ort"));

    // Without a caption of its own the group text is the column's heading, the value and the
    // number of items below it.
    EXPECT_EQ(groupTexts(model), QStringList({"Ort: Aachen (2)", "Ort: Bonn (2)", "Ort: Düsseldorf (2)",
                                              "Ort: Essen (2)", "Ort: Köln (2)"}));
    // Ten items plus five group rows, one for each town.
    EXPECT_EQ(model.RowCount(), 15);
    EXPECT_EQ(model.RowType(1), DataGridRowType::GroupHeader);
    EXPECT_EQ(model.GroupLevel(1), 1);
    EXPECT_EQ(model.RowType(2), DataGridRowType::DataRow);
    EXPECT_EQ(model.Value(2, QStringLiteral("Ort")).toString(), QStringLiteral("Aachen"));
    // Within a group the sort keys order the rows.
    EXPECT_LT(model.Value(2, QStringLiteral("Name")).toString(), model.Value(3, QStringLiteral("Name")).toString());

    // A grouping column whose values carry their own words shows them alone; groups nest.
    model.Column(QStringLiteral("Ort"))->setGroupCaption(QString());
    model.AddGroup(QStringLiteral("Zahler"), Qt::DescendingOrder);
    // A boolean group value is shown in German words, Wahr for true and Falsch for false.
    const QString yes = QStringLiteral("Zahler: Wahr (1)");
    const QString no = QStringLiteral("Zahler: Falsch (1)");
    // Descending order puts Wahr before Falsch within a town. Both members from Aachen have the
    // value false, so that town has a single inner group holding 2 items.
    EXPECT_EQ(groupTexts(model), QStringList({"Aachen (2)", "Zahler: Falsch (2)", "Bonn (2)", yes, no, "Düsseldorf (2)",
                                              yes, no, "Essen (2)", yes, no, "Köln (2)", yes, no}));
    // Row 2 was a data row before; the inner group row for Aachen now stands there, and levels
    // count from 1 at the outside.
    EXPECT_EQ(model.GroupLevel(2), 2);
    expectRowsKnowTheirItems(model, members);

    // Removing the groups takes their header rows away, which brings the count back to the ten
    // items.
    model.ClearGroups();
    EXPECT_EQ(model.RowCount(), 10);
    EXPECT_TRUE(groupTexts(model).isEmpty());
}

TEST(DataGridModel, CellsShowTheirColumnsFormatWithGermanSeparators)
{
    DataGridModel model;
    model.AddColumn(QStringLiteral("Betrag")).setFormat(QStringLiteral("#,##0.00"));
    model.AddColumn(QStringLiteral("Datum")).setFormat(QStringLiteral("dd.mm.yyyy"));
    model.AddColumn(QStringLiteral("Zahl"));
    model.AddColumn(QStringLiteral("Zahler")).setColumnType(DataGridColumnType::CheckBox);
    // The handler ignores the row number, as the model holds one item.
    QObject::connect(&model, &DataGridModel::UnboundReadData, [](int, DataGridRowValues &values) {
        values.setValue(QStringLiteral("Betrag"), 1234.5);
        values.setValue(QStringLiteral("Datum"), QDate(2026, 12, 13));
        values.setValue(QStringLiteral("Zahl"), 2.5);
        values.setValue(QStringLiteral("Zahler"), true);
    });
    model.setItemCount(1);
    EXPECT_EQ(model.Text(1, QStringLiteral("Betrag")), QStringLiteral("1.234,50"));
    EXPECT_EQ(model.Text(1, QStringLiteral("Datum")), QStringLiteral("13.12.2026"));
    EXPECT_EQ(model.Text(1, QStringLiteral("Zahl")), QStringLiteral("2,5"));
    // The index counts from 0, so row 0 is the grid's row 1 and column 3 is the fourth column
    // added. A check box column reports its state through the check role and leaves its text
    // empty, otherwise the view would draw a word beside the box.
    EXPECT_EQ(model.data(model.index(0, 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model.Text(1, QStringLiteral("Zahler")), QString());
}

TEST(DataGridModel, RowStylesComeFromTheStyleRequest)
{
    DataGridModel model;
    model.AddColumn(QStringLiteral("ColIndex"));
    DataGridStyle red;
    red.foreColor = Qt::white;
    red.backColor = Qt::red;
    red.bold = true;
    model.AddFormatStyle(QStringLiteral("Ausgetreten"), red);
    QObject::connect(&model, &DataGridModel::RowFormat, [](const DataGridRowValues &values, QString &style) {
        // The key is found without regard to case. No handler supplies values here, so the 2 is
        // the item position that the model puts into ColIndex itself.
        if (values.Value(QStringLiteral("colindex")).toInt() == 2)
            style = QStringLiteral("AUSGETRETEN");
        else if (values.Row() == 3)
            style = QStringLiteral("Unbekannt");
    });
    model.setItemCount(3);
    EXPECT_EQ(model.RowStyle(1), QString());
    // The handler answered in capitals, and the name comes back as it was registered. Row 3 asked
    // for a style that was not registered and gets none.
    EXPECT_EQ(model.RowStyle(2), QStringLiteral("Ausgetreten"));
    EXPECT_EQ(model.RowStyle(3), QString());
    const QModelIndex styled = model.index(1, 0);
    EXPECT_EQ(model.data(styled, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(model.data(styled, Qt::FontRole).value<QFont>().bold());
    // An unstyled row yields an invalid variant, which leaves the view to paint its default
    // background.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
}

TEST(DataGridModel, LayoutRoundTripRestoresColumnsSortAndGroups)
{
    DataGridModel first;
    addMemberColumns(first);
    first.Column(QStringLiteral("Name"))->setWidth(180);
    first.Column(QStringLiteral("Betrag"))->setVisible(false);
    // Positions count from 1. Moving this column to 2 pushes Name, Ort, Betrag and Eintritt back
    // by one, which gives the order expected below.
    first.Column(QStringLiteral("Zahler"))->setPosition(2);
    first.AddGroup(QStringLiteral("Ort"), Qt::DescendingOrder);
    first.AddSortKey(QStringLiteral("Eintritt"), Qt::DescendingOrder);
    first.AddSortKey(QStringLiteral("Name"));
    const QByteArray layout = first.SaveLayout();

    DataGridModel second;
    addMemberColumns(second);
    second.AddColumn(QStringLiteral("Neu"), QStringLiteral("Neu")); // added after the layout was stored
    ASSERT_TRUE(second.LoadLayout(layout));
    QStringList order;
    for (const DataGridColumn *column : second.ColumnsInDisplayOrder())
        order << column->Key();
    // The column that the layout does not mention keeps its place after the stored ones and stays
    // visible.
    EXPECT_EQ(order, QStringList({"ColIndex", "Zahler", "Name", "Ort", "Betrag", "Eintritt", "Neu"}));
    EXPECT_EQ(second.Column(QStringLiteral("Name"))->Width(), 180);
    EXPECT_FALSE(second.Column(QStringLiteral("Betrag"))->Visible());
    EXPECT_TRUE(second.Column(QStringLiteral("Neu"))->Visible());
    EXPECT_EQ(second.Groups(), first.Groups());
    EXPECT_EQ(second.SortKeys(), first.SortKeys());

    // A layout naming columns the grid lacks keeps what it knows; a text that is no layout changes nothing.
    DataGridModel fewer;
    // Of the two stored sort keys, Eintritt has no column here and is dropped; Name stays with its
    // direction. The load still counts as successful.
    fewer.AddColumn(QStringLiteral("Name"));
    EXPECT_TRUE(fewer.LoadLayout(layout));
    EXPECT_EQ(fewer.Column(QStringLiteral("Name"))->Width(), 180);
    EXPECT_EQ(fewer.SortKeys(), std::vector<DataGridSortKey>({{QStringLiteral("Name"), Qt::AscendingOrder}}));
    // The saved layout serves as a snapshot: equal bytes before and after show that the refused
    // text left the state alone.
    const QByteArray before = second.SaveLayout();
    EXPECT_FALSE(second.LoadLayout("kein Layout"));
    EXPECT_EQ(second.SaveLayout(), before);
}
