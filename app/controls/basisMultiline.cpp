#include "controls/basisMultiline.h"

#include "controls/basisTextboxKeys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace controls {

class MultilineEdit : public QPlainTextEdit
{
public:
    MultilineEdit(basisMultiline *field) : QPlainTextEdit(field), m_field(field) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        int keyAscii = 0;
        if (!m_field->keyDown(event) || !m_field->keyPress(event, keyAscii)) {
            event->accept();
            return;
        }
        if (keyAscii == 0 || keyAscii == vbKeyAscii(event))
            QPlainTextEdit::keyPressEvent(event);
        else if (keyAscii == vbKeyBack)
            textCursor().deletePreviousChar();
        else
            insertPlainText(QString(QChar(keyAscii)));
    }

private:
    basisMultiline *m_field;
};

} // namespace controls

using namespace controls;

basisMultiline::basisMultiline(QWidget *parent) : basisLabelledField(parent, Height::Free)
{
    m_txtText = new MultilineEdit(this);
    m_txtText->setObjectName(QStringLiteral("txtText"));
    setShowLabel(false);
    setInput(m_txtText);
}

QPlainTextEdit *basisMultiline::textEdit() const
{
    return m_txtText;
}

void basisMultiline::lockInput(bool locked)
{
    m_txtText->setReadOnly(locked);
}

QString basisMultiline::Text() const
{
    return m_txtText->toPlainText();
}

void basisMultiline::setText(const QString &value)
{
    m_txtText->setPlainText(value);
}

bool basisMultiline::keyDown(QKeyEvent *event)
{
    int keyCode = vbKeyCode(event);
    int shift = vbShiftState(event->modifiers());
    if (shift != 0)
        Q_EMIT KeyDownShift(keyCode, shift);
    else
        Q_EMIT KeyDown(keyCode);
    return keyCode != 0 || vbKeyAscii(event) != 0;
}

bool basisMultiline::keyPress(QKeyEvent *event, int &keyAscii)
{
    keyAscii = vbKeyAscii(event);
    if (keyAscii == 0 || (event->modifiers() & Qt::ControlModifier))
        return true;
    if (keyAscii == vbKeyReturn) {
        Q_EMIT EnterPressed();
        return !ReadOnly();
    }
    if (ReadOnly() || keyAscii == '\'')
        return false;
    setInputEdited(true);
    Q_EMIT KeyPressed(keyAscii);
    return keyAscii != 0;
}
