#pragma once
// Writes on many rows of an item table by one statement, stamped as an item's save stamps a row: the last writer,
// the time of change and one more in the row's count of updates, so that a window or program still holding a row
// as it was read is refused on its save, as after any other save of the row.

#include "dblayer/DBStatement.h"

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

// An UPDATE of one item table that stamps every row it writes as an item's save stamps its row. The caller writes
// what changes and which rows; the statement, "UPDATE <the layout's table> SET <set>, <the stamp> FROM <from> WHERE
// <where>", is built from the layout like the item's own UPDATE, with the stamp the layout asks for: the time of
// change, the writer where it is a login, one more in the count of updates where the table keeps one.
struct StampedUpdate
{
    // The caller's assignments ("BLZ = ?1, BANKNAME = ?2"); empty when the rows are only stamped.
    QString set;
    // Another table the statement reads ("json_each(?2) AS J"); empty for none.
    QString from;
    // The rows written; empty for every row of the table.
    QString where;
};

// Runs the update on the context's database (or `layer`) with `values` at the numbered places (?1, ?2, ...) of
// `set`, `from` and `where`; the stamp's values take the numbers after them. For writes whose values differ from row
// to row or that change several columns at once, which markRows does not take. False when the statement failed
// (the layer has raised the error).
bool updateStamped(DataContext &context, const TableLayout &layout, const StampedUpdate &update,
                   const QVariantList &values, const QString &Objekt, const QString &Routine,
                   clsDbLayer *layer = nullptr);

// The update made once with plain places ("?"), for a statement that runs many times with new values or through
// the Jet translator (clsDbLayer::ExecuteSQL). The stamp is taken when it is made.
class StampedStatement
{
public:
    StampedStatement(DataContext &context, const TableLayout &layout, const StampedUpdate &update,
                     clsDbLayer *layer = nullptr);
    // For a writer that works on a layer of its own under the login `user`.
    StampedStatement(clsDbLayer &layer, const QString &user, const TableLayout &layout, const StampedUpdate &update);

    const DBStatement &sql() const { return m_sql; }
    // What the statement binds: the values of the places in `set`, then the stamp's, then those of `from` and
    // `where`.
    QVariantList values(const QVariantList &set, const QVariantList &conditions = {}) const;

private:
    DBStatement m_sql;
    QVariantList m_stamp;
};

} // namespace pattern
