#include "tavoro/members/clsABTEILUNGENItem.h"

#include "dblayer/clsDbLayer.h"
#include "MemberChildRows.h"
#include "pattern/CollectionBase.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/members/clsARBEITSDIENST.h"

#include <algorithm>

namespace {
bool isDate(int column)
{
    return clsABTEILUNGENItem::tableLayout().columns[size_t(column)].type == pattern::ColType::Date;
}

} // namespace

PATTERN_TABLE_LAYOUT(clsABTEILUNGENItem, "ABTEILUNGEN", "clsABTEILUNGEN", CLSABTEILUNGEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         members::belongToAddress(s);
                         // A membership is stored only in a department that is stored; a department is deleted
                         // only while no membership names it.
                         s.belongsTo("NR_ABTEILUNG", QStringLiteral("STAMM1"), QStringLiteral("NR"),
                                     QStringLiteral("Die Abteilung, zu der diese Mitgliedschaft gehört"))
                             .ofKind(QStringLiteral("ART"), QStringLiteral("A"))
                             .whenNamedAnew()
                             .keepsOwner(QStringLiteral("Der Stammdatensatz kann nicht gelöscht werden, da er schon "
                                                        "zugewiesen ist!"));
                         s.key = pattern::KeyRule::ByColumn;
                         s.timedOpen = true;
                         s.history = pattern::HistoryRule::OnUpdate;
                         // A saved membership compares its next changes with what it saved, not with the empty new
                         // item.
                         s.setOldValuesAfterInsert = true;
                         // An unchanged membership still saves its work duty entries.
                         s.applyChildsWhenUnchanged = true;
                         s.keyColumn = s.columnIndex(QStringLiteral("NR_ABTEILUNG"));
                         // The saved copy holds the address key as stored, so that an update writes it only when it
                         // changed.
                         s.ownGetters = false;
                     });

clsABTEILUNGENItem::clsABTEILUNGENItem() : ItemBase(tableLayout()) {}

clsABTEILUNGENItem::~clsABTEILUNGENItem() = default;

qint32 clsABTEILUNGENItem::ADR_INR() const
{
    return members::ownerAdrInr(*this);
}

const QVariant &clsABTEILUNGENItem::getterValue(int column, QVariant &computed) const
{
    if (column == Col_ART)
        return computed = ART();
    if (column == Col_ADR_INR)
        return computed = ADR_INR();
    return ItemBase::getterValue(column, computed);
}

void clsABTEILUNGENItem::let(int column, const QVariant &value)
{
    if (column == Col_ART) {
        if (Status() == pattern::StatusUnchanged) {
            setStatus(pattern::StatusChanged);
            Q_EMIT Changed(QStringLiteral("ART"), QString(), value);
        }
        return;
    }
    ItemBase::let(column, value);
    if (column != Col_ARBD_SOLL)
        return;
    pattern::CollectionBase *collection = ParentCollection();
    auto *owner = collection ? qobject_cast<pattern::ItemBase *>(collection->Parent()) : nullptr;
    if (owner)
        owner->letByName(QStringLiteral("ARBD_JN"), ARBD_SOLL() == 0 ? QStringLiteral("N") : QStringLiteral("J"));
}

QString clsABTEILUNGENItem::Abteilung() const
{
    clsDbLayer *layer = context().DBLayer();
    const DBRecordsetPtr rows =
        layer ? layer->OpenRecordset(QStringLiteral("Select Name from STAMM1 where ART='A' AND NR=?"), {NR_ABTEILUNG()},
                                     QString(), QString())
              : nullptr;
    return rows && rows->RecordCount() > 0 ? conv::CStr(rows->Value(0)) : QString();
}

std::shared_ptr<clsSTAMM1> clsABTEILUNGENItem::STAMM1Abteilung()
{
    if (!m_stamm1) {
        m_stamm1 = std::make_shared<clsSTAMM1>();
        m_stamm1->setParent(this);
        m_stamm1->OpenCollection(QStringLiteral("SELECT * FROM STAMM1 WHERE ART='A' AND NR=?"),
                                 QVariantList{NR_ABTEILUNG()});
    }
    return m_stamm1;
}

std::shared_ptr<clsARBEITSDIENST> clsABTEILUNGENItem::ARBEITSDIENST()
{
    // Work duty entries name the department by its number, not the membership's ID.
    if (!m_arbeitsdienst) {
        m_arbeitsdienst = std::make_shared<clsARBEITSDIENST>();
        m_arbeitsdienst->setParent(this);
        m_arbeitsdienst->OpenCollection(QStringLiteral("Select * from ARBEITSDIENST where ID_ABT=? AND ADR_INR=?"),
                                        QVariantList{NR_ABTEILUNG(), ADR_INR()});
    }
    return m_arbeitsdienst;
}

std::shared_ptr<clsBEITRAGSSCHLUESSEL> clsABTEILUNGENItem::Beitragsschluessel(qint32 NrVon, qint32 NrBis)
{
    if (m_beitragsschluessel)
        return m_beitragsschluessel;
    m_beitragsschluessel = std::make_shared<clsBEITRAGSSCHLUESSEL>();
    m_beitragsschluessel->setParent(this);
    // A membership not saved yet has no keys of its own: keys of the same department held by another membership
    // of the member must not be shown, saved or deleted with it.
    const qint32 adrInr = ADR_INR();
    if (adrInr <= 0 || ID() < 1)
        return m_beitragsschluessel;
    if (NrBis < NrVon)
        std::swap(NrVon, NrBis);
    QString sql = QStringLiteral("SELECT * FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=?");
    QVariantList values{adrInr};
    if (NrVon >= 0 && NrBis >= 0) {
        sql += QStringLiteral(" AND NR_BS >=? AND NR_BS <=?");
        values << NrVon << NrBis;
    } else if (NrVon >= 0 || NrBis >= 0) {
        sql += QStringLiteral(" AND NR_BS =?");
        values << (NrVon >= 0 ? NrVon : NrBis);
    }
    m_beitragsschluessel->OpenCollection(sql + QStringLiteral(" AND NR_ABTEILUNG=?"),
                                         values << QVariant(NR_ABTEILUNG()));
    return m_beitragsschluessel;
}

QString clsABTEILUNGENItem::BSListe()
{
    QStringList numbers;
    for (const pattern::ItemPtr &item : Beitragsschluessel()->items())
        numbers << QString::number(static_cast<clsBEITRAGSSCHLUESSELItem *>(item.get())->NR_BS());
    return numbers.join(QStringLiteral(", "));
}

std::vector<pattern::ChildDeclaration> clsABTEILUNGENItem::childDeclarations() const
{
    // The dues keys take their member and department from the membership, so they follow its row, before the work
    // duty entries. The keys go with the membership, each leaving its own history row; its work duty entries stay.
    auto *self = const_cast<clsABTEILUNGENItem *>(this);
    return {pattern::declareChild(m_beitragsschluessel, pattern::ChildSaved | pattern::ChildDeleted,
                                  std::function([self] { return self->Beitragsschluessel(); })),
            pattern::declareChild(m_arbeitsdienst, pattern::ChildSaved)};
}

void clsABTEILUNGENItem::validateRules(ValCollection &messages) const
{
    if (AKTIV().isEmpty())
        messages.append({QStringLiteral("Aktiv/Passiv ist nicht ausgefüllt. Dies ist ein Pflichtfeld."),
                         QStringLiteral("AKTIV"), vartMussfeld});
}

bool clsABTEILUNGENItem::beforeWrite(bool inserting)
{
    m_inserting = inserting;
    return members::hasOwner(*this);
}

const QVariant &clsABTEILUNGENItem::valueForWrite(int column, QVariant &computed) const
{
    // No exit date is stored as none; an update writes every date it clears as none.
    if (isDate(column) && column != Col_LAENDERUNG && conv::isZeroDate(dateValue(column)) &&
        (!m_inserting || column == Col_AUSTRITT))
        return computed = QVariant();
    return ItemBase::valueForWrite(column, computed);
}

void clsABTEILUNGENItem::afterWrite(bool inserting)
{
    if (inserting)
        store(Col_ADR_INR, ADR_INR());
}

void clsABTEILUNGENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    if (context().HasErrors() || !context().DBLayer())
        return;
    ItemBase::XX_Delete(HisObject);
    if (context().HasErrors())
        return;
    const QString deleted = QStringLiteral("Abteilung ") + QString::number(NR_ABTEILUNG());
    members::recordDeletion(HisObject, historyChange(QString(), deleted, QStringLiteral("GELÖSCHT")));
}
