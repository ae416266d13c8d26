/*
 * Shows the catalogues of backups and restores in two grids and starts the dialogs that add to
 * them. setParentObj hands in the club, and XX_DataToForm then ties both catalogues to their
 * grids; it runs again after a change so the lists follow. Each action checks that a catalogue is
 * there and that the user has the right before it does anything. A finished restore takes another
 * way: the frame is reset instead of the lists being filled.
 */
#include "bapiDatensicherungGrid.h"

#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIBACKUP.h"
#include "dasi/clsDASIBACKUPItem.h"
#include "fDatensicherungBackup.h"
#include "fDatensicherungRestore.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"

#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

namespace backupscreens {

namespace {

// Gives both grids the same columns but for two captions and the key of the place column. The keys
// "VON" and placeKey are tied to fields of an entry in fill, so the placeKey given there must be
// the one given here.
void addColumns(platform::DataGrid &grid, const QString &byCaption, const QString &placeKey,
                const QString &placeCaption)
{
    grid.AddColumn(QStringLiteral("ColIndex"), QStringLiteral("Colindex")).setVisible(false);
    grid.AddColumn(clsDASIBACKUPItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
    grid.AddColumn(clsDASIBACKUPItem::Prop::NAME, QStringLiteral("Name")).setWidth(200);
    grid.AddColumn(clsDASIBACKUPItem::Prop::DATUM, QStringLiteral("Datum")).setFormat(QStringLiteral("dd.mm.yyyy"));
    grid.AddColumn(QStringLiteral("VON"), byCaption);
    grid.AddColumn(placeKey, placeCaption).setWidth(260);
    grid.AddColumn(clsDASIBACKUPItem::Prop::GRUND, QStringLiteral("Grund")).setWidth(200);
}

// The folder of an entry as the list shows it. The backups of earlier versions named a local folder with a closing
// backslash ("…/Kalvera_Dasi_31_12_2025_1805\\"), which the catalogue keeps as it was written: it is shown closed as
// the restores' folders are, by "/". A folder written in Windows' notation stays as it is.
QString bapiDatensicherungGridFolder(const clsDASIBACKUPItem &entry)
{
    // Works on a copy, so the entry keeps its stored text.
    QString folder = entry.SPEICHERORT();
    // Both conditions are needed: "/home/backup\" holds a "/" and is shown as "/home/backup/",
    // while "C:\backup\" holds none and stays.
    if (folder.endsWith(QLatin1Char('\\')) && folder.contains(QLatin1Char('/')))
        folder.back() = QLatin1Char('/');
    return folder;
}

// Names a field that is computed for the list and not stored. fill uses this one constant to
// register the field and to tie the column to it, so the two cannot drift apart.
constexpr pattern::Property shownFolder("ORT");

void fill(platform::DataGrid &grid, const std::shared_ptr<clsDASIBACKUP> &catalogue, const QString &placeKey)
{
    // Without a catalogue the source is taken away, which empties the grid; placeKey is not used
    // then.
    if (!catalogue) {
        grid.setSource(nullptr);
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(catalogue);
    // The field must be added to the source before the grid gets it with a column that refers to
    // it.
    source->addField<clsDASIBACKUPItem>(QString::fromLatin1(shownFolder.name()), bapiDatensicherungGridFolder);
    grid.setSource(source, {{QStringLiteral("VON"), clsDASIBACKUPItem::Prop::BENUTZER}, {placeKey, shownFolder}});
    grid.Refetch();
}

} // namespace

bapiDatensicherungGrid::bapiDatensicherungGrid(QWidget *parent)
    : QWidget(parent), m_backups(new platform::DataGrid(this)), m_restores(new platform::DataGrid(this)),
      m_popUp(new QMenu(QStringLiteral("PopUp"), this))
{
    setObjectName(QStringLiteral("bapiDatensicherungGrid"));
    m_backups->setObjectName(QStringLiteral("GridEXBackup"));
    m_restores->setObjectName(QStringLiteral("GridEXRestore"));
    // The place keys differ between the grids; XX_DataToForm repeats them when it fills each one.
    addColumns(*m_backups, QStringLiteral("gesichert von"), QStringLiteral("SPEICHERORT"),
               QStringLiteral("Speicherort"));
    addColumns(*m_restores, QStringLiteral("Rückgesichert von"), QStringLiteral("Quellort"),
               QStringLiteral("Quellort"));
    m_popUp->addAction(QStringLiteral("Rücksichern"), this, &bapiDatensicherungGrid::mnuPopUpRuecksichern_Click)
        ->setObjectName(QStringLiteral("mnuPopUpRuecksichern"));
    connect(m_backups, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                // Only over a data row: a header or the empty area below the rows opens nothing.
                if (button == Qt::RightButton && m_backups->HitTest(position) == platform::DataGridHitArea::DataCell)
                    m_popUp->popup(m_backups->mapToGlobal(position));
            });
    // Makes one button and ties it to its slot. The tool tip depends on the caption: "Neu" gets
    // one, other captions get an empty text, so renaming that caption also drops the tip.
    const auto button = [this](const char *name, const QString &caption, void (bapiDatensicherungGrid::*slot)()) {
        auto *made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        made->setToolTip(
            platform::plainToolTip(caption == QLatin1String("Neu") ? QStringLiteral("Neuer Datensatz") : QString()));
        connect(made, &QPushButton::clicked, this, slot);
        return made;
    };
    forms::column(
        this,
        {forms::group(
             "Datensicherung",
             {forms::row({button("cmdBackupNeu", QStringLiteral("Neu"), &bapiDatensicherungGrid::NewBackup),
                          button("cmdBackupLoeschen", QStringLiteral("Löschen"), &bapiDatensicherungGrid::DeleteBackup),
                          forms::stretch}),
              m_backups}),
         forms::group("Datenrücksicherung",
                      {forms::row({button("cmdRestoreNeu", QStringLiteral("Neu"), &bapiDatensicherungGrid::NewRestore),
                                   button("cmdRestoreLoeschen", QStringLiteral("Löschen"),
                                          &bapiDatensicherungGrid::DeleteRestore),
                                   forms::stretch}),
                       m_restores})});
}

void bapiDatensicherungGrid::setParentObj(const MemberBackupClub &club)
{
    m_club = club;
    XX_DataToForm();
}

void bapiDatensicherungGrid::XX_DataToForm()
{
    // A club without catalogues empties both grids, so nothing of a club shown before stays
    // visible.
    if (!m_club.backups) {
        fill(*m_backups, nullptr, QString());
        fill(*m_restores, nullptr, QString());
        return;
    }
    // The backup catalogue is read anew (other users of the club may have added to it); the restore catalogue is
    // shown as this program holds it.
    const std::shared_ptr<clsDASIBACKUP> backups = m_club.backups->Backup();
    // Must come before fill, so that the grid is built on the entries as read anew.
    backups->Refresh();
    fill(*m_backups, backups, QStringLiteral("SPEICHERORT"));
    fill(*m_restores, m_club.backups->Restore(), QStringLiteral("Quellort"));
}

// Asked when an action starts and not when the buttons are made, so a right that was changed
// meanwhile takes effect without building the widget again.
bool bapiDatensicherungGrid::may(qint16 right) const
{
    return forms::RechtPruefen(m_club.members, right);
}

void bapiDatensicherungGrid::NewBackup()
{
    if (!m_club.backups || !may(RechtDatensicherung))
        return;
    fDatensicherungBackup dialog(m_club, this);
    platform::ShowModal(dialog);
    // Runs however the dialog was closed; after a cancel it still brings in what others have
    // added.
    XX_DataToForm();
}

void bapiDatensicherungGrid::NewRestore()
{
    if (!m_club.backups || !may(RechtDatenruecksicherung))
        return;
    fDatensicherungRestore dialog(m_club, this);
    platform::ShowModal(dialog);
    finishRestore(dialog);
}

// Serves both lists; the caller has checked the right and passes the grid together with the
// catalogue it shows. The two must belong together, because the index from the grid is used to
// find the entry in the catalogue.
void bapiDatensicherungGrid::deleteEntry(platform::DataGrid &grid, clsDASIBACKUP &catalogue, const QString &question)
{
    // The index of the entry in the catalogue, not the number of the grid row. Entries count from
    // 1, so 0 means that no row is chosen, and nothing is asked then.
    const int position = grid.Row() > 0 ? grid.CurrentColIndex() : 0;
    if (position <= 0)
        return;
    if (platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    const std::shared_ptr<clsDASIBACKUPItem> entry = catalogue.Item(position);
    if (entry) {
        // The order matters: the entry is marked, the catalogue saves the deletion, and only then
        // does the entry leave the collection. Removed first, it would no longer be there for
        // Apply to save.
        entry->setStatus(pattern::StatusDeleted);
        catalogue.Apply(nullptr);
        // XX_DataToForm does not read the restore catalogue anew, so there the entry disappears
        // from the list only because it is removed here.
        catalogue.Remove(position);
        // Removing entry 2 of 3 moves the last one to place 2. The indexes are refreshed because
        // the next action looks entries up by them.
        catalogue.RefreshColIndex();
    }
    // Also run when the entry was not found, which brings the lists up to date.
    XX_DataToForm();
}

void bapiDatensicherungGrid::DeleteBackup()
{
    if (!m_club.backups || !may(RechtDatensicherung))
        return;
    // Deleting an entry needs the same right as making a backup. The question tells the user that
    // just the entry goes and the files stay.
    deleteEntry(*m_backups, *m_club.backups->Backup(),
                QStringLiteral("Möchten Sie diesen Eintrag wirklich löschen? Achtung: Die physikalischen Dateien "
                               "bleiben bestehen."));
}

void bapiDatensicherungGrid::DeleteRestore()
{
    if (!m_club.backups || !may(RechtDatenruecksicherung))
        return;
    deleteEntry(*m_restores, *m_club.backups->Restore(),
                QStringLiteral("Möchten Sie diesen Eintrag wirklich löschen?"));
}

// The short way to a restore: the dialog opens filled with the chosen backup instead of empty.
// What the user does there is handled by finishRestore as in NewRestore.
void bapiDatensicherungGrid::mnuPopUpRuecksichern_Click()
{
    if (!m_club.backups || !may(RechtDatenruecksicherung))
        return;
    if (platform::MsgBox(QStringLiteral("Möchten Sie diese Datensicherung wieder rücksichern?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Hinweis")) != platform::vbYes)
        return;
    // Read after the question was answered, so it is the row that is current at that moment.
    // Position 0 or an entry that is no longer found ends the action without a message.
    const int position = m_backups->Row() > 0 ? m_backups->CurrentColIndex() : 0;
    const std::shared_ptr<clsDASIBACKUPItem> backup = position > 0 ? m_club.backups->Backup()->Item(position) : nullptr;
    if (!backup)
        return;
    fDatensicherungRestore dialog(m_club, this);
    // Must come before ShowModal, which returns only when the dialog is closed.
    dialog.prefill(*backup);
    platform::ShowModal(dialog);
    finishRestore(dialog);
}

// Takes the dialog after it has closed but while it still exists, since both callers keep it as a
// local variable; Restored() and Notice() are read from it. A cancelled or failed restore just
// fills the lists again.
void bapiDatensicherungGrid::finishRestore(const fDatensicherungRestore &dialog)
{
    // A restore closes this program's window too: the frame is reset once the dialog and its opener have returned.
    if (dialog.Restored())
        resetFrameAfterRestore(dialog.Notice());
    else
        XX_DataToForm();
}

} // namespace backupscreens
