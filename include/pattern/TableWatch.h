#pragma once
// A window that shows rows of some tables reads them again when committed work of its club wrote one of them, in
// this window or another: the refresh runs once control is back in the event loop, and once for all the commits
// made before then. It lives as long as its parent (the window).

#include "pattern/DataContext.h"

#include <functional>
#include <memory>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace pattern {

class TableWatch final : public QObject
{
public:
    // `tables` in any case; the watch is idle while the context has no database.
    TableWatch(DataContext &context, const QStringList &tables, std::function<void()> refresh, QObject *parent);
    ~TableWatch() override;

    // Work the window saves and shows itself: what is committed while the returned handle lives calls no refresh.
    [[nodiscard]] std::shared_ptr<void> ownWork();

private:
    void changed(const QSet<QString> &tables);

    QSet<QString> m_tables;
    std::function<void()> m_refresh;
    std::shared_ptr<void> m_listening;
    bool m_pending = false;
    int m_ownWork = 0;
};

} // namespace pattern
