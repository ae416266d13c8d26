#include "dblayer/DBTransaction.h"

#include "dblayer/clsDbLayer.h"

DBTransaction::DBTransaction(clsDbLayer *layer) : m_layer(layer), m_open(layer && layer->BeginTrans()) {}

DBTransaction::~DBTransaction()
{
    rollback();
}

bool DBTransaction::commit()
{
    if (!m_open)
        return false;
    if (m_layer->CommitTrans()) {
        m_open = false;
        return true;
    }
    rollback();
    return false;
}

void DBTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_layer->RollbackTrans();
}
