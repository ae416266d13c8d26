/*
 * Puts the criterion page and a save and cancel row into an edit dialog, whose inherited
 * XX_Speichern and XX_Abbrechen the two buttons call. The criterion reaches both the page and the
 * form, so that the fields shown and the item saved or given back belong to the same object.
 */
#include "selection/fSelektionFeldkriterium.h"

#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "selection/bapiSEL_Feldkriterium.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIENItem.h"

namespace selectionscreens {

fSelektionFeldkriterium::fSelektionFeldkriterium(QWidget *parent)
    : EditDialog(QStringLiteral("fSelektionFeldkriterium"), parent), m_page(new bapiSEL_Feldkriterium(this))
{
    setWindowTitle(QStringLiteral("Feldkriterium"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    forms::column(this, {forms::wide(m_page), buttons.row});
    // Wide enough that the value between its caption and "oder leer" takes more than a short word.
    resize(qMax(560, sizeHint().width()), sizeHint().height());
    form().setCommit(forms::EditForm::Commit::InMemory);
    form().addPage(*m_page);
    connect(buttons.ok, &QPushButton::clicked, this, [this] { XX_Speichern(); });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { XX_Abbrechen(); });
}

// Page and form take the criterion through separate calls, so both must be switched together when
// the dialog gets another one.
void fSelektionFeldkriterium::setParentObj(const std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> &criterion)
{
    m_page->setParentObj(criterion);
    form().setItem(criterion);
}

void fSelektionFeldkriterium::setLevels(std::shared_ptr<clsSELEKTIONEN_EBENEN> levels)
{
    m_page->setLevels(std::move(levels));
}

} // namespace selectionscreens
