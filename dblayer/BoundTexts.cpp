#include "BoundTexts.h"

#include <algorithm>
#include <memory>

namespace {
// Large enough for the texts of many rows, so that a run of inserts fills one block again and again.
constexpr qsizetype blockSize = 16 * 1024;
} // namespace

void BoundTexts::release(const Mark &mark)
{
    m_current = mark.block;
    m_used = mark.used;
    m_held.resize(mark.held);
    // A block made for one long text (a memo of megabytes) is not kept for the connection's lifetime; every block
    // after the mark is free again, and so is the mark's own when nothing in it was in use.
    for (size_t b = m_used == 0 ? m_current : m_current + 1; b < m_blocks.size(); ++b) {
        if (m_blocks[b].size > blockSize)
            m_blocks[b] = Block();
    }
}

qsizetype BoundTexts::reserved() const
{
    qsizetype bytes = 0;
    for (const Block &block : m_blocks)
        bytes += block.size;
    return bytes;
}

char *BoundTexts::room(qsizetype needed)
{
    if (m_current < m_blocks.size() && m_blocks[m_current].size - m_used >= needed)
        return m_blocks[m_current].data.get() + m_used;
    // The next block, made large enough, and what stays in the current one is not touched; a current block with
    // nothing in use (none yet, or one let go on release) is made anew instead.
    if (m_used > 0)
        ++m_current;
    m_used = 0;
    if (m_current == m_blocks.size())
        m_blocks.emplace_back();
    Block &block = m_blocks[m_current];
    if (block.size < needed) {
        block.size = std::max(blockSize, needed);
        block.data = std::make_unique_for_overwrite<char[]>(size_t(block.size));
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
