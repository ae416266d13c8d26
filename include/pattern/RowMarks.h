#pragma once
// Writes on many rows of an item table by one statement, stamped as an item's save stamps a row: the last writer,
// the time of change and one more in the row's count of updates, so that a window or program still holding a row
// as it was read is refused on its save, as after any other save of the row.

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

// The stamp a statement of the caller's adds to its SET list: ", LAENDERUNG = ?n, LUSER = ?n+1, ZR_VERSION =
// ZR_VERSION + 1" (the writer where it is a login, the count where the table keeps one), its values bound at the
// places numbered from `first` on; with `first` 0 at plain places ("?"), bound in the order they stand.
struct RowStamp
{
    QString assignments;
    QVariantList values;
};
RowStamp rowStamp(DataContext &context, const TableLayout &layout, int first, clsDbLayer *layer = nullptr);
// The same for a writer that works on a layer of its own under the login `user`.
RowStamp rowStamp(clsDbLayer &layer, const QString &user, const TableLayout &layout, int first);

// Runs `sql`, an UPDATE of the layout's table with numbered places (?1, ?2, ...) for `values` and "%1" at the end of
// its SET list, where the stamp goes, its places numbered after those of `values`. For writes whose values differ
// from row to row or that change several columns at once, which markRows does not take. False when the statement
// failed (the layer has raised the error).
bool updateStamped(DataContext &context, const TableLayout &layout, const QString &sql, const QVariantList &values,
                   const QString &Objekt, const QString &Routine, clsDbLayer *layer = nullptr);

} // namespace pattern
