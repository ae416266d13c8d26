/*
 * Lets the user pick a stored selection into a field and keeps the loaded selection, with the
 * answers given for it, until the next pick. The field's second caption carries the ID that links
 * the two.
 */
#include "selection/SelectionPick.h"

#include "controls/basisTextbox.h"
#include "selection/DepartmentQuestion.h"
#include "selection/fSelektionen.h"
#include "selection/SelectionVariables.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsSELEKTIONEN.h"

namespace selectionscreens {

std::shared_ptr<clsSELEKTIONENItem> PickedSelection::Selektion(const basisTextbox &field)
{
    // The ID matters only while nothing is cached. A loaded selection is returned whatever the
    // field holds by then, so whoever changes or empties the field otherwise than through pick has
    // to call drop. An empty result is cached as well and not looked up again.
    const qint32 id = field.Caption2().toInt();
    if (!m_cache && id > 0) {
        m_cache = std::make_shared<clsSELEKTIONEN>();
        m_cache->setParent(basAllgemein::currentApplication());
        m_cache->OpenCollection(QString(), id);
    }
    return m_cache && m_cache->CountAll() > 0 ? m_cache->Item(1) : nullptr;
}

bool PickedSelection::pick(basisTextbox &field, QString &abteilungen, bool askDepartment, QWidget *parent)
{
    const auto chosen = chooseSelection(parent);
    if (!chosen)
        return false;
    // Needed before the call of Selektion below, which would otherwise return the former
    // selection; the new ID must also stand in the field by then. Picking the same selection again
    // thus loads it anew and asks its questions again.
    drop();
    field.setCaption2(QString::number(chosen->ID()));
    field.setText(chosen->TITEL());
    const auto selection = Selektion(field);
    if (!selection)
        return true;
    // The statement itself is not used here; the call is made for its questions, whose answers
    // stay in the cached selection. Cancelling them does not undo the pick.
    GetSelektionSQL(*selection, true, parent);
    if (askDepartment)
        XX_AbteilungWaehlen(selection.get(), field, abteilungen, parent);
    else
        abteilungen.clear();
    return true;
}

} // namespace selectionscreens
