#pragma once
// A multi-line text field for remarks and notes. Like the input field, typed text turns red and the apostrophe
// is refused; Enter starts a new line and also tells the host.

#include <QWidget>

class QPlainTextEdit;

namespace controls {
class MultilineEdit;
}

class basisMultiline : public QWidget
{
    Q_OBJECT
    friend class controls::MultilineEdit;

public:
    explicit basisMultiline(QWidget *parent = nullptr);

    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    QString Text() const;
    void setText(const QString &value);

    QPlainTextEdit *textEdit() const;

Q_SIGNALS:
    void KeyDown(int &KeyCode);
    void KeyDownShift(int &KeyCode, int &Shift);
    void KeyPressed(int &KeyAscii);
    void EnterPressed();

private:
    // False when the key does nothing more; keyAscii is what to type (0: as the event says).
    bool keyDown(QKeyEvent *event);
    bool keyPress(QKeyEvent *event, int &keyAscii);

    controls::MultilineEdit *m_txtText;
    bool m_readOnly = false;
};
