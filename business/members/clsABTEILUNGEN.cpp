#include "tavoro/members/clsABTEILUNGEN.h"

#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"

std::shared_ptr<clsABTEILUNGENItem> clsABTEILUNGEN::Add(qint16 Status, qint32 ID, qint32 NR)
{
    const std::shared_ptr<clsABTEILUNGENItem> item = typed(addItem(Status, ID, NR));
    if (!item || Status != pattern::StatusNew)
        return item;
    // Every new membership gets the user's defaults, the automatic one of the main club included.
    clsApplication *root = basAllgemein::currentApplication();
    if (const auto defaults = root ? root->Vorbelegungen() : nullptr)
        defaults->applyDefaults(*item);
    return item;
}

pattern::ItemKey clsABTEILUNGEN::keyFor(qint32, const QVariant &key) const
{
    if (key.isNull() || key.toInt() < 0)
        return {};
    QString text = QString::number(key.toInt());
    // A second membership of one department is held without key.
    return entryAt(text) ? pattern::ItemKey() : pattern::ItemKey::ofText(std::move(text));
}

bool clsABTEILUNGEN::loadsColumn(int column) const
{
    // The kind holds nothing, and the reduction flag is set anew on every membership shown.
    return column != clsABTEILUNGENItem::Col_ART && column != clsABTEILUNGENItem::Col_KZBEI_KUE_JN;
}

QString clsABTEILUNGEN::GetNRs() const
{
    QStringList numbers;
    for (const pattern::ItemPtr &item : items())
        numbers << QString::number(static_cast<clsABTEILUNGENItem *>(item.get())->NR_ABTEILUNG());
    return numbers.join(QLatin1Char(','));
}
