/*
 * Lists the stored selections in a bapiSEL_GRID and carries out the commands to create, copy, edit
 * and delete them. setParentObj gives the same collection to the window and to the list, because a
 * position read from the list is used as an index into the collection. A double click or the popup
 * menu leads to the same methods that the frame calls. An item is edited in the modal selection
 * editor and then passed to forms::dropUnsavedEdit.
 */
#include "selection/conSELEKTIONEN.h"

#include "forms/DeleteAtOnce.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "selection/bapiSEL_GRID.h"
#include "selection/fSelektion.h"
#include "selection/ListWindowMenu.h"
#include "shell/ContentFrameSettings.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsSELEKTIONEN.h"

#include <QMenu>

namespace selectionscreens {

conSELEKTIONEN::conSELEKTIONEN(QWidget *parent) : ContentControl(parent), m_list(new bapiSEL_GRID(this))
{
    setObjectName(QStringLiteral("conSELEKTIONEN"));
    forms::column(this, {forms::wide(m_list)});
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnuPopUp"));
    QMenu *neu = m_popup->addMenu(QStringLiteral("Neu"));
    neu->setObjectName(QStringLiteral("mnuPopUpNeu"));
    QAction *empty = neu->addAction(QStringLiteral("Leere Selektion"), this, [this] { AddNewOfKind(NewEmpty); });
    empty->setObjectName(QStringLiteral("mnuPopUpLeer"));
    QAction *copy = neu->addAction(QStringLiteral("Selektion kopieren"), this, [this] { AddNewOfKind(NewCopy); });
    copy->setObjectName(QStringLiteral("mnuPopUpListeKopieren"));
    m_popup->addSeparator();
    QAction *remove = m_popup->addAction(QString::fromUtf8("Löschen"), this, &conSELEKTIONEN::Delete);
    remove->setObjectName(QStringLiteral("mnuPopUpLoeschen"));
    connect(m_list, &bapiSEL_GRID::DblClick, this, &conSELEKTIONEN::ShowProperties);
    // The position is passed to popup unchanged, so bapiSEL_GRID must emit it in screen
    // coordinates.
    connect(m_list, &bapiSEL_GRID::ContextMenuRequested, m_popup, [this](const QPoint &pos) { m_popup->popup(pos); });
}

void conSELEKTIONEN::setParentObj(const std::shared_ptr<clsSELEKTIONEN> &selections)
{
    m_selections = selections;
    m_list->setParentObj(selections);
}

void conSELEKTIONEN::SetParentObj()
{
    // Without a running application the window keeps its present collection.
    if (clsApplication *root = basAllgemein::currentApplication())
        setParentObj(root->Selektionen());
}

qint16 conSELEKTIONEN::CurrentColIndex() const
{
    return m_list->CurrentColIndex();
}

void conSELEKTIONEN::AddNewOfKind(NewKind kind)
{
    if (!m_selections)
        return;
    std::shared_ptr<clsSELEKTIONENItem> item;
    // A copy needs a current row and otherwise nothing happens; every other kind creates an empty
    // selection.
    if (kind == NewCopy) {
        const int position = CurrentColIndex();
        if (position <= 0)
            return;
        item =
            std::static_pointer_cast<clsSELEKTIONENItem>(m_selections->CreateCopy(m_selections.get(), position, true));
        if (!item)
            return;
        // The standard flag must not carry over: the editor opens standard selections read-only,
        // so the copy could not be changed or given its own title.
        item->setKZSTANDARD(false);
        item->setTITEL(QString());
    } else {
        item = m_selections->Add(pattern::StatusNew);
        // The filter has to be set before the editor opens, since fSelektion enables its tabs
        // according to it.
        item->setFILTER(5);
    }
    editSelection(item, this);
    // The item already belongs to the collection while it is being edited, so an abandoned one has
    // to be dealt with after the modal editor returns.
    forms::dropUnsavedEdit(*item, *m_selections, *m_list->grid());
}

void conSELEKTIONEN::ShowProperties()
{
    const int position = CurrentColIndex();
    if (position <= 0 || !m_selections)
        return;
    const auto item = m_selections->Item(position);
    editSelection(item, this);
    forms::dropUnsavedEdit(*item, *m_selections, *m_list->grid());
}

void conSELEKTIONEN::Delete()
{
    // The position is read once, before the question, and serves both to fetch the item and to
    // remove it.
    const int position = CurrentColIndex();
    if (position <= 0 || !m_selections)
        return;
    const auto item = m_selections->Item(position);
    if (!item)
        return;
    // The first text is for standard selections, the second asks for confirmation. On false the
    // method ends with the collection unchanged.
    if (!forms::confirmAndDelete(*item, item->KZSTANDARD(),
                                 QStringLiteral("Dies ist eine Standardselektion. Sie kann nicht gelöscht werden."),
                                 QStringLiteral("Möchten Sie wirklich die aktuelle Selektion löschen?")))
        return;
    // The deleted selection is gone at once; the window follows the table.
    m_selections->Remove(position);
    m_selections->DoAutoColIndex();
}

void conSELEKTIONEN::Reload()
{
    if (!m_selections)
        return;
    platform::ShowBitteWarten();
    // Refresh comes before Refetch, because the list takes its rows from the collection.
    m_selections->Refresh();
    m_list->Refetch();
    platform::HideBitteWarten();
}

void conSELEKTIONEN::ApplyStatusbar()
{
    shell::ApplyMemberStatusbar(basAllgemein::currentApplication());
}

void conSELEKTIONEN::ApplyMenu(qint16 ProgKey)
{
    applyListWindowMenu(ProgKey);
}

} // namespace selectionscreens
