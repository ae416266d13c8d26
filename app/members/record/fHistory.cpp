/*
 * Wraps the history grid in a modal window: the constructor builds the grid, and setParentObj
 * hands it the list of change rows that it is to show.
 */
#include "members/record/fHistory.h"

#include "forms/Layout.h"
#include "members/record/bapiHISTORYGRD.h"
#include "tavoro/members/clsHISTORY.h"

fHistory::fHistory(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fHistory"));
    setWindowTitle(QStringLiteral("Änderungsprotokoll"));
    setModal(true);
    m_grid = new bapiHISTORYGRD(this);
    m_grid->setObjectName(QStringLiteral("bapiHISTORYGRID"));
    forms::column(this, {m_grid});
    resize(900, 480);
}

void fHistory::setParentObj(const std::shared_ptr<clsHISTORY> &history)
{
    m_grid->setParentObj(history);
}
