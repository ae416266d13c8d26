#include "accounting/entry/EntryKeys.h"

#include "controls/basisTextbox.h"

#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace accounting::entry {

namespace {

// Whether the input holds an amount up to the cursor, which stands at its end: a sign typed there can only be the
// side of the booking.
bool behindAnAmount(const QLineEdit &input)
{
    const QString text = input.text();
    return !input.hasSelectedText() && input.cursorPosition() == text.size() &&
           std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); });
}

class SignKeyFilter : public QObject
{
public:
    SignKeyFilter(QLineEdit *input, std::function<void(int)> command, bool afterAmount)
        : QObject(input), m_input(*input), m_command(std::move(command)), m_afterAmount(afterAmount)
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
        if (!keypad && !(m_afterAmount && behindAnAmount(m_input)))
            return QObject::eventFilter(watched, event);
        m_command(key->key() == Qt::Key_Plus ? 1 : -1);
        return true;
    }

private:
    QLineEdit &m_input;
    std::function<void(int)> m_command;
    bool m_afterAmount;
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
        input->installEventFilter(new SignKeyFilter(input, std::move(command), false));
}

void onSignAfterAmount(basisTextbox &field, std::function<void(int sign)> command)
{
    if (QLineEdit *input = field.textBox())
        input->installEventFilter(new SignKeyFilter(input, std::move(command), true));
}

void enterPresses(QPushButton &button)
{
    button.installEventFilter(new EnterClickFilter(&button));
}

} // namespace accounting::entry
