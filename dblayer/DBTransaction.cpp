/*
 * Holds a transaction for a scope: unless commit succeeds, the destructor rolls back. If the begin
 * failed, commit returns false and rollback does nothing.
 */
#include "dblayer/DBTransaction.h"

#include "dblayer/clsDbLayer.h"

DBTransaction::DBTransaction(clsDbLayer *layer) : m_layer(layer), m_open(layer && layer->BeginTrans()) {}

DBTransaction::DBTransaction(clsDbLayer *layer, const QString &Objekt, const QString &Routine)
    : m_layer(layer), m_caller(Caller{Objekt, Routine}), m_open(layer && layer->beginTrans(Objekt, Routine))
{}

DBTransaction::~DBTransaction()
{
    rollback();
}

bool DBTransaction::commit()
{
    if (!m_open)
        return false;
    if (m_caller ? m_layer->commitTrans(m_caller->objekt, m_caller->routine) : m_layer->CommitTrans()) {
        m_open = false;
        return true;
    }
    // A failed commit is rolled back at once, not left open until the scope ends.
    rollback();
    return false;
}

void DBTransaction::rollback()
{
    if (!m_open)
        return;
    // Cleared first, so the destructor does not roll back again.
    m_open = false;
    if (m_caller)
        m_layer->rollbackTrans(m_caller->objekt, m_caller->routine);
    else
        m_layer->RollbackTrans();
}
