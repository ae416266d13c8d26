#pragma once
// The two inputs of the input field. They hand their key, focus and mouse events to the field, which decides what
// the input does with them; the field is their parent, so no other owner can reach them.

#include <QComboBox>
#include <QLineEdit>

class basisTextbox;

namespace controls {

class TextboxLineEdit : public QLineEdit
{
public:
    TextboxLineEdit(basisTextbox *field, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    basisTextbox *m_field;
};

class TextboxComboBox : public QComboBox
{
public:
    TextboxComboBox(basisTextbox *field, QWidget *parent);
    // A locked combo keeps its list closed and its text as it is.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The list opens as wide as its widest entry (a narrow pane's field keeps its width): fitted again once the
    // entries changed, when control is back in the event loop.
    void fitList();
    void entriesChanged();

    basisTextbox *m_field;
    bool m_locked = false;
    bool m_fitPending = false;
};

} // namespace controls
