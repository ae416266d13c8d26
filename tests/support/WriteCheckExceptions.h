#pragma once
// The one table of writes that the watch over the written rows (WriteCheck.h) lets pass, each with its reason.

#include <vector>

namespace writecheck {

enum Check : unsigned {
    InsideAUnit = 1u << 0,     // the row is written inside a transaction of the layer
    NewStamp = 1u << 1,        // the row carries a new stamp
    NamedRowsStored = 1u << 2, // a row written naming another names one that is stored
    NamedRowsKept = 1u << 3,   // a row deleted is named by no row that stays
    EveryCheck = InsideAUnit | NewStamp | NamedRowsStored | NamedRowsKept
};

struct Exception
{
    unsigned checks; // the checks it lets pass
    // Only while the layer opens the database (its sort order's indexes, the schema upgrade and its repairs).
    bool whileOpening;
    const char *table; // upper case; nullptr: every table
    // NewStamp: the columns whose change alone needs no new stamp; NamedRowsStored, NamedRowsKept: the columns that
    // name the other row. Between spaces; nullptr: every column.
    const char *columns;
    // The class a statement runs for, as the layer's call names it (the error log's class), or "class.routine";
    // nullptr: any. An exception by class lets its checks pass for every row such a statement writes into its
    // table (or any table).
    const char *writtenFor;
    const char *reason;
};

const std::vector<Exception> &exceptions();

} // namespace writecheck
