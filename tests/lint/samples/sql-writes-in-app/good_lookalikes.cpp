// Reads, texts that only look like keywords, and comments that speak of DBTransaction or ExecuteSQL are no writes.
#include <QString>

QString ageColumn(int group)
{
    return QStringLiteral("ALTER%1").arg(group + 1);
}
const char *const readNames = "SELECT ID FROM ADRESSEN WHERE NAME1 LIKE ?";
const char *const hint = "Update der Daten: Bitte warten";
const char *const deleted = "Löschen von Einträgen aus der Liste";
