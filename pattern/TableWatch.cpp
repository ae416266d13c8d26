/*
 * Runs a refresh callback after the database layer reports a write to one of the watched tables,
 * folding reports into one queued call while it is pending. Reports arriving while a token from
 * ownWork() lives are dropped, not postponed.
 */
#include "pattern/TableWatch.h"

#include "dblayer/clsDbLayer.h"

#include <QPointer>

namespace pattern {

TableWatch::TableWatch(DataContext &context, const QStringList &tables, std::function<void()> refresh, QObject *parent)
    : QObject(parent), m_refresh(std::move(refresh))
{
    for (const QString &table : tables)
        m_tables.insert(table.toUpper());
    if (clsDbLayer *layer = context.DBLayer())
        m_listening = layer->watchTables([this](const QSet<QString> &written) { changed(written); });
}

TableWatch::~TableWatch() = default;

std::shared_ptr<void> TableWatch::ownWork()
{
    ++m_ownWork;
    // The pointer is null and exists for its deleter, which runs once the last copy goes, even
    // after the watch is destroyed.
    return std::shared_ptr<void>(nullptr, [watch = QPointer<TableWatch>(this)](void *) {
        if (watch)
            --watch->m_ownWork;
    });
}

void TableWatch::changed(const QSet<QString> &tables)
{
    if (m_ownWork > 0 || m_pending || !m_tables.intersects(tables))
        return;
    // The writer is still running: its items and the window's may be in the middle of a save.
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh, so a write reported during it queues another.
            m_pending = false;
            m_refresh();
        },
        Qt::QueuedConnection);
}

} // namespace pattern
