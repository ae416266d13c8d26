#pragma once
// One unit of work over two database files, for work that must stand or fall with another file than its own
// (posting a batch writes the member database and the year's file, the cash-book transfer the year's file and the
// cash book). The partner's file is joined to the host's connection first (AttachedDatabase), the host's unit of
// work begins after it, so that its BEGIN IMMEDIATE takes the write lock of both files at once; at the end the unit
// ends first (committed, or rolled back with the kept items put back) and the file is parted after it. One
// transaction thus commits both files or neither, also when another user or program holds either of them or the
// program stops in the middle.
//
//     pattern::JoinedUnitOfWork work(context(), *ownLayer, *otherLayer, Objekt, Routine);
//     if (!work.begun()) return;      // not joined, or a file held beyond the wait (reported)
//     work.keep(item);                // as UnitOfWork::keep
//     ... the host's items and statements write the host's file; the partner's rows are marked through the
//     ... host's connection (pattern::RowMark::attached = &work.partner())
//     work.commit();
//
// Begun only outside any transaction of the host, as AttachedDatabase demands.

#include "dblayer/AttachedDatabase.h"
#include "pattern/UnitOfWork.h"

namespace pattern {

class JoinedUnitOfWork
{
public:
    // Errors are judged in `context`; a refusal to join or to begin is reported under the caller's object and
    // routine.
    JoinedUnitOfWork(DataContext &context, clsDbLayer &host, clsDbLayer &partner, const QString &Objekt,
                     const QString &Routine);
    JoinedUnitOfWork(const JoinedUnitOfWork &) = delete;
    JoinedUnitOfWork &operator=(const JoinedUnitOfWork &) = delete;

    // Whether both files are joined and the transaction began; when not, nothing may be written.
    bool begun() const { return m_joined.attached() && m_work.begun(); }
    // Whether an error was raised since the work began, or it could not begin.
    bool failed() const { return !begun() || m_work.failed(); }
    // The partner's file as the host's connection reaches it.
    const AttachedDatabase &partner() const { return m_joined; }

    void keep(ItemBase &item) { m_work.keep(item); }
    void keep(CollectionBase &collection) { m_work.keep(collection); }

    // As UnitOfWork::commit: true when the work stands in both files.
    bool commit() { return m_work.commit(); }

private:
    // In this order: joined before the unit begins, parted after it has ended.
    AttachedDatabase m_joined;
    UnitOfWork m_work;
};

} // namespace pattern
