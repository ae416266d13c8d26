#include "BoundTexts.h"

#include <algorithm>

namespace {
// Large enough for the texts of many rows, so that a run of inserts fills one block again and again.
constexpr qsizetype blockSize = 16 * 1024;
} // namespace

void BoundTexts::release(const Mark &mark)
{
    m_current = mark.block;
    m_used = mark.used;
    m_held.resize(mark.held);
}

char *BoundTexts::room(qsizetype needed)
{
    if (m_current < m_blocks.size() && m_blocks[m_current].size - m_used >= needed)
        return m_blocks[m_current].data.get() + m_used;
    // The next block, made large enough; what stays in the current one is not touched.
    if (!m_blocks.empty())
        ++m_current;
    m_used = 0;
    if (m_current == m_blocks.size())
        m_blocks.emplace_back();
    Block &block = m_blocks[m_current];
    if (block.size < needed) {
        block.size = std::max(blockSize, needed);
        block.data = std::make_unique<char[]>(size_t(block.size));
    }
    return block.data.get();
}

QByteArrayView BoundTexts::utf8(QStringView text)
{
    char *start = room(m_encoder.requiredSpace(text.size()));
    char *end = m_encoder.appendToBuffer(start, text);
    m_used += end - start;
    return QByteArrayView(start, end - start);
}

QByteArrayView BoundTexts::hold(const QByteArray &bytes)
{
    m_held.push_back(bytes);
    return m_held.back();
}
