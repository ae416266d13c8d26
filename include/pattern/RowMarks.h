#pragma once
// One value written on many rows of an item table by one statement, stamped as an item's save stamps a row: the
// last writer, the time of change and one more in the row's count of updates, so that a window or program still
// holding a row as it was read is refused on its save, as after any other save of the row.

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class AttachedDatabase;
class clsDbLayer;

namespace pattern {

class DataContext;
struct TableLayout;

struct RowMark
{
    int column = -1; // the layout's column written
    QVariant value;
    // Another table the condition reads ("json_each(?) AS P"); empty for none.
    QString from;
    // The rows to mark, with plain "?" for the values of `from` and of the condition, in that order.
    QString where;
    QVariantList values;
    // Another database than the context's (a year's, the source of a copy); the context still names the writer.
    clsDbLayer *layer = nullptr;
    // The rows are in the partner's file of a joined transaction: written through the host's connection, as part of
    // the host's transaction over both files. Takes the place of `layer`.
    const AttachedDatabase *attached = nullptr;
    // Further columns written on the rows the mark writes (when and by whom beside a flag).
    std::vector<std::pair<int, QVariant>> alongside;
};

// Writes the value on every row the condition selects that does not hold it yet, in one statement; rows holding it
// keep their stamp and count. The caller's unit of work decides whether it stands. False
// when the statement failed (the layer has raised the error).
bool markRows(DataContext &context, const TableLayout &layout, const RowMark &mark, const QString &Objekt,
              const QString &Routine);

} // namespace pattern
