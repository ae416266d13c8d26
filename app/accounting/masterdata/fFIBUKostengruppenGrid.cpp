/*
 * Lists cost groups in a grid and opens the edit dialog for them, with two such lists side by side
 * on the tabs of one dialog. The outer dialog takes a fiscal year and gives each list its own
 * collection; the list then builds a grid source from it, adding two computed columns. The toolbar
 * handlers work on that same collection, and adding and editing both pass the dialog's result to
 * afterEdit. Row positions count from 1, and anything lower means that no row is chosen.
 */
#include "accounting/masterdata/fFIBUKostengruppenGrid.h"

#include "accounting/masterdata/fFIBUKostengruppen.h"
#include "accounting/masterdata/MasterData.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "members/MemberRows.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::masterdata {

namespace {

// The constructor passes its handlers in this same order: add, edit, delete, print. A button that
// is moved here needs its handler moved too.
const members::ToolbarButton costGroupButtons[4] = {{"NEW", "Neu", "Eintrag hinzufügen"},
                                                    {"PROP", "Bearbeiten", "Eintrag bearbeiten"},
                                                    {"DEL", "Löschen", "Eintrag löschen"},
                                                    {"PRINT", "Drucken", "Liste drucken"}};

} // namespace

bapiFIBUKostengruppenGrid::bapiFIBUKostengruppenGrid(QWidget *parent)
    : MasterList(QStringLiteral("bapiFIBUKostengruppenGrid"), costGroupButtons,
                 {[this] { XX_AddNew(); }, [this] { XX_ShowProperties(); }, [this] { XX_Loeschen(); },
                  [this] { XX_DoPrint(); }},
                 parent)
{
    platform::DataGrid *grid = Grid();
    // Sorting by value puts 10 after 9; compared as text it would come before 2.
    grid->AddColumn(clsFIBUKOSTENGRUPPENItem::Prop::NR, QStringLiteral("Nummer"))
        .setSortType(platform::DataGridSortType::Numeric);
    grid->AddColumn(clsFIBUKOSTENGRUPPENItem::Prop::NAME, QStringLiteral("Name")).setWidth(200);
    grid->AddColumn(clsFIBUKOSTENGRUPPENItem::Prop::ART, QStringLiteral("Art"));
    // "BETRAG" is a key of the grid alone and not a property constant of the item. XX_DataToForm
    // links it to the computed field "Gesamtsumme".
    auto &budget = grid->AddColumn(QStringLiteral("BETRAG"), QStringLiteral("Etat"));
    budget.setFormat(QStringLiteral("##,###0.00"));
    budget.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    budget.setSortType(platform::DataGridSortType::Numeric);
}

// The collection is stored before setRows is called, because the callback handed over there reads
// m_groups.
void bapiFIBUKostengruppenGrid::setParentObj(const std::shared_ptr<clsFIBUKOSTENGRUPPEN> &groups)
{
    m_groups = groups;
    setRows(groups, {QStringLiteral("KOSTENGRUPPEN")}, [this] { XX_DataToForm(); });
}

// Builds the source anew on each call. Without a collection the grid loses its source and the sort
// keys are left alone.
void bapiFIBUKostengruppenGrid::XX_DataToForm()
{
    platform::DataGrid *grid = Grid();
    if (!m_groups) {
        grid->setSource(nullptr);
        return;
    }
    auto source = std::make_shared<lists::CollectionSource>(m_groups);
    source->addField<clsFIBUKOSTENGRUPPENItem>(QStringLiteral("ArtText"), &clsFIBUKOSTENGRUPPENItem::ArtText);
    // The amount is handed over as a number, which suits the numeric sorting and the format set
    // for this column.
    source->addField<clsFIBUKOSTENGRUPPENItem>(
        QStringLiteral("Gesamtsumme"),
        [](const clsFIBUKOSTENGRUPPENItem &group) { return group.Gesamtsumme().toDouble(); });
    grid->setSource(source, {{QStringLiteral("ART"), QStringLiteral("ArtText")},
                             {QStringLiteral("BETRAG"), QStringLiteral("Gesamtsumme")}});
    // The old keys go first, so that repeated refreshes do not pile up and the list comes back
    // ordered by number.
    grid->ClearSortKeys();
    grid->AddSortKey(QStringLiteral("NR"));
}

// The entry joins the collection before the dialog opens, and afterEdit receives the outcome to
// deal with it. The kind is set beforehand because the dialog reads it for its tab caption.
void bapiFIBUKostengruppenGrid::XX_AddNew()
{
    if (!m_groups)
        return;
    const auto group = m_groups->Add(pattern::StatusNew);
    group->setTYP(m_groups->TYP());
    afterEdit(*group, *m_groups, editModally<fFIBUKostengruppen>(this, group));
}

void bapiFIBUKostengruppenGrid::XX_ShowProperties()
{
    const int position = CurrentColIndex();
    if (!m_groups || position <= 0)
        return;
    const auto group = m_groups->Item(position);
    afterEdit(*group, *m_groups, editModally<fFIBUKostengruppen>(this, group));
}

// The conditions are tested from left to right, so the question appears only when a row is chosen.
// "No" is the default button, and any answer but "Yes" ends here.
void bapiFIBUKostengruppenGrid::XX_Loeschen()
{
    const int position = CurrentColIndex();
    if (!m_groups || position <= 0 ||
        platform::MsgBox(QStringLiteral("Möchten Sie diesen Eintrag wirklich löschen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // A group that bookings use is refused after the confirmation, before anything is removed.
    if (m_groups->Item(position)->KZinUSE()) {
        platform::MsgBox(QStringLiteral("Für Buchungen verwendete Kostengruppen können nicht gelöscht werden."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    members::deleteListRow(*m_groups, position, *Grid(), RechtStammdaten);
}

void bapiFIBUKostengruppenGrid::XX_DoPrint()
{
    printMasterList(QStringLiteral("Stammdaten Kostengruppen"), QString(), *Grid());
}

// Both pages are the same class and differ just in the collection they are given. The header
// declares m_tabs ahead of the lists, so it already exists when it is passed as their parent.
fFIBUKostengruppenGrid::fFIBUKostengruppenGrid(QWidget *parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_kostenstellen(new bapiFIBUKostengruppenGrid(m_tabs)),
      m_kostentraeger(new bapiFIBUKostengruppenGrid(m_tabs))
{
    setObjectName(QStringLiteral("fFIBUKostengruppenGrid"));
    setWindowTitle(QStringLiteral("Kostengruppen"));
    m_tabs->setObjectName(QStringLiteral("TabStrip"));
    m_tabs->addTab(m_kostenstellen, QStringLiteral("Kostenstellen"));
    m_tabs->addTab(m_kostentraeger, QStringLiteral("Kostenträger"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    forms::column(this, {forms::wide(m_tabs), forms::row({forms::stretch, ok})});
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(620, 440);
}

// Without a year both lists receive a null collection, which empties their grids.
void fFIBUKostengruppenGrid::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    m_kostenstellen->setParentObj(year ? year->Kostenstellen() : nullptr);
    m_kostentraeger->setParentObj(year ? year->Kostentraeger() : nullptr);
}

} // namespace accounting::masterdata
