// The sentence from its source, and texts that only look alike.
#include "fibu/root/FilesInUse.h"

#include <QString>

// A comment may quote it: "von einem anderen Benutzer oder Programm verwendet".
QString refusal()
{
    return QStringLiteral("Der Stapel wurde nicht verbucht: ") + fibu::filesInUse() +
           QStringLiteral(" Die Daten wurden mittlerweile von einem anderen Benutzer geändert.");
}
