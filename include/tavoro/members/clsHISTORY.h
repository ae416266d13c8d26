#pragma once
// The change history: the rows of HISTORY loaded for reading, and the writer through which saves record their
// changes. Add with status 1 writes the row at once, so that it belongs to the transaction the save runs in; the
// changes a save hands over go to the history batch open on the context, if any (HistoryBatch.h).

#include "pattern/CollectionBase.h"
#include "pattern/HistoryWriter.h"
#include "tavoro/members/clsHISTORYItem.h"

#include <memory>
#include <vector>

class clsHISTORY : public pattern::Collection<clsHISTORYItem>, public pattern::HistoryWriter
{
public:
    // How many rows the module's shared history object holds: it writes for the whole life of the library (a
    // long bulk run writes tens of thousands of rows), so it keeps only the most recent ones.
    static constexpr qint32 SharedRetainedRows = 100;

    // The module's shared history object, created on its first use.
    static std::shared_ptr<clsHISTORY> createShared();

    // Values arrive as any kind and are stored as their text; a value not given is empty text. Status 1 stamps
    // ZEITSTEMPEL and inserts the row at once; any other status, or an insert refused because the running operation
    // has failed, only keeps the entry.
    std::shared_ptr<clsHISTORYItem> Add(qint16 Status = 1, const QString &TABELLE = QString(),
                                        const QString &Feld = QString(), const QVariant &WERTALT = QVariant(),
                                        const QVariant &WERTNEU = QVariant(), const QString &USER = QString(),
                                        qint32 ID = 0, qint32 DSID = 0, qint32 ADR_INR = 0);
    void AddChange(const pattern::HistoryChange &change) override;

    // -1 (the default): every entry stays in the collection as long as it lives, as a history object of one save
    // or a reader needs; 0 or more: only that many of the latest entries stay.
    qint32 RetainedRows() const { return m_retainedRows; }
    void setRetainedRows(qint32 value);

    // The entries of rows a history batch has written for this object, in their order.
    void addWritten(const std::vector<qint32> &ids);

private:
    // Inserts the row without an item, as a long run writes tens of thousands of them; its entry is made from the
    // stored row when it is handed out. `batched`: a history batch open on the context takes the row. False when it
    // was neither written nor taken.
    bool insertRow(const QString &TABELLE, const QString &Feld, const QVariant &WERTALT, const QVariant &WERTNEU,
                   qint32 DSID, qint32 ADR_INR, bool batched);
    void dropOldest();

    qint32 m_retainedRows = -1;
};
