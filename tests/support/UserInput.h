#pragma once
// Driving a window as its user does: a click lands on whatever stands at that point of the window (so a control
// that is covered, cut off or outside the window is not clicked), and typing goes key by key into the input that
// has the focus after a click into it.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QToolButton>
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

// A click at the centre of the control, delivered to what the window shows there; false when that is not the
// control (or a part of it).
inline bool clickAtCentre(QWidget &control)
{
    QWidget *window = control.window();
    const QPoint centre = control.mapTo(window, control.rect().center());
    if (!window->rect().contains(centre))
        return false;
    QWidget *hit = window->childAt(centre);
    if (!hit || (hit != &control && !control.isAncestorOf(hit)))
        return false;
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(window, centre));
    QApplication::processEvents();
    return true;
}

// Clicks into the input, deletes what it held and types the text key by key.
inline bool typeInto(QWidget &input, const QString &text)
{
    if (!clickAtCentre(input))
        return false;
    QTest::keyClick(&input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&input, Qt::Key_Delete);
    QTest::keyClicks(&input, text);
    QApplication::processEvents();
    return true;
}

} // namespace userinput
