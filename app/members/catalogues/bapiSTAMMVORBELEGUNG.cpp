/*
 * Lists default values in a grid and opens the entry dialog for new or existing ones. The toolbar
 * buttons and a double click on a row lead to the XX_ methods, which work on the current grid
 * position and pass it on as a position in the collection. showDefault opens the dialog for a
 * given position; afterwards the grid is moved to the row concerned. setParentObj must come first,
 * since the commands do nothing without a collection.
 */
#include "members/catalogues/bapiSTAMMVORBELEGUNG.h"

#include "controls/basisLINE.h"
#include "forms/Layout.h"
#include "lists/CollectionSource.h"
#include "members/catalogues/fSTAMMVorbelegungDetails.h"
#include "members/MemberRows.h"
#include "members/PageToolbar.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"
#include "tavoro/masterdata/clsVORBELEGUNGENItem.h"

#include <QToolBar>

namespace members::catalogues {

bapiSTAMMVORBELEGUNG::bapiSTAMMVORBELEGUNG(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bapiSTAMMVORBELEGUNG"));
    m_toolbar = members::pageToolbar(
        this, {{{"NEW", "Neu", "Vorbelegung erstellen"}, [this] { XX_Neuanlage(); }},
               {{"PROP", "Eigenschaften", "Eigenschaften anzeigen"}, [this] { XX_ShowProperties(); }},
               {{"DEL", "Löschen", "Vorbelegung löschen"}, [this] { XX_Loeschen(); }}});
    auto *heading = new basisLINE(this);
    heading->setCaption(QStringLiteral("VORBELEGUNGEN"));
    m_grid = members::newRowGrid(this);
    // "Nr" is a name of the grid's own. It gets its value through the map in setParentObj, which
    // ties it to ID_FELD; renaming it here means renaming it there.
    m_grid->AddColumn(QStringLiteral("Nr"), QStringLiteral("Nr")).setSortType(platform::DataGridSortType::Numeric);
    m_grid->AddColumn(QStringLiteral("FELD"), QStringLiteral("Feld")).setWidth(200);
    m_grid->AddColumn(clsVORBELEGUNGENItem::Prop::Wert, QStringLiteral("Wert")).setWidth(200);
    platform::DataGridColumn &datum = m_grid->AddColumn(clsVORBELEGUNGENItem::Prop::Datum, QStringLiteral("Datum"));
    datum.setSortType(platform::DataGridSortType::Date);
    datum.setFormat(QStringLiteral("dd.mm.yyyy"));
    forms::column(this, {m_toolbar, heading, forms::wide(m_grid)});
    members::onRowDoubleClick(*m_grid, [this] { XX_ShowProperties(); });
}

void bapiSTAMMVORBELEGUNG::setParentObj(const std::shared_ptr<clsVORBELEGUNGEN> &defaults)
{
    m_defaults = defaults;
    auto source = std::make_shared<lists::CollectionSource>(m_defaults);
    // FELD is worked out per entry by Feldname, so the list shows the field's name beside the bare
    // number in "Nr".
    source->addField<clsVORBELEGUNGENItem>(QStringLiteral("FELD"), &clsVORBELEGUNGENItem::Feldname);
    m_grid->setSource(source, {{QStringLiteral("Nr"), clsVORBELEGUNGENItem::Prop::ID_FELD},
                               {QStringLiteral("WERT"), clsVORBELEGUNGENItem::Prop::Wert},
                               {QStringLiteral("DATUM"), clsVORBELEGUNGENItem::Prop::Datum,
                                platform::DataGridCellRule::PositiveOnly}});
}

int bapiSTAMMVORBELEGUNG::CurrentColIndex() const
{
    return members::currentPosition(*m_grid);
}

// Positions count from 1 up to CountAll. The collection is used here without a test, so callers
// must have checked m_defaults and the position.
void bapiSTAMMVORBELEGUNG::showDefault(int position, bool readOnly)
{
    platform::ShowBitteWarten();
    fSTAMMVorbelegungDetails dialog(this);
    dialog.setParentObj(m_defaults->Item(position));
    dialog.setReadOnly(readOnly);
    // The wait indicator covers the loading of the dialog and has to go before ShowModal, which
    // does not return until the dialog is closed.
    platform::HideBitteWarten();
    platform::ShowModal(dialog);
}

void bapiSTAMMVORBELEGUNG::XX_Neuanlage()
{
    clsApplication *application = basAllgemein::currentApplication();
    if (!m_defaults || !application)
        return;
    // The new entry is expected at the end of the list, which is why CountAll serves as its
    // position below. With three defaults present, the new one is opened as position 4.
    const auto entry = m_defaults->Add(pattern::StatusNew);
    entry->setUSER(application->DBUsername());
    showDefault(m_defaults->CountAll(), false);
    // The count is asked again after the dialog, so the grid goes to the row that is last by then.
    members::showPosition(*m_grid, m_defaults->CountAll());
}

void bapiSTAMMVORBELEGUNG::XX_ShowProperties()
{
    const int position = CurrentColIndex();
    if (!m_defaults || position < 1)
        return;
    // An existing default opens for viewing; the dialog's own "Bearbeiten" button switches it to
    // editing.
    showDefault(position, true);
    members::showPosition(*m_grid, position);
}

void bapiSTAMMVORBELEGUNG::XX_Loeschen()
{
    // The position is taken before the question, so the row deleted is the one that was current
    // when the command was given.
    const int position = CurrentColIndex();
    if (!m_defaults || position < 1)
        return;
    if (!members::confirmRowDeletion())
        return;
    // Each user keeps his own defaults: no right is asked.
    members::deleteListRow(*m_defaults, position, *m_grid, 0);
}

} // namespace members::catalogues
