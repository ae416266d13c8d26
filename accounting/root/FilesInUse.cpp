#include "fibu/root/FilesInUse.h"

#include "dblayer/clsDbLayer.h"

namespace fibu {

QString filesInUse(FilesOfStep files)
{
    const QString named = files == FilesOfStep::MemberDatabase ? QStringLiteral("die Mitgliederdatenbank")
                          : files == FilesOfStep::YearFile
                              ? QStringLiteral("die Datei des Buchungsjahres")
                              : QStringLiteral("die Mitgliederdatenbank oder die Datei des Buchungsjahres");
    return named + QStringLiteral(" wird gerade von einem anderen Benutzer oder Programm verwendet.");
}

QString filesInUse(clsDbLayer *memberDatabase, clsDbLayer *yearFile)
{
    // A step joined to the other file reports a hold on either as its own connection's failure: the files are asked.
    const bool members = memberDatabase && memberDatabase->HeldByOthersNow();
    const bool year = yearFile && yearFile->HeldByOthersNow();
    if (members == year)
        return filesInUse(FilesOfStep::Both);
    return filesInUse(members ? FilesOfStep::MemberDatabase : FilesOfStep::YearFile);
}

} // namespace fibu
