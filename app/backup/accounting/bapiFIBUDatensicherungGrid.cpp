/*
 * Keeps two grids on the backup and restore catalogues of one accounting client and wires their
 * buttons. setClub supplies the club that the rights checks and the new-entry dialogs work with,
 * setParentObj the client whose rows are shown. Showing a client, closing a dialog and going
 * through a deletion all end in XX_DataToForm, which makes the client drop its lists and gives
 * both grids new sources. Printing goes its own way: it takes the club from the cash accounting
 * and uses neither m_club nor m_client.
 */
#include "bapiFIBUDatensicherungGrid.h"

#include "accounts/cashbook/CashAccounting.h"
#include "fFIBUDatensicherungBackup.h"
#include "fFIBUDatensicherungRestore.h"
#include "fibu/root/clsFIBUDATENSICHERUNG.h"
#include "fibu/root/clsFIBUDATENSICHERUNGItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "reports/accounting/AccountingReports.h"
#include "shell/clsDatenbank.h"

#include <QGroupBox>
#include <QPushButton>

namespace backupscreens::accounting {

namespace {

// Both grids get the same fields in the same order. The flag changes two captions and adds the
// client column, which only the upper list has.
void addColumns(platform::DataGrid &grid, bool backups)
{
    grid.AddColumn(QStringLiteral("ColIndex"), QStringLiteral("Colindex")).setVisible(false);
    grid.AddColumn(clsFIBUDATENSICHERUNGItem::Prop::ID, QStringLiteral("ID")).setVisible(false);
    grid.AddColumn(clsFIBUDATENSICHERUNGItem::Prop::NAME, QStringLiteral("Name")).setWidth(200);
    auto &datum = grid.AddColumn(clsFIBUDATENSICHERUNGItem::Prop::DATUM, QStringLiteral("Datum"));
    // The format follows Visual Basic: mm is the month, so the minutes are written nn.
    datum.setFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
    datum.setWidth(120);
    grid.AddColumn(clsFIBUDATENSICHERUNGItem::Prop::VON,
                   backups ? QStringLiteral("gesichert von") : QStringLiteral("von"));
    if (backups)
        grid.AddColumn(clsFIBUDATENSICHERUNGItem::Prop::Mandant, QStringLiteral("Mandant")).setWidth(160);
    grid.AddColumn(clsFIBUDATENSICHERUNGItem::Prop::Buchungsjahr, QStringLiteral("Buchungsjahr"));
    grid.AddColumn(clsFIBUDATENSICHERUNGItem::Prop::Speicherort,
                   backups ? QStringLiteral("Speicherort") : QStringLiteral("Dateiname"))
        .setWidth(260);
    grid.AddColumn(clsFIBUDATENSICHERUNGItem::Prop::NOTIZ, QStringLiteral("Notiz")).setWidth(200);
}

// A null collection takes the source away from the grid, which is how a missing client empties a
// list.
void fill(platform::DataGrid &grid, const std::shared_ptr<clsFIBUDATENSICHERUNG> &rows)
{
    grid.setSource(rows ? std::make_shared<lists::CollectionSource>(rows) : nullptr);
    grid.Refetch();
}

// The kind picks the list: 1 prints the backups, 2 the restores. Printer, application and
// accounting application are dereferenced for the report, so each is tested first; when one is
// missing, nothing is printed and no message appears.
void printList(qint16 kind)
{
    clsDatenbank *club = accounts::cashbook::currentClub();
    if (club && club->Drucker() && club->Application() && club->ApplicationFIBU())
        accreports::printBackupRestore({*club->Drucker(), *club->Application(), *club->ApplicationFIBU()}, kind);
}

} // namespace

// The grids start without a source and stay empty until setParentObj is called.
bapiFIBUDatensicherungGrid::bapiFIBUDatensicherungGrid(QWidget *parent)
    : QWidget(parent), m_backups(new platform::DataGrid(this)), m_restores(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("bapiFIBUDatensicherungGrid"));
    m_backups->setObjectName(QStringLiteral("GridEXBackup"));
    m_restores->setObjectName(QStringLiteral("GridEXRestore"));
    addColumns(*m_backups, true);
    addColumns(*m_restores, false);
    // Each button belongs to this widget, so Qt deletes it along with the widget. The object name
    // is set apart from the caption, so a caption can change without affecting a lookup by name.
    const auto button = [this](const char *name, const QString &caption, void (bapiFIBUDatensicherungGrid::*slot)()) {
        auto *made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        connect(made, &QPushButton::clicked, this, slot);
        return made;
    };
    forms::column(
        this,
        {forms::group(
             "Datensicherung",
             {forms::row(
                  {button("cmdBackupNEW", QStringLiteral("Neuer Datensatz"), &bapiFIBUDatensicherungGrid::NewBackup),
                   button("cmdBackupPRINT", QStringLiteral("Liste drucken"), &bapiFIBUDatensicherungGrid::PrintBackups),
                   button("cmdBackupDEL", QStringLiteral("Datensicherungseintrag löschen"),
                          &bapiFIBUDatensicherungGrid::DeleteBackup),
                   forms::stretch}),
              m_backups}),
         forms::group("Datenrücksicherung",
                      {forms::row({button("cmdRestoreNEW", QStringLiteral("Neuer Datensatz"),
                                          &bapiFIBUDatensicherungGrid::NewRestore),
                                   button("cmdRestorePRINT", QStringLiteral("Liste drucken"),
                                          &bapiFIBUDatensicherungGrid::PrintRestores),
                                   button("cmdRestoreDEL", QStringLiteral("Datenrücksicherungseintrag löschen"),
                                          &bapiFIBUDatensicherungGrid::DeleteRestore),
                                   forms::stretch}),
                       m_restores})});
}

// Shares ownership of the client, so it lives as long as it is shown. Passing the client already
// shown is allowed and reads its lists again; conFIBUDASI::Reload relies on that.
void bapiFIBUDatensicherungGrid::setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client)
{
    m_client = client;
    XX_DataToForm();
}

void bapiFIBUDatensicherungGrid::XX_DataToForm()
{
    // The lists are read anew: a dialog records under the accounting's current client, which may be another copy
    // of this one.
    if (m_client)
        m_client->TerminateDASI();
    // Both collections are asked for only after TerminateDASI, so a collection fetched before this
    // call no longer belongs to what the grids show.
    fill(*m_backups, m_client ? m_client->Backup() : nullptr);
    fill(*m_restores, m_client ? m_client->Restore() : nullptr);
}

// Returns 0 when no row is current. Positions count from 1, so 0 can't be mistaken for an entry.
int bapiFIBUDatensicherungGrid::CurrentColIndexBackup() const
{
    return m_backups->Row() > 0 ? m_backups->CurrentColIndex() : 0;
}

int bapiFIBUDatensicherungGrid::CurrentColIndexRestore() const
{
    return m_restores->Row() > 0 ? m_restores->CurrentColIndex() : 0;
}

void bapiFIBUDatensicherungGrid::NewBackup()
{
    if (!forms::RechtPruefen(m_club.members, RechtFibuDatensicherung))
        return;
    fFIBUDatensicherungBackup dialog(m_club, this);
    dialog.LoadData();
    platform::ShowModal(dialog);
    // The dialog's result isn't looked at: the lists are read again after a cancel too.
    XX_DataToForm();
}

// Restoring has a right of its own, so a user may be allowed to make backups and still be refused
// here.
void bapiFIBUDatensicherungGrid::NewRestore()
{
    if (!forms::RechtPruefen(m_club.members, RechtFibuDatenruecksicherung))
        return;
    fFIBUDatensicherungRestore dialog(m_club, this);
    dialog.LoadData();
    platform::ShowModal(dialog);
    XX_DataToForm();
}

void bapiFIBUDatensicherungGrid::PrintBackups()
{
    printList(1);
}

void bapiFIBUDatensicherungGrid::PrintRestores()
{
    printList(2);
}

// Works for both lists; the caller passes a grid together with the collection it shows. The entry
// is found by the grid's column index and not by its row number: if row 2 carries index 5, Item(5)
// is deleted.
void bapiFIBUDatensicherungGrid::deleteRow(platform::DataGrid &grid, const std::shared_ptr<clsFIBUDATENSICHERUNG> &rows)
{
    const int position = grid.Row() > 0 ? grid.CurrentColIndex() : 0;
    const auto row = rows && position > 0 ? rows->Item(position) : nullptr;
    // The row is tested first, so the question isn't asked when nothing is selected.
    if (row && platform::MsgBox(QStringLiteral("Soll dieser Eintrag wirklich gelöscht werden?"),
                                platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) == platform::vbYes) {
        // Setting the status only marks the entry; Apply then carries the deletion out.
        row->setStatus(pattern::StatusDeleted);
        row->Apply(nullptr);
        // m_client is used without a test here because both callers return early when there is
        // none.
        m_client->TerminateDASI();
    }
    XX_DataToForm();
}

// The client is tested before the right, so without a client nothing is checked or asked. Deleting
// needs the same right as making a backup.
void bapiFIBUDatensicherungGrid::DeleteBackup()
{
    if (!m_client || !forms::RechtPruefen(m_club.members, RechtFibuDatensicherung))
        return;
    deleteRow(*m_backups, m_client->Backup());
}

// Uses the restore right, as NewRestore does, so the backup right alone doesn't allow removing
// restore entries.
void bapiFIBUDatensicherungGrid::DeleteRestore()
{
    if (!m_client || !forms::RechtPruefen(m_club.members, RechtFibuDatenruecksicherung))
        return;
    deleteRow(*m_restores, m_client->Restore());
}

} // namespace backupscreens::accounting
