#pragma once
// Which tables committed work wrote. SQLite's update hook names the table of every row inserted, changed or
// deleted; the names are collected while a transaction is open and handed to the listeners once it commits (or at
// once for a statement outside a transaction), so that open windows read again what others wrote through this
// connection. A rolled-back transaction announces nothing.

#include <functional>
#include <memory>
#include <QByteArray>
#include <QSet>
#include <QString>
#include <vector>

class TableChanges
{
public:
    using Listener = std::function<void(const QSet<QString> &tables)>;

    // One row of `table` changed (from the update hook, so it is cheap for a run of rows of one table).
    void note(const char *table);
    // The work that wrote them was rolled back.
    void discard();
    // The work is committed: every listener hears the tables (upper case), then they are forgotten.
    void announce();
    // Listening lasts as long as the handle; a handle may outlive the layer.
    std::shared_ptr<void> watch(Listener listener);

private:
    struct Listeners
    {
        std::vector<std::pair<quint64, Listener>> entries;
        quint64 next = 0;
    };
    std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
    QByteArray m_last; // the table of the last row noted
    QSet<QString> m_tables;
};
