#pragma once
// What a user does with the mouse and keys, for the screen tests: a click lands at the centre of what is clicked,
// a field is typed into key by key and left with Tab, and a pick list is opened by its field's button and chosen
// in by clicking the row and "OK". A form shown during a pick is shown at the size it opens.

#include "controls/basisTextbox.h"
#include "controls/fAuswahlPicker.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace userclicks {

// A press and release of the left button at the centre of the widget.
inline void clickCentre(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// The named button of the window, clicked at its centre; false when the window has no such button.
inline bool clickButton(QWidget &window, const char *name)
{
    auto *button = window.findChild<QAbstractButton *>(QLatin1String(name));
    if (!button)
        return false;
    clickCentre(button);
    return true;
}

// The field's input: its text selected as a click into it would, the text typed key by key, and the field left.
inline void typeInto(basisTextbox &field, const QString &text)
{
    QLineEdit *input = field.textBox();
    if (!input)
        return;
    input->setFocus(Qt::MouseFocusReason);
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    for (const QChar ch : text) {
        // Qt's key table knows only ASCII; an umlaut comes as the text of an unnamed key, as a keyboard sends it.
        if (ch.unicode() < 128) {
            QTest::keyClick(input, char(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, input, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, input, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    input->clearFocus();
}

inline void pressKey(basisTextbox &field, Qt::Key key)
{
    QWidget *input = field.input();
    input->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(input, key);
}

// Opens the field's pick list with a click on its button and chooses the first row whose column shows `text`:
// the row is clicked, then "OK". False when no row shows it (the list is then cancelled) or no list opened.
inline bool pickInList(basisTextbox &field, const QString &column, const QString &text)
{
    bool picked = false;
    bool opened = false;
    const platform::FormHandler previous = platform::setFormHandler([&](QDialog &form) {
        auto *picker = qobject_cast<fAuswahlPicker *>(&form);
        if (!picker)
            return;
        opened = true;
        form.show();
        platform::DataGrid &grid = *picker->Grid();
        for (int row = 1; row <= grid.RowCount() && !picked; ++row) {
            if (grid.CellText(row, column) != text)
                continue;
            QTreeView *view = grid.View();
            const QModelIndex cell = view->model()->index(row - 1, 0);
            view->scrollTo(cell);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
            picked = grid.Row() == row;
        }
        clickButton(form, picked ? "cmdOK" : "cmdAbbrechen");
    });
    clickCentre(field.button());
    platform::setFormHandler(previous);
    return opened && picked;
}

} // namespace userclicks
