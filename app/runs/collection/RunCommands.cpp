/*
 * Guards the money-moving commands and takes a run from the user's confirmation to a written bank
 * file. The writing itself lies in ::collection; the code here surrounds it with the right check,
 * the clearing of leftover files, the questions, the locked window and the notices afterwards.
 * Leftovers are cleared twice on that path, first without a folder and again once the user has
 * chosen one. A stop before the writing returns false and leaves the list alone.
 */
#include "runs/collection/RunCommands.h"

#include "controls/fPfadWaehlen.h"
#include "forms/RechtePruefung.h"
#include "members/MemberPrinting.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "reports/BankFileSheets.h"
#include "runs/debitpositions/RunProgressBar.h"
#include "runs/DuesKeyChecks.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/DriveInfo.h"
#include "shell/Startup.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/core/clsApplication.h"

#include <QDate>
#include <QDir>

namespace runs::collection {

namespace {

const QString RunCommandsHinweis = QStringLiteral("Hinweis");

// The bank-file folder the club was set up with; empty without an open club of the shell.
QString RunCommandsBankFolder(clsApplication &root)
{
    // Both the shell and the club lookup may yield null; the empty result then makes the folder
    // chooser open without a preset path.
    clsDatenbanken *clubs = kalvera::AppTavoro() ? kalvera::AppTavoro()->Datenbanken() : nullptr;
    clsDatenbank *club = clubs ? clubs->OfApplication(&root) : nullptr;
    return club ? club->PfadDTA : QString();
}

// A run the bank file took back (it collected nothing) leaves the list.
void RunCommandsDropDeleted(clsBEITRAGSEINZUEGE &runs, const clsBEITRAGSEINZUEGEItem &run)
{
    // Positions count from 1. The run is found by address, so it must be the very object the list
    // holds. The loop ends right after the removal, because the positions behind it have shifted.
    for (qint32 position = 1; position <= runs.CountAll(); ++position) {
        if (runs.Item(position).get() == &run) {
            runs.Remove(position);
            runs.RefreshColIndex();
            return;
        }
    }
}

} // namespace

bool mayMoveMoney(clsApplication &root)
{
    return forms::RechtPruefen(&root, clsBEITRAGSEINZUEGEItem::RechtEinzug);
}

bool duesKeysAllowRun(clsApplication &root, RunCaller caller)
{
    // The runs:: qualifier is required: the function of the same name in this inner namespace
    // hides the outer one. The caller changes just the opening words of the message.
    return runs::duesKeysAllowRun(root, caller == RunCaller::RunList
                                            ? QStringLiteral("Es kann keine DTA erzeugt werden, da ")
                                            : QStringLiteral("Es kann kein Beitragseinzug gestartet werden, da "));
}

void putBookedBankFilesInPlace(clsApplication &root, const QString &folder)
{
    // The leading :: is needed, since a plain collection:: would mean runs::collection here. The
    // notices of both steps share one box, and nothing to report means no box.
    const QStringList finished =
        ::collection::putBookedBankFilesInPlace(root) + ::collection::removeUnbookedBankFiles(root, folder);
    if (!finished.isEmpty())
        platform::MsgBox(finished.join(QStringLiteral("\n\n")), platform::vbInformation, RunCommandsHinweis);
}

bool writeRunBankFile(clsApplication &root, clsBEITRAGSEINZUEGEItem &run, clsBEITRAGSEINZUEGE &runs, QWidget *window,
                      QProgressBar *progress)
{
    if (!mayMoveMoney(root))
        return false;
    putBookedBankFilesInPlace(root);
    QString question = QStringLiteral(
        "Möchten Sie nun die DTAUS erstellen und gleichzeitig die entsprechenden Beitragskonten "
        "entlasten? Nach Erstellen der DTAUS kann der Beitragseinzug nicht mehr rückgängig gemacht werden, "
        "bitte machen Sie vorher eine Datensicherung.");
    // A second file holds the same debits, and a bank collects every file it is given: the user is told which file
    // went before (this user's or another's) before another one is written.
    if (const std::optional<::collection::EarlierBankFile> earlier = ::collection::earlierBankFile(run)) {
        // The text carries its own leading space because %1 follows "wurde" directly; without a
        // valid date the sentence simply closes up.
        const QString when = earlier->Datum.isValid()
                                 ? QStringLiteral(" am ") + earlier->Datum.toString(QStringLiteral("dd.MM.yyyy"))
                                 : QString();
        const QString which = earlier->Path.isEmpty()
                                  ? QStringLiteral("eine DTAUS-Datei")
                                  : QStringLiteral("die DTAUS-Datei „%1“").arg(QDir::toNativeSeparators(earlier->Path));
        // Both texts go into one arg call, so a "%2" that happened to occur in the first would not
        // be taken for a placeholder, as it would with chained calls.
        question = QStringLiteral("Für diesen Beitragseinzug wurde%1 bereits %2 erstellt. Eine weitere Datei enthält "
                                  "dieselben Lastschriften; geben Sie nur eine davon an die Bank, sonst wird doppelt "
                                  "eingezogen.\n\n")
                       .arg(when, which) +
                   question;
    }
    // No is the default button, so a hasty Enter writes nothing.
    if (platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return false;

    const QString configured = RunCommandsBankFolder(root);
    fPfadWaehlen chooser(window);
    if (!configured.isEmpty()) {
        // The first two characters are the drive: "D:\Bank" gives "D:".
        chooser.setDrive(configured.left(2));
        chooser.setPath(configured);
    }
    platform::ShowModal(chooser);
    // Cancelling and choosing no directory both end as an empty folder, which stops here.
    const QString folder = chooser.Cancel ? QString() : chooser.Directory;
    if (folder.isEmpty())
        return false;
    // A file of this run the program left unbooked in the folder chosen goes before another is written.
    putBookedBankFilesInPlace(root, folder);

    // Errors left from earlier work are dropped, so that they do not mix with those of this
    // writing.
    if (root.Errors())
        root.Errors()->Clear();
    // The window stays disabled during the writing, which keeps the user from starting another
    // command in it.
    if (window)
        window->setEnabled(false);
    platform::ShowBitteWarten();
    // The lambda limits the life of the progress display to the writing: it is gone before the
    // window is enabled again and before a message opens.
    const ::collection::BankFile file = [&] {
        const ShownProgress shown(run, progress);
        return ::collection::writeBankFile(run, folder);
    }();
    platform::HideBitteWarten();
    if (window)
        window->setEnabled(true);
    // This comes before the test of ok, so that a deleted run leaves the list even if no file was
    // written. The run is not used below, as its removal may release it.
    if (file.LaufGeloescht)
        RunCommandsDropDeleted(runs, run);
    if (!file.ok) {
        if (!file.Fehler.isEmpty())
            platform::MsgBox(file.Fehler.join(QLatin1Char('\n')), platform::vbInformation, RunCommandsHinweis);
        return false;
    }
    // Refused debits do not make the call fail; the file exists and the remaining steps go on.
    if (!file.Abgelehnt.isEmpty())
        platform::MsgBox(QStringLiteral("Diese Lastschriften konnten nicht in die Datei geschrieben werden; sie stehen "
                                        "in den Fehlern des Beitragseinzugs und bleiben offen:\n") +
                             file.Abgelehnt.join(QLatin1Char('\n')),
                         platform::vbInformation, RunCommandsHinweis);
    // The sheets are an extra: without a club for reports they are skipped and the result is still
    // true.
    if (const std::optional<reports::ReportClub> club = members::openClubForReports()) {
        quint32 serial = 0;
        QString label;
        shell::LaufwerksInfo(folder, serial, label);
        // The unsigned serial is passed on as a signed 32-bit number, so one above 2147483647
        // turns negative: 4294967295 becomes -1.
        reports::Bankdatei(*club, file, label.trimmed(), qint32(serial));
        club->Drucker.Preview();
    }
    return true;
}

} // namespace runs::collection
