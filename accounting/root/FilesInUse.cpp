#include "fibu/root/FilesInUse.h"

namespace fibu {

QString filesInUse(FilesOfStep files)
{
    const QString named = files == FilesOfStep::MemberDatabase ? QStringLiteral("die Mitgliederdatenbank")
                          : files == FilesOfStep::YearFile
                              ? QStringLiteral("die Datei des Buchungsjahres")
                              : QStringLiteral("die Mitgliederdatenbank oder die Datei des Buchungsjahres");
    return named + QStringLiteral(" wird gerade von einem anderen Benutzer oder Programm verwendet.");
}

} // namespace fibu
