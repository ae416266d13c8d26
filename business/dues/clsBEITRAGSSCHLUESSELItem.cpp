#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"

#include "dblayer/clsDbLayer.h"
#include "members/MemberChildRows.h"
#include "pattern/RowMarks.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsZAEHLERSTAENDE.h"

namespace {
const QString itemClass = QStringLiteral("clsBEITRAGSSCHLUESSELItem");
} // namespace

PATTERN_TABLE_LAYOUT(clsBEITRAGSSCHLUESSELItem, "BEITRAGSSCHLUESSEL", "clsBEITRAGSSCHLUESSEL",
                     CLSBEITRAGSSCHLUESSEL_COLUMNS, [](pattern::TableLayout &s) {
                         members::belongToAddress(s);
                         // A member is given a dues key only while the key is stored; a key is deleted only while
                         // no member holds it.
                         s.belongsTo("NR_BS", QStringLiteral("STAMM1"), QStringLiteral("NR"),
                                     QStringLiteral("Der Beitragsschlüssel, den Sie diesem Mitglied zugeordnet haben"))
                             .ofKind(QStringLiteral("ART"), QStringLiteral("B"))
                             .whenNamedAnew()
                             .keepsOwner(QStringLiteral("Der Stammdatensatz kann nicht gelöscht werden, da er schon "
                                                        "zugewiesen ist!"));
                         s.key = pattern::KeyRule::ByColumn;
                         s.history = pattern::HistoryRule::OnUpdate;
                         s.setOldValuesAfterInsert = true;
                         // An unchanged assignment still saves its meter readings.
                         s.applyChildsWhenUnchanged = true;
                         s.keyColumn = s.columnIndex(QStringLiteral("NR_BS"));
                         // The saved copy holds the member key as set, so that an update writes the owner's only when
                         // it changed.
                         s.ownGetters = false;
                         // The department the key is charged for, that of its membership (0: the club itself).
                         s.refersTo("NR_ABTEILUNG", QStringLiteral("STAMM1"), QStringLiteral("NR"))
                             .ofKind(QStringLiteral("ART"), QStringLiteral("A"));
                     });

clsBEITRAGSSCHLUESSELItem::clsBEITRAGSSCHLUESSELItem() : ItemBase(tableLayout()) {}

clsBEITRAGSSCHLUESSELItem::~clsBEITRAGSSCHLUESSELItem() = default;

clsBEITRAGSSCHLUESSEL *clsBEITRAGSSCHLUESSELItem::Parent() const
{
    return dynamic_cast<clsBEITRAGSSCHLUESSEL *>(ParentCollection());
}

const pattern::ItemBase *clsBEITRAGSSCHLUESSELItem::owner() const
{
    const pattern::CollectionBase *collection = ParentCollection();
    return collection ? qobject_cast<const pattern::ItemBase *>(collection->Parent()) : nullptr;
}

QVariant clsBEITRAGSSCHLUESSELItem::ownerValue(const QString &property, const QString &routine) const
{
    const pattern::ItemBase *item = owner();
    if (!item)
        return QVariant();
    // Owners of several kinds hold lists of assignments (memberships, journal bookings); each is asked by name.
    const int column = item->layout().propertyIndex(property);
    if (column < 0) {
        reportError(QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht"), routine);
        return QVariant();
    }
    return item->get(column);
}

qint32 clsBEITRAGSSCHLUESSELItem::ADR_INR() const
{
    return ownerValue(QStringLiteral("ADR_INR"), QStringLiteral("ADR_INR (Get)")).toInt();
}

const QVariant &clsBEITRAGSSCHLUESSELItem::getterValue(int column, QVariant &computed) const
{
    if (column == Col_ART)
        return computed = ART();
    if (column == Col_ADR_INR)
        return computed = ADR_INR();
    return ItemBase::getterValue(column, computed);
}

void clsBEITRAGSSCHLUESSELItem::let(int column, const QVariant &value)
{
    if (column == Col_ART)
        return;
    ItemBase::let(column, value);
    if (column == Col_NR_BS)
        m_stamm1.reset();
}

void clsBEITRAGSSCHLUESSELItem::validateRules(ValCollection &messages) const
{
    if (NR_BS() < 1)
        messages.append({QStringLiteral("Sie müssen einen Beitragsschlüssel aus der Liste auswählen."),
                         QStringLiteral("NR_BS"), vartMussfeld});
    if (!messages.isEmpty() || !ParentCollection())
        return;
    // Only the loaded list is searched: of two equal assignments the first passes, the later one is refused.
    const qint32 position = ParentCollection()->GetPosByValue(QString::number(NR_BS()), Prop::NR_BS, true);
    if (position > 0 && position != ColIndex())
        messages.append({QStringLiteral("Dieser Beitragsschlüssel ist bereits zugewiesen."), QStringLiteral("NR_BS"),
                         vartMussfeld});
}

bool clsBEITRAGSSCHLUESSELItem::beforeWrite(bool inserting)
{
    m_inserting = inserting;
    if (!inserting)
        return true;
    // A new assignment belongs to the membership that owns the list: its member and department are written.
    const pattern::ItemBase *item = owner();
    if (!item || item->layout().propertyIndex(QStringLiteral("NR_ABTEILUNG")) < 0) {
        reportError(QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                    QStringLiteral("XX_Insert"));
        return false;
    }
    return true;
}

const QVariant &clsBEITRAGSSCHLUESSELItem::valueForWrite(int column, QVariant &computed) const
{
    if (m_inserting && column == Col_NR_ABTEILUNG)
        return computed = ownerValue(QStringLiteral("NR_ABTEILUNG"), QStringLiteral("XX_Insert")).toInt();
    return ItemBase::valueForWrite(column, computed);
}

void clsBEITRAGSSCHLUESSELItem::afterWrite(bool inserting)
{
    m_inserting = false;
    if (inserting) {
        // The item shows the member and department it was filed under, so that its later updates (the paid-until
        // date of its rows above all) address the rows it belongs to.
        store(Col_ADR_INR, ADR_INR());
        store(Col_NR_ABTEILUNG, ownerValue(QStringLiteral("NR_ABTEILUNG"), QStringLiteral("XX_Insert")).toInt());
        return;
    }
    if (get(Col_DATUM3) == oldValue(Col_DATUM3))
        return;
    // A new charged-until date is the paid-until date of every assignment of this key in the membership: of this
    // one as part of its save, of the others (the key given twice) stamped as a save of theirs, so that a window
    // holding one of them as it was is refused on its save.
    const QString routine = QStringLiteral("XX_Update");
    if (context().DBLayer()->ExecuteNative(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET BEZAHLT_BIS = ? WHERE ID = ?"),
                                           {DATUM3(), ID()}, itemClass, routine))
        pattern::markRows(context(), tableLayout(),
                          {.column = Col_BEZAHLT_BIS,
                           .value = DATUM3(),
                           .where = QStringLiteral("NR_BS = ? AND NR_ABTEILUNG = ? AND ADR_INR = ? AND ID <> ?"),
                           .values = {NR_BS(), NR_ABTEILUNG(), ADR_INR(), ID()}},
                          itemClass, routine);
}

std::vector<pattern::ChildDeclaration> clsBEITRAGSSCHLUESSELItem::childDeclarations() const
{
    // The readings go before the assignment: none is left without it.
    auto *self = const_cast<clsBEITRAGSSCHLUESSELItem *>(this);
    return {pattern::declareChild(m_zaehlerstaende, pattern::ChildSaved | pattern::ChildDeleted,
                                  std::function([self] { return self->Zaehlerstaende(); }))};
}

void clsBEITRAGSSCHLUESSELItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    if (context().HasErrors() || !context().DBLayer())
        return;
    ItemBase::XX_Delete(HisObject);
    if (context().HasErrors())
        return;
    const QString deleted = QStringLiteral("Beitragsschluessel ") + QString::number(NR_BS());
    members::recordDeletion(HisObject, historyChange(QString(), deleted, QStringLiteral("GELÖSCHT")));
}

std::shared_ptr<clsZAEHLERSTAENDE> clsBEITRAGSSCHLUESSELItem::Zaehlerstaende()
{
    if (!m_zaehlerstaende) {
        m_zaehlerstaende = std::make_shared<clsZAEHLERSTAENDE>();
        m_zaehlerstaende->setParent(this);
        m_zaehlerstaende->OpenCollection(QStringLiteral("Select * from ZAEHLERSTAENDE where ID_BEITRAGSSCHLUESSEL = ?"),
                                         QVariantList{ID()});
    }
    return m_zaehlerstaende;
}
