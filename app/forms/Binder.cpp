#include "forms/Binder.h"

#include "controls/basisCheckbox.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "pattern/ItemBase.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/HookRegistry.h"
#include "platform/MessageBoxes.h"

#include <optional>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace forms {

namespace {

struct BinderHooks
{
    BindingObserver observer;
};
using BinderHookRegistry = platform::HookRegistry<BinderHooks>;

enum class Kind { Textbox, Checkbox, Multiline, Button };

// The key of the combo fields' "<keine>" entry, which also stands for no entry at all.
constexpr int noEntryKey = -99;
// What a cleared amount field shows: an amount field never stands empty.
const QString clearedAmount = QStringLiteral("0");

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

QString integerText(const QVariant &value, unsigned flags)
{
    if (isText(value))
        return value.toString();
    const qint64 number = value.toLongLong();
    return number == 0 && (flags & ZeroIsEmpty) ? QString() : QString::number(number);
}

QString amountText(const QVariant &value, unsigned flags)
{
    const money::Amount amount = money::Amount::fromDouble(value.toDouble());
    return amount.isZero() && (flags & ZeroIsEmpty) ? QString() : amount.format(controls::amountPattern());
}

QString dateText(const QVariant &value)
{
    const QDateTime date = value.toDateTime();
    if (!date.isValid() || conv::isZeroDate(date))
        return QString();
    return conv::Format(date.date(), QStringLiteral("Short Date"));
}

int keyOf(const QVariant &value, unsigned flags)
{
    const int key = value.toInt();
    return key == 0 && !(flags & ZeroIsAnEntry) ? noEntryKey : key;
}

// Whether an option button stands for the stored value: a truth value by its truth, anything else by its
// numeric value (an empty text counts as 0).
bool optionMatches(const QVariant &stored, int option)
{
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool() == (option != 0);
    return conv::Val(stored.toString()) == option;
}

// An exclusive group (or the buttons of one parent) cannot be emptied by unchecking its checked button.
void setOptionChecked(QAbstractButton *button, bool checked)
{
    QButtonGroup *group = button->group();
    const bool exclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (exclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(autoExclusive);
    if (exclusive)
        group->setExclusive(true);
}

// Whether a text is no value of its format: neither empty nor a date (a number) where one is asked for. A number
// field that shows a text property may hold any text.
bool isNoValue(Format format, const QString &text, bool textProperty)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    switch (format) {
    case Format::Date:
        return !conv::IsDate(trimmed);
    case Format::Integer:
        return !textProperty && !conv::IsNumeric(trimmed);
    case Format::Amount:
        return !money::Amount::fromText(controls::amountAsMeant(trimmed));
    default:
        return false;
    }
}

QString noValueMessage(Format format, const QString &caption, const QString &text)
{
    const QString kind =
        format == Format::Date ? QStringLiteral("kein gültiges Datum") : QStringLiteral("keine gültige Zahl");
    return QStringLiteral("\"%1\" ist %2. Bitte korrigieren Sie das Feld \"%3\"; die Daten wurden nicht gespeichert.")
        .arg(text.trimmed(), kind, caption);
}

// The value a control's text stands for; nullopt when the property keeps its value. A value that the property
// cannot hold is left to the caller, which asks the item; a text that is no value of its format was refused before.
std::optional<QVariant> typedValue(Format format, const QString &text, const Binding &binding)
{
    const QString trimmed = text.trimmed();
    switch (format) {
    case Format::Text:
        return text.isEmpty() ? QVariant() : QVariant(text);
    case Format::Integer: {
        if (trimmed.isEmpty())
            return QVariant(0);
        // A text property keeps what is no number as typed.
        if (!conv::IsNumeric(trimmed))
            return QVariant(text);
        // Exact for every whole number of 64 bits; a larger one stays a double, for the property to refuse.
        bool fits = false;
        if (const qint64 number = conv::CLngLng(trimmed, &fits); fits)
            return QVariant(number);
        return QVariant(conv::CDbl(trimmed));
    }
    case Format::Amount:
        if (trimmed.isEmpty())
            return QVariant();
        if (const std::optional<money::Amount> amount = money::Amount::fromText(controls::amountAsMeant(trimmed)))
            return QVariant(amount->toDouble());
        return std::nullopt;
    case Format::Date:
        return conv::IsDate(trimmed) ? QVariant(conv::CDate(trimmed)) : QVariant();
    case Format::Bool:
        return QVariant(text == QLatin1String("J") || conv::Val(text) != 0);
    case Format::Key: {
        const qint64 key = qint64(conv::Round(conv::Val(trimmed)));
        const bool entry = (binding.flags & ZeroIsAnEntry) ? !trimmed.isEmpty() : key != 0;
        return QVariant(entry ? key : qint64(noEntryKey));
    }
    case Format::Option:
        return text == QLatin1String("1") ? std::optional<QVariant>(binding.option) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

struct Binder::Entry
{
    explicit Entry(const Binding &row) : binding(row) {}
    ~Entry() { QObject::disconnect(refusalWatch); }
    Entry(const Entry &) = delete;
    Entry &operator=(const Entry &) = delete;

    Binding binding;
    QString property;
    Accessor accessor;
    QPointer<QWidget> control;
    Kind kind = Kind::Textbox;
    int column = -1;
    // What the control held after it was last filled.
    QString shown;
    // Emptied because its text was refused, by the binder or by the field itself on leaving: while it stays empty,
    // the property keeps its value.
    bool refused = false;
    QMetaObject::Connection refusalWatch;

    basisTextbox *textbox() const { return static_cast<basisTextbox *>(control.data()); }
    basisCheckbox *checkbox() const { return static_cast<basisCheckbox *>(control.data()); }
    basisMultiline *multiline() const { return static_cast<basisMultiline *>(control.data()); }
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(control.data()); }

    // The control's value as text: what a format reads back and what tells an edit.
    QString state() const
    {
        if (!control)
            return QString();
        switch (kind) {
        case Kind::Textbox:
            return binding.format == Format::Key ? textbox()->Caption2() : textbox()->Text();
        case Kind::Checkbox:
            return checkbox()->Value();
        case Kind::Multiline:
            return multiline()->Text();
        case Kind::Button:
            return button()->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        }
        return QString();
    }

    void setText(const QString &text) const
    {
        if (kind == Kind::Textbox)
            textbox()->setText(text);
        else if (kind == Kind::Multiline)
            multiline()->setText(text);
    }

    void setTruth(bool value) const
    {
        if (kind == Kind::Button) {
            setOptionChecked(button(), value);
        } else if (kind == Kind::Checkbox) {
            // The box answers in the form it is set up for: "J"/"N" or a number.
            const bool yesNo = checkbox()->InputFormat() != 0;
            checkbox()->setValue(yesNo ? (value ? QStringLiteral("J") : QStringLiteral("N"))
                                       : (value ? QStringLiteral("-1") : QStringLiteral("0")));
        }
    }

    void setLocked(bool locked) const
    {
        switch (kind) {
        case Kind::Textbox:
            textbox()->setReadOnly(locked);
            break;
        case Kind::Checkbox:
            checkbox()->setReadOnly(locked);
            break;
        case Kind::Multiline:
            multiline()->setReadOnly(locked);
            break;
        case Kind::Button:
            button()->setEnabled(!locked);
            break;
        }
    }

    QWidget *focusTarget() const
    {
        switch (kind) {
        case Kind::Textbox:
            return textbox()->input();
        case Kind::Checkbox:
            return checkbox()->checkBox();
        case Kind::Multiline:
            return multiline()->textEdit();
        case Kind::Button:
            return button();
        }
        return nullptr;
    }

    QString caption() const
    {
        if (kind == Kind::Textbox && !textbox()->Caption().isEmpty())
            return textbox()->Caption();
        return property;
    }
};

void setBindingObserver(BindingObserver observer)
{
    BinderHookRegistry::install(&BinderHooks::observer, std::move(observer));
}

Binder::Binder(QWidget &page, QString objectName) : m_page(page), m_objectName(std::move(objectName)) {}

Binder::~Binder() = default;

void Binder::bind(std::span<const Binding> bindings)
{
    for (const Binding &binding : bindings)
        add(binding, Accessor{});
}

void Binder::bind(const Binding &binding, Accessor accessor)
{
    add(binding, std::move(accessor));
}

void Binder::add(const Binding &binding, Accessor accessor)
{
    const QString name = QString::fromLatin1(binding.control);
    QWidget *control = m_page.findChild<QWidget *>(name);
    auto entry = std::make_unique<Entry>(binding);
    entry->property = QString::fromLatin1(binding.property.name());
    entry->accessor = std::move(accessor);
    entry->control = control;
    if (qobject_cast<basisTextbox *>(control))
        entry->kind = Kind::Textbox;
    else if (qobject_cast<basisCheckbox *>(control))
        entry->kind = Kind::Checkbox;
    else if (qobject_cast<basisMultiline *>(control))
        entry->kind = Kind::Multiline;
    else if (qobject_cast<QAbstractButton *>(control))
        entry->kind = Kind::Button;
    else
        entry->control = nullptr;
    if (!entry->control) {
        reportFault(423, QStringLiteral("Das Steuerelement \"%1\" gibt es auf dieser Seite nicht.").arg(name),
                    QStringLiteral("bind"));
        return;
    }
    if (entry->kind == Kind::Textbox) {
        Entry *watched = entry.get();
        entry->refusalWatch =
            QObject::connect(entry->textbox(), &basisTextbox::InputRefused, [watched] { watched->refused = true; });
    }
    if (binding.flags & Required) {
        if (entry->kind == Kind::Textbox)
            entry->textbox()->setNotNull(true);
        else if (entry->kind == Kind::Checkbox)
            entry->checkbox()->setNotNull(true);
    }
    entry->setLocked(m_readOnly || (binding.flags & ReadOnly));
    entry->shown = entry->state();
    m_entries.push_back(std::move(entry));
}

void Binder::setItem(std::shared_ptr<pattern::ItemBase> item)
{
    m_item = std::move(item);
    fill();
}

void Binder::fill()
{
    if (!m_item) {
        clear();
        return;
    }
    for (const auto &entry : m_entries) {
        if (!entry->accessor.get) {
            entry->column = columnOf(*entry);
            if (entry->column < 0) {
                reportFault(438,
                            QStringLiteral("Objekt unterstützt die Eigenschaft \"%1\" nicht.").arg(entry->property),
                            QStringLiteral("XX_DataToForm"));
                continue;
            }
        }
        show(*entry);
    }
    if (const auto &filled = BinderHookRegistry::installed(&BinderHooks::observer).filled)
        filled(m_objectName);
}

int Binder::columnOf(const Entry &entry) const
{
    // The constant's column holds for the class it was made from; an item of another layout is asked by name.
    const pattern::TableLayout &layout = m_item->layout();
    const int column = entry.binding.property.column();
    if (column >= 0 && size_t(column) < layout.columns.size() &&
        qstrcmp(layout.columns[size_t(column)].property, entry.binding.property.name()) == 0)
        return column;
    return layout.propertyIndex(entry.property);
}

void Binder::show(Entry &entry)
{
    const QVariant value = entry.accessor.get ? entry.accessor.get() : m_item->get(entry.column);
    const unsigned flags = entry.binding.flags;
    switch (entry.binding.format) {
    case Format::Text:
        entry.setText(value.toString());
        break;
    case Format::Integer:
        entry.setText(integerText(value, flags));
        break;
    case Format::Amount:
        entry.setText(amountText(value, flags));
        break;
    case Format::Date:
        entry.setText(dateText(value));
        break;
    case Format::Bool:
        entry.setTruth(value.toBool());
        break;
    case Format::Option:
        entry.setTruth(optionMatches(value, entry.binding.option));
        break;
    case Format::Key:
        if (entry.kind == Kind::Textbox) {
            // The list is read again, so that entries added elsewhere meanwhile are offered. A key that is no
            // longer in it stays the field's key, with no entry chosen, so that a save does not drop it unseen.
            basisTextbox *box = entry.textbox();
            box->LoadDataForCombo();
            const int key = keyOf(value, entry.binding.flags);
            if (!box->GoToValue(key))
                box->setCaption2(QString::number(key));
        }
        break;
    }
    entry.shown = entry.state();
    entry.refused = false;
}

void Binder::clear()
{
    for (const auto &entry : m_entries) {
        switch (entry->binding.format) {
        case Format::Bool:
        case Format::Option:
            entry->setTruth(false);
            break;
        case Format::Key:
            if (entry->kind == Kind::Textbox)
                entry->textbox()->setCaption2(QString());
            break;
        case Format::Amount:
            entry->setText(clearedAmount);
            break;
        default:
            entry->setText(QString());
        }
        entry->shown = entry->state();
        entry->refused = false;
    }
}

bool Binder::isDirty() const
{
    if (!m_item)
        return false;
    for (const auto &entry : m_entries) {
        if (entry->binding.flags & (ReadOnly | NotInDirtyTest))
            continue;
        if (entry->state() != entry->shown)
            return true;
    }
    return false;
}

void Binder::markSaved()
{
    for (const auto &entry : m_entries)
        entry->shown = entry->state();
}

bool Binder::write()
{
    if (!m_item)
        return false;
    if (m_beforeWrite)
        m_beforeWrite();
    for (const auto &entry : m_entries) {
        if (!take(*entry))
            return false;
    }
    return true;
}

bool Binder::take(Entry &entry)
{
    if ((entry.binding.flags & ReadOnly) || (!entry.accessor.set && entry.column < 0))
        return true;
    const QString state = entry.state();
    if (entry.refused && state.isEmpty())
        return true;
    entry.refused = false;
    const bool textProperty =
        !entry.accessor.set && m_item->layout().columns[size_t(entry.column)].type == pattern::ColType::Text;
    if (isNoValue(entry.binding.format, state, textProperty)) {
        refuse(entry, state);
        return false;
    }
    const std::optional<QVariant> value = typedValue(entry.binding.format, state, entry.binding);
    if (!value)
        return true;
    const bool fits = entry.accessor.set ? !entry.accessor.fits || entry.accessor.fits(*value)
                                         : m_item->accepts(entry.column, *value);
    if (!fits) {
        report(6, QStringLiteral("Überlauf: \"%1\" ist zu groß für \"%2\".").arg(state.trimmed(), entry.caption()),
               QStringLiteral("DataToBapi"));
        return false;
    }
    if (entry.accessor.set)
        entry.accessor.set(*value);
    else
        m_item->let(entry.column, *value);
    return true;
}

void Binder::refuse(Entry &entry, const QString &text)
{
    if (entry.binding.refusal) {
        platform::MsgBox(QString::fromUtf8(entry.binding.refusal), platform::vbInformation, QStringLiteral("Hinweis"));
        entry.setText(QString());
        entry.refused = true;
    } else {
        platform::MsgBox(noValueMessage(entry.binding.format, entry.caption(), text), platform::vbInformation,
                         QStringLiteral("Hinweis"));
    }
    focus(entry);
}

bool Binder::goToField(const QString &property) const
{
    const Entry *found = nullptr;
    for (const auto &entry : m_entries) {
        if (entry->property.compare(property, Qt::CaseInsensitive) != 0)
            continue;
        // Of an option group the chosen button.
        if (!found || (entry->kind == Kind::Button && entry->button()->isChecked()))
            found = entry.get();
    }
    return found && focus(*found);
}

bool Binder::focus(const Entry &entry) const
{
    QWidget *target = entry.focusTarget();
    if (!target)
        return false;
    for (QWidget *parent = target->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(target))
                    tabs->setCurrentIndex(i);
        }
    }
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void Binder::setReadOnly(bool value)
{
    m_readOnly = value;
    for (const auto &entry : m_entries)
        entry->setLocked(value || (entry->binding.flags & ReadOnly));
}

void Binder::report(qint32 number, const QString &description, const QString &routine) const
{
    pattern::DataContext &context = m_item ? m_item->context() : pattern::defaultContext();
    context.ErrorHandling(number, description, m_objectName, routine);
}

void Binder::reportFault(qint32 number, const QString &description, const QString &routine) const
{
    report(number, description, routine);
    if (const auto &fault = BinderHookRegistry::installed(&BinderHooks::observer).fault)
        fault(m_objectName, description);
}

} // namespace forms
