#pragma once
// A second database file joined to a layer's connection, so that one transaction of that layer writes both files
// and commits them as one. SQLite commits a transaction over attached files atomically in the rollback journal the
// layer uses: it takes the write lock of each file before it writes any, so a lock another program holds on either
// file leaves both as they were, and a super-journal beside the host's file names both journals, so a program or
// machine that stops in the middle of the commit leaves both files as before it or both as after it.
//
// Joined for the lifetime of the object, which begins and ends outside any transaction of the host. Work on the
// joined files is one unit of work of the host (pattern::UnitOfWork over the host's context or layer); its
// BEGIN IMMEDIATE takes the write lock of both files at once. The host's statements and items write the host's file
// as always (a name that both files hold means the host's table); the partner's rows are written through the host's
// connection under the names `table()` gives, as pattern::RowMark::attached writes its marks. The partner's own
// connection may read meanwhile, but must not write: its write would wait for the host's lock. After the host's
// outermost commit each layer's listeners (clsDbLayer::watchTables) hear the tables written into its own file; a
// rollback announces nothing.

#include <QString>

class clsDbLayer;

class AttachedDatabase
{
public:
    // Joins the partner's open file to the host's connection. Refused, with the reason reported under the caller's
    // object and routine, when either layer has no database open, either is read-only, the host is inside a
    // transaction or has a file joined already, or both name the same file.
    AttachedDatabase(clsDbLayer &host, clsDbLayer &partner, const QString &Objekt, const QString &Routine);
    // Parts the files again; the host's transaction must have ended.
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase &) = delete;
    AttachedDatabase &operator=(const AttachedDatabase &) = delete;

    bool attached() const { return m_attached; }
    clsDbLayer &host() const { return m_host; }
    clsDbLayer &partner() const { return m_partner; }
    // The partner's table as the host's statements name it.
    QString table(const QString &name) const;
    // The name under which the host's connection knows the partner's file.
    static QString schema();
    static constexpr char schemaName[] = "zr_partner";

private:
    clsDbLayer &m_host;
    clsDbLayer &m_partner;
    QString m_objekt;
    QString m_routine;
    bool m_attached = false;
};
