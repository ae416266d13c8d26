/*
 * Gives the loaded assignments as one comma-separated text of right numbers, and looks up the area
 * of a single right in RECHTE.
 */
#include "tavoro/core/clsRECHTEZUORDNUNG.h"

#include "dblayer/clsDbLayer.h"
#include "tavoro/core/basAllgemein.h"

QString clsRECHTEZUORDNUNG::RechteAsString() const
{
    // Rows for the rights 3 and 7 give "3,7"; an empty collection gives an empty string.
    QStringList numbers;
    for (const pattern::ItemPtr &item : items())
        numbers << QString::number(item->get(clsRECHTEZUORDNUNGItem::Col_NR_RECHT).toInt());
    return numbers.join(QLatin1Char(','));
}

QString clsRECHTEZUORDNUNG::GetBereichText(qint32 NR) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("Select Bereich from RECHTE where NR=?"), {NR},
                                                     layout().collectionClass, QStringLiteral("GetBereichText (Get)"));
    // An unknown number and a failed query both end in an empty text.
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QString();
}
