/*
 * Represents one row of FREIELISTEN together with its columns, its selection and its two sort
 * fields. These related objects are loaded on first use and cached in members, and let() drops a
 * cached object when the key behind it is written. Missing dates are filled in on loading and
 * before an insert, while validateRules() collects messages about required fields.
 */
#include "tavoro/selection/clsFREIELISTENItem.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsSELEKTIONEN.h"

PATTERN_TABLE_LAYOUT(clsFREIELISTENItem, "FREIELISTEN", "clsFREIELISTEN", CLSFREIELISTEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         // A list printed for a selection (none: every address).
                         s.belongsTo("ID_SELEKTION", QStringLiteral("SELEKTIONEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Selektion, die diese Liste verwendet"));
                         // A list is stored whole with its columns and their fields, or not at all; after a
                         // failure the edits stay to be corrected.
                         s.ownTransaction = true;
                         s.rollbackKeepsEdits = true;
                         // An unchanged list still saves its new, changed and deleted columns.
                         s.applyChildsWhenUnchanged = true;
                     });

clsFREIELISTENItem::clsFREIELISTENItem() : ItemBase(tableLayout()) {}

clsFREIELISTENItem::~clsFREIELISTENItem() = default;

// What was loaded for the old key has to go: if ID_SELEKTION changes from 3 to 5, SELEKTION()
// would otherwise still return row 3. For the selection this also drops an object given through
// setSELEKTION().
void clsFREIELISTENItem::let(int column, const QVariant &value)
{
    ItemBase::let(column, value);
    if (column == Col_ID_SELEKTION) {
        m_selektionen.reset();
        m_selektion.reset();
    } else if (column == Col_ID_SORTIERFELD1) {
        m_sortierfeld1.reset();
    } else if (column == Col_ID_SORTIERFELD2) {
        m_sortierfeld2.reset();
    }
}

std::shared_ptr<clsFREIELISTEN_SPALTEN> clsFREIELISTENItem::Spalten()
{
    // The order by REIHENFOLGE also decides the order of the select list in Formel() and
    // statement().
    return pattern::childrenOf(
        m_spalten, this, QStringLiteral("SELECT * FROM FREIELISTEN_SPALTEN WHERE ID_LISTE = ? ORDER BY REIHENFOLGE"));
}

std::shared_ptr<clsSELEKTIONENItem> clsFREIELISTENItem::SELEKTION()
{
    // An object given through setSELEKTION() takes precedence over the row behind ID_SELEKTION.
    if (m_selektion)
        return m_selektion;
    if (!m_selektionen) {
        m_selektionen = std::make_shared<clsSELEKTIONEN>();
        m_selektionen->setParent(this);
        m_selektionen->OpenCollection(QStringLiteral("SELECT * FROM SELEKTIONEN WHERE ID=?"),
                                      QVariantList{ID_SELEKTION()});
    }
    // A key without a row gives null, so callers have to test the result.
    return m_selektionen->CountAll() > 0 ? m_selektionen->Item(1) : nullptr;
}

// Leaves ID_SELEKTION as it is; a later let() of that column discards the object set here.
void clsFREIELISTENItem::setSELEKTION(const std::shared_ptr<clsSELEKTIONENItem> &value)
{
    m_selektion = value;
}

// Serves both sort fields. `held` is the caller's cache member, so `id` is used only for the first
// call after let() has reset it. An id without a row gives null, and the statements then skip that
// sort field.
std::shared_ptr<clsFELDERItem> clsFREIELISTENItem::sortField(std::shared_ptr<clsFELDER> &held, qint32 id)
{
    if (!held) {
        held = std::make_shared<clsFELDER>();
        held->setParent(this);
        held->OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE ID=?"), QVariantList{id});
    }
    return held->CountAll() > 0 ? held->Item(1) : nullptr;
}

std::shared_ptr<clsFELDERItem> clsFREIELISTENItem::SORTIERFELD1()
{
    return sortField(m_sortierfeld1, ID_SORTIERFELD1());
}

std::shared_ptr<clsFELDERItem> clsFREIELISTENItem::SORTIERFELD2()
{
    return sortField(m_sortierfeld2, ID_SORTIERFELD2());
}

QString clsFREIELISTENItem::Seitenformatext() const
{
    switch (SEITENFORMAT()) {
    case 0:
        return QStringLiteral("Hochformat");
    case 1:
        return QStringLiteral("Querformat");
    default:
        return QString();
    }
}

QString clsFREIELISTENItem::AbteilungText()
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    // The text stays empty when there is no connection, no result or no matching row.
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT NAME FROM STAMM1 WHERE ART = 'A' AND NR = ?"),
                             {conv::Val(Abteilung())}, layout().itemClass, QStringLiteral("AbteilungText (Get)"));
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QString();
}

void clsFREIELISTENItem::rowLoaded()
{
    // A list without a date shows the day it is read, and is saved with it.
    if (conv::isZeroDate(DATUMZEIT()))
        store(Col_DATUMZEIT, conv::dateTime(platform::today()));
}

bool clsFREIELISTENItem::beforeWrite(bool inserting)
{
    // Only a new row is given today's date here; an update leaves a zero date alone.
    if (inserting && conv::isZeroDate(DATUMZEIT()))
        setDATUMZEIT(conv::dateTime(platform::today()));
    return true;
}

void clsFREIELISTENItem::validateRules(ValCollection &messages) const
{
    // The two checks are independent, so one list can get both messages at once.
    if (ID_SELEKTION() == 0)
        messages.append({QStringLiteral("Es wurde noch keine Selektion zugewiesen."), QStringLiteral("ID_SELEKTION"),
                         vartMussfeld});
    if (UEBERSCHRIFT().isEmpty())
        messages.append({QStringLiteral("Es wurde noch keine Überschrift zugewiesen."), QStringLiteral("UEBERSCHRIFT"),
                         vartMussfeld});
}

std::vector<pattern::ChildDeclaration> clsFREIELISTENItem::childDeclarations() const
{
    // The declaration carries a callable that loads the columns when they are needed. It holds a
    // plain pointer to this item, so it must not be used after the item is gone.
    auto *self = const_cast<clsFREIELISTENItem *>(this);
    return {pattern::declareChild(m_spalten, pattern::ChildSaved | pattern::ChildDeleted,
                                  std::function([self] { return self->Spalten(); }))};
}
