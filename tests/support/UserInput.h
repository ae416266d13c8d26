#pragma once
// Driving a window as its user does: a click lands on whatever stands at that point of the window (so a control
// that is covered, cut off or outside the window is not clicked), typing goes key by key into the input that has
// the focus after a click into it, and a pick list is opened by its field's button and chosen in by clicking the
// row and "OK".

#include "controls/basisTextbox.h"
#include "controls/fAuswahlPicker.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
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
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, testtime::bound(5000))) << window.objectName().toStdString();
    QApplication::processEvents();
    // A window places its focus a moment after it shows; a user's first click comes after that. On a busy machine
    // the test would otherwise click first and see the focus taken away.
    for (QTimer *timer : window.findChildren<QTimer *>()) {
        if (timer->isActive() && timer->isSingleShot() && timer->interval() <= 1000)
            (void)QTest::qWaitFor([timer] { return !timer->isActive(); }, testtime::bound(2000));
    }
}

// Where a user clicks the control: a check box or radio button on its box (the control may be far wider than its
// box and caption, and a click beside them changes nothing), a drop-down list on its arrow, anything else in its
// middle.
inline QPoint clickPoint(QWidget &control)
{
    QStyleOptionButton option;
    option.initFrom(&control);
    if (qobject_cast<QCheckBox *>(&control))
        return control.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &control).center();
    if (qobject_cast<QRadioButton *>(&control))
        return control.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &control).center();
    // A drop-down list opens on its arrow (a click into the text of one that takes typing only puts the cursor there).
    if (auto *combo = qobject_cast<QComboBox *>(&control)) {
        QStyleOptionComboBox comboOption;
        comboOption.initFrom(combo);
        comboOption.editable = combo->isEditable();
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &comboOption, QStyle::SC_ComboBoxArrow, combo)
            .center();
    }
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
    // A click brings its window to the front, as the window manager does: on a busy machine the activation of a
    // window that closed a moment ago can arrive late and take the focus from the window the test works in.
    if (QApplication::activeWindow() != window &&
        (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == window)) {
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window, testtime::bound(5000));
    }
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

// Types the text into the field's input (the text of a drop-down list that takes typing) and leaves the field, so
// that what the field does on leaving has happened.
[[nodiscard]] inline bool typeAndLeave(basisTextbox &field, const QString &text)
{
    QLineEdit *input = field.textBox();
    if (!input && field.comboBox())
        input = field.comboBox()->lineEdit();
    if (!input || !typeInto(*input, text))
        return false;
    // Without the focus there is nothing to leave, and the field's check on leaving would silently not run.
    const bool focused = input->hasFocus();
    input->clearFocus();
    return focused;
}

// Clicks into the input and presses the key.
[[nodiscard]] inline bool pressKey(QWidget &input, Qt::Key key)
{
    if (!clickAtCentre(input))
        return false;
    QTest::keyClick(&input, key);
    return true;
}

// Clicks the first row of the grid whose column shows `text`, as the user picks it; false when no row shows it or
// the click did not make it the current row. `shown`, when given, receives what every row shows in that column.
[[nodiscard]] inline bool clickRowShowing(platform::DataGrid &grid, const QString &column, const QString &text,
                                          QStringList *shown = nullptr)
{
    bool clicked = false;
    for (int row = 1; row <= grid.RowCount(); ++row) {
        const QString cell = grid.CellText(row, column);
        if (shown)
            shown->append(cell);
        if (clicked || cell != text)
            continue;
        QTreeView *view = grid.View();
        const QModelIndex index = grid.Model()->indexOfRow(row, grid.Model()->columnOf(column));
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
        QApplication::processEvents();
        clicked = grid.Row() == row;
        if (!clicked)
            return false;
    }
    return clicked;
}

// Opens the drop-down list with a click on it and clicks the entry showing `text`; false when the list has no such
// entry, did not open or did not take the entry.
[[nodiscard]] inline bool chooseInCombo(QComboBox &combo, const QString &text)
{
    const int index = combo.findText(text);
    if (index < 0 || !clickAtCentre(combo))
        return false;
    QAbstractItemView *list = combo.view();
    if (!list || !list->isVisible())
        return false;
    // The list ignores a release that comes so soon after the press that opened it: it takes it for that click's.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex entry = list->model()->index(index, combo.modelColumn(), list->rootIndex());
    list->scrollTo(entry);
    const QPoint point = list->visualRect(entry).center();
    QTest::mouseMove(list->viewport(), point);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QApplication::processEvents();
    return combo.currentIndex() == index && !list->isVisible();
}

// Opens the field's pick list with a click on its button and chooses the first row whose column shows `text`:
// the row is clicked, then "OK". False when no row shows it (the list is then cancelled), no list opened or it
// could not be closed. The list is shown at the size it opens. `offered`, when given, receives what every row of
// the list shows in that column.
[[nodiscard]] inline bool pickInList(basisTextbox &field, const QString &column, const QString &text,
                                     QStringList *offered = nullptr)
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
        picked = clickRowShowing(*picker->Grid(), column, text, offered);
        closed = clickButton(form, picked ? "cmdOK" : "cmdAbbrechen");
    });
    const bool clicked = field.button() && clickAtCentre(*field.button());
    platform::setFormHandler(previous);
    return clicked && opened && picked && closed;
}

} // namespace userinput
