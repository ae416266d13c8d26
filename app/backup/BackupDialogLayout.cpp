#include "BackupDialogLayout.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "platform/MessageBoxes.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>

namespace backupscreens {

BackupDialogFields layOutBackupDialog(QDialog &dialog, const char *folderCaption,
                                      std::initializer_list<forms::LayoutItem> folderItems)
{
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

bool nameGiven(basisTextbox &name)
{
    if (!name.Text().trimmed().isEmpty())
        return true;
    platform::MsgBox(QStringLiteral("Das Feld NAME ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe."),
                     platform::vbInformation, QStringLiteral("Hinweis"));
    name.setFocus();
    return false;
}

} // namespace backupscreens
