/*
 * Shows the cash boxes in a grid and runs the commands on them, from buttons, the context menu or
 * a double click on a data cell. The grid and the collection share one numbering from 1: the
 * commands on an existing box take the current row's index, turn it into an item and stop when
 * there is none. Each command also asks for the cash book right before it acts. Editing happens in
 * modal dialogs that work on the collection's own item, and after an accepted dialog or a deletion
 * the grid gets its source afresh. A collection has to be handed over first; without one the grid
 * is empty and the commands do nothing.
 */
#include "bapiKASSE.h"

#include "CashRights.h"
#include "fKassenBuchungenGrid.h"
#include "fKassenDetails.h"
#include "forms/Layout.h"
#include "forms/RechtePruefung.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/basAllgemein.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace accounts::cashbook {

namespace {

// The right is asked for at each command rather than once at construction, so the answer fits the
// application that is current at the time of the click.
bool bapiKASSEMayChange()
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), RechtKassenbuch);
}

} // namespace

bapiKASSE::bapiKASSE(QWidget *parent) : QWidget(parent), m_grid(new platform::DataGrid(this)), m_popUp(new QMenu(this))
{
    setObjectName(QStringLiteral("bapiKASSE"));
    m_grid->setObjectName(QStringLiteral("GridEX"));
    m_grid->AddColumn(QStringLiteral("ColIndex")).setVisible(false);
    m_grid->AddColumn(clsKASSE_EINSTELLUNGENItem::Prop::ID).setVisible(false);
    m_grid->AddColumn(clsKASSE_EINSTELLUNGENItem::Prop::NR, QStringLiteral("Nummer"));
    m_grid->AddColumn(clsKASSE_EINSTELLUNGENItem::Prop::NAME, QStringLiteral("Name")).setWidth(400);
    m_grid->AddColumn(QStringLiteral("KASSENKONTO"), QStringLiteral("Konto"));
    connect(m_grid, &platform::DataGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                // The double click handler below takes no position, so the place of the last mouse
                // press is kept here for its hit test. Without it, a double click on a header or
                // on empty space would open the current box.
                m_lastMouseDown = position;
                if (button == Qt::RightButton)
                    m_popUp->popup(m_grid->mapToGlobal(position));
            });
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] {
        if (m_grid->HitTest(m_lastMouseDown) == platform::DataGridHitArea::DataCell)
            cmdBearbeiten_Click();
    });

    // Builds a button whose object name, caption and slot are given together. The menu entries
    // call the same slots, so a change to a command reaches both ways of starting it.
    const auto command = [this](const char *name, const char *caption, void (bapiKASSE::*slot)()) {
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    m_popUp->addAction(QStringLiteral("Neu ..."), this, &bapiKASSE::cmdNeu_Click);
    m_popUp->addAction(QStringLiteral("Bearbeiten ..."), this, &bapiKASSE::cmdBearbeiten_Click);
    m_popUp->addAction(QStringLiteral("Löschen"), this, &bapiKASSE::cmdLoeschen_Click);
    m_popUp->addSeparator();
    m_popUp->addAction(QStringLiteral("Übersicht Buchungen"), this, &bapiKASSE::cmdUebersicht_Click);

    auto *description = new platform::PlainLabel(
        QStringLiteral("In diesem Bereich können Sie Barkassen in der Mitgliederverwaltung führen. Es ist auch "
                       "möglich ein Zusammenspiel mit der Finanzbuchhaltung (sofern vorhanden) einzustellen, hierzu "
                       "müssten Sie die Einstellungen der Kasse die Verbindungsdaten eingeben."),
        this);
    description->setWordWrap(true);
    forms::column(this, {description, m_grid,
                         forms::row({QStringLiteral("Kassen:"), command("cmdNeu", "Neu", &bapiKASSE::cmdNeu_Click),
                                     command("cmdBearbeiten", "Bearbeiten", &bapiKASSE::cmdBearbeiten_Click),
                                     command("cmdLoeschen", "Löschen", &bapiKASSE::cmdLoeschen_Click), forms::stretch,
                                     QStringLiteral("Buchungen:"),
                                     command("cmdUebersicht", "Übersicht", &bapiKASSE::cmdUebersicht_Click)})});
}

bapiKASSE::~bapiKASSE() = default;

// Replaces the collection and what follows its stored rows. The old follower is deleted first, so
// that it does not go on serving the previous collection; on the first call the pointer is null
// and the delete does nothing. The pointer is a QPointer, so it also reads null if the follower
// was destroyed elsewhere in the meantime.
void bapiKASSE::setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGEN> &boxes)
{
    m_boxes = boxes;
    delete m_storedRows;
    m_storedRows = forms::followStoredRows(*m_grid, m_boxes, {QStringLiteral("KASSE_EINSTELLUNGEN")});
    XX_DataToForm();
}

void bapiKASSE::XX_DataToForm()
{
    if (!m_boxes) {
        m_grid->setSource(nullptr);
        return;
    }
    // KASSENKONTO is a column of the grid, not a property of the item: the mapping fills it from
    // FIBU_KASSENKONTO, under a rule that lets positive values through.
    m_grid->setSource(std::make_shared<lists::CollectionSource>(m_boxes),
                      {{QStringLiteral("KASSENKONTO"), clsKASSE_EINSTELLUNGENItem::Prop::FIBU_KASSENKONTO,
                        platform::DataGridCellRule::PositiveOnly}});
    m_grid->Refetch();
    // A filled list gets its first row as the current one if it has none, so the commands have a
    // box to work on at once.
    if (m_boxes->CountAll() > 0 && m_grid->Row() < 1)
        m_grid->setRow(1);
}

// Gives 0 when no row is current; positions start at 1, so 0 can stand for "none".
int bapiKASSE::CurrentColIndex() const
{
    return m_grid->Row() > 0 ? m_grid->CurrentColIndex() : 0;
}

std::shared_ptr<clsKASSE_EINSTELLUNGENItem> bapiKASSE::currentBox() const
{
    const int position = CurrentColIndex();
    // Both ends are checked because the grid's index may no longer fit the collection. With three
    // boxes, 1 to 3 give an item, while 0 and 4 give null.
    return m_boxes && position > 0 && position <= m_boxes->CountAll() ? m_boxes->Item(position) : nullptr;
}

void bapiKASSE::cmdNeu_Click()
{
    if (!m_boxes || !bapiKASSEMayChange())
        return;
    // The box joins the collection before the dialog opens, and the dialog edits that same object.
    const auto box = m_boxes->Add(pattern::StatusNew);
    // A free number is offered, not the 0 that a cash box may not have.
    box->setNR(box->firstFreeNumber());
    fKassenDetails dialog(this);
    dialog.setParentObj(box);
    platform::ShowModal(dialog);
    if (dialog.result() == QDialog::Accepted)
        XX_DataToForm();
}

void bapiKASSE::cmdBearbeiten_Click()
{
    const auto box = currentBox();
    if (!box || !bapiKASSEMayChange())
        return;
    // The row is noted before the list is rebuilt and set again afterwards, so the edited box
    // stays the current one.
    const int row = m_grid->Row();
    fKassenDetails dialog(this);
    dialog.setParentObj(box);
    platform::ShowModal(dialog);
    if (dialog.result() == QDialog::Accepted) {
        XX_DataToForm();
        m_grid->setRow(row);
    }
}

void bapiKASSE::cmdLoeschen_Click()
{
    const auto box = currentBox();
    // A box that is new or has unsaved changes is not deleted: the command needs one that matches
    // its stored state, which is also the status a failed deletion puts back.
    if (!box || box->Status() != pattern::StatusUnchanged || !bapiKASSEMayChange())
        return;
    if (platform::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie die aktuelle Kasse löschen möchten?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    const int position = CurrentColIndex();
    // The scope is opened before Apply, so that failed() covers the errors raised while the
    // deletion is written.
    pattern::ErrorScope deletion(box->context());
    box->setStatus(pattern::StatusDeleted);
    box->Apply(nullptr);
    if (deletion.failed()) {
        // The cash box stays as it was; the error window shows why.
        box->setStatus(pattern::StatusUnchanged);
        return;
    }
    // The box leaves the collection only after its deletion was written, so the list does not lose
    // a box that is still stored. The indexes are then renumbered, since currentBox uses them as
    // positions: after removing 2 of 3, the former third box has to answer to 2.
    m_boxes->Remove(position);
    m_boxes->RefreshColIndex();
    XX_DataToForm();
}

void bapiKASSE::cmdUebersicht_Click()
{
    const auto box = currentBox();
    if (!box || !bapiKASSEMayChange())
        return;
    fKassenBuchungenGrid bookings(this);
    bookings.setParentObj(box);
    platform::ShowModal(bookings);
}

} // namespace accounts::cashbook
