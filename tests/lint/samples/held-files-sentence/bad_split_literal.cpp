// The sentence split between two adjacent literals.
#include <QString>

QString refusal()
{
    return QStringLiteral("Der Stapel wurde nicht verbucht: die Mitgliederdatenbank wird gerade von einem anderen "
                          "Benutzer oder Programm verwendet.");
}
