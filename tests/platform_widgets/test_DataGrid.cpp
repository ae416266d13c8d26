/*
 * Drives the data grid widget as a user and a list screen would: simulated clicks, keys and drags
 * go in, and the signals, header state, cell values and drawn pixels that come out are checked.
 * Each test builds its own shown grid over generated members, whose handler reads the test's
 * vector by reference, so a changed member appears after the next Refetch. Grid rows, items and
 * column indexes count from 1, while model columns, header sections and the vector count from 0,
 * hence the many "- 1". Work the grid may do after a call returns is reached by running the event
 * loop before checking.
 */
#include "GridFixture.h"
#include "platform/DataGrid.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>
#include <utility>

using namespace platform;

namespace {

// A grid on screen (offscreen) over a few members, as a list screen sets it up.
struct ShownGrid
{
    explicit ShownGrid(int count) : members(makeMembers(count))
    {
        // The columns and the row handler are in place before the item count is set, so the first
        // request for a row finds a handler that can answer it. The handler keeps a reference to
        // the member vector, not a copy.
        addMemberColumns(*grid.Model());
        showMembers(grid, members);
        grid.resize(700, 400);
        grid.show();
        // Cell rectangles and simulated clicks depend on a laid-out window, so nothing goes on
        // before the window is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid, testtime::bound(5000)));
        grid.setItemCount(count);
    }

    QTreeView *view() const { return grid.View(); }
    QHeaderView *header() const { return grid.View()->header(); }

    // The middle of a cell, in the coordinates of the rows' viewport.
    QPoint cellPoint(int row, const QString &key) const
    {
        // Column indexes count from 1 and model columns from 0: Name is the second column added,
        // so its Index() is 2 and its model column 1.
        const QModelIndex index = grid.Model()->indexOfRow(row, grid.Column(key)->Index() - 1);
        return view()->visualRect(index).center();
    }

    void clickHeader(const QString &key)
    {
        const int section = grid.Column(key)->Index() - 1;
        // The section's position is taken in the viewport, so scrolling is already counted in. The
        // middle of the section keeps the click away from the borders, where a press would start a
        // resize instead of a sort.
        const QPoint point(header()->sectionViewportPosition(section) + header()->sectionSize(section) / 2,
                           header()->height() / 2);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, point);
    }

    // Declared before the grid and so destroyed after it: the grid's row handler refers to this
    // vector for as long as the grid exists.
    std::vector<Member> members;
    DataGrid grid;
};

} // namespace

TEST(DataGrid, HeaderClicksSortByTheRuleAndRaiseTheEvent)
{
    ShownGrid shown(20);
    QStringList clicked;
    QObject::connect(&shown.grid, &DataGrid::ColumnHeaderClick, [&](const QString &key) { clicked << key; });

    struct Step
    {
        const char *click;
        DataGridSortKey expected;
    };
    // The rule, step by step: a first click sorts ascending, a second on the same column turns to
    // descending, a third turns back, and a click on another column starts ascending again
    // whatever the last order was.
    const std::vector<Step> steps = {{"Name", {QStringLiteral("Name"), Qt::AscendingOrder}},
                                     {"Name", {QStringLiteral("Name"), Qt::DescendingOrder}},
                                     {"Name", {QStringLiteral("Name"), Qt::AscendingOrder}},
                                     {"Ort", {QStringLiteral("Ort"), Qt::AscendingOrder}}};
    for (const Step &step : steps) {
        shown.clickHeader(QString::fromUtf8(step.click));
        // Comparing with a list of exactly one key also shows that a click replaces the former
        // sort key: after the click on Ort, Name is no longer a second key.
        ASSERT_EQ(shown.grid.SortKeys(), std::vector<DataGridSortKey>{step.expected}) << step.click;
        EXPECT_EQ(shown.header()->sortIndicatorSection(), shown.grid.Column(step.expected.key)->Index() - 1);
        EXPECT_EQ(shown.header()->sortIndicatorOrder(), step.expected.order);
    }
    EXPECT_EQ(clicked, QStringList({"Name", "Name", "Name", "Ort"}));
    EXPECT_EQ(shown.grid.CellValue(1, QStringLiteral("Ort")).toString(), QStringLiteral("Aachen"));

    // A screen that sorts otherwise still hears the click.
    shown.grid.setSortOnHeaderClick(false);
    shown.clickHeader(QStringLiteral("Name"));
    EXPECT_EQ(clicked.last(), QStringLiteral("Name"));
    EXPECT_EQ(shown.grid.SortKeys().front().key, QStringLiteral("Ort"));
    // A clickable QHeaderView moves its sort indicator by itself when clicked, so this also
    // catches an arrow left on Name while the rows are still sorted by Ort.
    EXPECT_EQ(shown.header()->sortIndicatorSection(), shown.grid.Column(QStringLiteral("Ort"))->Index() - 1);
}

TEST(DataGrid, CurrentRowStaysOnItsItemThroughSortGroupAndRefetch)
{
    ShownGrid shown(50);
    DataGrid &grid = shown.grid;
    EXPECT_EQ(grid.Row(), 1);
    QSignalSpy changes(&grid, &DataGrid::RowColChange);

    grid.setRow(7);
    // One move raises one event, and its first argument is the row that was left, here 1, not the
    // row that was entered.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.last().at(0).toInt(), 1);
    EXPECT_EQ(grid.CurrentColIndex(), 7);
    EXPECT_EQ(grid.Value(QStringLiteral("Name")).toString(), shown.members[6].name);

    // From here on the row number may change but the item may not. The list was unsorted, so row 7
    // showed item 7, which is members[6], "Bäcker514"; sorting, grouping and reading anew must
    // each leave that member current.
    grid.AddSortKey(QStringLiteral("Name"), Qt::DescendingOrder);
    EXPECT_EQ(grid.CurrentColIndex(), 7);
    EXPECT_EQ(grid.Row(), grid.RowOfItem(7));
    grid.AddGroup(QStringLiteral("Ort"));
    EXPECT_EQ(grid.CurrentColIndex(), 7);
    EXPECT_EQ(grid.Value(QStringLiteral("Name")).toString(), shown.members[6].name);
    grid.Refetch();
    EXPECT_EQ(grid.CurrentColIndex(), 7);

    // A group row has no item.
    grid.setRow(1);
    EXPECT_EQ(grid.RowType(1), DataGridRowType::GroupHeader);
    EXPECT_EQ(grid.CurrentColIndex(), 0);
    // An empty list has no current row: both numbers fall to 0 instead of keeping the row that was
    // current before.
    grid.setItemCount(0);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.CurrentColIndex(), 0);
}

TEST(DataGrid, SelectedItemsTellDataRowsFromGroupRows)
{
    ShownGrid shown(10);
    DataGrid &grid = shown.grid;
    grid.setMultiSelect(true);
    grid.AddGroup(QStringLiteral("Ort"));
    // Ten members spread over five towns give two per town, so with 5 group rows there are 15
    // rows. Each group takes three rows, which puts the group rows at 1, 4, 7, 10 and 13; the rows
    // 4 and 7 clicked below are both group rows.
    ASSERT_EQ(grid.RowCount(), 15);

    // This selects data row 2; the Ctrl clicks then add to the selection, where plain clicks would
    // replace it.
    grid.setRow(2);
    QTest::mouseClick(shown.view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      shown.cellPoint(4, QStringLiteral("Name")));
    QTest::mouseClick(shown.view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      shown.cellPoint(7, QStringLiteral("Name")));
    const std::vector<DataGridSelectedItem> selected = grid.SelectedItems();
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0].RowPosition, 2);
    EXPECT_EQ(selected[0].RowType, DataGridRowType::DataRow);
    EXPECT_EQ(selected[0].ItemPosition, grid.ItemPosition(2));
    EXPECT_EQ(selected[1].RowPosition, 4);
    EXPECT_EQ(selected[1].RowType, DataGridRowType::GroupHeader);
    // A group row stands for no item, so its item position is 0. Code that acts on selected items
    // has to check the row type or this 0 before using the position.
    EXPECT_EQ(selected[1].ItemPosition, 0);
    EXPECT_EQ(selected[2].RowPosition, 7);
    EXPECT_TRUE(grid.IsRowSelected(7));
    EXPECT_FALSE(grid.IsRowSelected(3));

    grid.SelectAll();
    // Selecting everything takes in the group rows too: 15 rows, though there are only 10 members.
    EXPECT_EQ(grid.SelectedItemsCount(), 15);
}

TEST(DataGrid, HitTestTellsDataCellsFromHeadersGroupRowsAndEmptySpace)
{
    ShownGrid shown(3);
    DataGrid &grid = shown.grid;
    grid.AddGroup(QStringLiteral("Ort"));
    QWidget *rows = shown.view()->viewport();
    // HitTest takes points in the grid's own coordinates, while cell points are in those of the
    // rows' viewport, which lies below the header; without the mapping a point would land too
    // high.
    const auto inGrid = [&](const QPoint &point) { return rows->mapTo(&grid, point); };

    const QPoint header = shown.header()->viewport()->mapTo(&grid, QPoint(20, shown.header()->height() / 2));
    EXPECT_EQ(grid.HitTest(header), DataGridHitArea::ColumnHeader);
    EXPECT_EQ(grid.HitTest(inGrid(shown.cellPoint(1, QStringLiteral("Name")))), DataGridHitArea::GroupHeader);
    EXPECT_EQ(grid.HitTest(inGrid(shown.cellPoint(2, QStringLiteral("Ort")))), DataGridHitArea::DataCell);
    // Three members in three towns make six rows, which leave the bottom of the 400 pixel high
    // grid empty.
    EXPECT_EQ(grid.HitTest(inGrid(QPoint(20, rows->height() - 5))), DataGridHitArea::Nothing);

    // Screens keep the point of the last press and test it when the double click comes.
    QPoint pressed;
    int doubleClicks = 0;
    QObject::connect(&grid, &DataGrid::MouseDown,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &position) { pressed = position; });
    QObject::connect(&grid, &DataGrid::DblClick, [&] { ++doubleClicks; });
    // The simulated double click begins with an ordinary press, so MouseDown has filled the point
    // before it is tested. The test also needs that point in the grid's coordinates: a viewport
    // point would be off by the header's height.
    QTest::mouseDClick(rows, Qt::LeftButton, {}, shown.cellPoint(2, QStringLiteral("Ort")));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(grid.HitTest(pressed), DataGridHitArea::DataCell);
    EXPECT_EQ(grid.Row(), 2);
}

TEST(DataGrid, KeysAreReportedDownAndUp)
{
    ShownGrid shown(3);
    QList<int> down;
    QList<int> up;
    QObject::connect(&shown.grid, &DataGrid::KeyDown, [&](int key, Qt::KeyboardModifiers) { down << key; });
    QObject::connect(&shown.grid, &DataGrid::KeyUp, [&](int key, Qt::KeyboardModifiers) { up << key; });
    // The key goes to the inner tree view, which has the rows, and the grid has to pass it on. One
    // key click is a press and a release, so each signal is expected once.
    QTest::keyClick(shown.view(), Qt::Key_Delete);
    EXPECT_EQ(down, QList<int>({Qt::Key_Delete}));
    EXPECT_EQ(up, QList<int>({Qt::Key_Delete}));
}

TEST(DataGrid, EditsCheckBoxAndTextCellsInPlaceOnlyWhereAllowed)
{
    ShownGrid shown(3);
    DataGrid &grid = shown.grid;
    grid.Column(QStringLiteral("Zahler"))->setEditable(true);
    grid.Column(QStringLiteral("Ort"))->setEditable(true);
    struct Update
    {
        int row;
        QString key;
        QVariant value;
    };
    std::vector<Update> updates;
    // Using the row as the item number holds here because the grid is neither sorted nor grouped.
    // Only the check box value is written back; a town typed in later is recorded but does not
    // reach the member.
    QObject::connect(&grid, &DataGrid::UnboundUpdate, [&](int row, const QString &key, const QVariant &value) {
        updates.push_back({row, key, value});
        // The screen writes the value into its item, as it does with the row's other edits.
        if (key == QStringLiteral("Zahler"))
            shown.members[size_t(row - 1)].payer = value.toBool();
    });

    const QModelIndex check = grid.Model()->indexOfRow(1, grid.Column(QStringLiteral("Zahler"))->Index() - 1);
    // A click toggles the box only if it hits the indicator itself, not just the cell, so the
    // style is asked where it draws it. Without HasCheckIndicator the style would leave no room
    // for a box and return an empty rectangle.
    const auto clickCheckBox = [&] {
        QStyleOptionViewItem option;
        option.initFrom(shown.view()->viewport());
        option.rect = shown.view()->visualRect(check);
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            shown.view()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, shown.view());
        QTest::mouseClick(shown.view()->viewport(), Qt::LeftButton, {}, box.center());
    };

    // Member 0 is a payer because 0 % 3 is 0, so the first click that counts must report false.
    ASSERT_TRUE(shown.members[0].payer);
    clickCheckBox(); // editing is off until the screen allows it
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(grid.CellValue(1, QStringLiteral("Zahler")).toBool());

    grid.setAllowEdit(true);
    clickCheckBox();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].row, 1);
    EXPECT_EQ(updates[0].key, QStringLiteral("Zahler"));
    EXPECT_EQ(updates[0].value, QVariant(false));
    EXPECT_FALSE(shown.members[0].payer);
    // Reading the rows anew shows that the value now comes from the member the handler changed,
    // not from something the view kept after the click.
    grid.Refetch();
    EXPECT_FALSE(grid.CellValue(1, QStringLiteral("Zahler")).toBool());
    // The space key acts on the current cell. The click left the value false, so the key must
    // report true.
    shown.view()->setCurrentIndex(check);
    QTest::keyClick(shown.view(), Qt::Key_Space);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].value, QVariant(true));

    const QModelIndex town = grid.Model()->indexOfRow(2, grid.Column(QStringLiteral("Ort"))->Index() - 1);
    // Opens the cell's editor from code, as a user's edit would; while it is open, indexWidget
    // returns it.
    shown.view()->edit(town);
    auto *editor = qobject_cast<QLineEdit *>(shown.view()->indexWidget(town));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Zülpich"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits after the editor has seen the key
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[2].row, 2);
    EXPECT_EQ(updates[2].key, QStringLiteral("Ort"));
    EXPECT_EQ(updates[2].value, QVariant(QStringLiteral("Zülpich")));

    // A column the screen does not open for editing stays closed.
    const QModelIndex name = grid.Model()->indexOfRow(2, grid.Column(QStringLiteral("Name"))->Index() - 1);
    // For a cell that is not editable the view opens nothing, so no editor is found, although
    // editing is allowed for the grid as a whole.
    shown.view()->edit(name);
    EXPECT_EQ(shown.view()->indexWidget(name), nullptr);
}

TEST(DataGrid, HeaderFollowsTheColumnsAndTheColumnsFollowTheUser)
{
    ShownGrid shown(5);
    DataGrid &grid = shown.grid;
    QHeaderView *header = shown.header();
    const int name = grid.Column(QStringLiteral("Name"))->Index() - 1;
    const int payer = grid.Column(QStringLiteral("Zahler"))->Index() - 1;

    // A hidden column keeps its place in the order: ColIndex holds position 1 unseen, so moving
    // Zahler to position 2 below makes it the first column the user sees.
    EXPECT_TRUE(header->isSectionHidden(grid.Column(QStringLiteral("ColIndex"))->Index() - 1));
    grid.Column(QStringLiteral("Name"))->setWidth(150);
    EXPECT_EQ(header->sectionSize(name), 150);
    grid.Column(QStringLiteral("Zahler"))->setPosition(2);
    EXPECT_EQ(header->visualIndex(payer), 1);

    // resizeSection and moveSection raise the same header signals as a drag. This is the way back
    // from header to column, where the lines above went from column to header.
    header->resizeSection(name, 210); // the user drags the border
    EXPECT_EQ(grid.Column(QStringLiteral("Name"))->Width(), 210);
    grid.setAllowColumnDrag(true);
    header->moveSection(header->visualIndex(payer), 5); // the user drags the column
    EXPECT_EQ(grid.Column(QStringLiteral("Zahler"))->Position(), 6);

    // A stored layout comes back onto the header.
    const QByteArray layout = grid.SaveLayout();
    // Position and visibility are changed after saving, so the checks below can pass only if
    // loading puts them back; the width of 210 must come through as well.
    grid.Column(QStringLiteral("Zahler"))->setPosition(1);
    grid.Column(QStringLiteral("Name"))->setVisible(false);
    EXPECT_TRUE(header->isSectionHidden(name));
    ASSERT_TRUE(grid.LoadLayout(layout));
    EXPECT_FALSE(header->isSectionHidden(name));
    EXPECT_EQ(header->sectionSize(name), 210);
    EXPECT_EQ(header->visualIndex(payer), 5);
}

// A column shows its cells whole where the list opens: the grid widens each shown column to its caption and the
// cells in view, within the list's width, and never narrows one; a column the user sized by dragging its border keeps
// that width when the rows are read anew.
TEST(DataGrid, ColumnsWidenToTheRowsInViewUntilTheUserSizesThem)
{
    ShownGrid shown(8);
    DataGrid &grid = shown.grid;
    const auto width = [&grid](const char *key) { return grid.Column(QLatin1String(key))->Width(); };
    // The bare width of the text, without the cell's margins, so it is a lower bound for the
    // column and is compared with "at least".
    const auto needed = [&shown](int row, const char *key) {
        const QString text = shown.grid.CellText(row, QLatin1String(key));
        return shown.view()->fontMetrics().horizontalAdvance(text);
    };
    // Name starts too narrow for its texts and Ort far wider than it needs. A width set by the
    // program does not count as the user's choice: Name must still be widened from 20.
    grid.Column(QStringLiteral("Name"))->setWidth(20);
    grid.Column(QStringLiteral("Ort"))->setWidth(400);
    grid.Refetch();
    // The widening may come after Refetch has returned, so the event loop runs until the width
    // changes or the time is up.
    QTRY_VERIFY_WITH_TIMEOUT(width("Name") > 20, testtime::bound(5000));
    for (int row = 1; row <= grid.RowCount(); ++row)
        EXPECT_GE(width("Name"), needed(row, "Name")) << grid.CellText(row, QStringLiteral("Name")).toStdString();
    EXPECT_EQ(width("Ort"), 400) << "a wider column keeps its width";

    // A text wider than the whole list widens its column to the list's width, not beyond.
    shown.members[0].name = QString(400, QLatin1Char('W'));
    grid.Refetch();
    QTRY_COMPARE_WITH_TIMEOUT(width("Name"), shown.view()->viewport()->width(), testtime::bound(5000));

    // The user narrows the column by its border: reading the rows anew leaves it so.
    QHeaderView *header = shown.header();
    const int section = grid.Column(QStringLiteral("Name"))->Index() - 1;
    // The last pixel that still belongs to the column. Name begins at 0, as ColIndex before it is
    // hidden, and now fills the viewport, so one pixel further would lie outside it.
    const int border = header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
    const int middle = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, middle));
    // Built by hand because the header goes on resizing only while the move event reports the left
    // button as held: no button changed with this event, but the left one is down.
    QMouseEvent drag(QEvent::MouseMove, QPointF(border - 300, middle),
                     header->viewport()->mapToGlobal(QPointF(border - 300, middle)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(header->viewport(), &drag);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border - 300, middle));
    const int chosen = width("Name");
    // Shows that the drag took effect. Had it done nothing, the column would still have the list's
    // width and the last check would pass without proving anything.
    ASSERT_LT(chosen, shown.view()->viewport()->width());
    grid.Refetch();
    // Gives a delayed widening the chance to run before the check. The 400 letter name is still in
    // the first row, so a grid that ignored the user's width would widen the column again here.
    QCoreApplication::processEvents();
    EXPECT_EQ(width("Name"), chosen);
}

namespace {

// The box of the pixels in which two pictures of one size differ; empty where none does.
QRect differing(const QImage &one, const QImage &other)
{
    // Starts as a null rectangle, which adds nothing when united with another, so the box grows
    // from the first differing pixel. Both end rows count: differences at y = 3 and y = 7 give a
    // height of 5.
    QRect box;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (one.pixel(x, y) != other.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A text drawn alone in that font, black on white, with room all round.
QImage drawnAlone(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    // Ten pixels are left free on each side, and the height holds three lines with the text on the
    // middle one, so marks that rise above the font's ascent are still inside the picture.
    QImage picture(metrics.horizontalAdvance(text) + 20, metrics.height() * 3, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, metrics.height() + metrics.ascent(), text);
    return picture;
}

} // namespace

// A capital umlaut is drawn whole in its row, selected or not: what "Ö" and "Ü" add to "O" and "U" lies in the row
// and is as tall as the marks the grid's font draws above them ("Öztürk" and "Über" drawn with O and U, the selected
// row without any dots, was the fault).
TEST(DataGrid, CapitalUmlautsAreDrawnWholeInTheirRowSelectedOrNot)
{
    ShownGrid shown(3);
    DataGrid &grid = shown.grid;
    const int nameColumn = grid.Column(QStringLiteral("Name"))->Index() - 1;
    const QFont font = shown.view()->font();
    for (const auto &[plain, marked] : {std::pair{"Ober", "Öber"}, std::pair{"Uhl", "Ühl"}}) {
        const QString plainName = QString::fromUtf8(plain);
        const QString markedName = QString::fromUtf8(marked);
        // The height in pixel rows of what the umlaut adds to the plain letter, measured where
        // nothing can cut it. The comparison needs both pictures to be of one size, so the letter
        // must be as wide with its marks as without.
        const int marks = differing(drawnAlone(plainName, font), drawnAlone(markedName, font)).height();
        ASSERT_GT(marks, 0) << marked;
        for (const bool selected : {false, true}) {
            // Row 2 is the one examined; making row 3 current instead leaves it unselected.
            grid.setRow(selected ? 2 : 3);
            // Puts the name into the member behind row 2, has the grid read it and takes a picture
            // of the rows. Both pictures of a pair are taken in the same selection state, so the
            // marks are what should differ.
            const auto shownWith = [&](const QString &name) {
                shown.members[1].name = name;
                grid.Refetch();
                QCoreApplication::processEvents();
                return shown.view()->viewport()->grab().toImage();
            };
            const QImage before = shownWith(plainName);
            const QImage after = shownWith(markedName);
            const QModelIndex cell = grid.Model()->indexOfRow(2, nameColumn);
            // Makes sure that the selection outlived the two Refetch calls; otherwise the selected
            // case would quietly test an unselected row.
            ASSERT_EQ(shown.view()->selectionModel()->isSelected(cell), selected);
            const QRect cellRect = shown.view()->visualRect(cell);
            // As wide as the list but only as high as the row, so marks that spill into a
            // neighbouring row fall outside it.
            const QRect row(0, cellRect.top(), shown.view()->viewport()->width(), cellRect.height());
            const QRect changed = differing(before, after);
            const std::string where = std::string(marked) + (selected ? ", selected" : "");
            // If the marks were not drawn at all, the difference would be a null rectangle, which
            // no rectangle contains, so this fails too. Marks cut at the row's top stay inside the
            // row and are caught by the height below.
            EXPECT_TRUE(row.contains(changed)) << where;
            EXPECT_EQ(changed.height(), marks) << where << ": the marks cut";
        }
    }
}
