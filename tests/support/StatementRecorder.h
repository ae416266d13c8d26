#pragma once
// Every statement a SQLite connection starts while the recorder lives, by its text with placeholders, in the order
// they were first started, and how often each kind was started: for tests that check which statements, or how many,
// the program issues.

#include <QString>
#include <QStringList>
#include <sqlite3.h>

class StatementRecorder
{
public:
    explicit StatementRecorder(sqlite3 *db) : m_db(db)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementRecorder::record, this);
    }
    ~StatementRecorder() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementRecorder(const StatementRecorder &) = delete;
    StatementRecorder &operator=(const StatementRecorder &) = delete;

    // The distinct statements.
    const QStringList &statements() const { return m_statements; }
    // How many statements were started whose text contains `part`.
    int started(const QString &part) const
    {
        int count = 0;
        for (const QString &sql : m_started) {
            if (sql.contains(part, Qt::CaseInsensitive))
                ++count;
        }
        return count;
    }

private:
    static int record(unsigned, void *self, void *statement, void *)
    {
        auto *recorder = static_cast<StatementRecorder *>(self);
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        recorder->m_started << sql;
        if (!recorder->m_statements.contains(sql))
            recorder->m_statements << sql;
        return 0;
    }

    sqlite3 *m_db;
    QStringList m_statements;
    QStringList m_started;
};
