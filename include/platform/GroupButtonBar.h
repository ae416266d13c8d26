#pragma once
// The program button bar down the side of the main window: groups that open one at a time, each a list of items
// with a caption and a picture from the bar's image list. Groups and items are found by key or by position
// (counted from 1; 0 or -1 answers mean none); every item carries a free tag text for its owner.

#include <QIcon>
#include <QList>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QToolBox;

namespace platform {

class GroupButtonBar : public QWidget
{
    Q_OBJECT
public:
    explicit GroupButtonBar(QWidget *parent = nullptr);

    // The pictures that items refer to by number (counted from 1). Setting them renews every item's picture.
    QList<QIcon> Images() const { return m_images; }
    void setImages(const QList<QIcon> &images);
    // The picture of that number; a null icon for a number outside the list.
    QIcon Image(int number) const;

    // Groups. AddGroup appends and answers the new group's position.
    int AddGroup(const QString &key, const QString &caption);
    int GroupCount() const;
    // The position of the group with that key; 0 when there is none.
    int GroupPosition(const QString &key) const;
    QString GroupKey(int position) const;
    QString GroupCaption(int position) const;
    QString GroupToolTip(int position) const;
    void setGroupToolTip(int position, const QString &text);
    void RemoveGroup(int position);
    void Clear();
    // The open group (0 while there is none); opening one closes the others.
    int CurrentGroup() const;
    void setCurrentGroup(int position);
    // The width in which every group's caption shows whole on its tab.
    int captionWidth() const;

    // Items of a group. AddItem appends and answers the item's position in its group (0 for no such group).
    int AddItem(int group, const QString &key, const QString &caption, int picture);
    int ItemCount(int group) const;
    int ItemPosition(int group, const QString &key) const;
    QString ItemKey(int group, int item) const;
    QString ItemCaption(int group, int item) const;
    int ItemPicture(int group, int item) const;
    QString ItemTag(int group, int item) const;
    void setItemTag(int group, int item, const QString &tag);

    // Marks the item as the one in use (the program of the active window) and opens its group; the marks of every
    // other item go. (0, 0) takes every mark away.
    void markItem(int group, int item);

    // The list widget that shows a group's items, for tests and for clicks by code; nullptr for no such group.
    QListWidget *GroupList(int position) const;

Q_SIGNALS:
    void ItemClick(int group, int item);

private:
    QListWidgetItem *itemAt(int group, int item) const;

    QToolBox *m_groups;
    QList<QIcon> m_images;
};

} // namespace platform
