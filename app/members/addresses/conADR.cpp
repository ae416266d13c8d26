/*
 * Puts the application's address list into a grid beside a dock of fixed width and carries out the
 * shell's commands on it. Search, ShowAll and Reload change the shared list object and then pass
 * it to setParentObj again, which fills the grid and runs grid_Click so that the side panel
 * follows the selection. The commands that work on the list or the grid run inside conADRGuarded,
 * which reports exceptions to the error sink.
 */
#include "members/addresses/conADR.h"
#include "members/MemberPrinting.h"

#include "controls/bapiADRGrid.h"
#include "members/addresses/AddressGridActions.h"
#include "members/addresses/bapiADRDockable.h"
#include "members/addresses/MemberStatistics.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/basisHeader.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "spooler/ui/basisDockable.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"

#include <exception>

namespace members::addresses {

namespace {

const QString conADRName = QStringLiteral("conADR");
constexpr int conADRDockWidth = 220;

// Turns a std::exception into a report to the error sink, with name telling which command failed;
// the rest of the routine is skipped. Qt does not support exceptions that leave a handler and pass
// through its event loop.
template <typename Routine> void conADRGuarded(const char *name, Routine &&routine)
{
    try {
        routine();
    } catch (const std::exception &e) {
        shell::ErrorSink::instance().ErrorHandling(0, QString::fromUtf8(e.what()), conADRName, QLatin1String(name));
    }
}

} // namespace

conADR::conADR(QWidget *parent)
    : ContentControl(parent), m_dock(new basisDockable(this)), m_panel(new bapiADRDockable(m_dock->MyContainer())),
      m_grid(new bapiADRGrid(this))
{
    setObjectName(conADRName);
    m_dock->setObjectName(QStringLiteral("basisDockable"));
    m_dock->setCaption(QStringLiteral("QuickBar"));
    m_dock->setCurObject(m_panel);
    connect(m_grid, &bapiADRGrid::DblClick, this, [this] { ShowProperties(); });
    connect(m_grid, &bapiADRGrid::Click, this, [this](int position) { grid_Click(position); });
}

// The dock leaves the control it hosts to its host: the panel goes with the list.
conADR::~conADR()
{
    // Runs before the base destructor destroys the dock, so the panel's parent still exists; a
    // deleted QObject leaves its parent's child list, so it is not deleted twice.
    delete m_panel;
}

qint16 conADR::CurrentColIndex() const
{
    // The grid's row position, counted from 1; the callers here treat 0 or less as no row.
    return m_grid->CurrentPosition();
}

void conADR::setParentObj(const std::shared_ptr<clsADRESSEN> &list)
{
    m_list = list;
    // The grid must hold the new list before grid_Click, which looks the grid's position up in
    // m_list; with two different lists the panel would show the wrong address.
    m_grid->setParentObj(list);
    // The panel shows the address marked in the list read, as a click on it does.
    grid_Click(CurrentColIndex());
    if (list)
        m_dock->setCaption(QStringLiteral("QuickBar"));
}

void conADR::SetParentObj()
{
    conADRGuarded("SetParentObj", [this] {
        clsApplication *application = basAllgemein::currentApplication();
        setParentObj(application ? application->ADRESSEN() : nullptr);
    });
}

void conADR::DoPrint()
{
    conADRGuarded("DoPrint", [this] { members::printList(QStringLiteral("MITGLIEDER"), *m_grid->Grid()); });
}

void conADR::Search(const QString &SearchFor)
{
    conADRGuarded("Search", [this, SearchFor] {
        if (!m_list)
            return;
        m_list->Search(SearchFor);
        setParentObj(m_list);
        setSelectionText(QStringLiteral("Suchbegriff: ") + SearchFor);
        // A single hit needs no choosing: its row, number 1, is made current and the record opens
        // at once. With no hit or several, the list just stays on show.
        if (m_list->CountAll() == 1) {
            m_grid->Grid()->setRow(1);
            openRecord(*m_grid, true);
        }
    });
}

void conADR::ShowAll()
{
    conADRGuarded("ShowAll", [this] {
        if (!m_list)
            return;
        m_list->Search(QString());
        setParentObj(m_list);
        setSelectionText(QString());
    });
}

void conADR::Reload()
{
    conADRGuarded("Reload", [this] {
        if (!m_list)
            return;
        platform::ShowBitteWarten();
        m_list->Refresh();
        setParentObj(m_list);
        platform::HideBitteWarten();
    });
}

void conADR::AddNew(bool /*Buchungsjahr*/)
{
    conADRGuarded("AddNew", [this] {
        if (auto *actions = m_grid->findChild<AddressGridActions *>())
            actions->XX_NeuanlageBlanko();
    });
}

void conADR::Delete()
{
    conADRGuarded("Delete", [this] {
        if (CurrentColIndex() <= 0)
            return;
        if (auto *actions = m_grid->findChild<AddressGridActions *>())
            actions->XX_Loeschen();
    });
}

void conADR::ShowProperties()
{
    conADRGuarded("ShowProperties", [this] { m_grid->ShowProperties(true); });
}

void conADR::ApplyStatusbar()
{
    conADRGuarded("ApplyStatusbar", [] { shell::ApplyMemberStatusbar(basAllgemein::currentApplication()); });
}

void conADR::ApplyMenu(qint16 ProgKey)
{
    conADRGuarded("ApplyMenu", [ProgKey] { shell::ApplyListMenu(ProgKey); });
}

void conADR::RefreshContent()
{
    conADRGuarded("RefreshContent", [this] {
        // Unlike Reload, this does not call Refresh on the list; the panel's own refresh is spared
        // while the dock is hidden.
        if (m_dock->isVisible())
            m_panel->RefreshListViewContent();
        setSelectionText(m_grid->AktuelleSelektion);
        m_grid->Rebind();
    });
}

void conADR::PrintBeitragsvorschau()
{
    platform::MsgBox(QStringLiteral("Diese Liste ist noch nicht implementiert!"), platform::vbInformation,
                     QStringLiteral("Hinweis"));
}

void conADR::PrintMitgliederStatistik()
{
    conADRGuarded("PrintMitgliederStatistik", [this] {
        if (platform::MsgBox(QStringLiteral("Möchten Sie die Mitgliederstatistik jetzt ausdrucken?"),
                             platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                             QStringLiteral("Frage")) != platform::vbYes)
            return;
        if (const std::optional<reports::ReportClub> club = members::openClubForReports())
            printMemberStatistics(*club, this);
    });
}

QString conADR::HeaderSubText() const
{
    return m_grid->AktuelleSelektion;
}

void conADR::setSelectionText(const QString &text)
{
    showRestriction(*m_grid, text);
}

void conADR::grid_Click(int position)
{
    // The panel takes one address at a time: with two selected rows, no list or position 0 it is
    // emptied. Positions count alike in grid and list, so the grid's position indexes m_list
    // directly.
    m_panel->setParentObj(m_grid->SelectedItemsCount() == 1 && m_list && position > 0 ? m_list->Item(position)
                                                                                      : nullptr);
}

void conADR::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_dock->setGeometry(0, 0, conADRDockWidth, height());
    // No layout manages the two children, so they are placed by hand. At width 1000 the grid
    // starts at 220 and gets 780; at width 200 the max turns -20 into 0.
    m_grid->setGeometry(conADRDockWidth, 0, std::max(0, width() - conADRDockWidth), height());
}

} // namespace members::addresses
