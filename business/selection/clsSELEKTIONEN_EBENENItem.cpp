/*
 * Maps a level of a selection to its row and holds the criteria grouped in it. The layout ties the
 * level to its selection by ID_SELEKTION, and childDeclarations has the criteria saved, deleted
 * and validated along with it. Clear marks the level and its criteria as deleted but writes
 * nothing itself.
 */
#include "tavoro/selection/clsSELEKTIONEN_EBENENItem.h"

#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

PATTERN_TABLE_LAYOUT(clsSELEKTIONEN_EBENENItem, "SELEKTIONEN_EBENEN", "clsSELEKTIONEN_EBENEN",
                     CLSSELEKTIONEN_EBENEN_COLUMNS, [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         s.rollbackKeepsEdits = true;
                         s.belongsTo("ID_SELEKTION", QStringLiteral("SELEKTIONEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Selektion, zu der diese Ebene gehört"));
                         // An unchanged level still saves its new, changed and deleted criteria.
                         s.applyChildsWhenUnchanged = true;
                     });

clsSELEKTIONEN_EBENENItem::clsSELEKTIONEN_EBENENItem()
    : OwnedRow(tableLayout(), "ID_SELEKTION", QStringLiteral("Die Selektion muss zuerst gespeichert werden."))
{}

clsSELEKTIONEN_EBENENItem::~clsSELEKTIONEN_EBENENItem() = default;

QString clsSELEKTIONEN_EBENENItem::OPERANDNACHHER_FORMAT() const
{
    const QString operand = OPERANDNACHHER();
    if (operand == QLatin1String("AND"))
        return QStringLiteral("[UND]");
    if (operand == QLatin1String("OR"))
        return QStringLiteral("[ODER]");
    if (operand == QLatin1String("AND NOT"))
        return QStringLiteral("[AUSSER]");
    // An unknown operand stays visible: XOR shows as [?XOR] and an empty one as [?]. The
    // comparisons are case-sensitive, so a lower-case operand ends up here too.
    return QStringLiteral("[?") + operand + QLatin1Char(']');
}

std::shared_ptr<clsSELEKTIONEN_KRITERIEN> clsSELEKTIONEN_EBENENItem::Kriterien()
{
    // The order matters, because a criterion's operator links it to the one that follows.
    return pattern::childrenOf(
        m_kriterien, this,
        QStringLiteral("SELECT * FROM SELEKTIONEN_KRITERIEN WHERE ID_EBENE = ? ORDER BY REIHENFOLGE ASC"));
}

QString clsSELEKTIONEN_EBENENItem::TABELLE(const QString &TabelleOriginal) const
{
    // The index of the level keeps names from different levels apart: KOMMUNIKATION becomes
    // KOMMUNIKATION2 for index 2.
    return TabelleOriginal + QString::number(ColIndex());
}

void clsSELEKTIONEN_EBENENItem::Clear()
{
    setStatus(pattern::StatusDeleted);
    Kriterien()->Clear();
}

std::vector<pattern::ChildDeclaration> clsSELEKTIONEN_EBENENItem::childDeclarations() const
{
    auto *self = const_cast<clsSELEKTIONEN_EBENENItem *>(this);
    return {pattern::declareChild(m_kriterien, pattern::ChildSaved | pattern::ChildDeleted | pattern::ChildValidated,
                                  std::function([self] { return self->Kriterien(); }))};
}
