#pragma once
// What a record window asks of every page on its tabs, and of every page such a page hosts in turn (the member
// record's department tab hosts its own pages). The window gives a page its object the first time the page's tab is
// shown for a record, takes the edits back before another page shows the object and before a save, switches all
// pages between browse and edit state together, and learns from the page's signals what it must do. A page never
// closes the window, never pages to another record and never saves.

#include "platform/ReadingOrder.h"

#include <memory>
#include <QString>
#include <QWidget>

namespace forms {

class RecordPage : public QWidget
{
    Q_OBJECT
public:
    explicit RecordPage(QWidget *parent = nullptr) : QWidget(parent) {}

    // Keeps the object (a record's item or one of its child collections) and fills the controls from it; nullptr
    // empties the page, at any time.
    virtual void setParentObj(const std::shared_ptr<QObject> &object) = 0;
    // Writes the controls' values back into the object. A page whose edits go into the object at once (a list of
    // child rows) does nothing. False when a value was refused (the user has been told): the save stops.
    virtual bool DataToBapi() { return true; }
    // Locks or unlocks every input of the page; may come before the first object.
    virtual void setReadOnly(bool value) = 0;
    // True while the page holds edits that are neither written back nor saved.
    virtual bool IsDirty() const { return false; }
    // Shows the record's header again from the object (pages with a header).
    virtual void UpdateHeader() {}
    // Puts the cursor into the field of that name (lower case); false when the page has no such field.
    virtual bool GoToField(const QString &field)
    {
        Q_UNUSED(field);
        return false;
    }
    // Shows the object again (a read-only overview).
    virtual void Refresh() {}
    // Puts the cursor into the page; the default is its first field as the page is read (a field to type in, else a
    // list or choice field), else the first control that takes the focus, wherever the cursor stood before.
    virtual void SetFocus()
    {
        if (QWidget *first = platform::firstInputField(*this)) {
            first->setFocus(Qt::TabFocusReason);
            return;
        }
        for (QWidget *stop : platform::readingOrder(*this))
            if (stop->isVisibleTo(this) && stop->isEnabled() && (stop->focusPolicy() & Qt::TabFocus)) {
                stop->setFocus(Qt::TabFocusReason);
                return;
            }
    }

Q_SIGNALS:
    // The page changed something other pages show.
    void DataChanged();
    // The window is to show the record with this key (the payer of a member, ...).
    void SetNewPos(qint32 id);
    // The page began a new child row that the record's save writes: the window enters edit state.
    void AddNew(qint32 colIndex);
    // The page wrote rows of the record at once, or took them in for its save (an entry dialog), or tried to: the
    // window makes sure that the record is still stored, which another user may have deleted meanwhile.
    void RowsChanged();
    // The user entered the page: the window brings its tab to the front.
    void PageFocused();
};

} // namespace forms
