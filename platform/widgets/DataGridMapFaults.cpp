/*
 * Passes each fault description to the installed observer, together with a readable place made
 * from the calling source line and the names of the list and its parents. Without an observer
 * reports are dropped.
 */
#include "DataGridMapFaults.h"

#include "platform/DataGridTypes.h"
#include "platform/HookRegistry.h"

#include <QObject>

namespace platform {

namespace {

struct DataGridMapHooks
{
    DataGridMapObserver observer;
};
using DataGridMapHookRegistry = HookRegistry<DataGridMapHooks>;

// The caller's file below the source tree's root and its line, and the list's window and named parents.
QString placeOf(const CallSite &where, const QObject *list)
{
    QString file = QString::fromUtf8(where.file);
    for (const char *root : {"/app/", "/tests/", "/platform/"}) {
        // The first root found wins, at its last occurrence, and the leading slash goes:
        // "/src/app/lists/Orders.cpp" becomes "app/lists/Orders.cpp". A path with no such root
        // stays whole.
        if (const qsizetype at = file.lastIndexOf(QLatin1String(root)); at >= 0) {
            file = file.mid(at + 1);
            break;
        }
    }
    QStringList names;
    for (const QObject *o = list; o; o = o->parent()) {
        // Prepended, so the outermost parent comes first, as in "app/lists/Orders.cpp:12
        // (window/list)".
        if (!o->objectName().isEmpty())
            names.prepend(o->objectName());
    }
    QString place = file + QLatin1Char(':') + QString::number(where.line);
    if (!names.isEmpty())
        place += QStringLiteral(" (") + names.join(QLatin1Char('/')) + QLatin1Char(')');
    return place;
}

} // namespace

void setDataGridMapObserver(DataGridMapObserver observer)
{
    DataGridMapHookRegistry::install(&DataGridMapHooks::observer, std::move(observer));
}

void reportMapFaults(const CallSite &where, const QObject *list, const QStringList &descriptions)
{
    const DataGridMapObserver &observer = DataGridMapHookRegistry::installed(&DataGridMapHooks::observer);
    // Checked before the place is built, so a report nobody hears costs little.
    if (!observer || descriptions.isEmpty())
        return;
    const QString place = placeOf(where, list);
    for (const QString &description : descriptions)
        observer(place, description);
}

} // namespace platform
