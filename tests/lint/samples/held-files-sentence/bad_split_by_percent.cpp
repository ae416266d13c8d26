// The sentence split over literals joined by the string builder's %.
#include <QString>

QString refusal(const QString &file)
{
    return QStringLiteral("Die Datei ") % file % QStringLiteral(" wird gerade von einem anderen Benutzer ") %
           QStringLiteral("oder Programm verwendet.");
}
