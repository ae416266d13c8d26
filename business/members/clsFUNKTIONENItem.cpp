#include "tavoro/clsFUNKTIONENItem.h"

#include "MemberChildRows.h"
#include "tavoro/basAllgemein.h"

const tavoro::TableLayout &clsFUNKTIONENItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("FUNKTIONEN");
        s.collectionClass = QStringLiteral("clsFUNKTIONEN");
        s.itemClass = QStringLiteral("clsFUNKTIONENItem");
        s.columns = {CLSFUNKTIONEN_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.timedOpen = true;
        s.history = tavoro::HistoryRule::OnInsertAndUpdate;
        // The deleted row's history names the function; written by XX_Delete.
        s.historyOfDeletes = false;
        s.resolveStandardColumns();
        // The owner's key is read through the getter, but the saved copy holds the key as stored, so that an
        // update writes ADR_INR only when the row was moved to another member.
        s.ownGetters = false;
        return s;
    }();
    return layout;
}

clsFUNKTIONENItem::clsFUNKTIONENItem() : ItemBase(tableLayout()) {}

qint32 clsFUNKTIONENItem::ADR_INR() const
{
    return members::ownerAdrInr(*this);
}

QVariant clsFUNKTIONENItem::get(int column) const
{
    return column == Col_ADR_INR ? QVariant(ADR_INR()) : ItemBase::get(column);
}

QString clsFUNKTIONENItem::Funktion() const
{
    return members::catalogueName(QStringLiteral("FU"), NR_FU());
}

void clsFUNKTIONENItem::validateRules(ValCollection &messages) const
{
    if (NR_FU() < 1)
        messages.append({QStringLiteral("Sie müssen eine Funktion aus der Liste auswählen."), QStringLiteral("NR_FU"),
                         vartMussfeld});
}

bool clsFUNKTIONENItem::beforeWrite(bool)
{
    return members::hasOwner(*this);
}

void clsFUNKTIONENItem::XX_Delete(tavoro::HistoryWriter *HisObject)
{
    if (basAllgemein::HasErrors() || !basAllgemein::DBLayer())
        return;
    ItemBase::XX_Delete(HisObject);
    if (basAllgemein::HasErrors())
        return;
    const QString deleted = QStringLiteral("Funktion ") + QString::number(NR_FU());
    members::recordDeletion(HisObject, historyChange(QString(), deleted, QStringLiteral("GELÖSCHT")));
}
