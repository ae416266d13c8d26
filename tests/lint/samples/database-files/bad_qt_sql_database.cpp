// A club's database opened through Qt's SQL module, whose driver makes the file where none lies.
#include <QtSql/QSqlDatabase>

bool openClub(const QString &file)
{
    QSqlDatabase club = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verein"));
    club.setDatabaseName(file);
    return club.open();
}
