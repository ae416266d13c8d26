// The sentence split over two lines by a line end written as an escape.
#include <QString>

QString refusal()
{
    return QStringLiteral("Die Mitgliederdatenbank wird gerade von einem anderen Benutzer\noder Programm verwendet.");
}
