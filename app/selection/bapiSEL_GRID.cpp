/*
 * Shows the stored selections in a grid and passes double clicks and right clicks on as signals.
 * setParentObj ties the collection to the grid twice: as the source the rows are read from, and
 * through followStoredRows, which is set up for the SELEKTIONEN table. Positions given out are
 * positions in that collection, so they mean something only together with ParentObj.
 */
#include "selection/bapiSEL_GRID.h"

#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

namespace selectionscreens {

bapiSEL_GRID::bapiSEL_GRID(QWidget *parent) : QWidget(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("bapiSEL_GRID"));
    m_grid->AddColumn(QStringLiteral("Titel"), QStringLiteral("Titel")).setWidth(300);
    m_grid->AddColumn(clsSELEKTIONENItem::Prop::AUTHOR, QStringLiteral("Autor")).setWidth(67);
    platform::DataGridColumn &changed =
        m_grid->AddColumn(QStringLiteral("DatumZeit"), QString::fromUtf8("Letzte Änderung"));
    changed.setWidth(115);
    changed.setFormat(QStringLiteral("dd.mm.yyyy"));
    // Sorted as dates because the shown form does not sort properly as text: 01.12.2020 would come
    // before 02.01.2019.
    changed.setSortType(platform::DataGridSortType::Date);
    m_grid->AddColumn(clsSELEKTIONENItem::Prop::FILTER, QStringLiteral("Filter")).setWidth(200);
    forms::column(this, {forms::wide(m_grid)});
    forms::onRowDoubleClick(*m_grid, [this] { Q_EMIT DblClick(CurrentColIndex()); });
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &pos) {
                if (button == Qt::RightButton)
                    Q_EMIT ContextMenuRequested(m_grid->mapToGlobal(pos));
            });
}

void bapiSEL_GRID::setParentObj(const std::shared_ptr<clsSELEKTIONEN> &selections)
{
    m_selections = selections;
    // What an editor or a deletion stores, in this window or another, shows by following the table.
    delete m_storedRows;
    // The follower made for the previous collection is deleted first, so that two are not attached
    // to the grid at once.
    m_storedRows = forms::followStoredRows(*m_grid, selections, {QStringLiteral("SELEKTIONEN")});
    std::shared_ptr<lists::CollectionSource> source;
    if (selections) {
        source = std::make_shared<lists::CollectionSource>(selections);
        // The Filter column shows FilterText's wording in place of the stored code, so the source
        // needs it as an extra field.
        source->addField<clsSELEKTIONENItem>(QStringLiteral("FilterText"), &clsSELEKTIONENItem::FilterText);
    }
    m_grid->setSource(source, {{QStringLiteral("Titel"), clsSELEKTIONENItem::Prop::TITEL},
                               {QStringLiteral("DatumZeit"), clsSELEKTIONENItem::Prop::LAENDERUNG,
                                platform::DataGridCellRule::PositiveOnly},
                               {QStringLiteral("FILTER"), QStringLiteral("FilterText")}});
}

void bapiSEL_GRID::Refetch()
{
    m_grid->Refetch();
}

int bapiSEL_GRID::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

} // namespace selectionscreens
