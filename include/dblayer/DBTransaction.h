#pragma once
// One transaction of a database layer, held for a scope: it begins when constructed (a savepoint inside an open
// transaction) and rolls back when it goes out of scope without a successful commit, so that no return path and
// no early exit can leave a write half done or a transaction open.

#include <QString>

#include <optional>

class clsDbLayer;

class DBTransaction
{
public:
    // A null layer gives a transaction that never began.
    explicit DBTransaction(clsDbLayer *layer);
    // A transaction taken on behalf of a caller (the layer's counters and structure changes): a step that fails is
    // reported under the caller's object and routine, not under the layer's own names.
    DBTransaction(clsDbLayer *layer, const QString &Objekt, const QString &Routine);
    ~DBTransaction();
    DBTransaction(const DBTransaction &) = delete;
    DBTransaction &operator=(const DBTransaction &) = delete;

    // Whether the transaction began; nothing else holds when it did not (the layer has reported why).
    bool begun() const { return m_open; }
    // True when the work is committed. A failed commit rolls back at once.
    bool commit();
    // Rolls back now rather than at the end of the scope; does nothing when already ended.
    void rollback();

private:
    struct Caller
    {
        QString objekt;
        QString routine;
    };

    clsDbLayer *m_layer;
    std::optional<Caller> m_caller;
    bool m_open;
};
