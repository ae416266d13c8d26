#include "DataGridView.h"

#include "platform/DataGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace platform {

namespace {

// Rows tall enough for the capitals with marks above them. A font's ascent need not hold the dots of "Ä", "Ö" and
// "Ü", and a row only as tall as the font cut them off at its top: drawn with O and U, in the selected row not at
// all. The text stays centred; the row grows by what the marks rise above the ascent, below as above.
class WholeGlyphRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QFontMetrics metrics(item.font);
        const int rising = qMax(0, -metrics.tightBoundingRect(QStringLiteral("ÄÖÜ")).top() - metrics.ascent());
        size.setHeight(qMax(size.height(), metrics.height() + 2 * rising));
        return size;
    }
};

} // namespace

DataGridView::DataGridView(QWidget *parent) : QTreeView(parent)
{
    setItemDelegate(new WholeGlyphRows(this));
    setObjectName(QStringLiteral("GridView"));
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(false);
    setSortingEnabled(false);
    setExpandsOnDoubleClick(true);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// A group row is one band over all columns: its text would not fit into the first column.
void DataGridView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.data(DataGridModel::RowTypeRole).toInt() != int(DataGridRowType::GroupHeader)) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    painter->save();
    painter->fillRect(row, selected ? option.palette.highlight() : option.palette.button());

    const int treeColumn = treePosition() >= 0 ? treePosition() : header()->logicalIndex(0);
    const int left = qMax(0, columnViewportPosition(treeColumn));
    const int level = index.data(DataGridModel::GroupLevelRole).toInt();
    const QRect branches(left, row.y(), indentation() * (level + 1), row.height());
    drawBranches(painter, branches, index);

    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    const QRect text = row.adjusted(branches.right() + 4, 0, -4, 0);
    painter->drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
    painter->restore();
}

void DataGridView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    Q_EMIT mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void DataGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

void DataGridView::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyDown(event->key(), event->modifiers());
    QTreeView::keyPressEvent(event);
}

void DataGridView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeView::keyReleaseEvent(event);
    Q_EMIT keyUp(event->key(), event->modifiers());
}

} // namespace platform
