/*
 * Collects changed table names in an upper-case set and hands the whole set to a copy of the
 * listener list.
 */
#include "TableChanges.h"

void TableChanges::note(const char *table)
{
    if (qstrcmp(m_last.constData(), table) == 0 && !m_last.isNull())
        return;
    m_last = table;
    m_tables.insert(QString::fromUtf8(table).toUpper());
}

void TableChanges::discard()
{
    m_tables.clear();
    m_last.clear();
}

void TableChanges::announce()
{
    if (m_tables.isEmpty())
        return;
    // Emptied before the listeners run, so that rows they write are collected for the next
    // announcement.
    const QSet<QString> tables = std::exchange(m_tables, {});
    m_last.clear();
    // A listener may stop listening, or start another, while it hears of the change.
    const auto entries = m_listeners->entries;
    for (const auto &[id, listener] : entries)
        listener(tables);
}

std::shared_ptr<void> TableChanges::watch(Listener listener)
{
    const quint64 id = ++m_listeners->next;
    m_listeners->entries.emplace_back(id, std::move(listener));
    std::weak_ptr<Listeners> listeners = m_listeners;
    // The deleter runs for a null pointer too; it finds the entry by its id.
    return std::shared_ptr<void>(nullptr, [listeners, id](void *) {
        if (const auto alive = listeners.lock())
            std::erase_if(alive->entries, [id](const auto &entry) { return entry.first == id; });
    });
}
