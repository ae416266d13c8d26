#include "accounting/entry/EntryKeys.h"

#include "controls/basisTextbox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace accounting::entry {

namespace {

class KeypadSignFilter : public QObject
{
public:
    KeypadSignFilter(QObject *parent, std::function<void(int)> command) : QObject(parent), m_command(std::move(command))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::KeypadModifier) || (key->key() != Qt::Key_Plus && key->key() != Qt::Key_Minus))
            return QObject::eventFilter(watched, event);
        m_command(key->key() == Qt::Key_Plus ? 1 : -1);
        return true;
    }

private:
    std::function<void(int)> m_command;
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
        input->installEventFilter(new KeypadSignFilter(input, std::move(command)));
}

void enterPresses(QPushButton &button)
{
    button.installEventFilter(new EnterClickFilter(&button));
}

} // namespace accounting::entry
