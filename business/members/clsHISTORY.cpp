#include "tavoro/members/clsHISTORY.h"

#include "pattern/RunInsertRow.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/members/HistoryBatch.h"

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
    // The insert writes the login of the context, as every save does. An entry not written (the operation has failed)
    // is kept as new. The entry handed out is read from its row, so the row is written at once, after those
    // collected before it.
    if (Status == pattern::StatusNew) {
        if (tavoro::HistoryBatch *batch = tavoro::HistoryBatch::openOn(context()))
            batch->flush();
        if (insertRow(TABELLE, Feld, WERTALT, WERTNEU, DSID, ADR_INR, false))
            return Item(CountAll());
    }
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
    item->setDATENSATZ_ID(DSID);
    if (Status == pattern::StatusNew)
        item->setZEITSTEMPEL(platform::now());
    dropOldest();
    return item;
}

void clsHISTORY::AddChange(const pattern::HistoryChange &change)
{
    insertRow(change.TABELLE, change.Feld, change.WERTALT, change.WERTNEU, change.DSID, change.ADR_INR, true);
}

bool clsHISTORY::insertRow(const QString &TABELLE, const QString &Feld, const QVariant &WERTALT,
                           const QVariant &WERTNEU, qint32 DSID, qint32 ADR_INR, bool batched)
{
    using H = clsHISTORYItem;
    const pattern::RunInsertRow &insert = pattern::RunInsertRow::of<clsHISTORYItem>();
    if (tavoro::HistoryBatch *batch = batched ? tavoro::HistoryBatch::openOn(context()) : nullptr) {
        // Tens of thousands of rows a run: the stamps and the texts of repeated values are made once.
        QVariantList row = batch->stampedRow();
        insert.put(row, H::Col_ADR_INR, ADR_INR);
        insert.put(row, H::Col_TABELLE, TABELLE);
        insert.put(row, H::Col_Feld, Feld);
        insert.put(row, H::Col_WERTALT, batch->textOf(WERTALT));
        insert.put(row, H::Col_WERTNEU, batch->textOf(WERTNEU));
        insert.put(row, H::Col_DATENSATZ_ID, DSID);
        return batch->take(std::move(row), this) > 0;
    }
    QVariantList row = insert.values({{H::Col_ADR_INR, ADR_INR},
                                      {H::Col_TABELLE, TABELLE},
                                      {H::Col_Feld, Feld},
                                      {H::Col_WERTALT, conv::CStr(WERTALT)},
                                      {H::Col_WERTNEU, conv::CStr(WERTNEU)},
                                      {H::Col_ZEITSTEMPEL, platform::now()},
                                      {H::Col_DATENSATZ_ID, DSID}});
    const qint32 id = insert.insert(context(), row);
    if (id < 1 || !addStored(id))
        return false;
    dropOldest();
    return true;
}

void clsHISTORY::addWritten(const std::vector<qint32> &ids)
{
    for (const qint32 id : ids)
        addStored(id);
    dropOldest();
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
    removeFirst(CountAll() - m_retainedRows);
    RefreshColIndex();
}
