#include "ExportClub.h"

#include "accounts/cashbook/CashAccounting.h"
#include "forms/RechtePruefung.h"
#include "platform/ClubFolder.h"
#include "platform/MakeFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/Startup.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

ExportClub currentExportClub()
{
    clsDatenbank *club = accounts::cashbook::currentClub();
    if (!club)
        return {};
    clsApp *app = kalvera::AppTavoro();
    return {club->Application(), club->ApplicationFIBU(), club->PfadEXPORT, app ? app->Version() : QString()};
}

void hinweis(const QString &text, int icon)
{
    platform::MsgBox(text, icon, QStringLiteral("Hinweis"));
}

bool writeExport(const ExportClub &club, const QString &folder,
                 const std::function<bool(const platform::HeldFolder &folder, QString &failure)> &write,
                 const QString &failedText)
{
    if (!forms::RechtPruefen(club.members, RechtDatenexport))
        return false;
    // The outermost folder this export makes: a refused export leaves no empty folder behind.
    QString made;
    for (QString path = QDir::cleanPath(folder); platform::entryAt(path) == platform::HeldFolder::Entry::Nothing;
         path = QFileInfo(path).path()) {
        made = path;
        if (QFileInfo(path).path() == path)
            break;
    }
    // Made level by level below the club's folder, which holds the export folder: a link another user put at a level
    // (the year's folder pointing to a folder of the user's) is refused, and nothing is written through it. The files
    // go into the folder made, as it is held: one put in its place after it was made takes none of them.
    QString reason;
    platform::HeldFolder held;
    if (!platform::makeFolders(QFileInfo(QDir::cleanPath(club.exportFolder)).path(), folder, &reason, &held)) {
        hinweis(QStringLiteral("Das Verzeichnis '") + folder + QStringLiteral("' konnte nicht angelegt werden. ") +
                    reason,
                platform::vbExclamation);
        return false;
    }
    QString failure;
    platform::ShowBitteWarten();
    // The files stand only where the folder still lies where the message says they are.
    const bool written = write(held, failure) && held.stillInPlace(&failure);
    platform::HideBitteWarten();
    if (written)
        return true;
    // Its empty folders go through the folder above them as it is held, never through a link put there meanwhile;
    // a folder with a file in it stays.
    platform::HeldFolder above;
    if (!made.isEmpty() && platform::holdFolder(QFileInfo(QDir::cleanPath(club.exportFolder)).path(),
                                                QFileInfo(made).path(), nullptr, &above))
        above.removeEmptyFolders(QFileInfo(made).fileName());
    hinweis(failedText + failure, platform::vbExclamation);
    return false;
}

QString clubName(const ExportClub &club)
{
    const auto settings = club.members ? club.members->Einstellungen() : nullptr;
    return settings && settings->CountAll() > 0 ? settings->Item(1)->Verein() : QString();
}

} // namespace exchange
