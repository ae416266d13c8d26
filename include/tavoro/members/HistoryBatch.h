#pragma once
// Change-history rows of one unit of work written together. While a batch is open on a data context, the history
// objects of that context hand their new rows to it, each with its ID and stamps as a single insert would write
// it, and the batch writes them in a few multi-row inserts when it is flushed or ends. A run that records a dozen
// changes per member saved thus spends one statement on them instead of a dozen; the rows are the same. A history
// object receives the entries of its rows once they are written, as it does for rows written one at a time.
//
// Flush inside the transaction or savepoint the rows belong to, so that they are kept or rolled back with it, and
// before anything reads them back.

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <vector>

class clsHISTORY;

namespace pattern {
class DataContext;
}

namespace tavoro {

class HistoryBatch
{
public:
    explicit HistoryBatch(pattern::DataContext &context);
    // Writes what is still pending.
    ~HistoryBatch();
    HistoryBatch(const HistoryBatch &) = delete;
    HistoryBatch &operator=(const HistoryBatch &) = delete;

    // The innermost batch open on the context; nullptr when history rows are written one at a time.
    static HistoryBatch *openOn(const pattern::DataContext &context);

    // A new row of HISTORY with the time and writer's stamps of now (made once a second and copied), for take.
    QVariantList stampedRow();
    // A recorded value as its regional text, as a history row holds it. A run records the same few numbers and
    // dates (the booking day, the empty date, the time of the save) over and over: their texts are made once.
    QString textOf(const QVariant &value);
    // Takes a new row of HISTORY made from stampedRow with the values of its other columns: gives it its ID and
    // keeps it for the next flush, which hands its entry to `history`. The row's ID; 0 when there is none (the
    // running operation has failed).
    qint32 take(QVariantList row, clsHISTORY *history);
    // Writes the rows taken since the last flush; false (with the error in the context) when they were not written.
    // Rows are not written inside an operation that has failed.
    bool flush();

private:
    pattern::DataContext &m_context;
    std::vector<QVariantList> m_rows;
    // The history object of each row, gone when it has been deleted meanwhile, and the row's ID.
    std::vector<std::pair<QPointer<clsHISTORY>, qint32>> m_entries;
    QDateTime m_stampedAt;
    QString m_stampedBy;
    QVariantList m_stamped;
    std::vector<std::pair<QVariant, QString>> m_texts; // the last few values other than texts, with their texts
};

} // namespace tavoro
