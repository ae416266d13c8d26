#include "fibu/root/FilesInUse.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "pattern/CollectionBase.h"

namespace fibu {

namespace {

// "die Datei des Buchungsjahres 2025 des Mandanten TSV (3001)". The client is the one whose years hold the year, as
// held in memory: naming the file reads nothing, so that no read of a file another program may hold is added to a
// step that is being told off.
QString yearFileNamed(const clsFIBUBUCHUNGSJAHRItem *year)
{
    QString named = QStringLiteral("die Datei des Buchungsjahres");
    if (!year)
        return named;
    named += QLatin1Char(' ') + year->YearText();
    const pattern::CollectionBase *years = year->ParentCollection();
    if (const auto *client = dynamic_cast<const clsFIBUMANDANTENItem *>(years ? years->Parent() : nullptr)) {
        const QString name = client->KURZNAME().trimmed();
        named += QStringLiteral(" des Mandanten ") +
                 (name.isEmpty() ? QString::number(client->NR())
                                 : QStringLiteral("%1 (%2)").arg(name, QString::number(client->NR())));
    }
    return named;
}

} // namespace

QString filesInUse(FilesOfStep files, const clsFIBUBUCHUNGSJAHRItem *year)
{
    const QString members = QStringLiteral("die Mitgliederdatenbank");
    const QString named = files == FilesOfStep::MemberDatabase ? members
                          : files == FilesOfStep::YearFile     ? yearFileNamed(year)
                                                           : members + QStringLiteral(" oder ") + yearFileNamed(year);
    return named + QStringLiteral(" wird gerade von einem anderen Benutzer oder Programm verwendet.");
}

QString filesInUse(clsDbLayer *memberDatabase, clsDbLayer *yearFile, const clsFIBUBUCHUNGSJAHRItem *year)
{
    // A step joined to the other file reports a hold on either as its own connection's failure: the files are asked.
    const bool members = memberDatabase && memberDatabase->HeldByOthersNow();
    const bool held = yearFile && yearFile->HeldByOthersNow();
    if (members == held)
        return filesInUse(FilesOfStep::Both, year);
    return filesInUse(members ? FilesOfStep::MemberDatabase : FilesOfStep::YearFile, year);
}

} // namespace fibu
