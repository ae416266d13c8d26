#include "tavoro/members/HistoryBatch.h"

#include "core/RunInsertRow.h"
#include "tavoro/members/clsHISTORYItem.h"

#include <algorithm>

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

qint32 HistoryBatch::take(QVariantList row)
{
    const qint32 id = RunInsertRow::of<clsHISTORYItem>().prepare(m_context, row);
    if (id > 0)
        m_rows.push_back(std::move(row));
    return id;
}

bool HistoryBatch::flush()
{
    const bool written = RunInsertRow::of<clsHISTORYItem>().insertAll(m_context, m_rows);
    m_rows.clear();
    return written;
}

} // namespace tavoro
