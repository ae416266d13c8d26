/*
 * Lets the user pick one cash box from a list with name, account and saved stock. The collection
 * handed over fills the grid of the base class, which also tracks the current row; OK accepts the
 * choice only if there is such a row, and the caller then reads the box from it.
 */
#include "fKassenAuswahl.h"

#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include <QLabel>

namespace accounts::cashbook {

fKassenAuswahl::fKassenAuswahl(QWidget *parent) : forms::ListChooser(parent)
{
    setObjectName(QStringLiteral("fKassenAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl einer Kasse"));
    resize(520, 360);
    platform::DataGrid *list = grid();
    list->AddColumn(clsKASSE_EINSTELLUNGENItem::Prop::NAME, QStringLiteral("Name")).setWidth(240);
    list->AddColumn(clsKASSE_EINSTELLUNGENItem::Prop::FIBU_KASSENKONTO, QStringLiteral("Konto"));
    // The stock as saved with the box, not a fresh balance: the choice is about which box, not how much. An amount,
    // shown with its cents.
    platform::DataGridColumn &stock =
        list->AddColumn(clsKASSE_EINSTELLUNGENItem::Prop::BESTAND, QStringLiteral("Bestand"));
    stock.setAlignment(Qt::AlignRight);
    stock.setFormat(QStringLiteral("##,###,##0.00"));
    auto *description = new platform::PlainLabel(
        QStringLiteral("Hier sehen Sie alle verfügbaren Kassen, bitte wählen Sie eine Kasse aus der Liste aus um von "
                       "dieser die Buchungen in die FIBU zu übertragen."),
        this);
    description->setObjectName(QStringLiteral("lblBeschreibung"));
    description->setWordWrap(true);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdOK"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {description, forms::wide(list), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fKassenAuswahl::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fKassenAuswahl::reject);
}

// The collection is kept for ParentObj as well as shown, so both change together here; null clears
// the two of them.
void fKassenAuswahl::setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGEN> &boxes)
{
    m_boxes = boxes;
    showRows(boxes);
}

std::shared_ptr<clsKASSE_EINSTELLUNGENItem> fKassenAuswahl::GetKasse() const
{
    // The static cast holds because setParentObj fills the list with nothing but cash boxes. Rows
    // of another type would need a checked cast here. A null item stays null through the cast.
    return std::static_pointer_cast<clsKASSE_EINSTELLUNGENItem>(currentItem());
}

// Without a current row the user is told so and the dialog stays open, so a caller that sees it
// accepted through OK can count on a row having been chosen.
void fKassenAuswahl::cmdOK_Click()
{
    if (CurrentColIndex() <= 0) {
        platform::MsgBox(QStringLiteral("Sie haben keine Kasse aus der Liste ausgewählt."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    choose();
}

} // namespace accounts::cashbook
