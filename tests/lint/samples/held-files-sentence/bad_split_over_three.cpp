// The sentence split over three literals joined by +.
#include <QString>

QString refusal(const QString &file)
{
    return QStringLiteral("Die Datei ") + file + QStringLiteral(" wird gerade von einem anderen ") +
           QStringLiteral("Benutzer ") + QStringLiteral("oder Programm verwendet.");
}
