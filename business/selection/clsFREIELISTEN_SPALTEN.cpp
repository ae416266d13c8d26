/*
 * Moves a column of a list to another place and copies a column's fields along with the column.
 * SetNewOrder renumbers the loaded columns, saves them and reads them again from the table,
 * announcing the reload before and after. The parent must be the list, since its ID selects the
 * rows.
 */
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"

#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"

void clsFREIELISTEN_SPALTEN::SetNewOrder(qint16 ColIndex, qint16 NewOrder)
{
    const std::shared_ptr<clsFREIELISTEN_SPALTENItem> moved = Item(qint32(ColIndex));
    const auto *list = qobject_cast<const pattern::ItemBase *>(Parent());
    if (!moved || !list) {
        reportError(QStringLiteral("Die Spalte %1 gibt es nicht.").arg(ColIndex), QStringLiteral("SetNewOrder"));
        return;
    }
    const qint32 from = moved->REIHENFOLGE();
    // The column goes in front of the one at NewOrder: the columns from there on move one place back, and, when
    // it moves back itself, those it passes one place forward.
    for (qint32 position = 1; position <= CountAll(); ++position) {
        auto &column = static_cast<clsFREIELISTEN_SPALTENItem &>(*items()[size_t(position - 1)]);
        if (position >= NewOrder)
            column.setREIHENFOLGE(position + 1);
        else if (NewOrder > from && position > from)
            column.setREIHENFOLGE(position - 1);
    }
    // Has to follow the loop, which renumbers the moved column too: moving 4 to 2 turns places 2,
    // 3, 4 into 3, 4, 5, then the moved one takes 2.
    moved->setREIHENFOLGE(NewOrder);
    Apply();
    bool cancel = false;
    Q_EMIT BeforeRefresh(cancel);
    // A listener that cancels keeps the loaded items in their old sequence, after Apply has run.
    if (cancel)
        return;
    clearItems();
    OpenCollection(QStringLiteral("SELECT * FROM FREIELISTEN_SPALTEN WHERE ID_LISTE = ? ORDER BY REIHENFOLGE"),
                   QVariantList{list->ID()});
    Q_EMIT AfterRefresh();
}

void clsFREIELISTEN_SPALTEN::copyChildren(const pattern::ItemBase &source, pattern::ItemBase &target)
{
    auto &from = const_cast<clsFREIELISTEN_SPALTENItem &>(static_cast<const clsFREIELISTEN_SPALTENItem &>(source));
    auto &to = static_cast<clsFREIELISTEN_SPALTENItem &>(target);
    from.Felder()->CreateCopy(to.Felder().get(), QVariant(), true);
}
