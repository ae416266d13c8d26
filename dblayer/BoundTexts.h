#pragma once
// What the running statements of a connection have bound without a copy by SQLite: their texts as UTF-8 and their
// bytes, kept until the statement that bound them has run.

#include <memory>
#include <QByteArray>
#include <QByteArrayView>
#include <QStringEncoder>
#include <QStringView>
#include <vector>

class BoundTexts
{
public:
    // Where the texts of a statement begin; releasing to it lets go of what that statement and those run while it
    // stepped have bound, and keeps what statements still stepping bound before it.
    struct Mark
    {
        size_t block = 0;
        qsizetype used = 0;
        size_t held = 0;
    };
    Mark mark() const { return {m_current, m_used, m_held.size()}; }
    void release(const Mark &mark);

    // The text as UTF-8, in place until released. The blocks it is written into never move, so the texts of a
    // statement whose rows are still being read stay where SQLite reads them while other statements bind theirs.
    QByteArrayView utf8(QStringView text);
    // The bytes kept (shared, not copied) until released, where they are kept.
    QByteArrayView hold(const QByteArray &bytes);
    // The room the blocks take, used or not.
    qsizetype reserved() const;

private:
    struct Block
    {
        std::unique_ptr<char[]> data;
        qsizetype size = 0;
    };
    char *room(qsizetype needed);

    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::vector<Block> m_blocks;
    size_t m_current = 0; // the block being filled
    qsizetype m_used = 0; // how much of it is
    std::vector<QByteArray> m_held;
};
