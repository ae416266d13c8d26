#pragma once
// An event filter that watches every object of the application (dialog sizes, page keys, reading order): made once,
// the application's child, installed on it, and made again for a new application after the last one went.

#include <QCoreApplication>
#include <QPointer>

namespace platform {

template <class Filter> void installApplicationFilter()
{
    static QPointer<Filter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new Filter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace platform
