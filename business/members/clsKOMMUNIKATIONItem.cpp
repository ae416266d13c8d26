#include "tavoro/clsKOMMUNIKATIONItem.h"

#include "MemberChildRows.h"
#include "platform/Clock.h"
#include "tavoro/basAllgemein.h"

const tavoro::TableLayout &clsKOMMUNIKATIONItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("KOMMUNIKATION");
        s.collectionClass = QStringLiteral("clsKOMMUNIKATION");
        s.itemClass = QStringLiteral("clsKOMMUNIKATIONItem");
        s.columns = {CLSKOMMUNIKATION_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.key = tavoro::KeyRule::None;
        s.history = tavoro::HistoryRule::OnInsertAndUpdate;
        // The deleted row's history names the kind; written by XX_Delete.
        s.historyOfDeletes = false;
        s.updateAlwaysWritesId = true;
        s.resolveStandardColumns();
        // The owner's key is read through the getter, but the saved copy holds the key as stored, so that an
        // update writes ADR_INR only when the row was moved to another member.
        s.ownGetters = false;
        return s;
    }();
    return layout;
}

clsKOMMUNIKATIONItem::clsKOMMUNIKATIONItem() : ItemBase(tableLayout()) {}

qint32 clsKOMMUNIKATIONItem::ADR_INR() const
{
    return members::ownerAdrInr(*this);
}

QVariant clsKOMMUNIKATIONItem::get(int column) const
{
    return column == Col_ADR_INR ? QVariant(ADR_INR()) : ItemBase::get(column);
}

QString clsKOMMUNIKATIONItem::KommunikationText() const
{
    if (m_text.isEmpty() || m_textNr != NR()) {
        m_textNr = NR();
        m_text = members::catalogueName(QStringLiteral("KM"), NR());
    }
    return m_text;
}

void clsKOMMUNIKATIONItem::validateRules(ValCollection &messages) const
{
    if (KOMTEXT().isEmpty())
        messages.append({QStringLiteral("Sie müssen ein Kommunikationswert eintragen."), QStringLiteral("KOMTEXT"),
                         vartMussfeld});
    if (NR() < 1)
        messages.append({QStringLiteral("Sie müssen eine Kommunikationsart aus der Liste auswählen."),
                         QStringLiteral("NR"), vartMussfeld});
}

bool clsKOMMUNIKATIONItem::beforeWrite(bool inserting)
{
    if (!members::hasOwner(*this))
        return false;
    // DATUM records when the entry was made, whatever the caller put into it.
    if (inserting)
        setDatum(platform::now());
    return true;
}

void clsKOMMUNIKATIONItem::XX_Delete(tavoro::HistoryWriter *HisObject)
{
    if (basAllgemein::HasErrors() || !basAllgemein::DBLayer())
        return;
    ItemBase::XX_Delete(HisObject);
    if (basAllgemein::HasErrors())
        return;
    const QString deleted = QStringLiteral("Kommunikation ") + QString::number(NR());
    members::recordDeletion(HisObject, historyChange(QString(), deleted, QStringLiteral("GELÖSCHT")));
}
