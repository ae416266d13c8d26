/*
 * Shows the club's free lists in a grid and offers a popup menu to create, copy and delete them.
 * setParentObj hands over the collection that feeds the grid, and commands that need it return
 * early until then. The commands take the grid's current position as the index of the item in that
 * collection, so grid and collection have to stay in step. New and existing lists go through the
 * modal editor, and forms::dropUnsavedEdit runs once it has closed.
 */
#include "selection/conLISTEN.h"

#include "forms/DeleteAtOnce.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "selection/fListe.h"
#include "selection/ListWindowMenu.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsFREIELISTENItem.h"
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include <QLocale>
#include <QMenu>

namespace selectionscreens {

namespace {

// Uses the default locale for the decimal sign and keeps two places: 2.0 becomes "2,00 cm" under a
// German locale and "2.00 cm" under an English one.
QString listMargin(double cm)
{
    return QLocale().toString(cm, 'f', 2) + QStringLiteral(" cm");
}

} // namespace

conLISTEN::conLISTEN(QWidget *parent) : ContentControl(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("conLISTEN"));
    // The column keys "Titel" and "DatumZeit" are the grid's own names; the rules passed to
    // setSource in setParentObj tie them to item fields, so both places must use the same
    // spelling.
    m_grid->AddColumn(QStringLiteral("Titel"), QString::fromUtf8("Überschrift")).setWidth(233);
    m_grid->AddColumn(clsFREIELISTENItem::Prop::AUTHOR, QStringLiteral("Autor")).setWidth(67);
    platform::DataGridColumn &date = m_grid->AddColumn(QStringLiteral("DatumZeit"), QStringLiteral("Datum"));
    date.setWidth(100);
    date.setFormat(QStringLiteral("dd.mm.yyyy"));
    // Sorted as text, "01.02.2024" would come before "02.01.2024" although it is the later day, so
    // the column needs date order.
    date.setSortType(platform::DataGridSortType::Date);
    m_grid->AddColumn(clsFREIELISTENItem::Prop::SEITENFORMAT, QStringLiteral("Seitenformat")).setWidth(100);
    m_grid->AddColumn(clsFREIELISTENItem::Prop::RANDLINKS, QStringLiteral("Rand Links")).setWidth(100);
    m_grid->AddColumn(clsFREIELISTENItem::Prop::RANDOBEN, QStringLiteral("Rand Oben")).setWidth(100);
    m_grid->AddColumn(QStringLiteral("SELEKTIONSTYP"), QStringLiteral("Selektionstyp")).setWidth(100);
    m_grid->setRowColors(QColor(255, 255, 191), QColor(176, 215, 193));
    forms::column(this, {forms::wide(m_grid)});
    m_popup = new QMenu(this);
    QMenu *neu = m_popup->addMenu(QStringLiteral("Neu"));
    neu->addAction(QStringLiteral("Leere Liste"), this, [this] { AddNewOfKind(NewEmpty); })
        ->setObjectName(QStringLiteral("mnuPopUpNeuLeereListe"));
    neu->addAction(QStringLiteral("Aktuelle Liste kopieren"), this, [this] { AddNewOfKind(NewCopy); })
        ->setObjectName(QStringLiteral("mnuPopUpNeuListeKopieren"));
    m_popup->addSeparator();
    m_popup->addAction(QString::fromUtf8("Löschen"), this, &conLISTEN::Delete)
        ->setObjectName(QStringLiteral("mnuPopUpLoeschen"));
    forms::onRowDoubleClick(*m_grid, [this] { ShowProperties(); });
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &pos) {
                // The mouse position arrives relative to the grid, while popup expects screen
                // coordinates, hence the mapping.
                if (button == Qt::RightButton)
                    m_popup->popup(m_grid->mapToGlobal(pos));
            });
}

void conLISTEN::setParentObj(const std::shared_ptr<clsFREIELISTEN> &lists)
{
    m_lists = lists;
    // What the editor or a deletion stores, here or in another window, shows by following the tables (the list
    // shows its selection's title).
    delete m_storedRows;
    // The follower of the previous collection is deleted first, so that calling this again doesn't
    // leave two of them refetching one grid. On the first call the pointer is null and the delete
    // does nothing.
    m_storedRows =
        forms::followStoredRows(*m_grid, lists, {QStringLiteral("FREIELISTEN"), QStringLiteral("SELEKTIONEN")});
    std::shared_ptr<lists::CollectionSource> source;
    // Without a collection the source stays null and the grid is handed that null source.
    if (lists) {
        // These computed fields give the grid text to display where the item holds a number or a
        // reference to another record.
        source = std::make_shared<lists::CollectionSource>(lists);
        source->addField<clsFREIELISTENItem>(QStringLiteral("Seitenformatext"), &clsFREIELISTENItem::Seitenformatext);
        source->addField<clsFREIELISTENItem>(QStringLiteral("RandLinksText"), [](const clsFREIELISTENItem &item) {
            return listMargin(item.RANDLINKS());
        });
        source->addField<clsFREIELISTENItem>(
            QStringLiteral("RandObenText"), [](const clsFREIELISTENItem &item) { return listMargin(item.RANDOBEN()); });
        // Reads the selection on first use, which is why it is no const member.
        source->addField<clsFREIELISTENItem>(QStringLiteral("SelektionTitel"), [](const clsFREIELISTENItem &item) {
            auto &list = const_cast<clsFREIELISTENItem &>(item);
            // A list without a selection has an id of 0 or less; the check avoids asking for one,
            // and the cell stays empty, as it does when the selection isn't found.
            const auto selection = list.ID_SELEKTION() > 0 ? list.SELEKTION() : nullptr;
            return selection ? selection->TITEL() : QString();
        });
    }
    // Each rule names the grid column first and the source field it shows second. The computed
    // names must match those given to addField above.
    m_grid->setSource(source, {{QStringLiteral("Titel"), clsFREIELISTENItem::Prop::UEBERSCHRIFT},
                               {QStringLiteral("DatumZeit"), clsFREIELISTENItem::Prop::DATUMZEIT,
                                platform::DataGridCellRule::PositiveOnly},
                               {QStringLiteral("SEITENFORMAT"), QStringLiteral("Seitenformatext")},
                               {QStringLiteral("RANDLINKS"), QStringLiteral("RandLinksText")},
                               {QStringLiteral("RANDOBEN"), QStringLiteral("RandObenText")},
                               {QStringLiteral("SELEKTIONSTYP"), QStringLiteral("SelektionTitel")}});
}

void conLISTEN::SetParentObj()
{
    // Without a running application the window keeps the collection it has.
    if (clsApplication *root = basAllgemein::currentApplication())
        setParentObj(root->FreieListen());
}

qint16 conLISTEN::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

// Puts the new item into the collection before the editor opens, so the cleanup after the editor
// is part of creating a list.
void conLISTEN::AddNewOfKind(NewKind kind)
{
    if (!m_lists)
        return;
    std::shared_ptr<clsFREIELISTENItem> item;
    // A copy needs a current row. Without one, NewCopy falls through to the next branch and gets a
    // new item without the defaults that NewEmpty sets.
    if (kind == NewCopy && CurrentColIndex() > 0) {
        item =
            std::static_pointer_cast<clsFREIELISTENItem>(m_lists->CreateCopy(m_lists.get(), CurrentColIndex(), true));
        if (!item)
            return;
        // The copy starts without a title and as an ordinary list; with the flag kept, fListe
        // would lock its columns.
        item->setTITEL(QString());
        item->setKZSTANDARD(false);
    } else if (kind == NewEmpty || kind == NewCopy) {
        item = m_lists->Add(pattern::StatusNew);
        if (kind == NewEmpty) {
            // Margins are in centimetres, as the grid shows them.
            item->setRANDLINKS(2.0);
            item->setRANDOBEN(2.0);
            item->setSEITENFORMAT(0);
            item->setSPALTENABSTAND(2.0);
            if (clsApplication *root = basAllgemein::currentApplication())
                item->setAUTHOR(root->DBUsername());
        }
    } else {
        return;
    }
    editFreeList(item, this);
    // editFreeList returns only when the dialog is closed, so this call sees the final state of
    // the item.
    forms::dropUnsavedEdit(*item, *m_lists, *m_grid);
}

void conLISTEN::ShowProperties()
{
    // Positions count from 1; 0 or less means that no row is current.
    const int position = CurrentColIndex();
    if (position <= 0 || !m_lists)
        return;
    const auto item = m_lists->Item(position);
    editFreeList(item, this);
    forms::dropUnsavedEdit(*item, *m_lists, *m_grid);
}

void conLISTEN::Delete()
{
    const int position = CurrentColIndex();
    if (position <= 0 || !m_lists)
        return;
    const auto item = m_lists->Item(position);
    if (!item)
        return;
    // A false result leaves the collection as it is; only a confirmed deletion reaches Remove
    // below.
    if (!forms::confirmAndDelete(*item, item->KZSTANDARD(),
                                 QString::fromUtf8("Dies ist eine Standardliste. Sie kann nicht gelöscht werden."),
                                 QString::fromUtf8("Aktuelle Liste wirklich löschen?")))
        return;
    // The deleted list is gone at once; the window follows the table.
    m_lists->Remove(position);
    m_lists->DoAutoColIndex();
}

void conLISTEN::Reload()
{
    if (!m_lists)
        return;
    platform::ShowBitteWarten();
    // The collection is reloaded before the grid fetches, since the grid reads its rows from it;
    // the other way round it would show the old ones.
    m_lists->Refresh();
    m_grid->Refetch();
    platform::HideBitteWarten();
}

void conLISTEN::RefreshContent()
{
    // Only the grid reads again here; unlike Reload, the collection itself isn't refreshed.
    m_grid->Refetch();
}

void conLISTEN::ApplyMenu(qint16 ProgKey)
{
    applyListWindowMenu(ProgKey);
}

} // namespace selectionscreens
