#include "tavoro/texts/clsTXORDNERItem.h"

#include "dblayer/DBTransaction.h"
#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/texts/clsTXORDNER.h"

PATTERN_TABLE_LAYOUT(clsTXORDNERItem, "TXORDNER", "clsTXORDNER", CLSTXORDNER_COLUMNS);

clsTXORDNERItem::clsTXORDNERItem() : ItemBase(tableLayout()) {}

clsTXORDNERItem::~clsTXORDNERItem() = default;

std::shared_ptr<clsTXORDNER> clsTXORDNERItem::TXOrdner()
{
    if (!m_txOrdner) {
        const auto *list = dynamic_cast<const clsTXORDNER *>(ParentCollection());
        m_txOrdner = std::make_shared<clsTXORDNER>();
        m_txOrdner->setParent(this);
        m_txOrdner->setADR_INROwner(list ? list->ADR_INROwner() : 0);
        m_txOrdner->OpenCollection(
            QStringLiteral("SELECT * FROM TXORDNER WHERE ID_ID=? AND ADR_INR = ? ORDER BY NAME ASC"),
            QVariantList{ID(), m_txOrdner->ADR_INROwner()});
    }
    return m_txOrdner;
}

QString clsTXORDNERItem::GetNextKey(const QString &KeyParent, qint32 IDParent)
{
    const QString routine = QStringLiteral("GetNextKey");
    clsDbLayer *layer = context().DBLayer();
    // Read and raised under the write lock, so that two users adding folders at once get different numbers.
    DBTransaction transaction(layer);
    if (!transaction.begun())
        return QString();
    // A failed read is reported by the layer under the getter's name.
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("select KEYZAEHLER from TXORDNER WHERE ID = ?"), {IDParent},
                             layout().itemClass, routine + QStringLiteral(" (Get)"));
    if (!rows)
        return QString();
    const qint32 counter = rows->RecordCount() > 0 ? conv::CLng(rows->Value(0)) : 0;
    const qint32 next = counter < 1 ? 1 : counter + 1;
    if (!layer->ExecuteSQL(QStringLiteral("update TXORDNER set KEYZAEHLER = ? WHERE ID = ?"), {next, IDParent},
                           layout().itemClass, routine))
        return KeyParent;
    transaction.commit();
    // The folder tree saves a new folder only under a key other than its parent's.
    if (context().HasErrors())
        return KeyParent;
    return KeyParent + QLatin1Char('.') + QString::number(next);
}

void clsTXORDNERItem::TXOrdnerNameSetzen(const QString &Text)
{
    setNAME(Text);
    Apply(nullptr);
}
