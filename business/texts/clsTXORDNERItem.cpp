#include "tavoro/texts/clsTXORDNERItem.h"

#include "dblayer/clsDbLayer.h"
#include "members/MemberChildRows.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXORDNER.h"

// A folder lies in the folder its ID_ID names (none: a root) and belongs to the club or to one address. A folder
// that holds a folder or a document is not deleted, also when another user put it there after the tree was read.
PATTERN_TABLE_LAYOUT(clsTXORDNERItem, "TXORDNER", "clsTXORDNER", CLSTXORDNER_COLUMNS, [](pattern::TableLayout &s) {
    s.belongsTo("ID_ID", QStringLiteral("TXORDNER"), QStringLiteral("ID"),
                QStringLiteral("Der Ordner, in dem dieser Ordner liegt"))
        .keepsOwner(clsTXORDNERItem::notEmptyNotice());
    members::belongToAddress(s);
});

QString clsTXORDNERItem::notEmptyNotice()
{
    return QStringLiteral("Dieser Ordner kann nicht gelöscht werden, da er noch weitere Ordnerelemente oder "
                          "Dokumentenelemente enthält.");
}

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

std::shared_ptr<clsTXDOKUMENTE> clsTXORDNERItem::TXDokumente()
{
    const auto *list = dynamic_cast<const clsTXORDNER *>(ParentCollection());
    const qint32 owner = list ? list->ADR_INROwner() : 0;
    m_txDokumente = std::make_shared<clsTXDOKUMENTE>();
    m_txDokumente->setParent(this);
    // The club's letters are the rows that name no recipient.
    if (owner == 0)
        m_txDokumente->OpenCollection(
            QStringLiteral(
                "SELECT * FROM TXDOKUMENTE WHERE ID_ORDNER = ? AND (ADR_INR = 0 OR ADR_INR IS NULL) ORDER BY "
                "ID ASC"),
            QVariantList{ID()});
    else
        m_txDokumente->OpenCollection(
            QStringLiteral("SELECT * FROM TXDOKUMENTE WHERE ID_ORDNER = ? AND ADR_INR = ? ORDER BY ID ASC"),
            QVariantList{ID(), owner});
    return m_txDokumente;
}

QString clsTXORDNERItem::GetNextKey(const QString &KeyParent, qint32 IDParent)
{
    clsDbLayer *layer = context().DBLayer();
    // The folder tree saves a new folder only under a key other than its parent's.
    return layer ? layer->NextChildKey(QStringLiteral("TXORDNER"), KeyParent, IDParent, layout().itemClass,
                                       QStringLiteral("GetNextKey"))
                 : KeyParent;
}

void clsTXORDNERItem::TXOrdnerNameSetzen(const QString &Text)
{
    setNAME(Text);
    Apply(nullptr);
}
