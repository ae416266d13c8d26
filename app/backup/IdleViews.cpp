/*
 * Implements the run list panel and the views of the backup family that show no runs.
 * IdleBackupView carries the whole behaviour; the three views differ only in the name, panel and
 * refusal text they pass to its constructor. The frame's club comes in through SetParentObj and is
 * kept for the status bar and for Reload, while the panel is handed no runs. registerIdleViews
 * makes the views available to the shell by name.
 */
#include "IdleViews.h"

#include "forms/Layout.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "RunList.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ContentRegistry.h"

namespace backupscreens {

bapiDASIRunGrid::bapiDASIRunGrid(Kind kind, QWidget *parent) : QWidget(parent), m_grid(new platform::DataGrid(this))
{
    setObjectName(kind == Kind::Backup   ? QStringLiteral("bapiDASIBackupGrid")
                  : kind == Kind::Export ? QStringLiteral("bapiDASIExportGrid")
                                         : QStringLiteral("bapiDASIRestoreGrid"));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    // An export list has no flag columns; backup and restore lists also show which data a run
    // covered.
    if (kind == Kind::Export)
        addRunColumns(*m_grid, {});
    else
        addRunColumns(*m_grid, {{pattern::Property("KZMITGLIED"), "Mitgliederdaten"},
                                {pattern::Property("KZFIBU"), "Finanzbuchhaltung"}});
    // The double click signal is handled without a position, so the place of the last press is
    // kept for the hit test below.
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &position) { m_lastMouseDown = position; });
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] {
        // A double click beside the data cells, such as on a heading, or without a current row
        // reports nothing.
        if (m_grid->HitTest(m_lastMouseDown) == platform::DataGridHitArea::DataCell && m_grid->Row() > 0)
            Q_EMIT DblClick(CurrentColIndex());
    });
    forms::column(this, {m_grid});
}

void bapiDASIRunGrid::setParentObj(const std::shared_ptr<clsDASIIMEX> &runs)
{
    m_runs = runs;
    showRuns(*m_grid, runs);
}

// Gives 0 when the grid has no current row, so a caller must check for it before using the value
// as a position.
int bapiDASIRunGrid::CurrentColIndex() const
{
    return m_grid->Row() > 0 ? m_grid->CurrentColIndex() : 0;
}

// The panel is created before the view exists and is therefore taken over as its child here;
// `panel` may be nullptr, which leaves the view without a layout.
IdleBackupView::IdleBackupView(const QString &name, bapiDASIRunGrid *panel, QString refusal, QWidget *parent)
    : ContentControl(parent), m_panel(panel), m_refusal(std::move(refusal))
{
    setObjectName(name);
    setReadOnly(true);
    if (m_panel) {
        m_panel->setParent(this);
        forms::column(this, {forms::wide(m_panel)});
    }
}

void IdleBackupView::SetParentObj()
{
    setParentObj(currentMemberBackupClub());
}

void IdleBackupView::setParentObj(const MemberBackupClub &club)
{
    m_club = club;
    // No view has runs to show: its panel stays empty.
    if (m_panel)
        m_panel->setParentObj(nullptr);
}

// Passes m_club to a method that assigns it to m_club again, which changes nothing; the club is
// not fetched anew from the frame, as SetParentObj does.
void IdleBackupView::Reload()
{
    platform::ShowBitteWarten();
    setParentObj(m_club);
    platform::HideBitteWarten();
}

// An empty refusal marks the view that stays silent. The others show their text whatever rights
// the user has, since none is looked up here.
void IdleBackupView::AddNew(bool /*Buchungsjahr*/)
{
    if (m_refusal.isEmpty())
        return;
    platform::MsgBox(m_refusal, platform::vbInformation, QStringLiteral("Hinweis"));
    Reload();
}

void IdleBackupView::ApplyMenu(qint16 ProgKey)
{
    shell::ApplyViewOnlyMenu(ProgKey);
}

void IdleBackupView::ApplyStatusbar()
{
    shell::ApplyMemberStatusbar(m_club.members);
}

conDASIEX::conDASIEX(QWidget *parent)
    : IdleBackupView(QStringLiteral("conDASIEX"), new bapiDASIExportGrid,
                     QStringLiteral("Sie besitzen kein Recht ein Datenexport durchzuführen."), parent)
{}

conDASIRUECK::conDASIRUECK(QWidget *parent)
    : IdleBackupView(QStringLiteral("conDASIRUECK"), new bapiDASIRestoreGrid,
                     QStringLiteral("Sie besitzen kein Recht eine Datenrücksicherung durchzuführen."), parent)
{}

// No panel and no refusal: the view stays blank and AddNew returns at once.
conDASIOV::conDASIOV(QWidget *parent) : IdleBackupView(QStringLiteral("conDASIOV"), nullptr, QString(), parent) {}

// Each entry holds a function that creates a new view on every call.
void registerIdleViews()
{
    shell::registerContent(QStringLiteral("Tavoro.conDASIEX"), [] { return new conDASIEX; });
    shell::registerContent(QStringLiteral("Tavoro.conDASIRUECK"), [] { return new conDASIRUECK; });
    shell::registerContent(QStringLiteral("Tavoro.conDASIOV"), [] { return new conDASIOV; });
}

} // namespace backupscreens
