/*
 * Holds one stored selection with its levels, sort fields and hand-picked addresses, and the rules
 * for saving them. Apply validates first and then leaves the writing to the base class, for which
 * beforeWrite and valueForWrite supply the author of a new row. The accessors open the child
 * collections by the selection's ID, and childDeclarations names the same collections for saving
 * and deleting.
 */
#include "tavoro/selection/clsSELEKTIONENItem.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"
#include "tavoro/selection/clsSELEKTIONEN_SORT.h"

PATTERN_TABLE_LAYOUT(clsSELEKTIONENItem, "SELEKTIONEN", "clsSELEKTIONEN", CLSSELEKTIONEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         // A selection is stored whole or not at all: a level written without its criteria would
                         // find members the user never asked for. After a failure the edits stay to be corrected.
                         s.ownTransaction = true;
                         s.rollbackKeepsEdits = true;
                         // An unchanged selection still saves its new, changed and deleted children.
                         s.applyChildsWhenUnchanged = true;
                     });

clsSELEKTIONENItem::clsSELEKTIONENItem() : ItemBase(tableLayout()) {}

clsSELEKTIONENItem::~clsSELEKTIONENItem() = default;

// Gives the date held in m_stichtag, or today at each call while that one is invalid or the zero
// date.
QDateTime clsSELEKTIONENItem::Stichtag() const
{
    if (m_stichtag.isValid() && !conv::isZeroDate(m_stichtag))
        return m_stichtag;
    return conv::dateTime(platform::today());
}

QString clsSELEKTIONENItem::FilterText() const
{
    switch (FILTER()) {
    case 1:
        return QStringLiteral("Selektion");
    case 2:
        return QStringLiteral("Manuelle Selektion");
    case 3:
        return QStringLiteral("SQL");
    case 4:
        return QStringLiteral("Keine Selektion");
    default:
        return QString();
    }
}

std::shared_ptr<clsSELEKTIONEN_EBENEN> clsSELEKTIONENItem::Ebenen()
{
    return pattern::childrenOf(
        m_ebenen, this, QStringLiteral("SELECT * FROM SELEKTIONEN_EBENEN WHERE ID_SELEKTION = ? ORDER BY ID ASC"));
}

std::shared_ptr<clsSELEKTIONEN_SORT> clsSELEKTIONENItem::Sortierfelder()
{
    return pattern::childrenOf(
        m_sortierfelder, this,
        QStringLiteral("SELECT * FROM SELEKTIONEN_SORT WHERE ID_SELEKTION = ? ORDER BY REIHENFOLGE ASC"));
}

std::shared_ptr<clsSELEKTIONEN_MANUELL> clsSELEKTIONENItem::Manuell()
{
    return pattern::childrenOf(m_manuell, this,
                               QStringLiteral("SELECT * FROM SELEKTIONEN_MANUELL WHERE ID_SELEKTION = ?"));
}

std::shared_ptr<clsFELDERItem> clsSELEKTIONENItem::feldObj(qint32 id)
{
    // An ID below 1 means no field, and nothing is read.
    if (id < 1)
        return nullptr;
    // Each call reads the entry afresh into a collection local to the call, which is why the entry
    // gets the context set on itself before it is returned.
    auto entries = std::make_shared<clsFELDER>();
    entries->setParent(this);
    entries->OpenCollection(QString(), id);
    const std::shared_ptr<clsFELDERItem> entry = entries->Item(1);
    // The entry reaches its context through its collection.
    if (entry)
        entry->setContext(&context());
    return entry;
}

void clsSELEKTIONENItem::Apply(pattern::HistoryWriter *HisObject)
{
    // A selection marked deleted is not checked, so one without a title can still be removed. For
    // the others a single message stops the save before anything is written. Nothing is returned,
    // so a caller learns the reason through Validate.
    if (Status() != pattern::StatusDeleted && !Validate()->isEmpty())
        return;
    ItemBase::Apply(HisObject);
}

bool clsSELEKTIONENItem::beforeWrite(bool inserting)
{
    // Kept for valueForWrite, which is told the column but not whether the row is new; this must
    // run before the values are collected.
    m_inserting = inserting;
    return true;
}

// The result is a reference, so a value made here is stored in computed, which belongs to the
// caller.
const QVariant &clsSELEKTIONENItem::valueForWrite(int column, QVariant &computed) const
{
    // The author of a new selection is who saves it, whatever the item holds.
    if (column == Col_AUTHOR && m_inserting)
        return computed = context().CurrentUser();
    return ItemBase::valueForWrite(column, computed);
}

void clsSELEKTIONENItem::validateRules(ValCollection &messages) const
{
    if (TITEL().isEmpty())
        messages.append({QStringLiteral("Bitte geben Sie einen Titel ein."), QStringLiteral("TITEL"), vartMussfeld});
}

// Only the levels are validated together with the selection; sort fields and picks are just saved
// and deleted with it.
std::vector<pattern::ChildDeclaration> clsSELEKTIONENItem::childDeclarations() const
{
    auto *self = const_cast<clsSELEKTIONENItem *>(this);
    constexpr unsigned roles = pattern::ChildSaved | pattern::ChildDeleted;
    return {pattern::declareChild(m_ebenen, roles | pattern::ChildValidated,
                                  std::function([self] { return self->Ebenen(); })),
            pattern::declareChild(m_sortierfelder, roles, std::function([self] { return self->Sortierfelder(); })),
            pattern::declareChild(m_manuell, roles, std::function([self] { return self->Manuell(); }))};
}
