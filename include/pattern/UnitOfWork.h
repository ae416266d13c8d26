#pragma once
// One operation that writes, from beginning to end: it judges only the errors raised since it began, runs in one
// transaction (a savepoint inside an open one), and either commits or rolls back and puts the items it was told of
// back to what the database holds. Business operations and screens take this and nothing else to decide whether
// their work stands, so that the decision is made one way everywhere.
//
//     pattern::UnitOfWork work(context());
//     work.keep(*this);               // an item the work changes in memory
//     if (!work.begun()) return;
//     ... write ...
//     work.commit();                  // commits unless an error was raised since the work began
//
// Leaving the scope without commit() rolls back, so no return path leaves a write half done. A unit inside another
// one is a savepoint of it; once the outer one has failed, an inner one does not begin. After the outermost commit
// the database layer announces the tables written (clsDbLayer::watchTables, pattern::TableWatch).

#include "pattern/DataContext.h"
#include "pattern/ItemBase.h"

#include "dblayer/DBTransaction.h"

#include <functional>
#include <memory>
#include <vector>

namespace pattern {

class CollectionBase;

class UnitOfWork
{
public:
    explicit UnitOfWork(DataContext &context);
    // A failure to begin or commit is reported under the caller's object and routine.
    UnitOfWork(DataContext &context, const QString &Objekt, const QString &Routine);
    // Work written into another database than the context's own (a year's, a copy's target), its errors judged
    // in the context.
    UnitOfWork(DataContext &context, clsDbLayer *layer);
    UnitOfWork(DataContext &context, clsDbLayer *layer, const QString &Objekt, const QString &Routine);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    // Whether the transaction began; when it did not, nothing may be written (the reason is reported, or an
    // enclosing unit has failed already).
    bool begun() const { return m_transaction.begun(); }
    // Whether an error was raised since the work began, or it could not begin.
    bool failed() const { return !m_outerStands || m_scope.failed(); }

    // What the work may change in memory, taken now and given back if it rolls back: the item then shows what
    // the database holds again (or, when it was new, what was typed into it), a collection its items as they were.
    void keep(ItemBase &item);
    void keep(CollectionBase &collection);
    // Only which items a collection holds, not their values: a rollback drops the items the work appended. For a
    // long list the work only adds to, whose other items it leaves alone.
    void keepMembership(CollectionBase &collection);
    // Anything else to put back after a rollback (a total kept beside the items).
    void onRollback(std::function<void()> restore);

    // Commits when the work began and raised no error; otherwise, or when the commit itself fails, rolls back and
    // restores what it keeps. True when the work stands.
    bool commit();
    // Rolls back and restores now: the work found by itself that it must not stand (reported by the caller).
    void rollback();

private:
    void restore();

    bool m_outerStands; // false: an enclosing unit failed before this one began
    ErrorScope m_scope;
    DBTransaction m_transaction;
    std::vector<std::function<void()>> m_restore;
    bool m_ended = false;
};

// Runs `work` as one unit: true when it returned true, raised no error and was committed.
bool runAsUnit(DataContext &context, const std::function<bool(UnitOfWork &work)> &work);

// A run over many rows that keeps the rows done when one of them fails: each row is its own unit of work (a
// savepoint), judged by its own errors, and the batch holds them in one transaction so that the run costs one disk
// flush, not one per row. The batch's commit is therefore not judged by the errors of the rows that failed; it
// writes what the rows that stood left. Leaving the scope without commit() rolls everything back.
class UnitBatch
{
public:
    explicit UnitBatch(DataContext &context);
    UnitBatch(DataContext &context, clsDbLayer *layer);

    bool begun() const { return m_transaction.begun(); }
    // Runs one row under an error scope of its own, so that an earlier row's error does not stop this one's unit
    // from beginning. True when the row raised no error.
    bool row(const std::function<void()> &work);
    // True when what the rows left is written.
    bool commit() { return m_transaction.commit(); }

private:
    DataContext &m_context;
    DBTransaction m_transaction;
};

} // namespace pattern
