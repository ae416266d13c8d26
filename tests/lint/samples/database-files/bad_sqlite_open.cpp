// A connection opened by name beside the database layer.
#include <QByteArray>
#include <sqlite3.h>

sqlite3 *openClub(const QByteArray &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return db;
}
