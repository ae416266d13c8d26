/*
 * Shows a tool box whose pages are lists of pictured entries, and lets callers address both by
 * numbers that start at 1. Each page is a QListWidget made by AddGroup: its object name holds the
 * group's key, while an item's key, picture number and tag lie in the item's data roles, so no
 * second table has to be kept in step. Positions lose 1 on the way into Qt and gain 1 on the way
 * out, which turns Qt's -1 for nothing into 0. A click in a list leaves as ItemClick with the
 * numbers of group and item.
 */
#include "platform/GroupButtonBar.h"

#include "platform/PlainText.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionToolBox>
#include <QToolBox>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int keyRole = Qt::UserRole;
// The picture's number is kept beside the icon made from it, because setImages needs it to look
// the icon up anew.
constexpr int pictureRole = Qt::UserRole + 1;
constexpr int tagRole = Qt::UserRole + 2;

} // namespace

GroupButtonBar::GroupButtonBar(QWidget *parent) : QWidget(parent), m_groups(new QToolBox(this))
{
    m_groups->setObjectName(QStringLiteral("groups"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_groups);
}

void GroupButtonBar::setImages(const QList<QIcon> &images)
{
    m_images = images;
    for (int group = 1; group <= GroupCount(); ++group) {
        QListWidget *list = GroupList(group);
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setIcon(Image(list->item(row)->data(pictureRole).toInt()));
    }
}

QIcon GroupButtonBar::Image(int number) const
{
    // Numbers start at 1: with three images, 3 gives m_images.at(2), while 0 and 4 give an empty
    // icon.
    return number >= 1 && number <= m_images.size() ? m_images.at(number - 1) : QIcon();
}

int GroupButtonBar::AddGroup(const QString &key, const QString &caption)
{
    // Pictures above their captions in one column, as on a button bar.
    auto *list = new QListWidget;
    list->setObjectName(key);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setIconSize(QSize(32, 32));
    list->setFrameShape(QFrame::NoFrame);
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem *item) {
        // Positions are looked up at the click, not captured, since removing a group shifts the
        // ones after it.
        Q_EMIT ItemClick(m_groups->indexOf(list) + 1, list->row(item) + 1);
    });
    return m_groups->addItem(list, caption) + 1;
}

int GroupButtonBar::captionWidth() const
{
    // The style draws a tab's caption inside the tab's contents (which leave room for its arrow) and keeps 4 pixels
    // free on its left and 8 on its right there: the tab must be that much wider than its caption, which the open
    // group shows in bold.
    constexpr int labelMargins = 12;
    int widest = 0;
    for (const QAbstractButton *tab : m_groups->findChildren<QAbstractButton *>()) {
        QStyleOptionToolBox option;
        option.initFrom(tab);
        // Only the difference between this width and that of the contents counts, so 1000 is just
        // a roomy probe. With contents 970 wide, around is 30 + 12 = 42, and a caption of 80 needs
        // 122.
        option.rect = QRect(0, 0, 1000, qMax(1, tab->height()));
        const QRect contents = tab->style()->subElementRect(QStyle::SE_ToolBoxTabContents, &option, tab);
        const int around = option.rect.width() - contents.width() + labelMargins;
        QFont bold = tab->font();
        bold.setBold(true);
        widest = qMax(widest, QFontMetrics(bold).horizontalAdvance(tab->text()) + around);
    }
    return widest + 2 * m_groups->frameWidth();
}

int GroupButtonBar::GroupCount() const
{
    return m_groups->count();
}

// Searches from the front, so of two groups with the same key the first is found; 0 means none.
int GroupButtonBar::GroupPosition(const QString &key) const
{
    for (int position = 1; position <= GroupCount(); ++position)
        if (GroupKey(position) == key)
            return position;
    return 0;
}

QListWidget *GroupButtonBar::GroupList(int position) const
{
    // A position out of range makes widget() return null, and the cast passes that on, so a caller
    // with an unchecked position must test the result.
    return qobject_cast<QListWidget *>(m_groups->widget(position - 1));
}

QString GroupButtonBar::GroupKey(int position) const
{
    QListWidget *list = GroupList(position);
    return list ? list->objectName() : QString();
}

QString GroupButtonBar::GroupCaption(int position) const
{
    return m_groups->itemText(position - 1);
}

QString GroupButtonBar::GroupToolTip(int position) const
{
    return m_groups->itemToolTip(position - 1);
}

void GroupButtonBar::setGroupToolTip(int position, const QString &text)
{
    m_groups->setItemToolTip(position - 1, plainToolTip(text));
}

void GroupButtonBar::RemoveGroup(int position)
{
    QWidget *list = m_groups->widget(position - 1);
    if (!list)
        return;
    // removeItem takes the page out of the tool box but does not delete it, so the list is deleted
    // here, and its items with it.
    m_groups->removeItem(position - 1);
    delete list;
}

void GroupButtonBar::Clear()
{
    while (GroupCount() > 0)
        RemoveGroup(GroupCount());
}

int GroupButtonBar::CurrentGroup() const
{
    return m_groups->currentIndex() + 1;
}

void GroupButtonBar::setCurrentGroup(int position)
{
    m_groups->setCurrentIndex(position - 1);
}

// Leaves at most one item marked across the groups: the other lists lose both selection and
// current row. An item number outside its list, such as 0, clears every mark and leaves the open
// group as it is. No ItemClick follows, as setting the current row does not emit itemClicked.
void GroupButtonBar::markItem(int group, int item)
{
    for (int position = 1; position <= GroupCount(); ++position) {
        QListWidget *list = GroupList(position);
        if (position == group && item >= 1 && item <= list->count()) {
            list->setCurrentRow(item - 1, QItemSelectionModel::ClearAndSelect);
            setCurrentGroup(position);
        } else {
            list->clearSelection();
            list->setCurrentRow(-1, QItemSelectionModel::Clear);
        }
    }
}

int GroupButtonBar::AddItem(int group, const QString &key, const QString &caption, int picture)
{
    QListWidget *list = GroupList(group);
    if (!list)
        return 0;
    auto *item = new QListWidgetItem(Image(picture), caption, list);
    item->setData(keyRole, key);
    item->setData(pictureRole, picture);
    item->setTextAlignment(Qt::AlignHCenter);
    return list->count();
}

int GroupButtonBar::ItemCount(int group) const
{
    QListWidget *list = GroupList(group);
    return list ? list->count() : 0;
}

int GroupButtonBar::ItemPosition(int group, const QString &key) const
{
    for (int item = 1; item <= ItemCount(group); ++item)
        if (ItemKey(group, item) == key)
            return item;
    return 0;
}

QListWidgetItem *GroupButtonBar::itemAt(int group, int item) const
{
    QListWidget *list = GroupList(group);
    // item() returns null for a row out of range, so the readers below fall back to an empty
    // string or 0.
    return list ? list->item(item - 1) : nullptr;
}

QString GroupButtonBar::ItemKey(int group, int item) const
{
    QListWidgetItem *entry = itemAt(group, item);
    return entry ? entry->data(keyRole).toString() : QString();
}

QString GroupButtonBar::ItemCaption(int group, int item) const
{
    QListWidgetItem *entry = itemAt(group, item);
    return entry ? entry->text() : QString();
}

int GroupButtonBar::ItemPicture(int group, int item) const
{
    QListWidgetItem *entry = itemAt(group, item);
    return entry ? entry->data(pictureRole).toInt() : 0;
}

QString GroupButtonBar::ItemTag(int group, int item) const
{
    QListWidgetItem *entry = itemAt(group, item);
    return entry ? entry->data(tagRole).toString() : QString();
}

void GroupButtonBar::setItemTag(int group, int item, const QString &tag)
{
    if (QListWidgetItem *entry = itemAt(group, item))
        entry->setData(tagRole, tag);
}

} // namespace platform
