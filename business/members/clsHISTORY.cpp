#include "tavoro/members/clsHISTORY.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"

std::shared_ptr<clsHISTORY> clsHISTORY::createShared()
{
    auto history = std::make_shared<clsHISTORY>();
    history->setRetainedRows(SharedRetainedRows);
    return history;
}

std::shared_ptr<clsHISTORYItem> clsHISTORY::Add(qint16 Status, const QString &TABELLE, const QString &Feld,
                                                const QVariant &WERTALT, const QVariant &WERTNEU, const QString &USER,
                                                qint32 ID, qint32 DSID, qint32 ADR_INR)
{
    const std::shared_ptr<clsHISTORYItem> item = typed(addItem(Status));
    if (!item)
        return nullptr;
    item->setADR_INR(ADR_INR);
    item->setID(ID);
    item->setStatus(Status);
    item->setTABELLE(TABELLE);
    item->setFeld(Feld);
    // Values are recorded as their regional text; a date without value reads "00:00:00".
    item->setWERTALT(conv::CStr(WERTALT));
    item->setWERTNEU(conv::CStr(WERTNEU));
    item->setLUSER(USER);
    if (Status == pattern::StatusNew)
        item->setZEITSTEMPEL(platform::now());
    item->setDATENSATZ_ID(DSID);
    if (Status == pattern::StatusNew)
        item->Apply();
    dropOldest();
    return item;
}

void clsHISTORY::AddChange(const pattern::HistoryChange &change)
{
    Add(pattern::StatusNew, change.TABELLE, change.Feld, change.WERTALT, change.WERTNEU, change.USER, 0, change.DSID,
        qint32(change.ADR_INR));
}

void clsHISTORY::setRetainedRows(qint32 value)
{
    m_retainedRows = value < 0 ? -1 : value;
    dropOldest();
}

void clsHISTORY::dropOldest()
{
    if (m_retainedRows < 0 || CountAll() <= m_retainedRows)
        return;
    while (CountAll() > m_retainedRows)
        Remove(1);
    RefreshColIndex();
}
