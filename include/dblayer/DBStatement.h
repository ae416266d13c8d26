#pragma once
// A native SQLite statement made once and run many times with new values, such as the INSERT of a table: the layer
// neither translates nor hashes its text again per run, and finds its prepared form by the key made here.

#include <QHash>
#include <QString>
#include <utility>

class DBStatement
{
public:
    DBStatement() = default;
    explicit DBStatement(QString sqliteSql) : m_sql(std::move(sqliteSql)), m_key(qHash(m_sql)) {}

    const QString &SQL() const { return m_sql; }
    // The key of the connection's cache of prepared statements.
    size_t key() const { return m_key; }
    bool isEmpty() const { return m_sql.isEmpty(); }

private:
    QString m_sql;
    size_t m_key = 0;
};
