#include "tavoro/members/HistoryBatch.h"

#include "pattern/RunInsertRow.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/members/clsHISTORYItem.h"

#include <algorithm>
#include <cstring>

namespace tavoro {

namespace {

// The batches open, innermost last. A program has few contexts and opens batches around whole units of work, so a
// short list serves.
std::vector<HistoryBatch *> &openHistoryBatches()
{
    static std::vector<HistoryBatch *> open;
    return open;
}

} // namespace

HistoryBatch::HistoryBatch(pattern::DataContext &context) : m_context(context)
{
    openHistoryBatches().push_back(this);
}

HistoryBatch::~HistoryBatch()
{
    flush();
    std::vector<HistoryBatch *> &open = openHistoryBatches();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

HistoryBatch *HistoryBatch::openOn(const pattern::DataContext &context)
{
    const std::vector<HistoryBatch *> &open = openHistoryBatches();
    const auto found = std::find_if(open.rbegin(), open.rend(),
                                    [&context](const HistoryBatch *batch) { return &batch->m_context == &context; });
    return found == open.rend() ? nullptr : *found;
}

QVariantList HistoryBatch::stampedRow()
{
    const QDateTime now = platform::now();
    const QString user = m_context.CurrentUser();
    if (m_stamped.isEmpty() || now != m_stampedAt || user != m_stampedBy) {
        const pattern::RunInsertRow &insert = pattern::RunInsertRow::of<clsHISTORYItem>();
        m_stamped = insert.values({{clsHISTORYItem::Col_ZEITSTEMPEL, now}});
        insert.stamp(m_context, m_stamped);
        m_stampedAt = now;
        m_stampedBy = user;
    }
    return m_stamped;
}

namespace {

// Whether two values of one type are the same value, compared where they are held (a QVariant's own comparison
// converts them first). Numbers compare by their bits: 0 and -0 read differently.
bool sameHeldValue(const QVariant &held, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return std::memcmp(held.constData(), value.constData(), sizeof(double)) == 0;
    case QMetaType::Bool:
        return *static_cast<const bool *>(held.constData()) == *static_cast<const bool *>(value.constData());
    case QMetaType::QDateTime:
        return *static_cast<const QDateTime *>(held.constData()) == *static_cast<const QDateTime *>(value.constData());
    default:
        return false;
    }
}

} // namespace

QString HistoryBatch::textOf(const QVariant &value)
{
    // A value flagged null reads as none, whatever its type holds.
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QDateTime:
        break;
    case QMetaType::QString: // a text as it stands
        return *static_cast<const QString *>(value.constData());
    // Whole numbers read as their digits; most differ from row to row (member numbers, keys), so they are not kept.
    case QMetaType::Int:
        return QString::number(*static_cast<const int *>(value.constData()));
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qint64 *>(value.constData()));
    default:
        return conv::CStr(value);
    }
    for (const auto &[held, text] : m_texts) {
        if (held.typeId() == value.typeId() && sameHeldValue(held, value))
            return text;
    }
    // A handful covers the columns of a run's rows; older values make room.
    constexpr size_t kept = 8;
    if (m_texts.size() == kept)
        m_texts.erase(m_texts.begin());
    return m_texts.emplace_back(value, conv::CStr(value)).second;
}

qint32 HistoryBatch::take(QVariantList row, clsHISTORY *history)
{
    const qint32 id = pattern::RunInsertRow::of<clsHISTORYItem>().prepareKeyed(m_context, row);
    if (id > 0) {
        m_rows.push_back(std::move(row));
        m_entries.emplace_back(history, id);
    }
    return id;
}

bool HistoryBatch::flush()
{
    const bool written = pattern::RunInsertRow::of<clsHISTORYItem>().insertAll(m_context, m_rows);
    m_rows.clear();
    std::vector<std::pair<QPointer<clsHISTORY>, qint32>> entries;
    entries.swap(m_entries);
    if (!written)
        return false;
    // Each history object receives its entries together, in the order of its rows.
    for (size_t first = 0; first < entries.size(); ++first) {
        clsHISTORY *history = entries[first].first;
        if (!history)
            continue;
        std::vector<qint32> ids;
        for (size_t e = first; e < entries.size(); ++e) {
            if (entries[e].first == history) {
                ids.push_back(entries[e].second);
                entries[e].first = nullptr;
            }
        }
        history->addWritten(ids);
    }
    return true;
}

} // namespace tavoro
