#pragma once
// Driving a window as its user does: a click lands on whatever stands at that point of the window (so a control
// that is covered, cut off or outside the window is not clicked), typing goes key by key into the input that has
// the focus after a click into it, and a pick list is opened by its field's button and chosen in by clicking the
// row and "OK".

#include "controls/basisTextbox.h"
#include "controls/fAuswahlPicker.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

namespace userinput {

// Shows a window as it opens for its user, active so that the focus moves with clicks, and lets the program finish
// what it does when a window opens.
inline void open(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << window.objectName().toStdString();
    QApplication::processEvents();
}

// Where a user clicks the control: a check box or radio button on its box (the control may be far wider than its
// box and caption, and a click beside them changes nothing), anything else in its middle.
inline QPoint clickPoint(QWidget &control)
{
    QStyleOptionButton option;
    option.initFrom(&control);
    if (qobject_cast<QCheckBox *>(&control))
        return control.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &control).center();
    if (qobject_cast<QRadioButton *>(&control))
        return control.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &control).center();
    return control.rect().center();
}

// A click where the user clicks the control (clickPoint), delivered to what the window shows there; false when that
// is not the control (or a part of it).
[[nodiscard]] inline bool clickAtCentre(QWidget &control)
{
    QWidget *window = control.window();
    const QPoint centre = control.mapTo(window, clickPoint(control));
    if (!window->rect().contains(centre))
        return false;
    QWidget *hit = window->childAt(centre);
    if (!hit || (hit != &control && !control.isAncestorOf(hit)))
        return false;
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(window, centre));
    QApplication::processEvents();
    return true;
}

// The named button of the window, clicked at its centre; false when the window has no such button or it cannot be
// clicked.
[[nodiscard]] inline bool clickButton(QWidget &window, const char *name)
{
    auto *button = window.findChild<QAbstractButton *>(QLatin1String(name));
    return button && clickAtCentre(*button);
}

// Clicks into the input, deletes what it held and types the text key by key; the cursor stays in the input.
[[nodiscard]] inline bool typeInto(QWidget &input, const QString &text)
{
    if (!clickAtCentre(input))
        return false;
    QTest::keyClick(&input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&input, Qt::Key_Delete);
    for (const QChar ch : text) {
        // Qt's key table knows only ASCII; an umlaut comes as the text of an unnamed key, as a keyboard sends it.
        if (ch.unicode() < 128) {
            QTest::keyClick(&input, char(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, &input, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &input, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    QApplication::processEvents();
    return true;
}

// Types the text into the field's input and leaves the field, so that what the field does on leaving has happened.
[[nodiscard]] inline bool typeAndLeave(basisTextbox &field, const QString &text)
{
    QLineEdit *input = field.textBox();
    if (!input || !typeInto(*input, text))
        return false;
    input->clearFocus();
    return true;
}

// Clicks into the input and presses the key.
[[nodiscard]] inline bool pressKey(QWidget &input, Qt::Key key)
{
    if (!clickAtCentre(input))
        return false;
    QTest::keyClick(&input, key);
    return true;
}

// Opens the field's pick list with a click on its button and chooses the first row whose column shows `text`:
// the row is clicked, then "OK". False when no row shows it (the list is then cancelled), no list opened or it
// could not be closed. The list is shown at the size it opens.
[[nodiscard]] inline bool pickInList(basisTextbox &field, const QString &column, const QString &text)
{
    bool picked = false;
    bool opened = false;
    bool closed = false;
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
        closed = clickButton(form, picked ? "cmdOK" : "cmdAbbrechen");
    });
    const bool clicked = field.button() && clickAtCentre(*field.button());
    platform::setFormHandler(previous);
    return clicked && opened && picked && closed;
}

} // namespace userinput
