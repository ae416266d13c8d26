#pragma once
// A widget held by an event filter or a slot that serves it without being part of it, reached only while the widget
// is whole. Qt goes on handing a widget's events, and its children's, to their filters and their signals to their
// slots while the widget is destroyed: after the widget's own class's destructor has run, QWidget's hides it, takes
// the focus from its children and deletes them, and only then does QObject's clear the QPointers to it and send
// `destroyed`. A member of the widget's own class called meanwhile is undefined behaviour, in the shipped program too.
// A house rule (`filter-holds-widget` of scripts/lint_rules.py) keeps every event filter that holds a widget it is not
// part of on this road.

#include <QObject>
#include <QPointer>

namespace platform {

// A widget of class T (or one derived from it), given only while its destruction has not gone past T's destructor.
template <class T> class WholeWidget
{
public:
    explicit WholeWidget(T &widget) : m_widget(&widget) {}

    // The widget, or null once the destructor of T has run (an object under destruction is an object of the class
    // whose destructor runs) or it is gone.
    T *get() const { return dynamic_cast<T *>(m_widget.data()); }

private:
    QPointer<QObject> m_widget;
};

} // namespace platform
