#include "forms/NextField.h"

#include "controls/basisTextbox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace forms {

namespace {

basisTextbox *nextFieldOwner(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent())
        if (auto *field = qobject_cast<basisTextbox *>(object))
            return field;
    return nullptr;
}

// The input of a field that is open for typing, or a command button that can be pressed; a field's own pick
// button is part of the field and not a stop of its own.
bool nextFieldTakesEntry(QWidget *widget)
{
    if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    if (qobject_cast<QPushButton *>(widget))
        return true;
    if (!qobject_cast<QLineEdit *>(widget) && !qobject_cast<QComboBox *>(widget))
        return false;
    const basisTextbox *field = nextFieldOwner(widget);
    return field && !field->ReadOnly();
}

} // namespace

void focusNextField(QWidget *current)
{
    const basisTextbox *from = nextFieldOwner(current);
    for (QWidget *widget = current->nextInFocusChain(); widget && widget != current;
         widget = widget->nextInFocusChain()) {
        if (widget->window() != current->window() || (from && nextFieldOwner(widget) == from))
            continue;
        if (nextFieldTakesEntry(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void enterMovesOn(basisTextbox &field)
{
    QObject::connect(&field, &basisTextbox::EnterPressed, &field, [&field] {
        QWidget *focused = QApplication::focusWidget();
        focusNextField(focused && field.isAncestorOf(focused) ? focused : &field);
    });
}

} // namespace forms
