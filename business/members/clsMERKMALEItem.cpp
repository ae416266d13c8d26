#include "tavoro/clsMERKMALEItem.h"

#include "MemberChildRows.h"
#include "platform/Clock.h"
#include "tavoro/basAllgemein.h"

const tavoro::TableLayout &clsMERKMALEItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("MERKMALE");
        s.collectionClass = QStringLiteral("clsMERKMALE");
        s.itemClass = QStringLiteral("clsMERKMALEItem");
        s.columns = {CLSMERKMALE_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.key = tavoro::KeyRule::None;
        s.timedOpen = true;
        s.history = tavoro::HistoryRule::OnInsertAndUpdate;
        // The deleted row's history names the characteristic; written by XX_Delete.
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

clsMERKMALEItem::clsMERKMALEItem() : ItemBase(tableLayout()) {}

qint32 clsMERKMALEItem::ADR_INR() const
{
    return members::ownerAdrInr(*this);
}

QVariant clsMERKMALEItem::get(int column) const
{
    return column == Col_ADR_INR ? QVariant(ADR_INR()) : ItemBase::get(column);
}

QString clsMERKMALEItem::MerkmalText() const
{
    if (m_text.isEmpty() || m_textNr != NR()) {
        m_textNr = NR();
        m_text = members::catalogueName(QStringLiteral("ME"), NR());
    }
    return m_text;
}

void clsMERKMALEItem::validateRules(ValCollection &messages) const
{
    if (NR() < 1)
        messages.append(
            {QStringLiteral("Sie müssen ein Merkmal aus der Liste auswählen."), QStringLiteral("NR"), vartMussfeld});
}

bool clsMERKMALEItem::beforeWrite(bool inserting)
{
    if (!members::hasOwner(*this))
        return false;
    // DATUM records when the characteristic was attached, whatever the caller put into it.
    if (inserting)
        setDatum(platform::now());
    return true;
}

void clsMERKMALEItem::XX_Delete(tavoro::HistoryWriter *HisObject)
{
    if (basAllgemein::HasErrors() || !basAllgemein::DBLayer())
        return;
    ItemBase::XX_Delete(HisObject);
    if (basAllgemein::HasErrors())
        return;
    const QString deleted = QStringLiteral("Merkmal ") + QString::number(NR());
    members::recordDeletion(HisObject, historyChange(QString(), deleted, QStringLiteral("GELÖSCHT")));
}
