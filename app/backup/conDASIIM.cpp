/*
 * Lists a club's import runs in a grid and opens a new or a stored run in the import dialog. The
 * list comes from the DATENIMPORT register of the club kept in m_club: fill shows the register as
 * it stands, Reload refreshes it first. The menu command, AddNew and a double click on a row all
 * end in showInDialog. New runs are made only after the import right has been checked.
 */
#include "conDASIIM.h"

#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIIMEX.h"
#include "fDASIImportDetails.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "RunList.h"
#include "shell/ContentFrameSettings.h"

namespace backupscreens {

namespace {

// Opens the run in the import dialog; false when the user left it without keeping the run.
bool showInDialog(const MemberBackupClub &club, const std::shared_ptr<clsDASIIMEXItem> &run, QWidget *parent)
{
    fDASIImportDetails dialog(club, parent);
    dialog.setParentObj(run);
    platform::ShowModal(dialog);
    return !dialog.Cancel();
}

} // namespace

void importOldVersion(const MemberBackupClub &club, QWidget *parent)
{
    // Checked before newImportRun, so that a refused user gets no new run.
    if (!forms::RechtPruefen(club.members, RechtDatenimport))
        return;
    const std::shared_ptr<clsDASIIMEXItem> run = newImportRun(club);
    if (!run)
        return;
    // Named before the dialog opens, from the run's own date; AddNew gives its run no such name.
    run->setNAME(QStringLiteral("Import vom ") + run->DATUM().date().toString(QStringLiteral("dd.MM.yyyy")));
    showInDialog(club, run, parent);
}

conDASIIM::conDASIIM(QWidget *parent) : ContentControl(parent), m_grid(new platform::DataGrid(this))
{
    setObjectName(QStringLiteral("conDASIIM"));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    addRunColumns(*m_grid, {{clsDASIIMEXItem::Prop::KZADRESSDATEN, "Adressen"},
                            {clsDASIIMEXItem::Prop::KZSTAMMDATEN, "Stammdaten"}});
    // The double click handler receives no position, so the place of the last mouse press is kept
    // for its hit test.
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &position) { m_lastMouseDown = position; });
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] {
        // Only a row opens a run: a header or the empty area below the rows opens nothing.
        if (m_grid->HitTest(m_lastMouseDown) == platform::DataGridHitArea::DataCell && m_grid->Row() > 0)
            showRun(m_grid->CurrentColIndex());
    });
    forms::column(this, {m_grid});
}

void conDASIIM::SetParentObj()
{
    setParentObj(currentMemberBackupClub());
}

void conDASIIM::setParentObj(const MemberBackupClub &club)
{
    m_club = club;
    fill();
}

void conDASIIM::fill()
{
    showRuns(*m_grid, m_club.backups ? m_club.backups->DATENIMPORT() : nullptr);
}

void conDASIIM::Reload()
{
    platform::ShowBitteWarten();
    // The register is refreshed before fill, which by itself shows only what the register already
    // holds.
    if (m_club.backups)
        m_club.backups->DATENIMPORT()->Refresh();
    fill();
    platform::HideBitteWarten();
}

void conDASIIM::AddNew(bool /*Buchungsjahr*/)
{
    if (!forms::RechtPruefen(m_club.members, RechtDatenimport))
        return;
    if (const std::shared_ptr<clsDASIIMEXItem> run = newImportRun(m_club))
        showInDialog(m_club, run, this);
    // Runs whether the dialog was kept, cancelled or never opened, because the result of
    // showInDialog is not used.
    Reload();
}

void conDASIIM::showRun(int position)
{
    const std::shared_ptr<clsDASIIMEX> runs = m_club.backups ? m_club.backups->DATENIMPORT() : nullptr;
    // Positions count from 1: with three runs, 1 to 3 give a run, while 0 and 4 give null and
    // nothing opens.
    const std::shared_ptr<clsDASIIMEXItem> run =
        runs && position > 0 && position <= runs->CountAll() ? runs->Item(position) : nullptr;
    if (!run)
        return;
    showInDialog(m_club, run, this);
    // The register object is the one the dialog's run came from, so the grid is filled again
    // without a refresh.
    fill();
}

void conDASIIM::ApplyMenu(qint16 ProgKey)
{
    shell::ApplyAddOnlyListMenu(ProgKey);
}

void conDASIIM::ApplyStatusbar()
{
    shell::ApplyMemberStatusbar(m_club.members);
}

} // namespace backupscreens
