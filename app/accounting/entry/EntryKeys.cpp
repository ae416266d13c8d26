/*
 * Event filters that turn single key presses in the entry form into commands. SignKeyFilter sits
 * on a field's line edit and hands plus and minus to a callback as 1 or -1; EnterClickFilter turns
 * Enter on a button into a click. A key that is used is swallowed, any other goes on to the widget
 * as usual. Each filter is a child of the widget it watches and is deleted with it.
 */
#include "accounting/entry/EntryKeys.h"

#include "controls/basisTextbox.h"
#include "platform/WholeWidget.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace accounting::entry {

namespace {

// Whether a sign typed into the input is the side of the booking: typed behind the amount (at its end) or over the
// whole of it (as the field shows itself when the cursor comes back to it), as `isSide` judges the amount.
bool signIsSide(const QLineEdit &input, int sign, const std::function<bool(int, bool)> &isSide)
{
    const QString text = input.text();
    // With "12,50" the cursor must stand at position 5. An empty field also counts as at its end,
    // so there `isSide` alone decides.
    const bool atEnd = !input.hasSelectedText() && input.cursorPosition() == text.size();
    const bool wholeSelected = input.hasSelectedText() && input.selectedText() == text;
    return (atEnd || wholeSelected) && isSide && isSide(sign, wholeSelected);
}

class SignKeyFilter : public QObject
{
public:
    SignKeyFilter(QLineEdit *input, std::function<void(int)> command, std::function<bool(int, bool)> isSide)
        : QObject(input), m_input(*input), m_command(std::move(command)), m_isSide(std::move(isSide))
    {}

protected:
    // A keypad sign runs the command at once, wherever the cursor stands. A main keyboard sign
    // must first pass signIsSide. Returning true keeps the sign out of the text.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Plus && key->key() != Qt::Key_Minus)
            return QObject::eventFilter(watched, event);
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        const int sign = key->key() == Qt::Key_Plus ? 1 : -1;
        const QLineEdit *input = m_input.get();
        // The input is looked up for each key press, and without one the key takes its normal
        // course.
        if (!input || (!keypad && !signIsSide(*input, sign, m_isSide)))
            return QObject::eventFilter(watched, event);
        m_command(sign);
        return true;
    }

private:
    platform::WholeWidget<QLineEdit> m_input;
    std::function<void(int)> m_command;
    std::function<bool(int, bool)> m_isSide;
};

class EnterClickFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The cast holds because enterPresses installs this filter on push buttons only.
                static_cast<QPushButton *>(watched)->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void onKeypadSign(basisTextbox &field, std::function<void(int sign)> command)
{
    // The empty `isSide` makes signIsSide answer false, so main keyboard signs are typed normally.
    if (QLineEdit *input = field.textBox())
        input->installEventFilter(new SignKeyFilter(input, std::move(command), {}));
}

void onSignAfterAmount(basisTextbox &field, std::function<bool(int sign, bool overWhole)> isSide,
                       std::function<void(int sign)> command)
{
    if (QLineEdit *input = field.textBox())
        input->installEventFilter(new SignKeyFilter(input, std::move(command), std::move(isSide)));
}

void enterPresses(QPushButton &button)
{
    button.installEventFilter(new EnterClickFilter(&button));
}

} // namespace accounting::entry
