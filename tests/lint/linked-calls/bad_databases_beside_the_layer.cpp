// finds: QSqlDatabase::addDatabase; sqlite3_open_v2
#include <QSqlDatabase>

#include <sqlite3.h>

// The same path is opened by SQLite itself, which makes a lacking file, and then by Qt; the first
// connection is closed before Qt opens its own.
bool openTwice(const QString &path)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(path);
    sqlite3 *connection = nullptr;
    const bool opened = sqlite3_open_v2(path.toUtf8().constData(), &connection,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    sqlite3_close(connection);
    return opened && database.open();
}
