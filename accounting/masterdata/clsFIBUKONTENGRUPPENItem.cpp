#include "fibu/masterdata/clsFIBUKONTENGRUPPENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUKONTENGRUPPENItem, "KONTENGRUPPEN", "clsFIBUKONTENGRUPPEN", CLSFIBUKONTENGRUPPEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         // The key finds a group's accounts: two groups of one key would share them.
                         s.uniqueMessages = {{Col_Key, QStringLiteral("Der Schlüssel %1 ist bereits vergeben.")}};
                     });

clsFIBUKONTENGRUPPENItem::clsFIBUKONTENGRUPPENItem() : ItemBase(tableLayout()) {}

clsFIBUKONTENGRUPPENItem::~clsFIBUKONTENGRUPPENItem() = default;

std::vector<pattern::ChildDeclaration> clsFIBUKONTENGRUPPENItem::childDeclarations() const
{
    return {pattern::declareChild(m_kontengruppen, pattern::ChildHeld)};
}

std::shared_ptr<clsFIBUKONTENGRUPPEN> clsFIBUKONTENGRUPPENItem::Kontengruppen()
{
    return pattern::childrenOf(m_kontengruppen, this,
                               QStringLiteral("SELECT * FROM KONTENGRUPPEN WHERE ID_ID = ? ORDER BY NAME ASC"));
}

std::shared_ptr<clsFIBUKONTEN> clsFIBUKONTENGRUPPENItem::accounts(const QString &statement, const QVariantList &values)
{
    auto loaded = std::make_shared<clsFIBUKONTEN>();
    loaded->setParent(this);
    loaded->OpenCollection(statement, values);
    return loaded;
}

std::shared_ptr<clsFIBUKONTEN> clsFIBUKONTENGRUPPENItem::KontenrahmenDirekt(const QString &SQL)
{
    if (!SQL.isEmpty())
        return accounts(SQL, {});
    return accounts(QStringLiteral("SELECT * FROM KONTEN WHERE ID_KONTENGRUPPE = ? AND (ID_ID IS NULL OR ID_ID = 0) "
                                   "ORDER BY NR ASC"),
                    QVariantList{ID()});
}

std::shared_ptr<clsFIBUKONTEN> clsFIBUKONTENGRUPPENItem::Kontenrahmen()
{
    return accounts(QStringLiteral("SELECT * FROM KONTEN WHERE KEY_KONTENGRUPPE LIKE ? OR KEY_KONTENGRUPPE = ? "
                                   "ORDER BY NR ASC"),
                    QVariantList{QString(Key() + QStringLiteral(".*")), Key()});
}

QString clsFIBUKONTENGRUPPENItem::GetNextKey(const QString &KeyParent, qint32 IDParent)
{
    clsDbLayer *layer = context().DBLayer();
    return layer ? layer->NextChildKey(QStringLiteral("KONTENGRUPPEN"), KeyParent, IDParent,
                                       QStringLiteral("clsFIBUKONTENGRUPPENItem"), QStringLiteral("GetNextKey"))
                 : KeyParent;
}

void clsFIBUKONTENGRUPPENItem::KontenGruppenNameSetzen(const QString &Text)
{
    setNAME(Text);
    Apply(nullptr);
}
