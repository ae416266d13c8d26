#pragma once
// A multi-line text field for remarks and notes. Like the input field, typed text turns red and the apostrophe
// is refused; Enter starts a new line and also tells the host. It is placed without a caption, its text box
// filling it, unless the form shows one.

#include "controls/basisLabelledField.h"

class QPlainTextEdit;

namespace controls {
class MultilineEdit;
}

class basisMultiline : public basisLabelledField
{
    Q_OBJECT
    friend class controls::MultilineEdit;

public:
    explicit basisMultiline(QWidget *parent = nullptr);

    // ReadOnly and the caption come from the labelled field.
    QString Text() const;
    void setText(const QString &value);

    QPlainTextEdit *textEdit() const;

Q_SIGNALS:
    void KeyDown(int &KeyCode);
    void KeyDownShift(int &KeyCode, int &Shift);
    void KeyPressed(int &KeyAscii);
    void EnterPressed();

protected:
    void lockInput(bool locked) override;

private:
    // False when the key does nothing more; keyAscii is what to type (0: as the event says).
    bool keyDown(QKeyEvent *event);
    bool keyPress(QKeyEvent *event, int &keyAscii);

    controls::MultilineEdit *m_txtText;
};
