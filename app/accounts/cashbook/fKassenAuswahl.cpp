#include "fKassenAuswahl.h"

#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "lists/CollectionSource.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include <QLabel>

namespace accounts::cashbook {

fKassenAuswahl::fKassenAuswahl(QWidget *parent) : QDialog(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("fKassenAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl einer Kasse"));
    resize(520, 360);
    m_grid->AddColumn(clsKASSE_EINSTELLUNGENItem::Prop::NAME, QStringLiteral("Name")).setWidth(240);
    m_grid->AddColumn(clsKASSE_EINSTELLUNGENItem::Prop::FIBU_KASSENKONTO, QStringLiteral("Konto"));
    // The stock as saved with the box, not a fresh balance: the choice is about which box, not how much.
    m_grid->AddColumn(clsKASSE_EINSTELLUNGENItem::Prop::BESTAND, QStringLiteral("Bestand"))
        .setAlignment(Qt::AlignRight);
    auto *description = new QLabel(
        QStringLiteral("Hier sehen Sie alle verfügbaren Kassen, bitte wählen Sie eine Kasse aus der Liste aus um von "
                       "dieser die Buchungen in die FIBU zu übertragen."),
        this);
    description->setObjectName(QStringLiteral("lblBeschreibung"));
    description->setWordWrap(true);
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("OK"), QStringLiteral("cmdOK"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {description, forms::wide(m_grid), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fKassenAuswahl::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fKassenAuswahl::reject);
}

void fKassenAuswahl::setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGEN> &boxes)
{
    m_boxes = boxes;
    if (!m_boxes) {
        m_grid->setSource(nullptr);
        return;
    }
    m_grid->setSource(std::make_shared<lists::CollectionSource>(m_boxes));
    m_grid->Refetch();
}

int fKassenAuswahl::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

std::shared_ptr<clsKASSE_EINSTELLUNGENItem> fKassenAuswahl::GetKasse() const
{
    const int position = CurrentColIndex();
    return m_boxes && position > 0 && position <= m_boxes->CountAll() ? m_boxes->Item(position) : nullptr;
}

void fKassenAuswahl::cmdOK_Click()
{
    if (CurrentColIndex() <= 0) {
        platform::MsgBox(QStringLiteral("Sie haben keine Kasse aus der Liste ausgewählt."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    m_cancel = false;
    done(Accepted);
}

void fKassenAuswahl::reject()
{
    m_cancel = true;
    QDialog::reject();
}

} // namespace accounts::cashbook
