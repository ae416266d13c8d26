/*
 * Provides the common parts of the backup dialogs: their layout, the check for a name, and the
 * making of and asking for a backup folder. The text makeBackupFolder returns is meant to be
 * passed on to askForFolder, which adds it to its message.
 */
#include "BackupDialogLayout.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "platform/MakeFolders.h"
#include "platform/MessageBoxes.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>

namespace backupscreens {

BackupDialogFields layOutBackupDialog(QDialog &dialog, const char *folderCaption,
                                      std::initializer_list<forms::LayoutItem> folderItems)
{
    // The dialog is the parent of all four controls and deletes them; the returned pointers are
    // valid only as long as it lives.
    BackupDialogFields fields{new basisTextbox(&dialog), new basisMultiline(&dialog),
                              new QPushButton(QStringLiteral("Starten"), &dialog),
                              new QPushButton(QStringLiteral("Abbrechen"), &dialog)};
    fields.name->setObjectName(QStringLiteral("txtNAME"));
    fields.name->setCaption(QStringLiteral("Name"));
    fields.name->setButtonCaption(QString());
    fields.reason->setObjectName(QStringLiteral("txtGRUND"));
    fields.start->setObjectName(QStringLiteral("cmdStarten"));
    fields.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(&dialog, {forms::group(QString::fromUtf8(folderCaption), folderItems),
                            forms::group("Details", {fields.name, forms::group("Grund", {fields.reason})}),
                            forms::row({forms::stretch, fields.start, fields.cancel})});
    return fields;
}

// A name of blanks only counts as missing: "  " is trimmed to "" and gives false. The focus then
// goes back to the field, after the message is closed.
bool nameGiven(basisTextbox &name)
{
    if (!name.Text().trimmed().isEmpty())
        return true;
    platform::MsgBox(QStringLiteral("Das Feld NAME ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe."),
                     platform::vbInformation, QStringLiteral("Hinweis"));
    name.setFocus();
    return false;
}

// An empty `folder` is not tried at all and also gives "", so an empty result alone does not prove
// that a folder exists.
QString makeBackupFolder(const QString &club, const QString &folder)
{
    QString notMade;
    if (!folder.isEmpty())
        platform::makeClubFolder(club, folder, &notMade);
    return notMade;
}

// A reason is set off by a blank line; with an empty `notMade` the request stands alone.
void askForFolder(const QString &notMade)
{
    platform::MsgBox(
        QStringLiteral("Bitte öffnen Sie das Verzeichnis, in dem die Datensicherung angelegt werden soll.") +
            (notMade.isEmpty() ? QString() : QStringLiteral("\n\n") + notMade),
        platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace backupscreens
