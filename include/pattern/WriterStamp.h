#pragma once
// The stamp of the last writer that every row the program writes carries: the time of the write (LAENDERUNG) and,
// where the table keeps the writer's login (a text column; the program registry keeps a number there), who wrote it
// (LUSER). An item's save, a run's new rows, a year's rows written in bulk, a statement that stamps many rows and an
// INSERT built from a column list of its own (a copy between databases, an import of the previous version's files)
// take their stamp from here, as DataContext::writerStamp hands it out; none builds the columns or their values itself.

#include "pattern/TableLayout.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace pattern {

// Whether the table's last writer column keeps a login.
inline bool keepsWriterLogin(const TableLayout &layout)
{
    return layout.luserColumn >= 0 && layout.columns[size_t(layout.luserColumn)].type == ColType::Text;
}

struct WriterStamp
{
    QVariant time;  // the time of the write, whole seconds as the clock tells them
    QString writer; // the writer's login

    // A write now by `writer`.
    static WriterStamp now(const QString &writer);

    // Calls set(column, value) for each stamp column of `layout`: LAENDERUNG, then LUSER where the table keeps a
    // login. A column the layout does not have is left out.
    template <class Set> void apply(const TableLayout &layout, Set &&set) const
    {
        if (layout.laenderungColumn >= 0)
            set(layout.laenderungColumn, time);
        if (keepsWriterLogin(layout))
            set(layout.luserColumn, QVariant(writer));
    }

    // For an INSERT whose columns the caller lists itself: appends each stamp column of `layout` to `names` and its
    // value to `values`, in the order of apply.
    void appendTo(const TableLayout &layout, QStringList &names, QVariantList &values) const
    {
        apply(layout, [&](int column, const QVariant &value) {
            names << QLatin1String(layout.columns[size_t(column)].column);
            values << value;
        });
    }
};

} // namespace pattern
