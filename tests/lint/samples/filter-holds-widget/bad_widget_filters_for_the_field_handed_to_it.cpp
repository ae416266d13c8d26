// A combo box inside a field that tells the field of a double click, holding the field it was handed by a pointer:
// the field is destroyed before the combo box and its input are.
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace {
class Field : public QWidget
{
public:
    void doubleClicked() { m_clicks++; }

private:
    int m_clicks = 0;
};

class FieldCombo : public QComboBox
{
public:
    FieldCombo(Field *field, QWidget *parent) : QComboBox(parent), m_field(field)
    {
        setEditable(true);
        lineEdit()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick)
            m_field->doubleClicked();
        return QComboBox::eventFilter(watched, event);
    }

private:
    Field *m_field;
};
} // namespace
