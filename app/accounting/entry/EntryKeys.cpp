#include "accounting/entry/EntryKeys.h"

#include "controls/basisTextbox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace accounting::entry {

namespace {

// Whether a sign typed into the input can only be the side of the booking: the input holds an amount other than 0
// (`holdsAmount`) and the sign would go behind it, at its end or over the whole of it (as the field shows itself
// when the cursor comes back to it).
bool signAfterAmount(const QLineEdit &input, const std::function<bool()> &holdsAmount)
{
    const QString text = input.text();
    const bool atEnd = !input.hasSelectedText() && input.cursorPosition() == text.size();
    const bool wholeSelected = input.hasSelectedText() && input.selectedText() == text;
    return (atEnd || wholeSelected) && holdsAmount && holdsAmount();
}

class SignKeyFilter : public QObject
{
public:
    SignKeyFilter(QLineEdit *input, std::function<void(int)> command, std::function<bool()> holdsAmount)
        : QObject(input), m_input(*input), m_command(std::move(command)), m_holdsAmount(std::move(holdsAmount))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Plus && key->key() != Qt::Key_Minus)
            return QObject::eventFilter(watched, event);
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        if (!keypad && !signAfterAmount(m_input, m_holdsAmount))
            return QObject::eventFilter(watched, event);
        m_command(key->key() == Qt::Key_Plus ? 1 : -1);
        return true;
    }

private:
    QLineEdit &m_input;
    std::function<void(int)> m_command;
    std::function<bool()> m_holdsAmount;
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
    if (QLineEdit *input = field.textBox())
        input->installEventFilter(new SignKeyFilter(input, std::move(command), {}));
}

void onSignAfterAmount(basisTextbox &field, std::function<bool()> holdsAmount, std::function<void(int sign)> command)
{
    if (QLineEdit *input = field.textBox())
        input->installEventFilter(new SignKeyFilter(input, std::move(command), std::move(holdsAmount)));
}

void enterPresses(QPushButton &button)
{
    button.installEventFilter(new EnterClickFilter(&button));
}

} // namespace accounting::entry
