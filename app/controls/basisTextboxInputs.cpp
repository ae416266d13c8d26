/*
 * Puts two Qt inputs, a line edit and an editable combo, under the control of the basisTextbox
 * they point to. A key press is put to the field first and reaches Qt's own handling only if the
 * field agrees; key releases, focus changes and double clicks on the line edit go through Qt first
 * and are then reported. The combo also keeps a lock of its own and refits its list after its
 * entries change.
 */
#include "controls/basisTextboxInputs.h"

#include "controls/basisTextbox.h"
#include "controls/ComboListWidth.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace controls {

namespace {

// A popup (the combo's list, a menu) or another window (a message box, the user switching programs) takes the
// focus only for a while: the user has not left the field, and its text is neither completed nor checked.
bool leavesField(const QFocusEvent *event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

TextboxLineEdit::TextboxLineEdit(basisTextbox *field, QWidget *parent) : QLineEdit(parent), m_field(field) {}

void TextboxLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The second question is asked only if the first was answered with true, and Qt edits the text
    // only after both. A refused key still counts as handled, unless the field leaves Enter to the
    // window: then the event is ignored and Qt offers it to the parent widget.
    if (m_field->textBoxKeyDown(event) && m_field->textBoxKeyPress(event))
        QLineEdit::keyPressEvent(event);
    else
        event->setAccepted(!m_field->leavesEnterToWindow(event));
}

void TextboxLineEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    m_field->textBoxKeyUp(event);
}

void TextboxLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Reported for every focus gain, also on the return from a popup whose focus loss was held
    // back, so entering and leaving need not come in pairs.
    m_field->inputEntered();
}

void TextboxLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (leavesField(event))
        m_field->textBoxLeft();
}

void TextboxLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    m_field->inputDoubleClicked();
}

void TextboxLineEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_field->textBoxRightMouseDown();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

// Hosts show their own pop-up menus from RightMouseClick; the system's editing menu never opens.
void TextboxLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepted although nothing opens, because Qt would pass an ignored event on to the parent
    // widget.
    event->accept();
}

TextboxComboBox::TextboxComboBox(basisTextbox *field, QWidget *parent) : QComboBox(parent), m_field(field)
{
    setEditable(true);
    // Without this, Enter would add the typed text to the list as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
    // The embedded line edit receives the double clicks on the text, not the combo. It exists only
    // once the combo is editable, so this must follow setEditable.
    lineEdit()->installEventFilter(this);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TextboxComboBox::entriesChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &TextboxComboBox::entriesChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, &TextboxComboBox::entriesChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, &TextboxComboBox::entriesChanged);
}

void TextboxComboBox::entriesChanged()
{
    // Filling in 200 entries one by one signals 200 times; the first queues a fit and the other
    // 199 end here.
    if (m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(this, &TextboxComboBox::fitList, Qt::QueuedConnection);
}

void TextboxComboBox::fitList()
{
    // Cleared before the fit, so that a change arriving during it queues another one.
    m_fitPending = false;
    controls::fitListToEntries(*this);
}

void TextboxComboBox::setLocked(bool locked)
{
    // The flag stops the list, the wheel and the stepping keys; the read-only line edit stops
    // typing. Code can still change the selection.
    m_locked = locked;
    lineEdit()->setReadOnly(locked);
}

void TextboxComboBox::showPopup()
{
    if (!m_locked)
        QComboBox::showPopup();
}

bool TextboxComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick)
        m_field->inputDoubleClicked();
    return QComboBox::eventFilter(watched, event);
}

void TextboxComboBox::keyPressEvent(QKeyEvent *event)
{
    // The field sees the key even when the combo is locked. Up, Down and F4 are then kept from
    // QComboBox, which would change the entry or open the list.
    if (m_field->comboKeyPress(event) &&
        !(m_locked && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_F4)))
        QComboBox::keyPressEvent(event);
    else
        event->setAccepted(!m_field->leavesEnterToWindow(event));
}

void TextboxComboBox::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
    m_field->comboKeyUp(event);
}

void TextboxComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    m_field->inputEntered();
}

void TextboxComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (leavesField(event))
        m_field->comboLeft();
}

void TextboxComboBox::wheelEvent(QWheelEvent *event)
{
    if (!m_locked)
        QComboBox::wheelEvent(event);
}

} // namespace controls
