#pragma once
// A native SQLite statement made once and run many times with new values, such as the INSERT of a table: the layer
// neither translates nor hashes its text again per run, and finds its prepared form by the key made here.

#include <QHash>
#include <QString>
#include <QVariant>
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

// The values of one run of a statement, read where their owner holds them instead of copied into a list: `at` gives
// the value of a position (from 0), or makes it in `computed` and gives that. Each value is bound before the next
// is asked for, so one `computed` serves them all.
class DBBoundValues
{
public:
    virtual int count() const = 0;
    virtual const QVariant &at(int position, QVariant &computed) const = 0;

protected:
    ~DBBoundValues() = default;
};

// A list of values read by position.
class DBValueList final : public DBBoundValues
{
public:
    explicit DBValueList(const QVariantList &values) : m_values(values) {}
    int count() const override { return int(m_values.size()); }
    const QVariant &at(int position, QVariant &) const override { return m_values.at(position); }

private:
    const QVariantList &m_values;
};
