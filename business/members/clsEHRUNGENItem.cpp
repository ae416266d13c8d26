#include "tavoro/clsEHRUNGENItem.h"

#include "MemberChildRows.h"
#include "tavoro/basAllgemein.h"

const tavoro::TableLayout &clsEHRUNGENItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("EHRUNGEN");
        s.collectionClass = QStringLiteral("clsEHRUNGEN");
        s.itemClass = QStringLiteral("clsEHRUNGENItem");
        s.columns = {CLSEHRUNGEN_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.timedOpen = true;
        s.history = tavoro::HistoryRule::OnInsertAndUpdate;
        // The deleted row's history names the honour; written by XX_Delete.
        s.historyOfDeletes = false;
        s.resolveStandardColumns();
        // The owner's key is read through the getter, but the saved copy holds the key as stored, so that an
        // update writes ADR_INR only when the row was moved to another member.
        s.ownGetters = false;
        return s;
    }();
    return layout;
}

clsEHRUNGENItem::clsEHRUNGENItem() : ItemBase(tableLayout()) {}

qint32 clsEHRUNGENItem::ADR_INR() const
{
    return members::ownerAdrInr(*this);
}

QVariant clsEHRUNGENItem::get(int column) const
{
    return column == Col_ADR_INR ? QVariant(ADR_INR()) : ItemBase::get(column);
}

QString clsEHRUNGENItem::Ehrung() const
{
    return members::catalogueName(QStringLiteral("EH"), NR_EH());
}

void clsEHRUNGENItem::validateRules(ValCollection &messages) const
{
    if (NR_EH() < 1)
        messages.append({QStringLiteral("Sie müssen eine Ehrung aus der Liste auswählen."), QStringLiteral("NR_EH"),
                         vartMussfeld});
}

bool clsEHRUNGENItem::beforeWrite(bool)
{
    return members::hasOwner(*this);
}

void clsEHRUNGENItem::XX_Delete(tavoro::HistoryWriter *HisObject)
{
    if (basAllgemein::HasErrors() || !basAllgemein::DBLayer())
        return;
    ItemBase::XX_Delete(HisObject);
    if (basAllgemein::HasErrors())
        return;
    const QString deleted = QStringLiteral("Ehrung ") + QString::number(NR_EH());
    members::recordDeletion(HisObject, historyChange(QString(), deleted, QStringLiteral("GELÖSCHT")));
}
