// The sentence written out in one literal.
#include <QString>

QString refusal()
{
    return QStringLiteral("Der Stapel wurde nicht angelegt: die Datei des Buchungsjahres wird gerade von einem "
                          "anderen Benutzer oder Programm verwendet.");
}
