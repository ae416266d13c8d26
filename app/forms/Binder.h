#pragma once
// Form binding: a page declares which of its controls shows which property of its item, in which format, and one
// binder fills the controls from the item, tells whether the page holds edits, takes the values back through the
// item's named setters and puts the cursor into the field a validation message of the item names. The formats are the
// input field's: a value is shown as the field shows it after the user left it, and read back as its text means it.

#include "pattern/Property.h"

#include <functional>
#include <memory>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <span>
#include <vector>

class QWidget;

namespace pattern {
class ItemBase;
}

namespace forms {

// How a value is shown in its control and read back from it.
enum class Format {
    Text,    // as stored; nothing typed is the empty text
    Integer, // a whole number; a text property holding one is shown as stored
    Amount,  // the amount pattern "##,###,##0.00" with the decimal comma; read back as an amount to the cent
    Date,    // the short date; the zero date shows as an empty field
    Bool,    // a check box, ticked for True
    Key,     // the key of a combo field's chosen entry; no entry, 0 and "<keine>" are the list's -99 (ZeroIsAnEntry)
    Option,  // an option button that stands for one value of the property (Binding::option)
};

enum BindingFlag : unsigned {
    NoFlags = 0,
    ReadOnly = 1u << 0,       // shown only: the control stays locked and is never taken back
    Required = 1u << 1,       // the control shows a required field (bold caption, no "<keine>" in its list); what
                              // is missing is said by the item's validation
    NotInDirtyTest = 1u << 2, // an edit of this control alone is no unsaved change
    ZeroIsEmpty = 1u << 3,    // a number 0 is shown as an empty field
    ZeroIsAnEntry = 1u << 4,  // Format::Key: the list's entry of key 0 is an entry like any other (department 0,
                              // the whole club); only no entry at all is the list's -99
};

// One row of a page's table. A page's table is usually a static array of these.
struct Binding
{
    const char *control; // the control's objectName on the page
    // The item's property (its class's `Prop` constant); for an accessor the name validation messages give it.
    pattern::Property property;
    Format format = Format::Text;
    unsigned flags = NoFlags;
    int option = 0; // Format::Option: the value its button stands for (for a truth value 0 is False)
    // What a text that is no value of the format (no date, no number) says instead of the general message; the
    // field is then emptied, and writes nothing while it stays empty (as does a field that refused and emptied
    // itself when the user left it).
    const char *refusal = nullptr;
};

// A value that the item does not hold under a property, or that the page's design reads and writes in its own
// way: the getter gives the value to show, the setter takes the control's value in the binding's format. Where
// the setter cannot take every value, `fits` tells which it takes; any other is refused as too large, as a
// property's is.
struct Accessor
{
    std::function<QVariant()> get;
    std::function<void(const QVariant &)> set;
    std::function<bool(const QVariant &)> fits;
};

// Sees the pages that are filled from an item and every binding that fails (a control its page does not hold, a
// property its item does not have) besides the error entry, so that a run over all pages of the program can check
// them; empty functions see nothing.
struct BindingObserver
{
    std::function<void(const QString &page)> filled;
    std::function<void(const QString &page, const QString &description)> fault;
};
void setBindingObserver(BindingObserver observer);

class Binder
{
public:
    // Controls are found below the page by their names; errors name `objectName` as their object.
    Binder(QWidget &page, QString objectName);
    ~Binder();
    Binder(const Binder &) = delete;
    Binder &operator=(const Binder &) = delete;

    void bind(std::span<const Binding> bindings);
    void bind(const Binding &binding, Accessor accessor = {});

    std::shared_ptr<pattern::ItemBase> item() const { return m_item; }
    template <class Item> std::shared_ptr<Item> itemAs() const { return std::static_pointer_cast<Item>(m_item); }
    // An item fills the controls, nullptr empties them.
    void setItem(std::shared_ptr<pattern::ItemBase> item);
    // Shows the item's values again.
    void fill();

    // Whether a control holds something else than it was filled with.
    bool isDirty() const;
    // What the controls hold counts as unedited from now on: a save has written it.
    void markSaved();
    // Takes every control's value into the item, in the order of the bindings. False when a value does not fit
    // its property: that is reported, and the values after it are not taken. A date or number field whose text is
    // no date or number is refused at the field: the user is told, the cursor goes into it, nothing is taken from
    // it and the write stops (a number field bound to a text property keeps such a text as typed). A field that
    // refused its text itself and stands empty since gives nothing: its property keeps its value.
    bool write();
    // Puts the cursor into the control bound to the property a message names (without regard to case) and brings
    // its tab pages to the front; false when no control of the page shows it.
    bool goToField(const QString &property) const;
    // Locks every control, or unlocks those not bound read-only.
    void setReadOnly(bool value);
    // What the page does to its fields before their values are taken (filling a code to its length, ...).
    void setBeforeWrite(std::function<void()> hook) { m_beforeWrite = std::move(hook); }

private:
    struct Entry;
    void add(const Binding &binding, Accessor accessor);
    void clear();
    // The column of the entry's property in the item's layout; -1 when the item has none of that name.
    int columnOf(const Entry &entry) const;
    void show(Entry &entry);
    bool take(Entry &entry);
    // A text that is no value of its field's format: the user is told, the cursor goes into the field.
    void refuse(Entry &entry, const QString &text);
    // The cursor into the entry's control, its tab pages brought to the front.
    bool focus(const Entry &entry) const;
    void report(qint32 number, const QString &description, const QString &routine) const;
    // A binding that cannot work: reported, and told to the observer.
    void reportFault(qint32 number, const QString &description, const QString &routine) const;

    QWidget &m_page;
    QString m_objectName;
    std::shared_ptr<pattern::ItemBase> m_item;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::function<void()> m_beforeWrite;
    bool m_readOnly = false;
};

} // namespace forms
